// Tramos de un mismo par de colores: lo que la ventana dibuja de cada fila con un relleno y un texto.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/FilasPantalla.h"
#include "editor/GeometriaVista.h"

namespace calquin {

struct TramoPantalla {
    float X = 0, Y = 0, Ancho = 0, Alto = 0;  // rectángulo del relleno; el texto empieza en (X, Y)
    uint8_t Fondo = 0, Letra = 0;             // índices de la paleta
    std::string Texto;                        // Windows-1252

    bool operator==(const TramoPantalla&) const = default;
};

// Todo lo que hay que pintar del texto: primero el fondo entero, luego los tramos en orden.
struct DibujoTexto {
    uint8_t FondoEditor = 15;
    std::vector<TramoPantalla> Tramos;
};

// La fila r empieza en (MargenIzq, r × AltoFila + MargenSup); una fila sin celdas no da tramos.
std::vector<TramoPantalla> PartirEnTramos(const std::vector<FilaPantalla>& filas, const GeometriaVista& geo);

}  // namespace calquin
