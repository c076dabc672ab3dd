// Conversión única entre números y su texto, compartida por el calculador y el formateador.
#pragma once

#include <cstddef>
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

// Largo del literal numérico que empieza en desde (0 si no hay ninguno): cifras, separador
// decimal y cifras, exponente (D o E, signo y cifras). Un separador o un exponente sin cifras
// detrás no forman parte del número.
constexpr std::size_t LargoLiteralNumero(std::string_view texto, std::size_t desde, char puntoDec = '.') {
    auto cifras = [&](std::size_t i) {
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
        return i;
    };
    std::size_t fin = cifras(desde);
    if (fin < texto.size() && texto[fin] == puntoDec) {
        const std::size_t finFraccion = cifras(fin + 1);
        if (finFraccion == fin + 1) return fin - desde;
        fin = finFraccion;
    }
    if (fin == desde) return 0;
    if (fin < texto.size()) {
        const char c = texto[fin];
        if (c == 'D' || c == 'E' || c == 'd' || c == 'e') {
            std::size_t i = fin + 1;
            if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) ++i;
            const std::size_t finExponente = cifras(i);
            if (finExponente > i) fin = finExponente;
        }
    }
    return fin - desde;
}

// Normalizar: escribir con 15 cifras y releer, lo que descarta las cifras sobrantes.
double Normaliza(double valor);

}  // namespace calquin
