// Medidas de la vista a partir de la superficie: márgenes, filas y columnas que caben, y el ratón.
#pragma once

#include <cstdint>

#include "editor/EstadoEditor.h"
#include "editor/Posicion.h"

namespace calquin {

// Redondeo al entero más próximo con empates al par (2.5 da 2, 3.5 da 4), acotado a 16 bits.
int16_t Redondea16(double valor);

struct MedidasSuperficie {
    float Ancho = 0, Alto = 0;                       // tamaño interior de la superficie
    float AnchoBarraVertical = 0, AltoBarraHorizontal = 0;
};

void CalculaMargenes(GeometriaVista& geo, bool barras, const MedidasSuperficie& sup);
int16_t CalculaFilasVista(const GeometriaVista& geo, const MedidasSuperficie& sup);
int16_t CalculaColsVista(const GeometriaVista& geo, const MedidasSuperficie& sup);

// Un clic en la mitad derecha de un carácter deja el cursor detrás de él.
Posicion PosicionDeRaton(const EstadoEditor& est, float x, float y);

}  // namespace calquin
