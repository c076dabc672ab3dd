/*
 * Looks up icons in the desktop theme by name, with the program's own SVG resource as fallback, or
 * directly when no theme name is given.
 */
#include "ui/Iconos.h"

namespace calquin {

namespace {

QIcon Propio(const char* nombre) {
    return QIcon(QStringLiteral(":/iconos/") + QString::fromLatin1(nombre) + QStringLiteral(".svg"));
}

}  // namespace

QIcon IconoBarra(const char* nombreTema, const char* propio) {
    if (nombreTema == nullptr) return Propio(propio);
    return QIcon::fromTheme(QString::fromLatin1(nombreTema), Propio(propio));
}

QIcon IconoPrograma() { return QIcon::fromTheme(QStringLiteral("calquin"), Propio("calquin")); }

}  // namespace calquin
