// Valor numérico de las funciones y constantes de la tabla del lenguaje, con los errores del calculador.
#pragma once

#include <string_view>

#include "symbolic/TokensCalc.h"

namespace calquin {

// pi o e (sin distinguir mayúsculas), con sus 15 cifras; 0 para otro nombre.
double ValorConst(std::string_view nombre);

// Valor de la función del token en x. Fuera del dominio levanta el error 5, en un polo el 11
// y si el valor no cabe en un double el 6; 0 si el token no es una función.
double EvalFuncion(Tok codigo, double x);

}  // namespace calquin
