// Paleta de 16 colores del modo texto: valores RGB y los nombres que ve el usuario.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace calquin {

inline constexpr int32_t kNumColores = 16;

struct ColorRGB {
    uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const ColorRGB&) const = default;
};

constexpr bool EsIndiceColor(int32_t indice) { return indice >= 0 && indice < kNumColores; }

// Tonos del modo texto: oscuros con 0xAA, claros con 0x55 más; el 6 sale marrón aunque se llame Amarillo.
inline constexpr std::array<ColorRGB, kNumColores> kPaleta = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// El índice de una lista de colores coincide con el de la paleta.
inline constexpr std::array<std::string_view, kNumColores> kNombresColor = {
    "Negro",      "Azul",        "Verde",             "Agua marina",
    "Rojo",       "Fucsia",      "Amarillo",          "Blanco",
    "Gris",       "Azul claro",  "Verde claro",       "Agua marina claro",
    "Rojo claro", "Fucsia claro", "Amarillo claro",   "Blanco brillante",
};

// Sólo los cuatro bits bajos de un color llegan a la pantalla.
constexpr ColorRGB ColorDePaleta(int32_t indice) { return kPaleta[static_cast<std::size_t>(indice & 0x0F)]; }

}  // namespace calquin
