/*
 * Derives each equation with both programs and compares the results by value, because equal
 * derivatives can be written in different ways. Calquin's text is parsed again and compiled into a
 * numeric program, while GiNaC's expression is evaluated by substitution at the same points. The
 * first point where both have a finite value decides. An empty reason means agreement, and one
 * derivator per side serves the whole load.
 */
#include "ContrasteDerivadas.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "DerivadorCalquin.h"
#include "DerivadorGinac.h"
#include "editor/Codificacion.h"
#include "resultado/ProgramaNumerico.h"
#include "syntax/SintaxExp.h"

namespace medida {

namespace {

// Puntos fuera de la curva sirven: las dos dan -F'x/F'y como expresión en x e y. Con x e y
// positivos y lejos de 1 caben los dominios de los arcos y de las raíces.
struct Punto {
    // Numerators and denominators: {7, 10, 9, 20} is x = 0.7, y = 0.45. As integers they reach
    // GiNaC as exact fractions.
    int xn, xd, yn, yd;
};
constexpr std::array<Punto, 4> kPuntos = {{{7, 10, 9, 20}, {13, 10, 4, 5}, {7, 20, 17, 10}, {11, 5, 3, 10}}};

std::optional<double> ValorGinac(const GiNaC::ex& d, const DerivadorGinac& g, const Punto& p) {
    try {
        const GiNaC::ex v =
            d.subs(GiNaC::lst{g.X() == GiNaC::numeric(p.xn, p.xd), g.Y() == GiNaC::numeric(p.yn, p.yd)}).evalf();
        // A result that still holds a symbol is not numeric, and one outside the reals cannot be
        // compared with a double.
        if (!GiNaC::is_a<GiNaC::numeric>(v) || !GiNaC::ex_to<GiNaC::numeric>(v).is_real()) return std::nullopt;
        const double r = GiNaC::ex_to<GiNaC::numeric>(v).to_double();
        if (!std::isfinite(r)) return std::nullopt;
        return r;
    } catch (const std::exception&) {
        return std::nullopt;  // un polo en el punto
    }
}

std::string Contrasta(const EcuacionPar& e, DerivadorCalquin& c, DerivadorGinac& g) {
    const std::optional<std::string> dc = c.DerivadaAnsi(calquin::Utf8DeAnsi(e.calquin));
    if (!dc) return "Calquin no la deriva";
    const std::optional<GiNaC::ex> dg = g.Derivada(e.ginac);
    if (!dg) return "GiNaC no la lee: " + e.ginac;

    calquin::SintaxExp sintax;
    if (!sintax.SintaxExpr(*dc)) return "Calquin no relee su derivada: " + calquin::Utf8DeAnsi(*dc);
    // This order fixes that of the arguments when the program is called: x first, then y.
    constexpr std::array<std::string_view, 2> kVariables = {"x", "y"};
    const std::optional<calquin::ProgramaNumerico> programa =
        calquin::ProgramaNumerico::Compila(sintax.Arbol(), sintax.Izquierdo(), kVariables);
    if (!programa) return "la derivada de Calquin usa otra variable";

    for (const Punto& p : kPuntos) {
        const double vc = (*programa)(static_cast<double>(p.xn) / p.xd, static_cast<double>(p.yn) / p.yd);
        const std::optional<double> vg = ValorGinac(*dg, g, p);
        if (!std::isfinite(vc) || !vg) continue;
        // The margin is relative for large values and absolute below 1: 1e-9 for values near 0.5,
        // 2e-6 for values near 2000.
        if (std::fabs(vc - *vg) <= 1e-9 * std::max({1.0, std::fabs(vc), std::fabs(*vg)})) return {};
        return "en x = " + std::to_string(p.xn) + "/" + std::to_string(p.xd) + ", y = " + std::to_string(p.yn) + "/" +
               std::to_string(p.yd) + " Calquin da " + std::to_string(vc) + " y GiNaC " + std::to_string(*vg);
    }
    return "no hay punto donde valgan las dos";
}

}  // namespace

std::vector<std::string> ContrastaCarga(const std::vector<EcuacionPar>& carga) {
    DerivadorCalquin calquin;
    DerivadorGinac ginac;
    std::vector<std::string> fallos;
    for (const EcuacionPar& e : carga)
        if (std::string motivo = Contrasta(e, calquin, ginac); !motivo.empty())
            fallos.push_back(calquin::Utf8DeAnsi(e.calquin) + ": " + motivo);
    return fallos;
}

}  // namespace medida
