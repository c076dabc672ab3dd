// Operaciones de vista del modelo en su forma mínima: cursor sin desplazamiento y repintado
// directo, para que el resto del modelo funcione mientras la vista completa no esté.
#include <cstdio>

#include "editor/Editor.h"
#include "lexer/Ansi.h"

namespace calquin {

void Editor::ActView() {
    if (!est_.VistaActiva) return;
    vista_.Repinta();
}

void Editor::MueveCursor(int32_t fila, int16_t col) {
    if (fila == est_.FilaCursor && col == est_.ColCursor) return;
    est_.FilaCursor = fila;
    est_.ColCursor = col;
    ActualizaPosicion();
}

void Editor::CalculaPosCursor(int16_t filaPant, int16_t colPant) {
    est_.Geo.XCursor = colPant * est_.Geo.AnchoCar + est_.Geo.MargenIzq;
    est_.Geo.YCursor = filaPant * est_.Geo.AltoFila + est_.Geo.MargenSup;
}

void Editor::SincronizaBarras() {
    vista_.PonBarraHorizontal(est_.ColCursor - est_.Geo.ColPant);
    vista_.PonBarraVertical(est_.Filas.UltimaFila(), est_.FilaCursor - est_.Geo.FilaPant);
}

void Editor::ActualizaPosicion() {
    char numeros[40];
    std::snprintf(numeros, sizeof numeros, ": %d, Col: %d", est_.FilaCursor + 1, est_.ColCursor + 1);
    std::string texto(std::string_view("Lín"_ansi));
    texto += numeros;
    vista_.PonTextoEstado(texto);
}

void Editor::ExtiendeSel() {
    est_.Sel.PonMovil(est_.Cursor());
    est_.Sel.HaySel = true;
    ActView();
    ActivaEdicionSel();
}

void Editor::ActivaEdicionSel() {
    for (auto orden : {OrdenEditor::Cortar, OrdenEditor::Copiar, OrdenEditor::Eliminar})
        vista_.HabilitaOrden(orden, true);
}

void Editor::DesactivaEdicionSel() {
    for (auto orden : {OrdenEditor::Cortar, OrdenEditor::Copiar, OrdenEditor::Eliminar})
        vista_.HabilitaOrden(orden, false);
}

void Editor::ColoreaFila(int32_t) {}

}  // namespace calquin
