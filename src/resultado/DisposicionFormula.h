// Composición de una expresión como fórmula (cajas) y su escritura en LaTeX.
#pragma once

#include <string>

#include "resultado/Formula.h"
#include "syntax/Arbol.h"

namespace calquin {

// Rayas de fracción, exponentes elevados y más pequeños, nombres de función rectos,
// paréntesis del alto de su contenido y el signo menos como kMenosFormula.
Formula DisponeFormula(const Arbol& arbol, Nodo n, const MetricaFormula& metrica, double tam);

// \frac{}{}, ^{}, \sin, \operatorname{sec}, \left( \right)...
std::string LatexDe(const Arbol& arbol, Nodo n);

}  // namespace calquin
