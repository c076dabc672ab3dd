// Tamaño de la primera ventana: el preferido, recortado para que quepa con su marco en la pantalla.
#pragma once

#include <QSize>

namespace calquin {

// disponible es la parte libre de la pantalla (sin paneles del escritorio); el mínimo manda
// aunque no quepa, porque por debajo la ventana no se deja encoger.
QSize TamanoInicial(QSize preferido, QSize minimo, QSize disponible);

}  // namespace calquin
