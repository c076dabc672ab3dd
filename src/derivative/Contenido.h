// Trozo de una expresión leída que las reglas derivan: un nodo entero o un tramo de una cadena.
#pragma once

#include <cstdint>

#include "syntax/Arbol.h"

namespace calquin {

// Un trozo de la expresión tal como está escrita: un nodo entero o los operandos [desde,
// hasta) de una cadena; sinSigno quita el menos del primer operando («-a*b» sin él es «a*b»).
// Dos contenidos que se escriben igual dan el mismo paso de regla.
struct Contenido {
    Nodo nodo = 0;
    uint32_t desde = 0;
    uint32_t hasta = 0;  // 0: el nodo entero
    bool sinSigno = false;
    bool operator==(const Contenido&) const = default;
};

}  // namespace calquin
