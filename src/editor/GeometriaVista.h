// Geometría de la vista: medidas del tipo de letra, márgenes y posición del cursor en pantalla.
#pragma once

#include <cstdint>

namespace calquin {

// La vista va anclada al cursor: primera línea visible = FilaCursor - FilaPant.
struct GeometriaVista {
    float XCursor = 0, YCursor = 0;
    float AnchoCar = 1, AltoFila = 1;
    int32_t FilaPant = 0;   // 32 bits: tras mover la barra vertical puede alejarse miles de líneas
    int16_t ColPant = 0;
    int16_t FilasVista = 0;  // última fila de pantalla que cabe
    int16_t ColsVista = 0;   // última columna de pantalla que cabe
    float MargenIzq = 0, MargenDer = 0, MargenSup = 0, MargenInf = 0;
    bool ArrastreRaton = false;
};

}  // namespace calquin
