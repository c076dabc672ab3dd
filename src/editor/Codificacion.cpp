/*
 * Converts text between UTF-8 and the one-byte encoding, and detects UTF-8 that holds non-ASCII
 * characters. Conversion from UTF-8 and detection both step through the input with Decodifica,
 * which moves the index only when it accepts a sequence, so each caller decides what a bad byte
 * means: conversion writes a question mark and goes on one byte later, detection gives up at once.
 */
#include "editor/Codificacion.h"

#include "base/Ansi.h"

namespace calquin {

namespace {

// Decodifica un carácter en i; devuelve false si la secuencia no es UTF-8 válido.
bool Decodifica(std::string_view s, std::size_t& i, char32_t& c) {
    auto b = static_cast<unsigned char>(s[i]);
    int resto;
    char32_t minimo;
    if (b < 0x80) { c = b; ++i; return true; }
    if (b >= 0xC2 && b <= 0xDF) { c = b & 0x1F; resto = 1; minimo = 0x80; }
    else if (b >= 0xE0 && b <= 0xEF) { c = b & 0x0F; resto = 2; minimo = 0x800; }
    else if (b >= 0xF0 && b <= 0xF4) { c = b & 0x07; resto = 3; minimo = 0x10000; }
    else return false;
    // The sum is the index of the last continuation byte, so a sequence cut off by the end of the
    // text is refused before reading past it.
    if (i + static_cast<std::size_t>(resto) >= s.size()) return false;
    for (int k = 1; k <= resto; ++k) {
        auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms fail here: E0 80 80 decodes to 0, below its minimum of 0x800.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(resto) + 1;
    return true;
}

// There is no four-byte form because Windows-1252 characters all lie below 0x10000; U+20AC, for
// instance, becomes E2 82 AC.
void AñadeUtf8(std::string& salida, char32_t c) {
    if (c < 0x80) {
        salida += static_cast<char>(c);
    } else if (c < 0x800) {
        salida += static_cast<char>(0xC0 | (c >> 6));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        salida += static_cast<char>(0xE0 | (c >> 12));
        salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string AnsiDeUtf8(std::string_view utf8) {
    int64_t sinForma = 0;
    return AnsiDeUtf8(utf8, sinForma);
}

std::string AnsiDeUtf8(std::string_view utf8, int64_t& sinForma) {
    std::string salida;
    salida.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c;
        unsigned char b = '?';
        if (Decodifica(utf8, i, c)) {
            b = AnsiDeUnicode(c);
            if (b == '?' && c != U'?') ++sinForma;
        } else {
            ++sinForma;
            ++i;
        }
        salida += static_cast<char>(b);
    }
    return salida;
}

std::string Utf8DeAnsi(std::string_view ansi) {
    std::string salida;
    salida.reserve(ansi.size() + ansi.size() / 8);
    for (char b : ansi) AñadeUtf8(salida, UnicodeDeAnsi(static_cast<unsigned char>(b)));
    return salida;
}

bool EsUtf8NoAscii(std::string_view bytes) {
    bool noAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c;
        if (!Decodifica(bytes, i, c)) return false;
        noAscii = noAscii || c >= 0x80;
    }
    return noAscii;
}

}  // namespace calquin
