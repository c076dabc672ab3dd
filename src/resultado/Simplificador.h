// Forma simplificada de una expresión: fracciones numéricas reducidas y factores comunes cancelados.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "syntax/Arbol.h"

namespace calquin {

// Cada llamada a función y cada potencia de exponente no entero cuenta como una variable más;
// lo demás se lleva a un cociente de polinomios con coeficientes racionales y se cancela el
// máximo común divisor. Devuelve el texto en el lenguaje del guion, o nada si no acaba antes
// del límite o la expresión crece demasiado.
std::optional<std::string> Simplifica(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite);

// Tamaño de una expresión del lenguaje: operadores (también el menos unario) y llamadas a función.
int TamanoExpresion(std::string_view texto);

}  // namespace calquin
