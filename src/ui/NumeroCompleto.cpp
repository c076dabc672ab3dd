/*
 * Accepts a text as a number only if the whole of it, blanks at the ends aside, has a decimal
 * shape. The length of the numeric prefix is measured first, and the conversion runs only when
 * that prefix reaches the end.
 */
#include "ui/NumeroCompleto.h"

#include "editor/TablaAjustes.h"

namespace calquin {

namespace {

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// Cuántos caracteres del principio forman un número; 0 si no empieza con uno.
std::size_t LargoNumero(std::string_view t) {
    std::size_t i = 0, cifras = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size() && EsCifra(t[i]); ++i) ++cifras;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && EsCifra(t[i]); ++i) ++cifras;
    // ".5" and "5." pass with one digit; "+" and "." have none.
    if (cifras == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        // j probes ahead and i moves only if a digit follows: "2e+" gives length 1, so
        // ValorCompleto rejects it.
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        if (j < t.size() && EsCifra(t[j])) {
            while (j < t.size() && EsCifra(t[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

std::optional<double> ValorCompleto(std::string_view texto) {
    std::size_t a = 0, b = texto.size();
    while (a < b && (texto[a] == ' ' || texto[a] == '\t')) ++a;
    while (b > a && (texto[b - 1] == ' ' || texto[b - 1] == '\t')) --b;
    const auto numero = texto.substr(a, b - a);
    const std::size_t largo = LargoNumero(numero);
    if (largo == 0 || largo != numero.size()) return std::nullopt;
    return NumeroInicial(numero);
}

}  // namespace calquin
