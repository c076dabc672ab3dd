#include "ui/NumeroCompleto.h"

#include "base/TextoNumero.h"

namespace calquin {

std::optional<double> ValorCompleto(std::string_view texto) {
    std::size_t a = 0, b = texto.size();
    while (a < b && (texto[a] == ' ' || texto[a] == '\t')) ++a;
    while (b > a && (texto[b - 1] == ' ' || texto[b - 1] == '\t')) --b;
    const auto numero = texto.substr(a, b - a);
    // Quien escribe en un cuadro pone "3." o "+7"; la D de exponente no se espera ahí.
    constexpr FormaNumero kCuadro{.signo = SignoNumero::MasYMenos, .exponenteD = false, .puntoFinal = true};
    const LiteralNumero n = LeeLiteralNumero(numero, 0, kCuadro);
    if (n.largo == 0 || n.largo != numero.size()) return std::nullopt;
    return ConvierteLiteral(n).valor;
}

}  // namespace calquin
