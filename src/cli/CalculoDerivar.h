// --calc: la forma simplificada de una expresión, con los límites de una ecuación del editor.
#pragma once

#include <string>
#include <string_view>

#include "editor/AjustesDerivacion.h"

namespace calquin {

struct SalidaCalculo {
    int codigo = 0;
    std::string salida;   // UTF-8, con su salto de línea
    std::string errores;  // UTF-8, con su salto de línea
};

// expresion llega en UTF-8. Con decimales en ajustes, el resultado sale con la regla de
// números de la derivada.
SalidaCalculo Calcula(std::string_view expresion, const AjustesDerivacion& ajustes);

}  // namespace calquin
