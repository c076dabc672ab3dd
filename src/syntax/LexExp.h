// Registro del lenguaje de expresiones (operadores, funciones y constantes de la tabla) en un analizador léxico.
#pragma once

#include "lexer/AnaLex.h"

namespace calquin {

// Clases de identificador, número y fines, los operadores y las palabras de la tabla del
// lenguaje con sus alias, cada una con su número de TokenExp.
void ConfiguraLexExp(AnaLex& lex);

}  // namespace calquin
