#include "editor/CadenaPotencias.h"

#include <vector>

#include "base/Caracteres.h"
#include "base/TextoNumero.h"

namespace calquin {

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
        // Un número va entero: el signo de su exponente (1E-5, 1D-5) no es una resta. Tras
        // una letra o cifra de un nombre (x2E-1) no empieza ninguno.
        if (i == 0 || !SigueIdentificador(texto[i - 1])) {
            if (const std::size_t largo = LargoLiteralNumero(texto, i); largo > 0) {
                i += largo - 1;
                col += static_cast<int32_t>(largo - 1);
                esperaOperando = false;
                continue;
            }
        }
        if (SigueIdentificador(static_cast<char>(c)) || c == '.') {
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
