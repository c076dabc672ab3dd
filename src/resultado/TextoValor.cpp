/*
 * Writes doubles as short texts and builds the equation of a line from them. TextoRecta decides
 * which terms to show by looking at the written numbers, not the values, so a slope that rounds to
 * 0 drops its term.
 */
#include "resultado/TextoValor.h"

#include <charconv>
#include <cmath>

#include "format/FormatNum.h"

namespace calquin {

std::string TextoValor(double v, int cifras) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinito" : "-infinito";
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, cifras);
    std::string s(buf, r.ptr);
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantisa = s.substr(0, e);
    // Going through an integer removes the plus sign and leading zeros: 1.5e-07 becomes 1.5E-7 and
    // 1e+10 becomes 1E10.
    int exponente = std::stoi(s.substr(e + 1));
    return mantisa + "E" + std::to_string(exponente);
}

std::string TextoValorRedondeado(double v, std::optional<int16_t> decimales) {
    if (!decimales || !std::isfinite(v)) return TextoValor(v);
    return FormatNum::TextoRedondeado(v, *decimales);
}

std::string TextoRecta(double x0, double y0, double m, std::string_view dep, std::string_view ind,
                       std::optional<int16_t> decimales) {
    auto numero = [&](double v) { return TextoValorRedondeado(v, decimales); };
    if (!std::isfinite(m)) return std::string(ind) + " = " + numero(x0);
    // Términos que no se ven con las cifras escritas no se escriben.
    double b = y0 - m * x0;
    std::string s = std::string(dep) + " = ";
    std::string pendiente = numero(m);
    bool conX = pendiente != "0";
    if (conX) {
        if (pendiente == "1") s += ind;
        else if (pendiente == "-1") s += "-" + std::string(ind);
        else s += pendiente + "*" + std::string(ind);
    }
    // Rounding residue from the subtraction counts as zero: with y0 and m*x0 near 3, a b of 4e-16
    // is below 6e-12.
    std::string corte = numero(std::fabs(b) < 1e-12 * (std::fabs(y0) + std::fabs(m * x0)) ? 0.0 : b);
    if (!conX) return s + corte;
    if (corte == "0") return s;
    // The sign moves into the operator: slope 2 and intercept -3 end in 2*x - 3.
    if (corte[0] == '-') return s + " - " + corte.substr(1);
    return s + " + " + corte;
}

}  // namespace calquin
