/*
 * Loads the operator, function and constant tables of the language into a lexer, then tells it
 * which token number stands for each lexeme class. ConfiguraAnalizador switches off IgnFL and then
 * runs the steps in a fixed order: operators, words, classes.
 */
#include "symbolic/TokensCalc.h"

#include "lexer/AnaLex.h"

namespace calquin {

namespace {
int16_t N(Tok t) { return static_cast<int16_t>(t); }
}  // namespace

void RegistraOperadores(AnaLex& lexer) {
    for (const FormaOperador& op : TablaOperadores())
        if (TokDe(op.operador) != Tok::Ninguno) lexer.AñadeOpr(N(TokDe(op.operador)), op.texto);
}

void RegistraPalabras(AnaLex& lexer) {
    for (const FilaFuncion& f : TablaFunciones()) {
        lexer.AñadePC(N(TokDe(f.funcion)), f.nombre);
        // An alias gets the token of its function, so the token no longer tells which spelling was
        // read. Empty alias slots are skipped.
        for (std::string_view alias : f.alias)
            if (!alias.empty()) lexer.AñadePC(N(TokDe(f.funcion)), alias);
    }
    for (const FilaConstante& c : TablaConstantes()) lexer.AñadePC(N(TokDe(c.constante)), c.nombre);
}

void AsignaClases(AnaLex& lexer) {
    lexer.IndCom(N(Tok::Comentario));
    lexer.IndCad(N(Tok::Cadena));
    lexer.IndFL(N(Tok::FinLinea));
    lexer.IndFA(N(Tok::FinTexto));
    lexer.IndNum(N(Tok::Numero));
    lexer.IndId(N(Tok::Identificador));
    lexer.IndOpr(N(Tok::Operador));
    lexer.IndPC(N(Tok::PalabraClave));
    lexer.IndDesc(N(Tok::Desconocido));
}

void ConfiguraAnalizador(AnaLex& lexer) {
    lexer.IgnFL(false);
    RegistraOperadores(lexer);
    RegistraPalabras(lexer);
    AsignaClases(lexer);
}

}  // namespace calquin
