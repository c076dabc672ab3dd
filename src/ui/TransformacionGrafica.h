// Paso entre coordenadas del mundo y píxeles de la gráfica, y los cambios de vista (arrastre y rueda).
#pragma once

#include "resultado/Grafica.h"

#include <QPointF>

namespace calquin {

class TransformacionGrafica {
public:
    // Píxel (0, 0) arriba a la izquierda; el eje y del mundo crece hacia arriba.
    explicit TransformacionGrafica(const VentanaGrafica& v);

    QPointF APixel(Punto p) const { return {(p.x - v_.xmin) * ex_, (v_.ymax - p.y) * ey_}; }
    Punto AMundo(QPointF p) const { return {v_.xmin + p.x() / ex_, v_.ymax - p.y() / ey_}; }
    // Unidades del mundo que ocupa un píxel (la mayor de las dos direcciones).
    double UnidadesPorPixel() const;

private:
    VentanaGrafica v_;
    double ex_, ey_;  // píxeles por unidad
};

// La vista al empezar: centrada en el origen, 50 píxeles por unidad en las dos direcciones.
VentanaGrafica VistaInicial(int anchoPx, int altoPx);
// La vista movida como si se arrastrase el papel dx, dy píxeles.
VentanaGrafica Desplaza(const VentanaGrafica& v, double dxPx, double dyPx);
// Ampliada (factor > 1) o reducida alrededor del píxel (px, py), que sigue mostrando el mismo punto.
// No acerca ni aleja más allá de lo que distinguen los números de coma flotante.
VentanaGrafica Amplia(const VentanaGrafica& v, double px, double py, double factor);
// Otro tamaño en píxeles con el mismo centro y la misma escala.
VentanaGrafica CambiaTamano(const VentanaGrafica& v, int anchoPx, int altoPx);

}  // namespace calquin
