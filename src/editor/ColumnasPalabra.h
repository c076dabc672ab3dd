// Columnas de palabra de una línea: Ctrl+flechas, Inicio alterno y la palabra del doble clic.
#pragma once

#include <cstdint>

#include "editor/Documento.h"

namespace calquin {

// Los caracteres de palabra son los de EsCarPalabra, como en la búsqueda por palabra completa.
// Inicio de la palabra siguiente, el próximo signo u operador, o el final de la línea.
int16_t PalabraSiguiente(const Documento& doc, int32_t fila, int32_t col);
// Sólo mira blancos: tras un blanco delante de algo que no lo es, o la columna 0.
int16_t PalabraAnterior(const Documento& doc, int32_t fila, int32_t col);
// Primera columna no blanca; si el cursor ya está en ella (y no es 0), la columna 0.
int16_t PrimeraColTexto(const Documento& doc, int32_t fila, int32_t colCursor);
// Primera y última columna de la racha de caracteres de palabra que contiene col; col si no lo es.
int16_t InicioPalabra(const Documento& doc, int32_t fila, int32_t col);
int16_t FinPalabra(const Documento& doc, int32_t fila, int32_t col);

}  // namespace calquin
