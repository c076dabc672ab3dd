// Dibujo de la gráfica del resultado, el mismo en el panel, al exportar y en calquin-derivar.
#pragma once

#include "resultado/Grafica.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QPainter;

namespace calquin {

// Pinta la gráfica en el rectángulo (0, 0)-(anchoPx, altoPx) del pintor: cuadrícula, ejes con
// sus marcas, curva, derivada, tangente, el punto elegido, la leyenda y el aviso si lo hay.
void DibujaGrafica(QPainter& p, const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt);

QImage ImagenGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt);
QByteArray SvgGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido = std::nullopt);

// Escribe la gráfica en PNG o SVG según la extensión del archivo. Devuelve el motivo si no pudo.
std::optional<QString> ExportaGrafica(const QString& ruta, const VentanaGrafica& v, const Grafica& g,
                                      std::optional<Punto> elegido = std::nullopt);

}  // namespace calquin
