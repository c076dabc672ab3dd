// Coloreado de una línea del documento con el analizador léxico propio del editor.
#pragma once

#include <cstdint>

#include "editor/Documento.h"
#include "editor/Presentacion.h"
#include "lexer/AnaLex.h"

namespace calquin {

// Clases que el editor da a su analizador; las demás quedan en 0.
enum class ClaseColoreado : int16_t {
    PalabraClave = 1,
    Identificador = 2,
    Numero = 3,
    Comentario = 4,
    FinLinea = 5,
    FinTexto = 6,
};

// Sin palabras clave ni operadores registrados: ColorPC no llega a aplicarse nunca.
void ConfiguraLexEditor(AnaLex& lex);

// Reescribe el color de las celdas de cada token: comentario en ColorComment, palabra clave en
// ColorPC y el resto en ColorLetra. Los blancos entre tokens conservan el color que tenían.
void ColoreaFila(AnaLex& lex, Documento& doc, int32_t fila, const Presentacion& pres);

}  // namespace calquin
