/*
 * Gives access to the colour fields of Presentacion by their setting, and reads the number that
 * starts a stored text.
 */
#include "editor/TablaAjustes.h"

#include "base/TextoNumero.h"

namespace calquin {

namespace {

// Being a template on P, one switch serves both ColorDe overloads: a const P yields a const
// reference.
template <class P>
auto& CampoColor(P& p, Ajuste ajuste) {
    switch (ajuste) {
        case Ajuste::ColorLetraSel: return p.ColorLetraSel;
        case Ajuste::ColorFondoSel: return p.ColorFondoSel;
        case Ajuste::ColorPC: return p.ColorPC;
        case Ajuste::ColorComment: return p.ColorComment;
        case Ajuste::ColorFondoEditor: return p.ColorFondoEditor;
        // ColorLetra arrives here, but so would EspTab or ScrollBars, so callers must pass a
        // colour.
        default: return p.ColorLetra;
    }
}

}  // namespace

int32_t ColorDe(const Presentacion& p, Ajuste color) { return CampoColor(p, color); }
int32_t& ColorDe(Presentacion& p, Ajuste color) { return CampoColor(p, color); }

double NumeroInicial(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    // Lo guardado a mano puede llevar signo, "3." y exponente con D.
    constexpr FormaNumero kAjuste{.signo = SignoNumero::MasYMenos, .puntoFinal = true};
    const LiteralNumero n = LeeLiteralNumero(texto, i, kAjuste);
    // A text like "abc" has no literal, so it gives 0.
    return n.largo == 0 ? 0 : ConvierteLiteral(n).valor;
}

}  // namespace calquin
