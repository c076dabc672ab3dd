// Las derivadas que una fórmula de la explicación deja pendientes, y cómo se leen sus variables.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/Arbol.h"

namespace calquin {

// En el texto de una fórmula de la explicación, la variable «prefijo + i» está en lugar de
// d/dx(partes[i]), y el diferencial («dy_dx») es dy/dx. Las partes son nodos del mismo árbol.
struct NotacionDerivadas {
    std::string_view prefijo;
    std::span<const Nodo> partes;
    std::string_view diferencial;
    std::string_view dep = "y", ind = "x";

    std::optional<Nodo> Parte(std::string_view variable) const;
    bool EsDiferencial(std::string_view variable) const;
};

// Nombre de la variable de la i-ésima derivada pendiente.
std::string NombrePendiente(std::string_view prefijo, std::size_t i);

}  // namespace calquin
