// El lado de Calquin en la comparación: lo que hace calquin-derivar --lineas con una línea.
#pragma once

#include <optional>
#include <string>

#include "editor/AjustesDerivacion.h"
#include "editor/DerivadorDocumentos.h"
#include "editor/TextoDerivacion.h"

namespace medida {

// Como un hilo de --lineas, guarda su derivador de una ecuación a la siguiente; el
// derivador no se puede mover, así que éste tampoco.
class DerivadorCalquin {
public:
    DerivadorCalquin() = default;
    DerivadorCalquin(const DerivadorCalquin&) = delete;
    DerivadorCalquin& operator=(const DerivadorCalquin&) = delete;

    // La línea en UTF-8, decodificada y derivada con y/x y los ajustes de siempre; añade a
    // salida la derivada en UTF-8 con su salto. Falso si no se deriva.
    bool Deriva(const std::string& utf8, std::string& salida);

    // La derivada tal como se imprime pero en Windows-1252, para evaluarla.
    std::optional<std::string> DerivadaAnsi(const std::string& utf8);

    // Por qué no se derivó la última, en UTF-8; vacío si se derivó.
    std::string UltimoError() const;

private:
    calquin::AjustesDerivacion ajustes_;
    calquin::DerivadorDocumentos derivador_;
    calquin::TextoDerivacion hecha_;
};

}  // namespace medida
