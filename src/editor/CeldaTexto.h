// Celda de carácter y línea del documento: el almacén de texto del editor.
#pragma once

#include <cstdint>
#include <vector>

namespace calquin {

// Dos bytes fijos por carácter: la línea se colorea y se dibuja sin analizar nada.
struct CeldaTexto {
    uint8_t Car = 0;    // código de un byte (Windows-1252)
    uint8_t Color = 0;  // índice de la paleta de 16 colores

    // La celda como unidad de 16 bits: byte bajo Car, byte alto Color.
    constexpr uint16_t Valor() const { return static_cast<uint16_t>(Color << 8 | Car); }
    static constexpr CeldaTexto DeValor(uint16_t v) {
        return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    }
    friend constexpr bool operator==(CeldaTexto, CeldaTexto) = default;
};

// Una línea vacía no tiene celdas.
struct FilaTexto {
    std::vector<CeldaTexto> Celdas;
};

// Límites del almacén: se rechazan en silencio.
inline constexpr int kMaxCeldas = 256;
inline constexpr int32_t kMaxFilasPartir = 4096;

}  // namespace calquin
