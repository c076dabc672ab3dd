// Clases de caracteres de un byte compartidas por el analizador, la derivación y los ajustes.
#pragma once

#include <cstddef>
#include <string_view>

namespace calquin {

// Letras del lenguaje: ASCII y las vocales acentuadas y la eñe del castellano (Latin-1).
constexpr bool EsLetra(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case 193: case 201: case 205: case 211: case 218: case 209:
        case 225: case 233: case 237: case 243: case 250: case 241:
            return true;
        default:
            return false;
    }
}

constexpr bool EsAlfaNum(unsigned char c) { return EsLetra(c) || (c >= '0' && c <= '9'); }

constexpr bool EsLetra(char c) { return EsLetra(static_cast<unsigned char>(c)); }
constexpr bool EsAlfaNum(char c) { return EsAlfaNum(static_cast<unsigned char>(c)); }

// Minúscula de un byte de Windows-1252: ASCII, las mayúsculas Latin-1 (À-Þ salvo ×) y Š, Œ,
// Ž, Ÿ. Es el único plegado: nombres del lenguaje, variables y búsqueda sin mayúsculas.
constexpr char Minuscula(char c) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
    if (u == 0x9F) return static_cast<char>(0xFF);
    return c;
}

// Regla única de los identificadores: una letra y después letras, cifras o "_".
constexpr bool SigueIdentificador(char c) { return EsAlfaNum(c) || c == '_'; }

// Largo del identificador que empieza en desde; 0 si ahí no empieza ninguno.
constexpr std::size_t LargoIdentificador(std::string_view texto, std::size_t desde = 0) {
    if (desde >= texto.size() || !EsLetra(texto[desde])) return 0;
    std::size_t fin = desde + 1;
    while (fin < texto.size() && SigueIdentificador(texto[fin])) ++fin;
    return fin - desde;
}

constexpr bool EsNombreValido(std::string_view texto) {
    return !texto.empty() && LargoIdentificador(texto) == texto.size();
}

// Igualdad sin distinguir mayúsculas, con el mismo plegado que Minuscula.
constexpr bool CoincideSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

}  // namespace calquin
