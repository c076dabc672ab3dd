// Una fórmula en notación española: texto del guion con Sen, Tg, Raíz; MathML; lectura en voz alta.
#pragma once

#include <string>

#include "resultado/NotacionDerivadas.h"
#include "syntax/Arbol.h"

namespace calquin {

// Texto del guion (Windows-1252) con los nombres españoles que el lenguaje lee («Sen(x)»), para
// pegarlo en un guion; una derivada pendiente es «d/dx(...)» y el diferencial «dy/dx».
std::string TextoEspanol(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion);

// MathML de presentación (UTF-8), sin la etiqueta <math>: fracciones, exponentes, radicales,
// «sen», producto de dos nombres con un punto medio.
std::string MathMLDe(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion);

// Cómo se lee en voz alta (Windows-1252): «menos x partido por y».
std::string LecturaEspanola(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion);

}  // namespace calquin
