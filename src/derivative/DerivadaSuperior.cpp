/*
 * Computes higher derivatives by repeating one step: take the previous derivative h, get its
 * partials with a second differentiator, and join them through the symbolic calculator. The
 * variables live in derivada_, which also yields dy/dx; parcial_ is reset for each partial.
 * Failures travel through informe_ rather than through return values, so each stage checks its
 * error number before using the text it got. Variables must run before Derivar or DerivadaTotal
 * when names other than Derivada's defaults are wanted.
 */
#include "derivative/DerivadaSuperior.h"

#include <array>
#include <new>

#include "base/Ansi.h"
#include "derivative/TextoExpresion.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {

namespace {

// Same order as the enumerators of ErrorDerivadaSuperior, since Mensaje indexes by value; a new
// error needs its text at the matching place.
constexpr std::array<std::string_view, 3> kMensajes = {
    "El orden de la derivada debe ser 1, 2, 3 o 4",
    "No se pudo hallar la derivada de orden superior",
    "La derivada de orden superior es demasiado grande para calcularla",
};

constexpr int32_t Numero(ErrorDerivadaSuperior e) { return kBaseErrores + static_cast<int32_t>(e); }

// Nombre auxiliar para las derivadas parciales que no choque con nada del documento ni de h.
std::string NombreLibre(std::string_view texto, std::string_view h, std::string_view dep, std::string_view ind) {
    for (int i = 0;; ++i) {
        std::string w = i == 0 ? std::string("w") : "w" + std::to_string(i);
        auto libre = [&](std::string_view nombre) { return !ContieneNombre(texto, nombre) && !ContieneNombre(h, nombre); };
        // Compared apart from the text search because the variables need not appear in the
        // document or in h.
        if (IgualSinCaso(w, dep) || IgualSinCaso(w, ind)) continue;
        // With variables y and x, w is taken only if w, dw_dy and dw_dx are all absent from both
        // texts; otherwise w1 is tried, then w2.
        if (libre(w) && libre("d" + w + "_d" + std::string(dep)) && libre("d" + w + "_d" + std::string(ind))) return w;
    }
}

}  // namespace

std::string_view DerivadaSuperior::Mensaje(ErrorDerivadaSuperior e) {
    // The enumerators start at 1, so NoSeDerivo (2) reads index 1; a value of 0 must not get here.
    return kMensajes[static_cast<std::size_t>(e) - 1];
}

void DerivadaSuperior::Falla(ErrorDerivadaSuperior e) {
    informe_ = InformeError{Numero(e), -1, 0, 0, std::string(Mensaje(e))};
}

// El motivo del calculador dice qué límite se alcanzó; la posición sería la de un texto interno.
void DerivadaSuperior::FallaPorque(std::string_view motivo) {
    Falla(ErrorDerivadaSuperior::NoSeDerivo);
    if (!motivo.empty()) {
        informe_.ErrDesc += ": ";
        informe_.ErrDesc += motivo;
    }
}

void DerivadaSuperior::Cancelacion(const std::atomic<bool>* bandera) {
    // Kept as well as passed on, because Variables and Parcial hand it over again after each
    // Reinicia. The flag is not owned and must outlive its use.
    cancelar_ = bandera;
    derivada_.Cancelacion(bandera);
    parcial_.Cancelacion(bandera);
    calc_.Cancelacion(bandera);
}

InformeError DerivadaSuperior::Variables(std::string_view dep, std::string_view ind) {
    // Las de un Derivada nuevo son "Y" y "X": se pasa por una independiente provisional para
    // que «x» como dependiente no choque con la «X» de antes.
    derivada_.Reinicia();
    derivada_.Cancelacion(cancelar_);
    // Two variables can rule out at most two of the three names, so one is always assigned: with t
    // and x, it is u.
    for (std::string_view provisional : {"t", "u", "v"}) {
        if (IgualSinCaso(provisional, dep) || IgualSinCaso(provisional, ind)) continue;
        derivada_.VarInd(provisional);
        break;
    }
    derivada_.VarDep(dep);
    // Saved before VarInd runs, so that a failure of the dependent variable is the one reported.
    InformeError error = derivada_.Informe();
    derivada_.VarInd(ind);
    if (error.ErrNumber == 0) error = derivada_.Informe();
    return error;
}

std::string DerivadaSuperior::Parcial(const std::string& h, std::string_view variable, std::string_view texto) {
    const std::string w = NombreLibre(texto, h, VarDep(), VarInd());
    // Un Derivada recién puesto tiene "Y" y "X": w nunca es x, y después la variable nunca es w.
    parcial_.Reinicia();
    parcial_.Cancelacion(cancelar_);
    parcial_.VarDep(w);
    parcial_.VarInd(variable);
    if (parcial_.ErrNumber() != 0) {
        Falla(ErrorDerivadaSuperior::NoSeDerivo);
        return {};
    }
    // The partial is obtained as the derivative of an explicit equation: for h = x*y and variable
    // x, the text is w=(x*y).
    std::string r = parcial_.Derivar(w + "=(" + h + ")");
    if (parcial_.ErrNumber() != 0) {
        // Cancelar o quedarse sin memoria se dice tal cual; lo demás es que no salió.
        const int32_t n = parcial_.ErrNumber();
        if (n == kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada) || n == 7)
            informe_ = parcial_.Informe();
        else if (n == kBaseErrores + static_cast<int32_t>(ErrorDerivada::DemasiadoGrande))
            Falla(ErrorDerivadaSuperior::DemasiadoGrande);
        else
            FallaPorque(parcial_.ErrDesc());
        return {};
    }
    return r;
}

std::string DerivadaSuperior::DerivadaTotal(std::string_view h, std::string_view dydx, std::string_view texto) {
    // Total takes a nonzero error number as a failure of its own partials, so an old error has to
    // be cleared first.
    informe_ = InformeError{0, -1, 0, 0, {}};
    try {
        return Total(std::string(h), std::string(dydx), texto);
    } catch (const std::bad_alloc&) {
        informe_ = InformeError{7, -1, 0, 0, "Memoria insuficiente"};
        return {};
    }
}

std::string DerivadaSuperior::Total(const std::string& h, const std::string& dydx, std::string_view texto) {
    std::string hx = Parcial(h, VarInd(), texto);
    if (informe_.ErrNumber != 0) return {};
    // Sin la dependiente, h_y es 0: en una explícita basta la parcial en x.
    if (!ContieneNombre(h, VarDep())) return hx;
    std::string hy = Parcial(h, VarDep(), texto);
    if (informe_.ErrNumber != 0) return {};
    // The parentheses keep each piece whole when it is a sum or starts with a minus: y, x and -x/y
    // give (y)+(x)*(-x/y).
    std::string total = calc_.Calc("(" + hx + ")+(" + hy + ")*(" + dydx + ")");
    if (calc_.ErrNumber() != 0) {
        // Translated to Derivada's cancellation error, so callers see the same number whichever
        // stage was interrupted.
        if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
            informe_ = InformeError{kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada), -1, 0, 0,
                                    std::string(Derivada::Mensaje(ErrorDerivada::Cancelada))};
        else
            FallaPorque(calc_.ErrDesc());
        return {};
    }
    return total;
}

std::string DerivadaSuperior::Derivar(std::string_view texto, int orden) {
    informe_ = InformeError{0, -1, 0, 0, {}};
    derivadas_.clear();
    if (orden < 1 || orden > kOrdenMaximo) {
        Falla(ErrorDerivadaSuperior::OrdenNoValido);
        return {};
    }
    try {
        std::string dydx = derivada_.Derivar(texto);
        if (derivada_.ErrNumber() != 0) {
            informe_ = derivada_.Informe();
            return {};
        }
        derivadas_.push_back(dydx);
        // dy/dx simplificada hace más cortas todas las que siguen.
        std::string g = dydx;
        // For order 1 the simplified text would never be used. When the simplifier returns
        // nothing, the text stays as it was.
        if (simplificador_ && orden > 1)
            if (auto s = simplificador_(g)) g = std::move(*s);
        std::string h = g;
        for (int k = 2; k <= orden; ++k) {
            // h advances one order per turn while g stays dy/dx: for order 3, k=2 differentiates g
            // and k=3 differentiates that result.
            h = Total(h, g, texto);
            if (informe_.ErrNumber != 0) {
                // A failure at any order drops the earlier ones too, so Derivadas() holds either
                // the whole series or nothing.
                derivadas_.clear();
                return {};
            }
            if (simplificador_)
                if (auto s = simplificador_(h)) h = std::move(*s);
            // Measured after simplifying, and on the last order as well; a text of exactly
            // kLargoMaximo characters still passes.
            if (h.size() > kLargoMaximo) {
                derivadas_.clear();
                Falla(ErrorDerivadaSuperior::DemasiadoGrande);
                return {};
            }
            derivadas_.push_back(h);
        }
    } catch (const std::bad_alloc&) {
        derivadas_.clear();
        informe_ = InformeError{7, -1, 0, 0, "Memoria insuficiente"};
        return {};
    }
    // Never empty here, since the first derivative was stored before the loop; for order 1 that is
    // the unsimplified text.
    return derivadas_.back();
}

std::string DerivadaSegunda(std::string_view ecuacion, std::string_view dep, std::string_view ind, InformeError* error) {
    DerivadaSuperior d;
    std::string r;
    InformeError informe = d.Variables(dep, ind);
    if (informe.ErrNumber == 0) {
        r = d.Derivar(ecuacion, 2);
        informe = d.Informe();
    }
    // Written on success too, with error number 0, so the caller need not clear it beforehand; a
    // null pointer skips the report.
    if (error) *error = informe;
    return r;
}

}  // namespace calquin
