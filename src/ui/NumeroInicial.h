// Lectura del número con que empieza un texto escrito por el usuario.
#pragma once

#include <optional>
#include <string_view>

namespace calquin {

// El número decimal ("." como separador, exponente opcional) con que empieza el texto,
// tras los blancos iniciales; 0 si no empieza con un número.
double ValorInicial(std::string_view texto);

// El valor cuando el texto entero, sin blancos alrededor, es un número; si no, nada.
std::optional<double> ValorCompleto(std::string_view texto);

// Redondeo al entero más próximo, los empates al par (2.5 da 2, 3.5 da 4).
double RedondeoPar(double valor);

}  // namespace calquin
