/*
 * Reaches the color fields of Presentacion by their Ajuste, and reads the number a text starts
 * with. Both ColorDe overloads share one selector, while NumeroInicial rewrites what it accepts
 * into a form std::from_chars can parse and ignores whatever follows.
 */
#include "editor/TablaAjustes.h"

#include <charconv>
#include <cmath>
#include <string>

namespace calquin {

namespace {

// P deduces as const or not, so one switch yields a read-only or a writable reference into the
// caller's object.
template <class P>
auto& CampoColor(P& p, Ajuste ajuste) {
    switch (ajuste) {
        case Ajuste::ColorLetraSel: return p.ColorLetraSel;
        case Ajuste::ColorFondoSel: return p.ColorFondoSel;
        case Ajuste::ColorPC: return p.ColorPC;
        case Ajuste::ColorComment: return p.ColorComment;
        case Ajuste::ColorFondoEditor: return p.ColorFondoEditor;
        default: return p.ColorLetra;
    }
}

}  // namespace

int32_t ColorDe(const Presentacion& p, Ajuste color) { return CampoColor(p, color); }
int32_t& ColorDe(Presentacion& p, Ajuste color) { return CampoColor(p, color); }

double NumeroInicial(std::string_view texto) {
    std::size_t i = 0;
    auto hay = [&](std::size_t k) { return k < texto.size(); };
    auto digito = [&](std::size_t k) { return hay(k) && texto[k] >= '0' && texto[k] <= '9'; };
    while (hay(i) && (texto[i] == ' ' || texto[i] == '\t')) ++i;

    // From " -1.5D+2x" this becomes "-1.5e+2", which gives -150.
    std::string numero;
    if (hay(i) && (texto[i] == '+' || texto[i] == '-')) {
        // Only the minus is copied, as std::from_chars rejects a leading plus.
        if (texto[i] == '-') numero += '-';
        ++i;
    }
    bool cifras = false;
    for (; digito(i); ++i, cifras = true) numero += texto[i];
    if (hay(i) && texto[i] == '.') {
        numero += '.';
        for (++i; digito(i); ++i, cifras = true) numero += texto[i];
    }
    if (!cifras) return 0;
    if (hay(i) && (texto[i] == 'E' || texto[i] == 'e' || texto[i] == 'D' || texto[i] == 'd')) {
        // The exponent is read ahead with j and kept only if it has a digit: "12e+" stays 12.
        std::size_t j = i + 1;
        std::string exponente = "e";
        if (hay(j) && (texto[j] == '+' || texto[j] == '-')) exponente += texto[j++];
        if (digito(j)) {
            for (; digito(j); ++j) exponente += texto[j];
            numero += exponente;
        }
    }
    double valor = 0;
    auto [fin, error] = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    (void)fin;
    if (error == std::errc::result_out_of_range) {
        // Sólo un exponente enorme llega aquí: el signo del exponente decide entre 0 e infinito.
        bool diminuto = numero.find("e-") != std::string::npos;
        double magnitud = diminuto ? 0.0 : HUGE_VAL;
        // So "-1e999" gives minus infinity and "1e-999" gives 0.
        return numero[0] == '-' ? -magnitud : magnitud;
    }
    return valor;
}

}  // namespace calquin
