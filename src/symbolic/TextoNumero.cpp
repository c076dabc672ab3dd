/*
 * Converts between double and decimal text with a configurable separator. TextoNumero lets
 * snprintf round to 15 significant digits and lays them out again in plain or scientific notation.
 * ValorNumero rewrites text into the form from_chars reads, and Normaliza chains both.
 */
#include "symbolic/TextoNumero.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calquin {

std::string TextoNumero(double valor, char puntoDec) {
    // Infinities, NaN and -0 also give 0.
    if (!std::isfinite(valor) || valor == 0) return "0";
    char buf[40];
    // d.dddddddddddddde±XX: 15 cifras significativas ya redondeadas.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    std::string_view s(buf);
    auto posE = s.find('e');
    std::string cifras;
    cifras += s[0];
    cifras.append(s.substr(2, posE - 2));
    int exponente = std::atoi(buf + posE + 1);
    while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

    std::string salida = valor < 0 ? "-" : "";
    // 1e15 is written 1E+15 and 0.00001 is 1E-05, while 0.0001 stays plain.
    if (exponente >= 15 || exponente < -4) {
        salida += cifras[0];
        if (cifras.size() > 1) {
            salida += puntoDec;
            salida.append(cifras, 1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponente < 0 ? '-' : '+', std::abs(exponente));
        salida += exp;
    } else if (exponente < 0) {
        salida += '0';
        salida += puntoDec;
        // 0.05 has exponent -2, so one zero goes before the digit 5.
        salida.append(static_cast<std::size_t>(-exponente - 1), '0');
        salida += cifras;
    } else {
        auto enteras = static_cast<std::size_t>(exponente) + 1;
        if (cifras.size() <= enteras) {
            salida += cifras;
            salida.append(enteras - cifras.size(), '0');
        } else {
            salida.append(cifras, 0, enteras);
            salida += puntoDec;
            salida.append(cifras, enteras);
        }
    }
    return salida;
}

std::optional<double> ValorNumero(std::string_view texto, char puntoDec) {
    std::string t;
    t.reserve(texto.size());
    bool exponenteNegativo = false;
    bool enExponente = false;
    for (char c : texto) {
        if (c == puntoDec) {
            t += '.';
        } else if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
            t += 'e';
            enExponente = true;
        } else {
            if (enExponente && c == '-') exponenteNegativo = true;
            t += c;
        }
    }
    double valor = 0;
    auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), valor);
    // from_chars reports overflow and underflow with the same error, so the text has to tell them
    // apart: 1e-400 gives 0 and 1e400 gives nullopt.
    if (error == std::errc::result_out_of_range) {
        // Fuera de rango: demasiado pequeño si el exponente es negativo o la mantisa es
        // 0,000...; si no, desbordamiento.
        auto primera = t.find_first_of("123456789");
        auto punto = t.find('.');
        bool mantisaPequeña = punto != std::string::npos && primera != std::string::npos && primera > punto;
        if (exponenteNegativo || mantisaPequeña) return 0.0;
        return std::nullopt;
    }
    // Unread trailing characters reject the text, and isfinite rejects inf and nan, which
    // from_chars accepts.
    if (error != std::errc() || fin != t.data() + t.size() || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

double Normaliza(double valor) {
    auto v = ValorNumero(TextoNumero(valor));
    // 0.1+0.2 becomes 0.3. The largest double rounds up out of range, so ValorNumero returns
    // nullopt and the value stays as it was.
    return v ? *v : valor;
}

}  // namespace calquin
