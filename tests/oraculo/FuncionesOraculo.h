// Las funciones del lenguaje escritas de nuevo para el oráculo, sin mirar la tabla del programa.
#pragma once

#include <string_view>

namespace oraculo {

using FuncionReal = double (*)(double);

// Función de ese nombre ya en minúsculas de Windows-1252 (alias incluidos); nullptr si no la
// hay. Fuera del dominio, y donde el lenguaje no da valor (ArcSin(1), ArcTgH(1)), devuelve NaN.
FuncionReal BuscaFuncion(std::string_view minusculas);

}  // namespace oraculo
