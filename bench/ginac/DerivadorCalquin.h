// El lado de Calquin en la comparación: lo que hace calquin-derivar --lineas con una línea.
#pragma once

#include <optional>
#include <string>

#include "editor/AjustesDerivacion.h"

namespace medida {

class DerivadorCalquin {
public:
    // La línea en UTF-8, decodificada, derivada con y/x y los ajustes de siempre; la
    // derivada escrita en UTF-8 con su salto, o nada si no se deriva.
    std::optional<std::string> Deriva(const std::string& utf8) const;

    // La derivada tal como se imprime pero en Windows-1252, para evaluarla.
    std::optional<std::string> DerivadaAnsi(const std::string& utf8) const;

private:
    calquin::AjustesDerivacion ajustes_;
};

}  // namespace medida
