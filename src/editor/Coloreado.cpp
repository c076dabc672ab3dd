/*
 * Colours a document row by running the lexer over its text and painting the cells of each token.
 * The lexer must have received its class numbers from ConfiguraLexEditor first, because the loop
 * in ColoreaFila ends only on the FinTexto class. ColoreadoFilas compares a pass number with the
 * mark stored for the row to skip finished work.
 */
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
    std::string texto;
    ColoreaFila(lex, doc, fila, pres, texto);
}

void ColoreaFila(AnaLex& lex, Documento& doc, int32_t fila, const Presentacion& pres, std::string& texto) {
    if (!doc.ExisteFila(fila)) return;
    doc.TextoFila(fila, texto);
    lex.Buffer(texto);
    lex.IgnCom(false);
    const int32_t largo = static_cast<int32_t>(texto.size());
    const auto letra = static_cast<uint8_t>(pres.ColorLetra);
    const auto clave = static_cast<uint8_t>(pres.ColorPC);
    const auto comentario = static_cast<uint8_t>(pres.ColorComment);
    for (;;) {
        lex.SgtToken();
        const int16_t clase = lex.IndCls();
        if (clase == Num(ClaseColoreado::FinTexto)) break;
        uint8_t color = letra;
        if (clase == Num(ClaseColoreado::PalabraClave)) color = clave;
        if (clase == Num(ClaseColoreado::Comentario)) color = comentario;
        // With Col 8 and LargoLex 3 the range runs from 5 to 8; both ends are clamped to the text
        // of the row.
        const int32_t fin = std::min(lex.Col(), largo);
        const int32_t inicio = std::max(0, lex.Col() - lex.LargoLex());
        doc.PonColores(fila, inicio, fin, color);
    }
}

void ColoreadoFilas::ConfiguraLex() {
    ConfiguraLexEditor(lex_);
    // Marks stored under the old number stop matching, so rows are repainted when next requested,
    // without visiting them here.
    ++vuelta_;
}

void ColoreadoFilas::Colorea(Documento& doc, int32_t fila, const Presentacion& pres) {
    if (!doc.ExisteFila(fila)) return;
    const Colores colores{pres.ColorLetra, pres.ColorPC, pres.ColorComment};
    // Comparing on each call catches a colour change without a separate notification.
    if (!(colores == colores_)) {
        colores_ = colores;
        ++vuelta_;
    }
    if (doc.MarcaColoreo(fila) == vuelta_) return;
    ColoreaFila(lex_, doc, fila, pres, texto_);
    doc.PonMarcaColoreo(fila, vuelta_);
}

}  // namespace calquin
