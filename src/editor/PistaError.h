// La pista que sigue al mensaje de un error de derivación: lo que quizá se quiso escribir, o
// qué función no tiene valor y por qué.
#pragma once

#include <string>
#include <string_view>

#include "base/InformeError.h"

namespace calquin {

// documento: el texto que se derivó (Windows-1252, líneas con CR LF o LF); error: lo que dio
// la derivación, con su lugar en él. Devuelve la pista en Windows-1252, o "" si no hay
// ninguna que dar.
std::string PistaError(std::string_view documento, const InformeError& error);

}  // namespace calquin
