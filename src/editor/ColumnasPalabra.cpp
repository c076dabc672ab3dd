/*
 * Finds word boundaries in a row by stepping one cell at a time, without changing the document.
 * Columns start at 0, and DePalabra and EsBlanco answer false outside the row, so the scans can
 * look at neighbouring cells without bounds checks of their own.
 */
#include "editor/ColumnasPalabra.h"

#include "editor/BusquedaTexto.h"

namespace calquin {

namespace {

bool DePalabra(const Documento& doc, int32_t fila, int32_t col) {
    return col >= 0 && col < doc.LongFila(fila) && EsCarPalabra(doc.Car(fila, col));
}

bool EsBlanco(const Documento& doc, int32_t fila, int32_t col) {
    return col >= 0 && col < doc.LongFila(fila) && doc.Car(fila, col) == ' ';
}

}  // namespace

// In "ab + cd", repeated calls from column 0 stop at 3, 5 and 7, the last being the row length.
int16_t PalabraSiguiente(const Documento& doc, int32_t fila, int32_t col) {
    const int16_t largo = doc.LongFila(fila);
    for (;;) {
        if (col >= largo - 1) return largo;
        ++col;
        const bool palabra = DePalabra(doc, fila, col);
        if (!palabra && !EsBlanco(doc, fila, col)) return static_cast<int16_t>(col);
        if (palabra && !DePalabra(doc, fila, col - 1)) return static_cast<int16_t>(col);
    }
}

// From the end of "ab + cd" the stops are 5, 3 and 0, but "ab+cd" is crossed in one jump because
// it has no blanks.
int16_t PalabraAnterior(const Documento& doc, int32_t fila, int32_t col) {
    col = std::min<int32_t>(col, doc.LongFila(fila));
    for (;;) {
        if (col < 2) return 0;
        --col;
        if (EsBlanco(doc, fila, col - 1) && !EsBlanco(doc, fila, col)) return static_cast<int16_t>(col);
    }
}

int16_t PrimeraColTexto(const Documento& doc, int32_t fila, int32_t colCursor) {
    const int16_t largo = doc.LongFila(fila);
    int16_t primera = doc.Sangria(fila);
    if (primera >= largo) return 0;  // vacía o sólo blancos
    // With text starting at column 3, a cursor at 3 goes to 0 and a cursor at 0 goes to 3.
    return primera == colCursor && primera != 0 ? 0 : primera;
}

int16_t InicioPalabra(const Documento& doc, int32_t fila, int32_t col) {
    if (!DePalabra(doc, fila, col)) return static_cast<int16_t>(col);
    while (DePalabra(doc, fila, col - 1)) --col;
    return static_cast<int16_t>(col);
}

int16_t FinPalabra(const Documento& doc, int32_t fila, int32_t col) {
    if (!DePalabra(doc, fila, col)) return static_cast<int16_t>(col);
    while (DePalabra(doc, fila, col + 1)) ++col;
    return static_cast<int16_t>(col);
}

}  // namespace calquin
