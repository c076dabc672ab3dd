/*
 * Looks for a name inside an expression and uses that search to split the expression into A*x^N +
 * B. The split walks through summands, factors and powers, and gives up with a default result as
 * soon as the variable appears where this form has no place for it.
 */
#include "antiguo/Despeje.h"

#include <algorithm>

#include "base/Caracteres.h"

namespace calquin::antiguo {

namespace {

bool CaracterDeNombre(char c) { return EsAlfaNum(c) || c == '_'; }

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Minuscula(x) == Minuscula(y); });
}

}  // namespace

bool EsIdentificador(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), CaracterDeNombre);
}

// Positions count from 1 and 0 means not found, also for an empty w or a start below 1. With
// completa set, "x" in "max+x" is refused at 3, where a letter precedes it, and found at 5.
int32_t BuscaPalabra(std::string_view s, std::string_view w, int32_t inicio, bool completa, bool textual) {
    if (!EsIdentificador(w)) completa = false;
    if (w.empty() || inicio < 1) return 0;
    auto igual = [textual](char a, char b) { return textual ? Minuscula(a) == Minuscula(b) : a == b; };
    for (auto desde = static_cast<std::size_t>(inicio - 1); desde + w.size() <= s.size();) {
        auto it = std::search(s.begin() + static_cast<std::ptrdiff_t>(desde), s.end(), w.begin(), w.end(), igual);
        if (it == s.end()) return 0;
        auto pos = static_cast<std::size_t>(it - s.begin());
        bool pegadoAntes = pos > 0 && CaracterDeNombre(s[pos - 1]);
        bool pegadoDespues = pos + w.size() < s.size() && CaracterDeNombre(s[pos + w.size()]);
        if (!completa || (!pegadoAntes && !pegadoDespues)) return static_cast<int32_t>(pos + 1);
        // The whole match can be skipped: an occurrence starting inside it would have a name
        // character before it and could not be a complete word.
        desde = pos + w.size();
    }
    return 0;
}

// From 2*a*x^3+5 it takes A = "+2*a", N = "3" and B = "+5". A and B keep their leading plus and
// are not simplified here.
DescomposicionAxNb DescomponeAxNb(ModeloTexto& modelo, ComparaTexto& compara, std::string_view E,
                                  std::string_view var) {
    DescomposicionAxNb d;
    std::string ns;
    auto contiene = [&](std::string_view texto) { return BuscaPalabra(texto, var, 1, true, true) != 0; };
    for (const auto& termino : modelo.SeparaSumandos(E)) {
        auto cr = modelo.SeparaCoef(termino);
        std::string coef = cr.coef;
        bool tiene = false;
        if (!cr.resto.empty()) {
            for (const auto& f : modelo.SeparaFactores(cr.resto)) {
                auto be = modelo.SeparaPotencia(f);
                // The exponent is checked even when the base is the variable, so both 2^x and x^x
                // are refused.
                if (contiene(be.exp)) return {};
                if (!IgualesSinMayusculas(be.base, var)) {
                    if (contiene(be.base)) return {};
                    coef += '*';
                    coef += f;
                    continue;
                }
                // Dos factores de la variable en un término dejarían uno dentro de A.
                if (tiene) return {};
                tiene = true;
                if (ns.empty())
                    ns = be.exp;
                else if (!compara.SonIguales(be.exp, ns))
                    return {};
            }
        }
        (tiene ? d.A : d.B) += "+" + coef;
    }
    // An empty A means that no term held the variable, so there is nothing to solve for.
    if (d.A.empty()) return {};
    if (d.B.empty()) d.B = std::string(1, '0');
    d.N = ns;
    d.ok = true;
    return d;
}

}  // namespace calquin::antiguo
