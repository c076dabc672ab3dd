// Opciones de calquin-derivar que generan una hoja de ejercicios en vez de derivar guiones.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace calquin {

struct OpcionesHoja {
    std::optional<std::string> Ejercicios, Semilla, Tipo, Exportar;  // tal como se dieron (UTF-8)
    // Ya leídos.
    int N = 0;
    uint64_t ValorSemilla = 0;
    std::string NombreTipo = "mixto";

    bool Activa() const { return Ejercicios.has_value(); }
};

bool OpcionHojaConValor(std::string_view arg);

// Sin valor si arg no es una de estas opciones; si lo es, "" o el error.
std::optional<std::string> AplicaOpcionHoja(OpcionesHoja& o, std::string_view arg, const std::optional<std::string>& valor);

// "" o el error (UTF-8), tras leer todas las opciones.
std::string ValidaOpcionesHoja(OpcionesHoja& o);

// Escribe las ecuaciones, una por línea, y la hoja HTML si se pidió. Devuelve el código de salida.
int EscribeHoja(const OpcionesHoja& o, std::FILE* salida, std::FILE* errores);

}  // namespace calquin
