// Posición (línea, columna) en el documento, ambas desde 0.
#pragma once

#include <compare>
#include <cstdint>

namespace calquin {

struct Posicion {
    int32_t Fila = 0;
    int16_t Col = 0;

    friend constexpr auto operator<=>(const Posicion&, const Posicion&) = default;
};

// Cierto cuando (fila1, col1) está en (fila2, col2) o después.
constexpr bool EsPosterior(int32_t fila1, int32_t col1, int32_t fila2, int32_t col2) {
    return fila1 > fila2 || (fila1 == fila2 && col1 >= col2);
}

}  // namespace calquin
