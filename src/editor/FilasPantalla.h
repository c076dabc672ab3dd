// Lo visible del documento convertido en filas de celdas de pantalla, con su selección.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/EstadoEditor.h"
#include "editor/Seleccion.h"

namespace calquin {

// 16 bits: fondo en 12-15, letra en 8-11, carácter en 0-7.
class CeldaPantalla {
public:
    // Negro sobre negro y sin carácter; permite dimensionar una fila de una vez antes de llenarla.
    constexpr CeldaPantalla() = default;
    constexpr CeldaPantalla(uint8_t fondo, uint8_t letra, unsigned char car)
        : valor_(static_cast<uint16_t>((fondo & 0x0F) << 12 | (letra & 0x0F) << 8 | car)) {}

    constexpr uint16_t Valor() const { return valor_; }
    constexpr uint8_t Fondo() const { return static_cast<uint8_t>(valor_ >> 12); }
    constexpr uint8_t Letra() const { return static_cast<uint8_t>(valor_ >> 8 & 0x0F); }
    constexpr unsigned char Car() const { return static_cast<unsigned char>(valor_ & 0xFF); }
    // Mismo par de colores: la celda sigue el tramo abierto.
    constexpr bool MismosColores(CeldaPantalla otra) const { return (valor_ ^ otra.valor_) >> 8 == 0; }

    friend constexpr bool operator==(CeldaPantalla, CeldaPantalla) = default;

private:
    uint16_t valor_ = 0;
};

// Sin celdas cuando la línea no tiene ningún carácter visible.
using FilaPantalla = std::vector<CeldaPantalla>;

// La vista no tiene desplazamiento propio: va anclada al cursor.
struct RangoVisible {
    int32_t PrimeraFila = 0, UltimaFila = 0;  // UltimaFila < PrimeraFila: no cabe ninguna
    int32_t PrimeraCol = 0, UltimaCol = 0;
};

RangoVisible CalculaRango(const EstadoEditor& est);

// Del extremo anterior hasta el posterior sin incluirlo; los finales de línea no cuentan.
bool EstaSeleccionado(const Seleccion& sel, int32_t fila, int32_t col);

// Una fila por línea visible, desde la primera; usa el color ya puesto en cada celda.
std::vector<FilaPantalla> ConstruyeFilas(const EstadoEditor& est);

}  // namespace calquin
