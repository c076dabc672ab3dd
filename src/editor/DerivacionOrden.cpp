/*
 * Turns a document into the commented text of a higher derivative: the result is computed,
 * formatted, split to the width of the view and put behind a header. DerivadorOrden::Deriva runs
 * those steps in a fixed order and stops before formatting if there is an error, while
 * DerivaDocumentoOrden builds a derivator for a single call. The state shared between objects is
 * the atomic gSimplificador, which the constructor reads once, so a later change doesn't reach
 * derivators already built.
 */
#include "editor/DerivacionOrden.h"

#include <algorithm>
#include <array>

namespace calquin {

namespace {

constexpr std::array<std::string_view, 3> kNombres = {"segunda", "tercera", "cuarta"};

// Como la de Derivar: más ancha, una línea partida pasaría de las 256 celdas.
constexpr int16_t kColsPartirMax = 320;

// Puts an apostrophe after each CR LF, so continuation lines stay comments like the first one; a
// lone LF gets none.
void ComentaContinuaciones(std::string& texto) {
    std::string r;
    r.reserve(texto.size() + texto.size() / 8);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        r += texto[i];
        if (texto[i] == '\n' && i > 0 && texto[i - 1] == '\r') r += '\'';
    }
    texto = std::move(r);
}

// Un puntero atómico: se puede poner aunque ya haya hilos derivando.
std::atomic<SimplificaTexto> gSimplificador{nullptr};

}  // namespace

void PonSimplificadorDerivadas(SimplificaTexto s) { gSimplificador.store(s); }

DerivadorOrden::DerivadorOrden() {
    if (SimplificaTexto s = gSimplificador.load()) superior_.PonSimplificador(s);
}

std::string_view NombreOrden(int orden) {
    if (orden < 2 || orden > 4) return {};
    return kNombres[static_cast<std::size_t>(orden - 2)];
}

std::string SimboloDerivada(int orden, std::string_view dep, std::string_view ind) {
    std::string s = "d";
    if (orden > 1) s += std::to_string(orden);
    s += dep;
    s += "/d";
    s += ind;
    if (orden > 1) s += std::to_string(orden);
    return s;
}

void DerivadorOrden::Deriva(std::string_view documento, const AjustesDerivacion& ajustes,
                            std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar, TextoDerivacion& t) {
    t.Error = InformeError{0, 0, 0, 0, {}};
    t.Derivada.clear();
    t.Formateada.clear();
    t.Piezas.clear();
    t.Derivadas.clear();
    superior_.Cancelacion(cancelar);
    t.Error = superior_.Variables(ajustes.VarDep, ajustes.VarInd);
    if (t.Error.ErrNumber == 0) {
        t.Derivada = superior_.Derivar(documento, ajustes.Orden);
        t.Error = superior_.Informe();
    }
    // The flag belongs to the caller and may be gone before the next call, so its pointer isn't
    // kept.
    superior_.Cancelacion(nullptr);
    if (t.Error.ErrNumber != 0) {
        t.Derivada.clear();
        return;
    }
    t.Derivadas = superior_.Derivadas();
    static const int16_t kCifrasIniciales = FormatNum().CifRed();
    formato_.OutFracc(ajustes.OutFracc);
    // formato_ is reused between documents: returning to the digits of a new FormatNum first gives
    // the next call the same starting point, whatever the previous document asked for.
    formato_.CifRed(kCifrasIniciales);
    formato_.CifRed(ajustes.CifRedExt);
    formato_.FCoef(t.Derivada, t.Formateada);

    if (colsVista) colsVista = std::min(*colsVista, kColsPartirMax);
    std::string w = colsVista ? PartirResultado(t.Formateada, 4, *colsVista) : t.Formateada;
    ComentaContinuaciones(w);
    // For order 2 with y and x the piece reads 'Derivada segunda hallada: on one line and 'd2y/dx2
    // = on the next, followed by the result.
    std::string pieza = "\r\n'Derivada ";
    pieza += NombreOrden(ajustes.Orden);
    pieza += " hallada:\r\n'";
    pieza += SimboloDerivada(ajustes.Orden, superior_.VarDep(), superior_.VarInd());
    pieza += " = ";
    pieza += w;
    t.Piezas.push_back(std::move(pieza));
}

TextoDerivacion DerivaDocumentoOrden(std::string_view documento, const AjustesDerivacion& ajustes,
                                     std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar) {
    DerivadorOrden d;
    TextoDerivacion t;
    d.Deriva(documento, ajustes, colsVista, cancelar, t);
    return t;
}

}  // namespace calquin
