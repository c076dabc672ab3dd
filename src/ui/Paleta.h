// Los 16 colores del modo texto, en la forma que dibuja Qt.
#pragma once

#include <QColor>
#include <QString>

namespace calquin {

// Sólo cuentan los cuatro bits bajos del índice.
QColor ColorPaleta(int indice);

// "Negro", "Azul"...: el índice de la lista es el de la paleta.
QString NombreColor(int indice);

}  // namespace calquin
