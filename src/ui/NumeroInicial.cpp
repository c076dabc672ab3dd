/*
 * Reads a decimal number from text typed by the user, either as a prefix or as the whole text. One
 * scanner measures the number and at the same time writes a normalized copy, which the converter
 * hands to from_chars; the callers differ in what they do with leftover characters. A text with no
 * number gives 0 in one and nothing in the other.
 */
#include "ui/NumeroInicial.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace calquin {

namespace {

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }
bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// Largo del número al principio de t (0 si no hay), con la forma lista para from_chars.
std::size_t LargoNumero(std::string_view t, std::string& forma) {
    std::size_t i = 0;
    forma.clear();
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) forma += t[i++];
    std::size_t cifras = 0;
    while (i < t.size() && EsCifra(t[i])) { forma += t[i++]; ++cifras; }
    if (i < t.size() && t[i] == '.') {
        forma += t[i++];
        while (i < t.size() && EsCifra(t[i])) { forma += t[i++]; ++cifras; }
    }
    if (cifras == 0) return 0;
    // El exponente sólo cuenta si le siguen cifras: "2e" es el número 2.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        std::size_t j = i + 1;
        // The copy gets a plain e whatever letter was typed, because from_chars does not know d:
        // "1.5D3" becomes "1.5e3", that is 1500.
        std::string exponente = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) exponente += t[j++];
        if (j < t.size() && EsCifra(t[j])) {
            while (j < t.size() && EsCifra(t[j])) exponente += t[j++];
            // Copied only now, so "2e+" leaves forma as "2" and a length of 1.
            forma += exponente;
            i = j;
        }
    }
    return i;
}

double Convierte(const std::string& forma) {
    const char* inicio = forma.data();
    // from_chars accepts a leading minus but not a plus.
    if (*inicio == '+') ++inicio;
    double valor = 0;
    auto [fin, error] = std::from_chars(inicio, forma.data() + forma.size(), valor);
    (void)fin;
    if (error == std::errc::result_out_of_range) {
        // Fuera del alcance de un double: el extremo con su signo, o 0 si es diminuto.
        const bool negativo = forma[0] == '-';
        // -1e400 gives -HUGE_VAL, while the minus after the e in 1e-400 gives 0.
        const auto e = forma.find('e');
        const bool grande = e == std::string::npos || forma.find('-', e) == std::string::npos;
        return grande ? (negativo ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return error == std::errc() ? valor : 0.0;
}

}  // namespace

double ValorInicial(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && EsBlanco(texto[i])) ++i;
    std::string forma;
    if (LargoNumero(texto.substr(i), forma) == 0) return 0;
    return Convierte(forma);
}

std::optional<double> ValorCompleto(std::string_view texto) {
    std::size_t a = 0, b = texto.size();
    while (a < b && EsBlanco(texto[a])) ++a;
    while (b > a && EsBlanco(texto[b - 1])) --b;
    const auto resto = texto.substr(a, b - a);
    std::string forma;
    const std::size_t largo = LargoNumero(resto, forma);
    if (largo == 0 || largo != resto.size()) return std::nullopt;
    return Convierte(forma);
}

// nearbyint follows the current rounding mode; ties go to even under the default one.
double RedondeoPar(double valor) { return std::nearbyint(valor); }

}  // namespace calquin
