// Registro de estado del editor: documento, cursor, selección, indicadores y vista.
#pragma once

#include <cstdint>

#include "editor/Documento.h"
#include "editor/GeometriaVista.h"
#include "editor/Posicion.h"
#include "editor/Presentacion.h"
#include "editor/Seleccion.h"

namespace calquin {

struct EstadoEditor {
    Documento Filas;
    int32_t FilaCursor = 0;
    int16_t ColCursor = 0;
    Seleccion Sel;
    bool VistaActiva = true;  // falso mientras un cambio de varios pasos está a medias
    bool ModoInsertar = true;
    bool Modificado = false;
    bool TieneArchivo = false;
    GeometriaVista Geo;
    Presentacion Pres;

    Posicion Cursor() const { return {FilaCursor, ColCursor}; }
    int16_t LongFilaCursor() const { return Filas.LongFila(FilaCursor); }
};

}  // namespace calquin
