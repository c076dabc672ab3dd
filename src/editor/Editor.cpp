/*
 * Builds the editor model, reads its selection as text, loads documents and sets selections by
 * position. The state lives in est_, and the view behind vista_ is told of the changes through
 * calls such as ActView and PonBarraVertical. Selecting by position checks the coordinates first
 * and leaves everything as it was if they fall outside the document.
 */
#include "editor/Editor.h"

#include <utility>

#include "editor/Coloreado.h"

namespace calquin {

Editor::Editor(VistaEditor& vista, Derivador derivador) : Editor(vista, nullptr, std::move(derivador)) {}

Editor::Editor(VistaEditor& vista, AlmacenAjustes* almacen, Derivador derivador)
    : vista_(vista), derivador_(std::move(derivador)), ajustes_(almacen) {
    // coloreado_ is built on LexEditor, so LexEditor must stay declared before it in the class;
    // both exist by the time this runs.
    coloreado_.ConfiguraLex();
}

std::string Editor::GetTextSel() const {
    if (!est_.Sel.HaySel) return {};
    return est_.Filas.TextoEntre(est_.Sel.Inicio(), est_.Sel.Fin());
}

std::string Editor::GetTextSelFil1() const {
    if (!est_.Sel.HaySel) return {};
    Posicion ini = est_.Sel.Inicio(), fin = est_.Sel.Fin();
    // A selection over several rows is cut at the end of its first row, so the result never
    // contains a line break.
    if (fin.Fila != ini.Fila) fin = {ini.Fila, LongFila(ini.Fila)};
    return est_.Filas.TextoEntre(ini, fin);
}

int32_t Editor::LongSel() const {
    if (!est_.Sel.HaySel) return 0;
    return est_.Filas.LongEntre(est_.Sel.Inicio(), est_.Sel.Fin());
}

void Editor::CargaDocumento(std::string_view titulo, std::string_view texto) {
    est_.Filas = Documento::TextoAFilas(texto, static_cast<uint8_t>(est_.Pres.ColorLetra));
    // The old cursor may lie outside the new text, so it returns to the start before positions and
    // bars are computed from it.
    est_.FilaCursor = 0;
    est_.ColCursor = 0;
    est_.Geo.FilaPant = 0;
    est_.Geo.ColPant = 0;
    CalculaPosCursor(0, 0);
    ActualizaMaximoBarra();
    SincronizaBarras();
    est_.ModoInsertar = true;
    est_.VistaActiva = true;
    est_.Sel.HaySel = false;
    est_.Modificado = false;
    DesactivaEdicionSel();
    LimpiaDeshacer();
    // -1 is no valid row, so no line of the new document counts as already warned about.
    filaCadena_ = -1;
    vista_.PonTitulo(titulo);
    vista_.DocumentoCambiado();
    ActView();
    ActualizaPosicion();
}

void Editor::SelectText(int32_t fila, int32_t col, int16_t largo) {
    if (!est_.Filas.ExisteFila(fila) || col < 0 || col > LongFila(fila) || col + largo > LongFila(fila)) return;
    // Un largo negativo dejaría el cursor antes del texto; no tiene sentido aquí.
    if (largo < 0) return;
    MueveCursor(fila, static_cast<int16_t>(col + largo));
    if (largo > 0) {
        est_.Sel.PonAncla({fila, static_cast<int16_t>(col)});
        est_.Sel.PonMovil({fila, static_cast<int16_t>(col + largo)});
        ExtiendeSel();
    }
}

void Editor::SeleccionaRango(Posicion ancla, Posicion movil) {
    if (!est_.Filas.EsValida(ancla) || !est_.Filas.EsValida(movil)) return;
    // Equal ends select nothing: an earlier selection is removed and just the cursor moves.
    if (ancla == movil) {
        if (est_.Sel.HaySel) QuitaSel();
        MueveCursor(movil.Fila, movil.Col);
        return;
    }
    est_.Sel.PonAncla(ancla);
    MueveCursor(movil.Fila, movil.Col);
    ExtiendeSel();
}

void Editor::SeleccionarTodo_Click() {
    est_.Sel.HaySel = true;
    est_.Sel.PonAncla({0, 0});
    est_.Sel.PonMovil(est_.Filas.Final());
    MueveCursor(est_.Sel.SelFilaFin, est_.Sel.SelColFin);
    ActivaEdicionSel();
    ActView();
}

void Editor::QuitaSel() {
    est_.Sel.HaySel = false;
    ActView();
    DesactivaEdicionSel();
}

void Editor::ActualizaMaximoBarra() {
    vista_.PonBarraVertical(est_.Filas.UltimaFila(), est_.FilaCursor - est_.Geo.FilaPant);
}

}  // namespace calquin
