/*
 * Turns the visible part of the document into rows of coloured screen cells, without changing the
 * editor state. The visible range comes from the cursor position minus its place on screen, and
 * each line is clipped to it. The selection is then reduced to one span of columns per line, and
 * the cells are copied in three runs: before, inside and after that span. EstaSeleccionado applies
 * the same rule to a single cell, so a change to one has to be made in the other.
 */
#include "editor/FilasPantalla.h"

#include <algorithm>
#include <cstdint>

namespace calquin {

// Just the last line is limited to the document; the first line and column can be negative after
// scrolling, and callers must clip them. With FilaCursor 10, FilaPant 3, FilasVista 20 and a last
// line of 15, the range is 7 to 15.
RangoVisible CalculaRango(const EstadoEditor& est) {
    RangoVisible r;
    r.PrimeraFila = est.FilaCursor - est.Geo.FilaPant;
    r.UltimaFila = std::min(r.PrimeraFila + est.Geo.FilasVista, est.Filas.UltimaFila());
    r.PrimeraCol = est.ColCursor - est.Geo.ColPant;
    r.UltimaCol = r.PrimeraCol + est.Geo.ColsVista;
    return r;
}

bool EstaSeleccionado(const Seleccion& sel, int32_t fila, int32_t col) {
    if (!sel.HaySel) return false;
    if (sel.SelFilaIni == sel.SelFilaFin) {
        const int32_t menor = std::min(sel.SelColIni, sel.SelColFin), mayor = std::max(sel.SelColIni, sel.SelColFin);
        return fila == sel.SelFilaIni && menor <= col && col < mayor;
    }
    const Posicion s = sel.SelFilaIni < sel.SelFilaFin ? sel.Ancla() : sel.Movil();
    const Posicion e = sel.SelFilaIni < sel.SelFilaFin ? sel.Movil() : sel.Ancla();
    return (fila == s.Fila && col >= s.Col) || (s.Fila < fila && fila < e.Fila) || (fila == e.Fila && col < e.Col);
}

namespace {

// Columnas [Desde, Hasta) de una línea que la selección cubre; vacío si no cubre ninguna.
// Las columnas que se dibujan nunca son negativas, así que 0 vale por "desde el principio".
struct ColumnasSel {
    int32_t Desde = 0, Hasta = 0;
};

ColumnasSel ColumnasSeleccionadas(const Seleccion& sel, int32_t fila) {
    constexpr int32_t kHastaElFinal = INT32_MAX;
    if (!sel.HaySel) return {};
    if (sel.SelFilaIni == sel.SelFilaFin) {
        if (fila != sel.SelFilaIni) return {};
        return {std::min<int32_t>(sel.SelColIni, sel.SelColFin), std::max<int32_t>(sel.SelColIni, sel.SelColFin)};
    }
    const Posicion s = sel.SelFilaIni < sel.SelFilaFin ? sel.Ancla() : sel.Movil();
    const Posicion e = sel.SelFilaIni < sel.SelFilaFin ? sel.Movil() : sel.Ancla();
    if (fila == s.Fila) return {s.Col, kHastaElFinal};
    if (s.Fila < fila && fila < e.Fila) return {0, kHastaElFinal};
    if (fila == e.Fila) return {0, e.Col};
    return {};
}

}  // namespace

std::vector<FilaPantalla> ConstruyeFilas(const EstadoEditor& est) {
    const RangoVisible r = CalculaRango(est);
    const auto& pres = est.Pres;
    const auto fondo = static_cast<uint8_t>(pres.ColorFondoEditor);
    const CeldaPantalla colorSel(static_cast<uint8_t>(pres.ColorFondoSel), static_cast<uint8_t>(pres.ColorLetraSel), 0);

    std::vector<FilaPantalla> filas;
    // An inverted range would give a negative count, which becomes huge as size_t.
    filas.reserve(static_cast<std::size_t>(std::max(0, r.UltimaFila - r.PrimeraFila + 1)));
    for (int32_t f = std::max(0, r.PrimeraFila); f <= r.UltimaFila; ++f) {
        // Added before the columns are checked, so a line with nothing visible still takes up its
        // row and those below keep their place.
        FilaPantalla& fila = filas.emplace_back();
        const int32_t ultima = std::min<int32_t>(est.Filas.LongFila(f) - 1, r.UltimaCol);
        const int32_t primera = std::max(0, r.PrimeraCol);
        if (primera > ultima) continue;
        // La selección se resuelve una vez por línea: quedan tres tramos de columnas sin
        // preguntas por celda, que el compilador puede recorrer de varias en varias.
        const ColumnasSel sel = ColumnasSeleccionadas(est.Sel, f);
        // The lower limit of selHasta is selDesde, so a line without selection gives an empty
        // middle run. With visible columns 10 to 49 and a selection of [5, 20), a is 0, b is 10
        // and n is 40.
        const int32_t selDesde = std::clamp(sel.Desde, primera, ultima + 1);
        const int32_t selHasta = std::clamp(sel.Hasta, selDesde, ultima + 1);
        const int32_t n = ultima - primera + 1, a = selDesde - primera, b = selHasta - primera;
        fila.resize(static_cast<std::size_t>(n));
        CeldaPantalla* destino = fila.data();
        const CeldaTexto* celdas = est.Filas.Fila(f).Celdas.data() + primera;
        auto normales = [&](int32_t desde, int32_t hasta) {
            for (int32_t k = desde; k < hasta; ++k)
                destino[k] = CeldaPantalla(fondo, static_cast<uint8_t>(celdas[k].Color & 0x0F), celdas[k].Car);
        };
        normales(0, a);
        for (int32_t k = a; k < b; ++k) destino[k] = CeldaPantalla(colorSel.Fondo(), colorSel.Letra(), celdas[k].Car);
        normales(b, n);
    }
    return filas;
}

}  // namespace calquin
