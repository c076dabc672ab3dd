/*
 * Gives palette colours and their names to Qt; for names only the low four bits count, so 17 reads
 * entry 1.
 */
#include "ui/Paleta.h"

#include "editor/Paleta.h"
#include "ui/TextoQt.h"

namespace calquin {

QColor ColorPaleta(int indice) {
    const ColorRGB c = ColorDePaleta(indice);
    return QColor(c.r, c.g, c.b);
}

QString NombreColor(int indice) { return QDeAnsi(kNombresColor[static_cast<std::size_t>(indice & 0x0F)]); }

}  // namespace calquin
