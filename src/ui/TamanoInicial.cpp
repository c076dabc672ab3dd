#include "ui/TamanoInicial.h"

namespace calquin {

namespace {

// Lo que suelen ocupar el marco y la barra de título que pone el gestor de ventanas.
constexpr int kMarcoAncho = 16;
constexpr int kMarcoAlto = 48;

}  // namespace

QSize TamanoInicial(QSize preferido, QSize minimo, QSize disponible) {
    if (disponible.isEmpty()) return preferido.expandedTo(minimo);
    const QSize libre(disponible.width() - kMarcoAncho, disponible.height() - kMarcoAlto);
    return preferido.boundedTo(libre).expandedTo(minimo);
}

}  // namespace calquin
