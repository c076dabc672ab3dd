#include "editor/Coloreado.h"

#include <algorithm>

namespace calquin {

namespace {
constexpr int16_t Num(ClaseColoreado c) { return static_cast<int16_t>(c); }
}  // namespace

void ConfiguraLexEditor(AnaLex& lex) {
    lex.IndPC(Num(ClaseColoreado::PalabraClave));
    lex.IndId(Num(ClaseColoreado::Identificador));
    lex.IndNum(Num(ClaseColoreado::Numero));
    lex.IndCom(Num(ClaseColoreado::Comentario));
    lex.IndFL(Num(ClaseColoreado::FinLinea));
    lex.IndFA(Num(ClaseColoreado::FinTexto));
}

void ColoreaFila(AnaLex& lex, Documento& doc, int32_t fila, const Presentacion& pres) {
    if (!doc.ExisteFila(fila)) return;
    lex.Buffer(doc.GetTextFila(fila));
    lex.IgnCom(false);
    const int32_t largo = doc.LongFila(fila);
    for (;;) {
        lex.SgtToken();
        const int16_t clase = lex.IndCls();
        if (clase == Num(ClaseColoreado::FinTexto)) break;
        int32_t color = pres.ColorLetra;
        if (clase == Num(ClaseColoreado::PalabraClave)) color = pres.ColorPC;
        if (clase == Num(ClaseColoreado::Comentario)) color = pres.ColorComment;
        const int32_t fin = std::min(lex.Col(), largo);
        const int32_t inicio = std::max(0, lex.Col() - static_cast<int32_t>(lex.Lex().size()));
        for (int32_t k = inicio; k < fin; ++k) doc.PonColor(fila, k, static_cast<uint8_t>(color));
    }
}

}  // namespace calquin
