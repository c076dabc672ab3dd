/*
 * Binds the lexer's token numbers to TokenExp, so that whatever the lexer reports converts
 * straight back with a cast; operators and reserved words come from the language tables.
 */
#include "syntax/LexExp.h"

#include "base/Lenguaje.h"
#include "syntax/TokenExp.h"

namespace calquin {

namespace {

int16_t Numero(TokenExp t) { return static_cast<int16_t>(t); }

}  // namespace

void ConfiguraLexExp(AnaLex& lex) {
    lex.IndId(Numero(TokenExp::Identificador));
    lex.IndNum(Numero(TokenExp::Numero));
    lex.IndFL(Numero(TokenExp::FinLinea));
    lex.IndFA(Numero(TokenExp::FinTexto));
    for (const FormaOperador& op : TablaOperadores()) lex.AñadeOpr(Numero(TokenDe(op.operador)), op.texto);
    for (const FilaFuncion& f : TablaFunciones()) {
        // Aliases get the same token as the function's main name, so the parser handles both
        // alike.
        lex.AñadePC(Numero(TokenDe(f.funcion)), f.nombre);
        for (std::string_view alias : f.alias)
            if (!alias.empty()) lex.AñadePC(Numero(TokenDe(f.funcion)), alias);
    }
    for (const FilaConstante& c : TablaConstantes()) lex.AñadePC(Numero(TokenDe(c.constante)), c.nombre);
}

}  // namespace calquin
