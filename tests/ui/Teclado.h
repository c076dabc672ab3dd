// Teclado y ratón de verdad: texto también con letras que no son ASCII (ñ, á...) y clics
// donde el usuario pulsa de verdad.
#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace calquin::prueba {

void Teclea(QWidget* destino, const QString& texto);

// Clic sobre la marca de una casilla (el centro de una casilla ancha queda fuera del texto).
void PulsaCasilla(QAbstractButton* casilla);

}  // namespace calquin::prueba
