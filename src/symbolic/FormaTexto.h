// Composición de términos en forma canónica a partir de sus piezas de texto.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

// Con '+' un término con signo queda igual y uno sin signo recibe "+"; con '-' el signo
// se invierte o se antepone "-".
std::string AplicaSigno(char signo, std::string_view termino);
// Quita un "+" inicial y convierte "-0" en "0".
std::string LimpiaSigno(std::string_view suma);
// Coeficiente delante del resto: el 1 no se escribe y el -1 queda en un "-".
std::string FormaTermino(std::string_view coef, std::string_view resto);
// Lo mismo escrito en destino, que se reutiliza.
void FormaTermino(std::string_view coef, std::string_view resto, std::string& destino);

}  // namespace calquin
