/*
 * Estimates derivatives from finite differences and applies them to an equation split into two
 * sides: PendienteImplicita combines four partials into a slope, and SobreLaCurva uses the
 * derivative for Newton steps on one variable. Parcial reports an unreliable estimate as NaN,
 * which its callers pass on as NaN or nullopt.
 */
#include "DerivadaNumerica.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace oraculo {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Un miembro como función de una sola variable, con las demás fijas.
std::function<double(double)> EnVariable(const std::string& miembro, const std::string& nombre, Valores punto) {
    // The lambda keeps its own copy of the point and overwrites one variable in it, hence mutable;
    // the caller's point does not change.
    return [miembro, nombre, punto](double t) mutable {
        punto[nombre] = t;
        return Valor(miembro, punto);
    };
}

// Un miembro enorme (Ctg(Pi), 1E15*x) se come las variaciones del otro.
bool Medible(const Miembros& m, const Valores& punto) {
    return std::fabs(Valor(m.izquierdo, punto)) < 1e12 && std::fabs(Valor(m.derecho, punto)) < 1e12;
}

}  // namespace

double Parcial(const std::function<double(double)>& g, double t) {
    // Las diferencias primero: una función constante da 0 exacto, sin el ruido de restar
    // valores grandes casi iguales.
    auto conPaso = [&](double h) { return (8 * (g(t + h) - g(t - h)) - (g(t + 2 * h) - g(t - 2 * h))) / (12 * h); };
    // The step grows with t: 0.001 at t = 0.5, 0.02 at t = 20. g is evaluated up to 2h to each
    // side, never at t itself.
    const double h = 1e-3 * std::max(1.0, std::fabs(t));
    const double a = conPaso(h), b = conPaso(h / 2);
    if (!std::isfinite(a) || !std::isfinite(b) || std::fabs(a - b) > 1e-8 * std::max(std::fabs(b), 1.0)) return kNaN;
    return b;
}

double PendienteImplicita(std::string_view ecuacion, std::string_view dep, std::string_view ind, const Valores& punto) {
    auto m = Separa(ecuacion);
    const std::string y = Minusculas(dep), x = Minusculas(ind);
    if (!m || !punto.contains(y) || !punto.contains(x) || !Medible(*m, punto)) return kNaN;
    auto parcial = [&](const std::string& miembro, const std::string& nombre) {
        return Parcial(EnVariable(miembro, nombre, punto), punto.at(nombre));
    };
    const double fx = parcial(m->izquierdo, x) - parcial(m->derecho, x);
    const double fy = parcial(m->izquierdo, y) - parcial(m->derecho, y);
    // A nearly vertical tangent would make the division meaningless.
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fy) < 1e-6) return kNaN;
    return -fx / fy;
}

std::optional<double> SobreLaCurva(std::string_view ecuacion, std::string_view dep, const Valores& punto) {
    auto m = Separa(ecuacion);
    const std::string y = Minusculas(dep);
    if (!m || !punto.contains(y)) return std::nullopt;
    Valores p = punto;
    auto f = [&](double t) {
        p[y] = t;
        return Valor(m->izquierdo, p) - Valor(m->derecho, p);
    };
    double t = punto.at(y);
    for (int paso = 0; paso < 60; ++paso) {
        const double valor = f(t);
        // f writes into p and Parcial leaves it displaced, so p must hold t before the sides are
        // measured.
        p[y] = t;
        if (!std::isfinite(valor) || !Medible(*m, p)) return std::nullopt;
        const double escala = std::max({std::fabs(Valor(m->izquierdo, p)), std::fabs(Valor(m->derecho, p)), 1.0});
        const double pendiente = Parcial(f, t);
        // Checked before convergence: a starting point already on the curve is also rejected if
        // the slope there is almost 0.
        if (!std::isfinite(pendiente) || std::fabs(pendiente) < 1e-6) return std::nullopt;
        if (std::fabs(valor) <= 1e-13 * escala) return t;
        const double salto = valor / pendiente;
        // The correction no longer matters at this precision, so the result is accepted even if
        // the residual is above its limit.
        if (std::fabs(salto) <= 1e-14 * std::max(1.0, std::fabs(t))) return t - salto;
        // Pasos largos saltan a otra rama o fuera del dominio: se acortan.
        const double tope = 0.5 * std::max(1.0, std::fabs(t));
        // From t = 10 a step moves at most 5; from t = 0.2, at most 0.5.
        t -= std::clamp(salto, -tope, tope);
    }
    return std::nullopt;
}

}  // namespace oraculo
