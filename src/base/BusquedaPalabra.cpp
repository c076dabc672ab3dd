#include "base/BusquedaPalabra.h"

#include <algorithm>
#include <array>

#include "base/Caracteres.h"

namespace calquin {

bool EsPalabra(std::string_view texto) {
    return !texto.empty() && std::all_of(texto.begin(), texto.end(), SigueIdentificador);
}

namespace {

constexpr std::array<unsigned char, 256> kPlegado = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(Minuscula(static_cast<char>(c)));
    return t;
}();

unsigned char Plegado(char c) { return kPlegado[static_cast<unsigned char>(c)]; }

}  // namespace

std::size_t BuscaTexto(std::string_view texto, std::string_view buscado, std::size_t desde, bool sinMayusculas) {
    if (desde > texto.size()) return std::string_view::npos;
    if (!sinMayusculas) return texto.find(buscado, desde);
    if (buscado.empty()) return desde;
    if (buscado.size() > texto.size()) return std::string_view::npos;
    // La derivación busca su nombre interno en cada ecuación: primero sólo la inicial.
    const unsigned char inicial = Plegado(buscado[0]);
    for (std::size_t p = desde, ultimo = texto.size() - buscado.size(); p <= ultimo; ++p) {
        if (Plegado(texto[p]) != inicial) continue;
        std::size_t k = 1;
        while (k < buscado.size() && Plegado(texto[p + k]) == Plegado(buscado[k])) ++k;
        if (k == buscado.size()) return p;
    }
    return std::string_view::npos;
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
