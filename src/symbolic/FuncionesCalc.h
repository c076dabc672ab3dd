// Valor numérico de las 26 funciones y de las constantes pi y e.
#pragma once

#include <string_view>

#include "symbolic/TokensCalc.h"

namespace calquin {

// Valores de 15 cifras de las constantes, no los del double más cercano a las verdaderas.
inline constexpr double kValorPi = 3.14159265358979;
inline constexpr double kValorE = 2.71828182845905;

// pi o e (sin distinguir mayúsculas); 0 para otro nombre.
double ValorConst(std::string_view nombre);

// Valor de la función de código Log..ArcCtgH en x. Fuera del dominio levanta el error 5,
// en un polo el 11 y si el valor no cabe en un double el 6.
double EvalFuncion(Tok codigo, double x);

}  // namespace calquin
