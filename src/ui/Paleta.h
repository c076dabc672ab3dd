// Los 16 colores del modo texto clásico y sus nombres en la interfaz.
#pragma once

#include <QColor>
#include <QString>

namespace calquin {

inline constexpr int kColoresPaleta = 16;

// Sólo cuentan los cuatro bits bajos del índice.
QColor ColorPaleta(int indice);

// "Negro", "Azul"...: el índice de la lista es el de la paleta.
QString NombreColor(int indice);

}  // namespace calquin
