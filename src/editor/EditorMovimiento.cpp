// Movimientos del cursor con su selección, el ratón, el doble clic y el desplazamiento al arrastrar.
#include <algorithm>

#include "editor/ColumnasPalabra.h"
#include "editor/Editor.h"
#include "editor/MedidasVista.h"

namespace calquin {

namespace {

// Each group has its own rule in PreparaSel and CompletaSel for when a movement starts, extends or
// ends a selection.
enum class Grupo { Horizontal, Vertical, Raton, Otro };

Grupo GrupoDe(Tecla tecla) {
    switch (tecla) {
        case Tecla::Derecha: case Tecla::Izquierda: case Tecla::Inicio: case Tecla::Fin: return Grupo::Horizontal;
        case Tecla::Abajo: case Tecla::Arriba: case Tecla::AvPag: case Tecla::RePag: return Grupo::Vertical;
        case Tecla::BotonRaton: return Grupo::Raton;
        default: return Grupo::Otro;
    }
}

// Con Ctrl, con o sin mayúsculas.
bool ConCtrl(int16_t mayus) { return mayus == 2 || mayus == 3; }
// Shift selects alone (1) or together with Ctrl (3). Vertical movements compare with kMayus
// instead, so adding Ctrl stops them from selecting.
bool SeleccionaHorizontal(int16_t mayus) { return mayus == 1 || mayus == 3; }

}  // namespace

// Movement codes outside 0 to 7 are ignored. Only the horizontal movements receive mayus, since
// Ctrl changes how far they go.
void Editor::MueveTecla(int16_t movimiento, int16_t mayus) {
    switch (movimiento) {
        case 0: MueveDerecha(mayus); break;
        case 1: MueveIzquierda(mayus); break;
        case 2: MueveArriba(); break;
        case 3: MueveAbajo(); break;
        case 4: MueveInicio(mayus); break;
        case 5: MueveFin(mayus); break;
        case 6: AvanzaPagina(); break;
        case 7: RetrocedePagina(); break;
        default: break;
    }
}

// At the end of a line it goes to the start of the next one, with or without Ctrl, and on the last
// line it stays put.
void Editor::MueveDerecha(int16_t mayus) {
    const int32_t fila = est_.FilaCursor;
    if (est_.ColCursor >= est_.LongFilaCursor()) {
        if (fila < est_.Filas.UltimaFila()) MueveCursor(fila + 1, 0);
    } else if (ConCtrl(mayus)) {
        MueveCursor(fila, PalabraSiguiente(est_.Filas, fila, est_.ColCursor));
    } else {
        MueveCursor(fila, static_cast<int16_t>(est_.ColCursor + 1));
    }
}

// The mirror of MueveDerecha: from column 0 it goes to the end of the line above, and at the start
// of the document it does nothing.
void Editor::MueveIzquierda(int16_t mayus) {
    const int32_t fila = est_.FilaCursor;
    if (est_.ColCursor == 0) {
        if (fila > 0) MueveCursor(fila - 1, LongFila(fila - 1));
    } else if (ConCtrl(mayus)) {
        MueveCursor(fila, PalabraAnterior(est_.Filas, fila, est_.ColCursor));
    } else {
        MueveCursor(fila, static_cast<int16_t>(est_.ColCursor - 1));
    }
}

// La columna no se recuerda: al pasar por una línea corta se pierde.
void Editor::MueveAbajo() {
    const int32_t fila = est_.FilaCursor + 1;
    if (fila > est_.Filas.UltimaFila()) return;
    // The column is held to the length of the new line so that the cursor does not stand beyond
    // its text.
    MueveCursor(fila, std::min(est_.ColCursor, LongFila(fila)));
}

void Editor::MueveArriba() {
    const int32_t fila = est_.FilaCursor - 1;
    if (fila < 0) return;
    MueveCursor(fila, std::min(est_.ColCursor, LongFila(fila)));
}

void Editor::MueveInicio(int16_t mayus) {
    // With Ctrl it goes to the start of the document; otherwise PrimeraColTexto chooses the
    // column, taking the current one into account.
    if (ConCtrl(mayus))
        MueveCursor(0, 0);
    else
        MueveCursor(est_.FilaCursor, PrimeraColTexto(est_.Filas, est_.FilaCursor, est_.ColCursor));
}

void Editor::MueveFin(int16_t mayus) {
    if (ConCtrl(mayus)) {
        const Posicion fin = est_.Filas.Final();
        MueveCursor(fin.Fila, fin.Col);
    } else {
        MueveCursor(est_.FilaCursor, est_.LongFilaCursor());
    }
}

// Sin una página y una línea más por delante, no se mueve.
void Editor::AvanzaPagina() {
    const int32_t t = est_.FilaCursor + est_.Geo.FilasVista + 1;
    if (t > est_.Filas.UltimaFila()) return;
    MueveCursor(t, std::min(est_.ColCursor, LongFila(t)));
    ActView();
}

void Editor::RetrocedePagina() {
    const int32_t t = est_.FilaCursor - est_.Geo.FilasVista - 1;
    if (t < 0) return;
    MueveCursor(t, std::min(est_.ColCursor, LongFila(t)));
    ActView();
}

// Drops a selection the movement will not continue, or fixes the anchor at the current cursor.
// CompletaSel measures from that anchor, so for the keys it must be set before the cursor moves.
void Editor::PreparaSel(Tecla tecla, int16_t mayus) {
    auto& sel = est_.Sel;
    switch (GrupoDe(tecla)) {
        case Grupo::Horizontal:
            if (sel.HaySel && !SeleccionaHorizontal(mayus))
                QuitaSel();
            else if (!sel.HaySel && SeleccionaHorizontal(mayus))
                sel.PonAncla(est_.Cursor());
            break;
        case Grupo::Vertical:
            if (sel.HaySel && mayus != kMayus)
                QuitaSel();
            else if (!sel.HaySel && mayus == kMayus)
                sel.PonAncla(est_.Cursor());
            break;
        case Grupo::Raton:
            if (sel.HaySel) QuitaSel();
            // The mouse always sets a new anchor, even without a movement afterwards; no selection
            // exists until the cursor leaves that point.
            sel.PonAncla(est_.Cursor());
            break;
        case Grupo::Otro:
            break;
    }
}

// Decides after the movement whether the selection grows or disappears. Coming back exactly to the
// anchor leaves nothing selected.
void Editor::CompletaSel(Tecla tecla, int16_t mayus) {
    auto& sel = est_.Sel;
    const Posicion cursor = est_.Cursor();
    switch (GrupoDe(tecla)) {
        case Grupo::Horizontal:
            if (SeleccionaHorizontal(mayus) && cursor != sel.Ancla())
                ExtiendeSel();
            else if (sel.HaySel)
                QuitaSel();
            break;
        case Grupo::Vertical:
            // Sólo cuenta la línea: volver a la del ancla quita la selección aunque cambie la columna.
            if (mayus == kMayus && est_.FilaCursor != sel.SelFilaIni)
                ExtiendeSel();
            else if (sel.HaySel)
                QuitaSel();
            break;
        case Grupo::Raton:
            // If the cursor is still at the moving end, nothing has changed and the selection is
            // left alone, so small mouse movements within one cell do no work.
            if (sel.HaySel) {
                if (cursor == sel.Ancla())
                    QuitaSel();
                else if (cursor != sel.Movil())
                    ExtiendeSel();
            } else if (cursor != sel.Ancla()) {
                ExtiendeSel();
            }
            break;
        case Grupo::Otro:
            break;
    }
}

// Mayúsculas con clic no amplía la selección: siempre vuelve a empezar en el punto pulsado.
void Editor::picEdit_MouseDown(int16_t boton, int16_t mayus, float x, float y) {
    if (boton == kBotonIzquierdo) {
        est_.Geo.ArrastreRaton = true;
        const Posicion p = PosicionDeRaton(est_, x, y);
        // The cursor goes to the pressed point before PreparaSel, which takes the anchor from it.
        MueveCursor(p.Fila, p.Col);
        PreparaSel(Tecla::BotonRaton, mayus);
    }
    AseguraCursorVisible();
}

// Extends the selection to the pointer and returns true while some direction is still scrolling,
// which means AutoDespl has to keep being called.
bool Editor::picEdit_MouseMove(int16_t boton, int16_t mayus, float x, float y) {
    if (boton != kBotonIzquierdo) return false;
    const Posicion p = PosicionDeRaton(est_, x, y);
    MueveCursor(p.Fila, p.Col);
    CompletaSel(Tecla::BotonRaton, mayus);
    // The directions are checked after moving the cursor because SigueArrastre also looks at how
    // much text remains on that side.
    ArrastraHacia(DireccionArrastre::Derecha, x);
    ArrastraHacia(DireccionArrastre::Izquierda, x);
    ArrastraHacia(DireccionArrastre::Arriba, y);
    ArrastraHacia(DireccionArrastre::Abajo, y);
    return std::any_of(inter_.Arrastre.begin(), inter_.Arrastre.end(), [](const auto& a) { return a.Ocupado; });
}

void Editor::picEdit_MouseUp(int16_t boton) {
    // Nothing else needs stopping: without this flag SigueArrastre is false, and the next
    // AutoDespl releases the directions still in use.
    if (boton == kBotonIzquierdo) est_.Geo.ArrastreRaton = false;
}

void Editor::picEdit_DblClick() {
    if (EsNoBlanco(est_.FilaCursor, est_.ColCursor)) SeleccionaPalabra(est_.FilaCursor, est_.ColCursor);
}

void Editor::SeleccionaPalabra(int32_t fila, int16_t col) {
    // FinPalabra gives the last column of the word, while a selection ends one column later. A
    // word in columns 3 to 6 is selected from 3 to 7, and the cursor stays at 7.
    const int16_t fin = FinPalabra(est_.Filas, fila, col);
    est_.Sel.PonAncla({fila, InicioPalabra(est_.Filas, fila, col)});
    est_.Sel.PonMovil({fila, static_cast<int16_t>(fin + 1)});
    MueveCursor(fila, static_cast<int16_t>(fin + 1));
    est_.Sel.HaySel = true;
    ActView();
    ActivaEdicionSel();
}

// En vez de un bucle que cede el control a la ventana, la ventana llama a AutoDespl con un
// temporizador mientras haga falta; la coordenada guardada hace el papel de la que el bucle leía.
void Editor::ArrastraHacia(DireccionArrastre direccion, float coord) {
    auto& a = inter_.Arrastre[static_cast<std::size_t>(direccion)];
    // The coordinate is updated even if the direction is already active, so the following steps
    // use the latest pointer position.
    a.Coord = coord;
    if (!a.Ocupado && SigueArrastre(direccion)) a.Ocupado = true;
}

// A direction goes on while the button is down, the pointer is within that edge's margin or beyond
// it, and the cursor can still advance that way.
bool Editor::SigueArrastre(DireccionArrastre direccion) const {
    if (!est_.Geo.ArrastreRaton) return false;
    const float c = inter_.Arrastre[static_cast<std::size_t>(direccion)].Coord;
    const auto& g = est_.Geo;
    // Mientras la ventana no dé su tamaño vale el de la superficie, que está dentro de ella.
    const float ancho = std::max(inter_.AnchoVentana, inter_.Superficie.Ancho);
    const float alto = std::max(inter_.AltoVentana, inter_.Superficie.Alto);
    switch (direccion) {
        case DireccionArrastre::Derecha:
            // With a width of 800 and a margin of 16, scrolling starts when x passes 784. It stops
            // at the end of the line, so dragging sideways does not reach the branch of
            // MueveDerecha that changes line.
            return c > ancho - g.MargenDer && est_.ColCursor < est_.LongFilaCursor();
        case DireccionArrastre::Izquierda: return c < g.MargenIzq && est_.ColCursor > 0;
        case DireccionArrastre::Arriba: return c < g.MargenSup && est_.FilaCursor >= 1;
        case DireccionArrastre::Abajo:
            return c > alto - g.MargenInf && est_.FilaCursor < est_.Filas.UltimaFila();
    }
    return false;
}

// Passes 0 as mayus so that each step is a single column or line, then extends the selection as a
// mouse movement would.
void Editor::PasoArrastre(DireccionArrastre direccion) {
    switch (direccion) {
        case DireccionArrastre::Derecha: MueveDerecha(0); break;
        case DireccionArrastre::Izquierda: MueveIzquierda(0); break;
        case DireccionArrastre::Arriba: MueveArriba(); break;
        case DireccionArrastre::Abajo: MueveAbajo(); break;
    }
    CompletaSel(Tecla::BotonRaton, 0);
}

// Takes one step in each active direction and returns whether another call is needed. Two
// directions can be active at once, as when dragging towards a corner.
bool Editor::AutoDespl() {
    bool queda = false;
    for (std::size_t i = 0; i < inter_.Arrastre.size(); ++i) {
        const auto direccion = static_cast<DireccionArrastre>(i);
        auto& a = inter_.Arrastre[i];
        if (!a.Ocupado) continue;
        if (SigueArrastre(direccion)) PasoArrastre(direccion);
        // Checked again after the step, so the one that reaches the end of the text also switches
        // the direction off.
        a.Ocupado = SigueArrastre(direccion);
        queda = queda || a.Ocupado;
    }
    return queda;
}

}  // namespace calquin
