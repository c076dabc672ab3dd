/*
 * Carries presentation settings between the caller's Presentacion and a store that may be absent.
 * Loading walks kAjustes, turns each stored text into a number, clamps it to the limits in its
 * description and assigns it. The changes to tab width, font size and colours instead reject a
 * value out of range, skip an equal one, and otherwise assign and save it through Guarda.
 */
#include "editor/AjustesPresentacion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "editor/Paleta.h"

namespace calquin {

namespace {

// Un valor guardado fuera de sus límites (a mano, o "0" por texto no numérico) se acota: un
// tamaño de fuente 0 dejaría la vista sin altura de fila.
double Acota(Ajuste ajuste, double valor) {
    const auto& d = Descripcion(ajuste);
    return std::clamp(valor, d.minimo, d.maximo);
}

// Under the default rounding mode halves go to the even neighbour: 4.5 gives 4 and 5.5 gives 6.
int32_t Entero(double valor) { return static_cast<int32_t>(std::nearbyint(valor)); }

}  // namespace

double AjustesPresentacion::LeeNumero(Ajuste ajuste) const {
    const auto& d = Descripcion(ajuste);
    if (!almacen_) return NumeroInicial(d.porDefecto);
    return NumeroInicial(almacen_->Lee(kSeccionEditor, d.clave, d.porDefecto));
}

void AjustesPresentacion::LeeConfiguracion(Presentacion& pres) const {
    const Presentacion omision;
    // The comparison comes after clamping, so a stored value that clamps to the default is
    // overwritten with the default text, while one that clamps to anything else stays in the store
    // as it was.
    auto reescribe = [&](Ajuste ajuste, bool igual) {
        const auto& d = Descripcion(ajuste);
        if (igual && almacen_) almacen_->Escribe(kSeccionEditor, d.clave, d.porDefecto);
    };
    for (const auto& d : kAjustes) {
        double leido = LeeNumero(d.ajuste);
        switch (d.ajuste) {
            case Ajuste::EspTab:
                pres.EspTab = Entero(Acota(d.ajuste, leido));
                reescribe(d.ajuste, pres.EspTab == omision.EspTab);
                break;
            case Ajuste::TamFuente:
                pres.TamFuente = static_cast<float>(Acota(d.ajuste, leido));
                reescribe(d.ajuste, pres.TamFuente == omision.TamFuente);
                break;
            case Ajuste::ScrollBars:
                pres.BarrasDespl = leido != 0;
                reescribe(d.ajuste, pres.BarrasDespl == omision.BarrasDespl);
                break;
            // Whatever has no case above is handled as a colour through the reference ColorDe
            // returns, so a new setting of another kind in kAjustes needs its own case.
            default:
                ColorDe(pres, d.ajuste) = Entero(Acota(d.ajuste, leido));
                reescribe(d.ajuste, ColorDe(pres, d.ajuste) == ColorDe(omision, d.ajuste));
                break;
        }
    }
}

ResultadoAjuste AjustesPresentacion::CambiaEspTab(Presentacion& pres, int32_t valor) const {
    if (valor < 1 || valor > 32) return ResultadoAjuste::FueraDeRango;
    if (valor == pres.EspTab) return ResultadoAjuste::SinCambio;
    pres.EspTab = valor;
    Guarda(Ajuste::EspTab, valor);
    return ResultadoAjuste::Cambiado;
}

ResultadoAjuste AjustesPresentacion::CambiaTamFuente(Presentacion& pres, float valor) const {
    // Written as a negation so that NaN, which fails both comparisons, is rejected too.
    if (!(valor >= 6 && valor <= 18)) return ResultadoAjuste::FueraDeRango;
    if (valor == pres.TamFuente) return ResultadoAjuste::SinCambio;
    pres.TamFuente = valor;
    Guarda(Ajuste::TamFuente, valor);
    return ResultadoAjuste::Cambiado;
}

ResultadoAjuste AjustesPresentacion::CambiaColor(Presentacion& pres, Ajuste color, int32_t valor) const {
    if (!EsColor(color) || !EsIndiceColor(valor)) return ResultadoAjuste::FueraDeRango;
    if (valor == ColorDe(pres, color)) return ResultadoAjuste::SinCambio;
    ColorDe(pres, color) = valor;
    Guarda(color, valor);
    return ResultadoAjuste::Cambiado;
}

void AjustesPresentacion::CambiaScrollBars(Presentacion& pres, bool valor) const {
    pres.BarrasDespl = valor;
    // True is stored as -1, but loading takes any nonzero number as true.
    Guarda(Ajuste::ScrollBars, valor ? -1 : 0);
}

void AjustesPresentacion::Guarda(Ajuste ajuste, int32_t valor) const {
    if (almacen_) almacen_->Escribe(kSeccionEditor, Descripcion(ajuste).clave, std::to_string(valor));
}

void AjustesPresentacion::Guarda(Ajuste ajuste, float valor) const {
    char texto[32];
    // to_chars gives the shortest text that reads back as the same float, with a point in any
    // locale: 9.5f becomes "9.5".
    auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    if (almacen_) almacen_->Escribe(kSeccionEditor, Descripcion(ajuste).clave, std::string_view(texto, fin));
}

}  // namespace calquin
