#include "editor/HistorialDeshacer.h"

namespace calquin {

void HistorialDeshacer::Limpia() {
    PilaDeshacer.clear();
    TopeDeshacer = LimDeshacer = -1;
    ultimaFueDeshacer_ = false;
}

EstadoDeshacer HistorialDeshacer::Estado() const {
    EstadoDeshacer e;
    e.PuedeDeshacer = TopeDeshacer >= 0;
    e.PuedeRehacer = TopeDeshacer < LimDeshacer;
    e.AyudaDeshacer = e.PuedeDeshacer ? "Deshacer " + std::string(NombreAccion(Paso(TopeDeshacer).Tipo))
                                      : "No se puede deshacer";
    e.AyudaRehacer = e.PuedeRehacer ? "Rehacer " + std::string(NombreAccion(Paso(TopeDeshacer + 1).Tipo))
                                    : "No se puede rehacer";
    return e;
}

}  // namespace calquin
