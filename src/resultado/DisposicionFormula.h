// Composición de una expresión como fórmula (cajas) y su escritura en LaTeX.
#pragma once

#include <string>

#include "resultado/Formula.h"
#include "resultado/NotacionDerivadas.h"
#include "syntax/Arbol.h"

namespace calquin {

// Rayas de fracción, exponentes elevados y más pequeños, nombres de función rectos,
// paréntesis del alto de su contenido y el signo menos como kMenosFormula.
Formula DisponeFormula(const Arbol& arbol, Nodo n, const MetricaFormula& metrica, double tam);

// Lo mismo con las derivadas pendientes de una explicación: «d/dx» sobre su raya delante de
// la parte entre paréntesis, y el diferencial como dy/dx.
Formula DisponeFormula(const Arbol& arbol, Nodo n, const MetricaFormula& metrica, double tam,
                       const NotacionDerivadas& notacion);
// «izquierda = derecha», cada lado con sus derivadas pendientes.
Formula DisponeIgualdad(const Arbol& arbol, Nodo izquierda, const NotacionDerivadas& ni, Nodo derecha,
                        const NotacionDerivadas& nd, const MetricaFormula& metrica, double tam);

// \frac{}{}, ^{}, \sin, \operatorname{sec}, \left( \right)...
std::string LatexDe(const Arbol& arbol, Nodo n);

}  // namespace calquin
