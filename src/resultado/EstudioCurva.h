// Estudio de y = f(x) en un intervalo: extremos, puntos de silla, inflexiones y puntos sin derivada.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resultado/EncierroBolas.h"
#include "resultado/MuestreoCurva.h"

namespace calquin {

enum class TipoPunto : uint8_t { Maximo, Minimo, Silla, Inflexion, NoDerivable };

// «máximo», «mínimo», «punto de silla», «punto de inflexión», «no derivable» (Windows-1252).
std::string_view NombreTipoPunto(TipoPunto t);

// Trabajo de un estudio, en evaluaciones por el coste de cada una (EncierroBolas::Coste): sin
// reloj, el mismo estudio se detiene en el mismo sitio en cualquier máquina. La última
// evaluación empezada termina, así que el gasto puede pasarse de esto en unas pocas.
inline constexpr long kTrabajoEstudio = 40'000'000;

struct PuntoNotable {
    TipoPunto tipo = TipoPunto::Maximo;
    double x = 0, y = 0;
};

struct EstudioCurva {
    std::vector<PuntoNotable> puntos;  // por x creciente
    bool hayCurva = false;              // f tiene algún valor real en el intervalo
    bool completo = true;               // false si se agotó el trabajo permitido
    long trabajo = 0;                   // unidades gastadas (evaluaciones por su coste)
    std::string aviso;                  // lo que el panel y la herramienta dicen si no hay puntos o no acabó
    std::string error;                  // por qué no se pudo estudiar (implícita, parámetro sin valor...)
};

// f en bolas y en doubles, y sus dos primeras derivadas en bolas (d2 puede faltar). Las raíces
// de d1 y d2 se aíslan por bisección con cotas seguras: donde la cota excluye el cero no hay
// raíz; donde el signo cambia entre dos trozos seguros, la hay y se afina a la precisión del double.
EstudioCurva EstudiaCurva(const EncierroBolas& f, const FuncionX& fd, const EncierroBolas& d1, const EncierroBolas* d2,
                          double a, double b);

// Una línea por punto, p. ej. «máximo: x = -1, y = 2», con 10 cifras significativas.
std::string LineaPunto(const PuntoNotable& p, std::string_view varInd, std::string_view varDep);

}  // namespace calquin
