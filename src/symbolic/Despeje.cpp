/*
 * Splits a sum into A*v^N + B by sorting its terms: one that has the variable as the base of a
 * factor goes to A without that factor, the others go whole to B. Each side is one flat list of
 * pieces plus the position where each term ends. A return before the last line leaves ok false,
 * and A and B may then be half filled.
 */
#include "symbolic/Despeje.h"

#include "base/BusquedaPalabra.h"
#include "base/Caracteres.h"

namespace calquin {

void DescomponeAxNb(Valores& valores, Val E, std::string_view var, DescomposicionAxNb& d) {
    d.ok = false;
    d.A.piezas.clear();
    d.A.fines.clear();
    d.B.piezas.clear();
    d.B.fines.clear();
    d.N = kSinValor;
    Val ns = kSinValor;
    // Un nombre se busca como palabra entera: "x" no está en "xy".
    const bool completa = EsPalabra(var);
    auto contiene = [&](Val v) {
        const std::string_view t = valores.Texto(v);
        return !var.empty() &&
               (completa ? BuscaPalabraEntera(t, var, 0, true) : BuscaTexto(t, var, 0, true)) != std::string_view::npos;
    };
    std::vector<Val>& piezas = d.trozos;
    for (Val termino : valores.Sumandos(E)) {
        auto cr = valores.Coef(termino);
        // The coefficient is always the first piece, so even a bare variable leaves something in
        // A. With var x, 3*x^2*y+5 gives A = {3, y}, B = {5} and N = 2.
        piezas.assign(1, cr.coef);
        bool tiene = false;
        if (!valores.Texto(cr.resto).empty()) {
            for (Val f : valores.Factores(cr.resto)) {
                auto be = valores.Potencia(f);
                if (contiene(be.exp)) return;
                if (!CoincideSinMayusculas(valores.Texto(be.base), var)) {
                    if (contiene(be.base)) return;
                    piezas.push_back(f);
                    continue;
                }
                // Dos factores de la variable en un término dejarían uno dentro de A.
                if (tiene) return;
                tiene = true;
                if (ns == kSinValor || valores.Texto(ns).empty())
                    ns = be.exp;
                else if (!valores.SonIguales(be.exp, ns))
                    return;
            }
        }
        LadoAxNb& lado = tiene ? d.A : d.B;
        lado.piezas.insert(lado.piezas.end(), piezas.begin(), piezas.end());
        lado.fines.push_back(static_cast<uint32_t>(lado.piezas.size()));
    }
    if (d.A.Vacio()) return;
    d.N = ns == kSinValor ? valores.Vacio() : ns;
    d.ok = true;
}

}  // namespace calquin
