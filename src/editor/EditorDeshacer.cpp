// Deshacer y rehacer en el editor: qué hace cada tipo de paso con el documento.
#include <utility>

#include "editor/Editor.h"

namespace calquin {

// Each change to the history is followed by ActualizaDeshacer, so the undo and redo orders are
// enabled according to its current state.
void Editor::RegistraAccion(AccionEdicion accion) {
    historial_.RegistraAccion(std::move(accion));
    ActualizaDeshacer();
}

void Editor::RegistraReemplazo(DatosReemplazo datos) {
    AccionEdicion a;
    a.Tipo = TipoAccion::Reemplazar;
    a.Reemplazo = std::move(datos);
    RegistraAccion(std::move(a));
}

void Editor::LimpiaDeshacer() {
    historial_.Limpia();
    ActualizaDeshacer();
}

void Editor::ActualizaDeshacer() {
    auto e = historial_.Estado();
    vista_.HabilitaOrden(OrdenEditor::Deshacer, e.PuedeDeshacer, e.AyudaDeshacer);
    vista_.HabilitaOrden(OrdenEditor::Rehacer, e.PuedeRehacer, e.AyudaRehacer);
}

// The change is made first and the history steps back afterwards. Revierte and Aplica work with
// the text primitives and not with the Cmd methods, so they record no new steps.
void Editor::Deshacer_Click() {
    if (!historial_.PuedeDeshacer()) return;
    const AccionEdicion paso = historial_.PasoDeshacer();
    // For a step of an inverse type the roles are exchanged: undoing it applies its base action,
    // and redoing it reverts that action.
    if (EsInversa(paso.Tipo)) Aplica(paso);
    else Revierte(paso);
    historial_.Retrocede();
    // El texto ya no es el guardado: cerrar sin preguntar perdería el estado a la vista.
    est_.Modificado = true;
    ActualizaDeshacer();
}

void Editor::Rehacer_Click() {
    if (!historial_.PuedeRehacer()) return;
    // Unlike undo, the history advances first and hands over the step to repeat.
    const AccionEdicion paso = historial_.Avanza();
    if (EsInversa(paso.Tipo)) Revierte(paso);
    else Aplica(paso);
    est_.Modificado = true;
    ActualizaDeshacer();
}

namespace {
Posicion Inicio(const AccionEdicion& a) { return {a.FilaAntes, a.ColAntes}; }
// True when the selection was made backwards, with its anchor after its moving end. The second
// pair of coordinates is then where the text begins.
bool HaciaAtras(const AccionEdicion& a) { return EsPosterior(a.SelFila1, a.SelCol1, a.SelFila2, a.SelCol2); }
}  // namespace

void Editor::RestauraSel(const AccionEdicion& a, Posicion donde) {
    InsertaTextoEn(a.TextoSel, donde.Fila, donde.Col, true, HaciaAtras(a));
    // El borrado dejó un salto de línea que el texto guardado no tiene.
    if (a.SelSinUnir) UneConSiguiente(est_.Sel.Fin().Fila);
}

void Editor::BorraSelGuardada(const AccionEdicion& a) { BorraRango(a.SelFila1, a.SelCol1, a.SelFila2, a.SelCol2); }

// Undoes the parts of a step in reverse: first the inserted text goes, then the overwritten
// character returns, and last the selection.
void Editor::Revierte(const AccionEdicion& a) {
    switch (Base(a.Tipo)) {
        case TipoAccion::Escribir:
        case TipoAccion::Pegar:
            BorraRango(a.FilaAntes, a.ColAntes, a.FilaDespues, a.ColDespues);
            if (!a.TextoSobre.empty()) InsertaTextoEn(a.TextoSobre, a.FilaAntes, a.ColAntes, false, false);
            if (a.ConSel) RestauraSel(a, Inicio(a));
            break;
        case TipoAccion::EliminarSel:
        case TipoAccion::Cortar:
            if (HaciaAtras(a)) RestauraSel(a, {a.SelFila2, a.SelCol2});
            else RestauraSel(a, {a.SelFila1, a.SelCol1});
            break;
        case TipoAccion::Retroceso:
            InsertaTextoEn(a.TextoIns, a.FilaAntes, a.ColAntes, false, false);
            break;
        case TipoAccion::Suprimir:
            // The cursor returns to the start of the text, since a forward delete happens in front
            // of it. Backspace, above, leaves it at the end.
            InsertaTextoEn(a.TextoIns, a.FilaAntes, a.ColAntes, false, true);
            break;
        case TipoAccion::QuitaTab:
            InsertaTextoEn(a.TextoIns, a.FilaAntes, a.ColAntes, false, false);
            // The selection was deleted before the spaces, so its place is just after them, where
            // the cursor now stands.
            if (a.ConSel) RestauraSel(a, est_.Cursor());
            break;
        case TipoAccion::Reemplazar: {
            const auto& r = a.Reemplazo;
            // Las líneas cambian de largo: una selección que quedara podría salirse de ellas.
            if (est_.Sel.HaySel) QuitaSel();
            // Backwards, because each column was noted after the earlier replacements had shifted
            // the line. Changing a to bbb in the line "a a" records columns 0 and 4; restoring
            // column 0 first would move the second match away from column 4.
            for (int32_t i = r.UltimoReemp; i >= 0; --i) {
                const auto& p = r.Posiciones[static_cast<std::size_t>(i)];
                ReemplazaEn(p.FilaPos, p.ColPos, r.TextoNuevo, p.TextoViejo, p.TextoPerdido);
                AjustaCursorAFila(p.FilaPos);
            }
            ActView();
            break;
        }
        default:
            break;
    }
}

// Repeats a step in its original order: the selection goes first, because the remaining positions
// were noted after it was deleted.
void Editor::Aplica(const AccionEdicion& a) {
    switch (Base(a.Tipo)) {
        case TipoAccion::Escribir:
        case TipoAccion::Pegar:
            if (a.ConSel) BorraSelGuardada(a);
            // InsertaTextoEn always inserts, so the character that was overwritten has to be
            // removed separately.
            if (!a.TextoSobre.empty())
                BorraRango(a.FilaAntes, a.ColAntes, a.FilaAntes,
                           static_cast<int16_t>(a.ColAntes + a.TextoSobre.size()));
            InsertaTextoEn(a.TextoIns, a.FilaAntes, a.ColAntes, false, false);
            break;
        case TipoAccion::EliminarSel:
        case TipoAccion::Cortar:
            BorraSelGuardada(a);
            break;
        case TipoAccion::Retroceso:
        case TipoAccion::Suprimir:
            BorraRango(a.FilaAntes, a.ColAntes, a.FilaDespues, a.ColDespues);
            break;
        case TipoAccion::QuitaTab:
            if (a.ConSel) BorraSelGuardada(a);
            BorraRango(a.FilaAntes, a.ColAntes, a.FilaDespues, a.ColDespues);
            break;
        case TipoAccion::Reemplazar: {
            const auto& r = a.Reemplazo;
            if (est_.Sel.HaySel) QuitaSel();
            // Forwards, as in the original replacement. The cut-off text that ReemplazaEn returns
            // is ignored because the step already holds it.
            for (int32_t i = 0; i <= r.UltimoReemp; ++i) {
                const auto& p = r.Posiciones[static_cast<std::size_t>(i)];
                ReemplazaEn(p.FilaPos, p.ColPos, p.TextoViejo, r.TextoNuevo);
                AjustaCursorAFila(p.FilaPos);
            }
            ActView();
            break;
        }
        default:
            break;
    }
}

}  // namespace calquin
