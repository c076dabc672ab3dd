// Deshacer y rehacer en el editor: qué hace cada tipo de paso con el documento.
#include "editor/Editor.h"

namespace calquin {

void Editor::LimpiaDeshacer() {
    historial_.Limpia();
    ActualizaDeshacer();
}

void Editor::ActualizaDeshacer() {
    auto e = historial_.Estado();
    vista_.HabilitaOrden(OrdenEditor::Deshacer, e.PuedeDeshacer, e.AyudaDeshacer);
    vista_.HabilitaOrden(OrdenEditor::Rehacer, e.PuedeRehacer, e.AyudaRehacer);
}

}  // namespace calquin
