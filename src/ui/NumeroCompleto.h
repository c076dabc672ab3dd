// Comprobación de que lo escrito en un cuadro de texto es, entero, un número.
#pragma once

#include <optional>
#include <string_view>

namespace calquin {

// El valor cuando el texto, sin los blancos de alrededor, es un número decimal completo
// ("." como separador, signo y exponente opcionales); si sobra algo, nada.
std::optional<double> ValorCompleto(std::string_view texto);

}  // namespace calquin
