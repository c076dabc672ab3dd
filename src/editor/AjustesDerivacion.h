// Ajustes de derivación que el diálogo de configuración entrega a las órdenes de derivar.
#pragma once

#include <cstdint>
#include <string>

namespace calquin {

struct AjustesDerivacion {
    std::string VarDep = "y";
    std::string VarInd = "x";
    bool OutFracc = true;
    int16_t CifRedExt = 5;
    // Derivada que pide la orden, no el diálogo: 1 la de "Derivar", 2 a 4 las de orden superior.
    int16_t Orden = 1;
};

}  // namespace calquin
