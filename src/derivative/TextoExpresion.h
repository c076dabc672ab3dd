// Lectura del texto de una expresión sin árbol: paréntesis externos y nombres.
#pragma once

#include <string_view>

namespace calquin {

// Quita los pares de paréntesis que encierran todo el texto: «((x+1))» da «x+1»,
// «(x)+(y)» queda igual. Devuelve una vista dentro del texto dado.
std::string_view QuitaParentesis(std::string_view texto);

// Cierto si el nombre aparece como identificador entero, sin distinguir mayúsculas.
bool ContieneNombre(std::string_view texto, std::string_view nombre);

// Igualdad sin distinguir mayúsculas (también las letras acentuadas).
bool IgualSinCaso(std::string_view a, std::string_view b);

}  // namespace calquin
