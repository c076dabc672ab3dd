// Texto tecleado de verdad, también con letras que no son ASCII (ñ, á...).
#pragma once

#include <QString>

class QWidget;

namespace calquin::prueba {

void Teclea(QWidget* destino, const QString& texto);

}  // namespace calquin::prueba
