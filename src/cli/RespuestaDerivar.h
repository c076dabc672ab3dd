// Lo que calquin-derivar hace con --orden y --respuesta: validar las opciones y escribir el veredicto.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/OpcionesDerivar.h"

namespace calquin {

// Sale con este código cuando la respuesta no es correcta; 1 si no se puede leer.
inline constexpr int kSalidaIncorrecta = 3;

// Lo que se puede decir de la respuesta sin la ecuación (UTF-8): "" si vale.
std::string ValidaRespuesta(std::string_view utf8);

// Combinaciones de --orden y --respuesta con las demás opciones; "" si valen.
std::string ValidaOpcionesOrden(const OpcionesDerivar& o);

// Juzga o.Respuesta frente a la derivada del documento (ya derivado sin error) y escribe una
// línea con el veredicto. Devuelve el código de salida.
int EscribeVeredicto(std::string_view documento, const OpcionesDerivar& o, const std::string& ruta, std::FILE* salida,
                     std::FILE* errores);

}  // namespace calquin
