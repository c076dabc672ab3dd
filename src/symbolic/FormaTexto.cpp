/*
 * Builds signed terms and coefficient-times-rest products by comparing and joining text, with no
 * arithmetic: a coefficient is special only when written exactly "0", "1" or "-1", so "+1" is kept
 * as it stands.
 */
#include "symbolic/FormaTexto.h"

namespace calquin {

std::string AplicaSigno(char signo, std::string_view termino) {
    bool conSigno = !termino.empty() && (termino[0] == '+' || termino[0] == '-');
    if (signo == '+') return conSigno ? std::string(termino) : "+" + std::string(termino);
    if (!conSigno) return "-" + std::string(termino);
    // Only the first sign changes, so termino must be a single term: '-' on "-a+b" gives "+a+b",
    // not "+a-b".
    return (termino[0] == '+' ? "-" : "+") + std::string(termino.substr(1));
}

std::string LimpiaSigno(std::string_view suma) {
    if (!suma.empty() && suma[0] == '+') suma.remove_prefix(1);
    // Tested once the "+" is gone, so "+-0" also ends as "0".
    if (suma == "-0") return "0";
    return std::string(suma);
}

std::string FormaTermino(std::string_view coef, std::string_view resto) {
    if (coef == "0") return "0";
    if (coef == "1") return resto.empty() ? "1" : std::string(resto);
    if (coef == "-1") return resto.empty() ? "-1" : "-" + std::string(resto);
    if (resto.empty()) return std::string(coef);
    std::string t(coef);
    t += '*';
    t += resto;
    return t;
}

void FormaTermino(std::string_view coef, std::string_view resto, std::string& destino) {
    // destino is emptied before coef and resto are read, so neither may be a view into it.
    destino.clear();
    if (coef == "0") {
        destino = "0";
        return;
    }
    if (coef == "1") {
        destino = resto.empty() ? "1" : resto;
        return;
    }
    if (coef == "-1") {
        destino = "-";
        destino += resto.empty() ? "1" : resto;
        return;
    }
    destino = coef;
    if (resto.empty()) return;
    destino += '*';
    destino += resto;
}

}  // namespace calquin
