// Primitivas del almacén de texto: insertar, borrar, partir y unir líneas dentro de los límites.
#include <algorithm>

#include "editor/Editor.h"

namespace calquin {

// Packs a cell as colour times 256 plus character, so the colour sits in the high byte: colour 2
// with character 65 gives 577.
CeldaTexto Editor::CeldaNueva(unsigned char car) const {
    return CeldaTexto::DeValor(static_cast<uint16_t>(est_.Pres.ColorLetra * 256 + car));
}

// Writes one character at the cursor and steps past it. On a full line it still overwrites an
// existing cell, but returns false without moving the cursor when it would have to add one;
// CmdEscribir relies on that unmoved cursor.
bool Editor::InsertaCar(unsigned char car) {
    const int32_t f = est_.FilaCursor;
    const int16_t c = est_.ColCursor;
    const int16_t n = LongFila(f);
    if (n >= kMaxCeldas && (est_.ModoInsertar || c >= n)) return false;
    // At the end of the line there is no cell to replace, so overwrite mode opens a gap there too.
    if (est_.ModoInsertar || c >= n)
        est_.Filas.AbreHueco(f, c, 1, CeldaNueva(car));
    else
        est_.Filas.PonCelda(f, c, CeldaNueva(car));
    MueveCursor(f, static_cast<int16_t>(c + 1));
    ActView();
    return true;
}

bool Editor::InsertaTextoEn(std::string_view texto, int32_t fila, int16_t col, bool seleccionar,
                            bool cursorAlInicio) {
    est_.VistaActiva = false;
    const Documento tmp = Documento::TextoAFilas(texto, static_cast<uint8_t>(est_.Pres.ColorLetra));
    const int32_t k = tmp.NumFilas();
    MueveCursor(fila, col);
    const bool modo = est_.ModoInsertar;
    est_.ModoInsertar = true;

    bool entero = true;
    auto insertaFila = [&](int32_t i) {
        for (const auto& celda : tmp.Fila(i).Celdas) entero = InsertaCar(celda.Car) && entero;
    };
    if (k == 1) {
        insertaFila(0);
    } else {
        // Se parte antes de escribir la primera línea: si no, el resto de la línea partida
        // ocuparía sitio en ella y se perderían caracteres que sí caben.
        const int32_t antes = est_.Filas.NumFilas();
        PartirFila();
        if (est_.Filas.NumFilas() == antes) {
            // Con el documento lleno no se parte: sólo entra la primera línea, para no
            // desordenar las demás.
            insertaFila(0);
            entero = false;
        } else {
            MueveCursor(fila, col);
            insertaFila(0);
            MueveCursor(fila + 1, 0);
            // Nunca más líneas de las que se pueden volver a abrir: entra el principio.
            const int32_t medio = std::min(k - 2, kMaxFilasPartir - est_.Filas.NumFilas());
            if (medio > 0) {
                est_.Filas.AbreFilas(est_.FilaCursor, medio);
                for (int32_t i = 1; i <= medio; ++i) est_.Filas.PonFila(est_.FilaCursor + i - 1, tmp.Fila(i));
                ActualizaMaximoBarra();
                MueveCursor(est_.FilaCursor + medio, 0);
            }
            if (medio == k - 2) insertaFila(k - 1);
            else entero = false;
        }
    }
    // Lo que TextoAFilas cortó a 256 tampoco entró.
    if (entero)
        for (std::size_t largo : Documento::LargosLineas(texto)) entero = entero && largo <= static_cast<std::size_t>(kMaxCeldas);

    if (seleccionar) {
        est_.Sel.HaySel = true;
        if (cursorAlInicio) {
            est_.Sel.PonAncla(est_.Cursor());
            est_.Sel.PonMovil({fila, col});
        } else {
            est_.Sel.PonAncla({fila, col});
            est_.Sel.PonMovil(est_.Cursor());
        }
        ActivaEdicionSel();
    } else if (est_.Sel.HaySel) {
        est_.Sel.HaySel = false;
        DesactivaEdicionSel();
    }
    ColoreaFilas(fila, est_.FilaCursor);
    if (cursorAlInicio) MueveCursor(fila, col);
    est_.ModoInsertar = modo;
    est_.VistaActiva = true;
    ActView();
    return entero;
}

// Accepts its ends in either order and leaves the cursor at the earlier one. It returns false when
// the two remaining pieces are too long to share a line, in which case a line break stays between
// them.
bool Editor::BorraRango(int32_t fila1, int16_t col1, int32_t fila2, int16_t col2) {
    est_.VistaActiva = false;
    bool unidas = true;
    if (fila1 == fila2) {
        const int16_t menor = std::min(col1, col2), mayor = std::max(col1, col2);
        MueveCursor(fila1, menor);
        if (mayor > menor) est_.Filas.BorraCeldas(fila1, mayor, mayor - menor);
    } else {
        Posicion a{fila1, col1}, b{fila2, col2};
        if (b < a) std::swap(a, b);
        MueveCursor(a.Fila, a.Col);
        est_.Filas.CortaDesde(a.Fila, a.Col);
        est_.Filas.QuitaFilas(b.Fila, b.Fila - a.Fila - 1);
        if (b.Col > 0) est_.Filas.BorraCeldas(a.Fila + 1, b.Col, b.Col);
        // When either piece is empty its line is simply dropped, and no join is needed.
        if (LongFila(a.Fila) == 0) {
            est_.Filas.QuitaFilas(a.Fila + 1, 1);
        } else if (LongFila(a.Fila + 1) == 0) {
            est_.Filas.QuitaFilas(a.Fila + 2, 1);
        } else {
            const int32_t antes = est_.Filas.NumFilas();
            // The cursor is at the end of the first piece, so this tries to join the lines. A
            // refusal shows only as an unchanged line count.
            BorraSiguiente();
            unidas = est_.Filas.NumFilas() < antes;
        }
        ActualizaMaximoBarra();
    }
    if (est_.Sel.HaySel) QuitaSel();
    est_.VistaActiva = true;
    ActView();
    return unidas;
}

// Does nothing when the document is full, so callers must check the limit first or compare the
// line count afterwards. With the cursor at the end of the line, the new line receives no cells.
void Editor::PartirFila() {
    if (est_.Filas.NumFilas() >= kMaxFilasPartir) return;
    const int32_t f = est_.FilaCursor;
    est_.Filas.AbreFilas(f + 1, 1);
    if (est_.ColCursor < LongFila(f)) {
        auto resto = est_.Filas.CortaDesde(f, est_.ColCursor);
        est_.Filas.PonFila(f + 1, FilaTexto{std::move(resto)});
    }
    ActualizaMaximoBarra();
    MueveCursor(f + 1, 0);
    ActView();
}

void Editor::BorraAnterior() {
    const int32_t f = est_.FilaCursor;
    const int16_t c = est_.ColCursor;
    if (c > 0) {
        MueveCursor(f, static_cast<int16_t>(c - 1));
        est_.Filas.BorraCeldas(f, c, 1);
        ActView();
    } else if (f > 0) {
        if (LongFila(f) > kMaxCeldas - LongFila(f - 1)) return;
        // The join column is the length of the upper line, so it has to be read before the cells
        // are appended.
        MueveCursor(f - 1, LongFila(f - 1));
        est_.Filas.AñadeCeldas(f - 1, est_.Filas.Fila(f).Celdas);
        est_.Filas.QuitaFilas(f + 1, 1);
        ActualizaMaximoBarra();
        ActView();
    }
}

// Deletes forward by stepping over the character or line break and then deleting backward. The
// length check is repeated here because BorraAnterior would refuse a join that is too long after
// the cursor had already moved down.
void Editor::BorraSiguiente() {
    const int32_t f = est_.FilaCursor;
    const int16_t c = est_.ColCursor;
    if (c < LongFila(f)) {
        MueveCursor(f, static_cast<int16_t>(c + 1));
        BorraAnterior();
    } else if (f < est_.Filas.UltimaFila() && LongFila(f + 1) <= kMaxCeldas - LongFila(f)) {
        MueveCursor(f + 1, 0);
        BorraAnterior();
    }
}

// Joins two lines without touching the cursor, which lets RestauraSel remove a leftover break
// while the restored selection stays as it is.
void Editor::UneConSiguiente(int32_t fila) {
    if (fila >= est_.Filas.UltimaFila() || LongFila(fila + 1) > kMaxCeldas - LongFila(fila)) return;
    est_.Filas.AñadeCeldas(fila, est_.Filas.Fila(fila + 1).Celdas);
    est_.Filas.QuitaFilas(fila + 2, 1);
    ActualizaMaximoBarra();
}

void Editor::ColoreaFilas(int32_t primera, int32_t ultima) {
    for (int32_t f = primera; f <= ultima; ++f) ColoreaFila(f);
}

}  // namespace calquin
