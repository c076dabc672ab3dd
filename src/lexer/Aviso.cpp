#include "lexer/Aviso.h"

#include <string>
#include <utility>

namespace calquin {

namespace {
// El único estado global: lo pide la arquitectura para que la interfaz muestre los avisos.
ManejadorAviso& Manejador() {
    static ManejadorAviso manejador;
    return manejador;
}
}  // namespace

ManejadorAviso InstalaAviso(ManejadorAviso manejador) {
    return std::exchange(Manejador(), std::move(manejador));
}

void Avisa(std::string_view sufijoTitulo, std::string_view texto) {
    if (!Manejador()) return;
    std::string titulo(kNombrePrograma);
    titulo += sufijoTitulo;
    Manejador()(titulo, texto);
}

}  // namespace calquin
