// Imágenes de la barra de herramientas: las del tema de iconos del escritorio, o las propias.
#pragma once

#include <QIcon>

namespace calquin {

// nombreTema: nombre del tema de iconos ("document-new"); propio: archivo de :/iconos.
QIcon IconoBarra(const char* nombreTema, const char* propio);

QIcon IconoPrograma();

}  // namespace calquin
