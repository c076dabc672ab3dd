// Evaluador numérico del lenguaje de expresiones, para contrastar derivadas en las pruebas.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace calquin::prueba {

// Valores de las variables; los nombres se comparan sin distinguir mayúsculas.
using Valores = std::map<std::string, double>;

// Valor de la expresión; NaN si no está definida en el punto o el texto no se lee
// (variable sin valor incluida). Los blancos no cuentan. Los arcos recíprocos usan los valores principales:
// ArcSec x = ArcCos(1/x), ArcCosec x = ArcSin(1/x), ArcCtg x = pi/2 - ArcTg x.
double Evalua(std::string_view expresion, const Valores& valores);

}  // namespace calquin::prueba
