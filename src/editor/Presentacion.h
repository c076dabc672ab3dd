// Ajustes de presentación del editor, con sus valores de partida.
#pragma once

#include <cstdint>

namespace calquin {

struct Presentacion {
    int32_t EspTab = 4;
    float TamFuente = 10;
    int32_t ColorLetra = 0;
    int32_t ColorPC = 1;
    int32_t ColorLetraSel = 15;
    int32_t ColorFondoSel = 1;
    bool BarrasDespl = true;
    int32_t ColorComment = 2;
    int32_t ColorFondoEditor = 15;
};

}  // namespace calquin
