#include "editor/BusquedaTexto.h"

#include <algorithm>

#include "base/Caracteres.h"

namespace calquin {

namespace {
// Mayúscula de un byte de Windows-1252: ASCII y las letras de Latin-1.
unsigned char Mayuscula(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);  // š œ ž
    if (c == 0xFF) return 0x9F;                                                         // ÿ
    return c;
}

std::size_t Encuentra(std::string_view linea, std::string_view texto, std::size_t desde, Comparacion cmp) {
    if (cmp == Comparacion::Exacta) return linea.find(texto, desde);
    auto igual = [](char a, char b) {
        return Mayuscula(static_cast<unsigned char>(a)) == Mayuscula(static_cast<unsigned char>(b));
    };
    auto it = std::search(linea.begin() + static_cast<std::ptrdiff_t>(desde), linea.end(), texto.begin(),
                          texto.end(), igual);
    return it == linea.end() ? std::string_view::npos : static_cast<std::size_t>(it - linea.begin());
}
}  // namespace

bool EsCarPalabra(unsigned char c) { return EsAlfaNum(c) || c == '_'; }

bool EsPalabra(std::string_view texto) {
    return !texto.empty() &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return EsCarPalabra(static_cast<unsigned char>(c)); });
}

std::size_t BuscaEn(std::string_view linea, std::string_view texto, std::size_t inicio, bool palabra,
                    Comparacion cmp) {
    if (texto.empty() || inicio < 1) return 0;
    if (palabra && !EsPalabra(texto)) palabra = false;
    std::size_t desde = inicio - 1;
    while (desde + texto.size() <= linea.size()) {
        const std::size_t p = Encuentra(linea, texto, desde, cmp);
        if (p == std::string_view::npos) return 0;
        if (!palabra) return p + 1;
        const std::size_t tras = p + texto.size();
        const bool libreAntes = p == 0 || !EsCarPalabra(static_cast<unsigned char>(linea[p - 1]));
        const bool libreDespues = tras >= linea.size() || !EsCarPalabra(static_cast<unsigned char>(linea[tras]));
        if (libreAntes && libreDespues) return p + 1;
        desde = tras;
    }
    return 0;
}

}  // namespace calquin
