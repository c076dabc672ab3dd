// Conversión única entre números y su texto, compartida por el calculador y el formateador.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calquin {

// Como mucho 15 cifras significativas, "-" si es negativo, sin blanco delante y "0"
// delante de la coma bajo 1 ("0.5"). Forma llana desde 1E-4 hasta menos de 1E+15 y forma
// exponencial fuera ("1E+16", "1.5E-07"), que el analizador léxico relee como un número.
// El valor debe ser finito.
std::string TextoNumero(double valor, char puntoDec = '.');

// Valor de un literal numérico del lenguaje (exponente con D o E). nullopt si no cabe en un
// double (desbordamiento); un valor demasiado pequeño se lee como 0.
std::optional<double> ValorNumero(std::string_view texto, char puntoDec = '.');

// Normalizar: escribir con 15 cifras y releer, lo que descarta las cifras sobrantes.
double Normaliza(double valor);

}  // namespace calquin
