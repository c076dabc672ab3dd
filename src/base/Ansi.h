// Texto de un byte (Windows-1252): tabla de la página de códigos y literales "..."_ansi.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace calquin {

// Puntos de código Unicode de los bytes 0x80-0x9F en Windows-1252; 0 donde no hay carácter.
// Los demás bytes coinciden con Latin-1.
inline constexpr std::array<char32_t, 32> kAnsi80a9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte que representa el carácter, o '?' si no tiene forma de un byte.
constexpr unsigned char AnsiDeUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    // Los huecos de la tabla vuelven a su byte, como los lee UnicodeDeAnsi: ida y vuelta sin pérdida.
    if (c >= 0x80 && c <= 0x9F && kAnsi80a9F[c - 0x80] == 0) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kAnsi80a9F.size(); ++i)
        if (kAnsi80a9F[i] == c && c != 0) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// Carácter Unicode del byte; los huecos de la tabla se leen como Latin-1 (controles C1).
constexpr char32_t UnicodeDeAnsi(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kAnsi80a9F[b - 0x80] != 0) return kAnsi80a9F[b - 0x80];
    return b;
}

namespace detalle {

// Literal UTF-8 convertido a Windows-1252 durante la compilación.
template <std::size_t N>
struct LiteralAnsi {
    char datos[N]{};
    std::size_t largo = 0;

    consteval LiteralAnsi(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            auto b = static_cast<unsigned char>(utf8[i]);
            char32_t c = b;
            int resto = 0;
            if (b >= 0xF0) { c = b & 0x07; resto = 3; }
            else if (b >= 0xE0) { c = b & 0x0F; resto = 2; }
            else if (b >= 0xC0) { c = b & 0x1F; resto = 1; }
            ++i;
            for (; resto > 0; --resto, ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
            datos[largo++] = static_cast<char>(AnsiDeUnicode(c));
        }
    }
};

}  // namespace detalle

// La vista de cada literal es una variable propia y el operador devuelve una referencia a
// ella: clang 14 se rompe al evaluar un std::string hecho con una vista devuelta por valor.
template <detalle::LiteralAnsi L>
inline constexpr std::string_view kTextoAnsi{L.datos, L.largo};

// "sólo"_ansi: el texto en la forma de un byte que usa el núcleo.
template <detalle::LiteralAnsi L>
constexpr const std::string_view& operator""_ansi() {
    return kTextoAnsi<L>;
}

}  // namespace calquin
