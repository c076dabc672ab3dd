// Traducción de una ecuación de Calquin a la sintaxis que lee GiNaC::parser.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace medida {

// La misma precedencia que el analizador de Calquin: los signos delante de un factor
// afectan a su potencia entera (-x^2 es -(x^2)) y una potencia lleva un solo exponente.
// Las funciones que GiNaC no tiene se escriben con las suyas (Sec(u) = 1/cos(u),
// ArcCtg(u) = atan(1/u), Log(u) = log(u)/log(10)); e es exp(1) y los decimales, fracciones
// exactas, como los trata Calquin. Lanza std::invalid_argument si no sabe traducirla.
std::string TraduceAGinac(std::string_view ecuacion);

}  // namespace medida
