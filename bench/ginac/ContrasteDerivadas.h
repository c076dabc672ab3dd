// Comprobación de la carga: las dos aceptan cada ecuación y sus derivadas valen lo mismo.
#pragma once

#include <string>
#include <vector>

#include "CargaEcuaciones.h"

namespace medida {

// Un motivo por ecuación que falla; vacío si la carga entera vale. Sin este contraste una
// traducción mal hecha compararía derivadas de ecuaciones distintas.
std::vector<std::string> ContrastaCarga(const std::vector<EcuacionPar>& carga);

}  // namespace medida
