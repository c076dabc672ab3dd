/*
 * Finds text by plain search or by a search that folds both sides with Minuscula, and builds the
 * whole-word search on top by testing the neighbours of each match. SigueIdentificador decides
 * what a word character is throughout.
 */
#include "base/BusquedaPalabra.h"

#include <algorithm>

#include "base/Caracteres.h"

namespace calquin {

bool EsPalabra(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), SigueIdentificador);
}

std::size_t BuscaTexto(std::string_view texto, std::string_view buscado, std::size_t desde, bool sinMayusculas) {
    // Keeps the start iterator below within the text; desde equal to the size is still accepted.
    if (desde > texto.size()) return std::string_view::npos;
    if (!sinMayusculas) return texto.find(buscado, desde);
    auto it = std::search(texto.begin() + static_cast<std::ptrdiff_t>(desde), texto.end(), buscado.begin(),
                          buscado.end(), [](char a, char b) { return Minuscula(a) == Minuscula(b); });
    // An empty buscado matches at desde, even at the very end, as find does; hence the extra
    // condition.
    return it == texto.end() && !buscado.empty() ? std::string_view::npos
                                                 : static_cast<std::size_t>(it - texto.begin());
}

// Tras una aparición que no es palabra entera se sigue detrás de ella: una palabra no puede
// empezar dentro de otra aparición, porque la precedería un carácter de palabra.
std::size_t BuscaPalabraEntera(std::string_view texto, std::string_view palabra, std::size_t desde,
                               bool sinMayusculas) {
    if (palabra.empty()) return std::string_view::npos;
    while (desde + palabra.size() <= texto.size()) {
        const std::size_t p = BuscaTexto(texto, palabra, desde, sinMayusculas);
        if (p == std::string_view::npos) break;
        const std::size_t tras = p + palabra.size();
        const bool libreAntes = p == 0 || !SigueIdentificador(texto[p - 1]);
        const bool libreDespues = tras >= texto.size() || !SigueIdentificador(texto[tras]);
        if (libreAntes && libreDespues) return p;
        // Searching "sin" in "asin sin" rejects the match at 1 because of the "a", resumes at 4
        // and returns 5.
        desde = tras;
    }
    return std::string_view::npos;
}

}  // namespace calquin
