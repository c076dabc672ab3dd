#include "editor/CadenaPotencias.h"

#include <vector>

namespace calquin {

namespace {

bool EsDeOperando(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' ||
           c >= 0xC0;
}

}  // namespace

std::optional<Posicion> CadenaDePotencias(std::string_view texto) {
    // Por cada nivel de paréntesis abierto: si desde el último ^ sólo ha venido su exponente.
    std::vector<bool> tras{false};
    bool esperaOperando = true;
    int32_t fila = 0;
    int32_t col = 0;
    for (std::size_t i = 0; i < texto.size(); ++i, ++col) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            ++fila;
            col = -1;
            continue;
        }
        if (c == '\'') {
            while (i + 1 < texto.size() && texto[i + 1] != '\r' && texto[i + 1] != '\n') ++i;
            continue;
        }
        if (c == ' ' || c == '\t') continue;
        if (EsDeOperando(c)) {
            // El exponente de un número (1E-5) va pegado a él y no es una resta.
            if ((c == 'E' || c == 'e') && i > 0 && texto[i - 1] >= '0' && texto[i - 1] <= '9' && i + 1 < texto.size() &&
                (texto[i + 1] == '-' || texto[i + 1] == '+')) {
                ++i;
                ++col;
            }
            esperaOperando = false;
            continue;
        }
        if (c == '(') {
            tras.push_back(false);
            esperaOperando = true;
            continue;
        }
        if (c == ')') {
            if (tras.size() > 1) tras.pop_back();
            esperaOperando = false;
            continue;
        }
        if (c == '^') {
            if (tras.back()) return Posicion{fila, static_cast<int16_t>(col)};
            tras.back() = true;
            esperaOperando = true;
            continue;
        }
        // Un signo donde se espera operando es parte del exponente; lo demás acaba la cadena.
        if ((c == '-' || c == '+') && esperaOperando) continue;
        tras.back() = false;
        esperaOperando = true;
    }
    return std::nullopt;
}

}  // namespace calquin
