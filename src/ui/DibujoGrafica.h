// Dibujo de la gráfica del resultado, el mismo en el panel, al exportar y en calquin-derivar.
#pragma once

#include "resultado/Grafica.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace calquin {

// Pinta la gráfica en el rectángulo (0, 0)-(anchoPx, altoPx) del pintor: cuadrícula, ejes con
// sus marcas, curva, derivada, tangente, el punto elegido, la leyenda y el aviso si lo hay.
void DibujaGrafica(QPainter& p, const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt);

// escala multiplica los píxeles de la imagen (una exportación más fina que la pantalla); el
// dibujo es el mismo.
QImage ImagenGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt,
                     int escala = 1);
QByteArray SvgGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt);

// Escribe la gráfica en PNG o SVG según la extensión del archivo. Devuelve el motivo si no pudo.
std::optional<QString> ExportaGrafica(const QString& ruta, const VentanaGrafica& v, const Grafica& g,
                                      std::optional<Punto> elegido = std::nullopt, int escalaPng = 1);

// Un rótulo de un eje con la caja que ocupa, en píxeles de la gráfica.
struct RotuloEje {
    QString texto;
    QRectF caja;
    QPointF base;  // donde empieza su línea de base
    bool sobreCurva = false;  // no hubo sitio libre: lleva fondo para leerse
};
// Dónde van los rótulos: al lado del eje que no pisa ninguna curva si lo hay.
std::vector<RotuloEje> RotulosDeEjes(const QPaintDevice& dispositivo, const VentanaGrafica& v, const Grafica& g);

}  // namespace calquin
