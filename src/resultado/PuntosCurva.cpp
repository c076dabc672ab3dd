/*
 * Finds points of h(x, y) = 0 using only values of h, since its derivatives are approximated by
 * finite differences. With x fixed, Newton runs from several starting heights, while a scan for
 * sign changes followed by bisection serves as a second route to the roots. A third route moves
 * both coordinates along the gradient. The Newton routines test the residual against the local
 * slope before accepting a point that has run out of iterations, and signal failure with an empty
 * optional.
 */
#include "resultado/PuntosCurva.h"

#include <algorithm>
#include <cmath>

namespace calquin {

namespace {

constexpr int kIteraciones = 40;

// Cociente central de Richardson de g en t: valor y estimación de su error.
std::pair<double, double> DerivadaCentral(auto&& g, double t) {
    // The step grows with |t| so that t ± paso stays distinct from t: 1e-3 at t = 0, but 2 at t =
    // 2000.
    double paso = 1e-3 * std::max(1.0, std::fabs(t));
    double d1 = (g(t + paso) - g(t - paso)) / (2 * paso);
    double d2 = (g(t + paso / 2) - g(t - paso / 2)) / paso;
    // Halving the step divides the leading error by four, so this combination cancels it; the
    // distance to d2 serves as the error estimate.
    double r = (4 * d2 - d1) / 3;
    return {r, std::fabs(r - d2)};
}

}  // namespace

Gradiente GradienteNumerico(const FuncionXY& h, double x, double y) {
    auto [gx, ex] = DerivadaCentral([&](double t) { return h(t, y); }, x);
    auto [gy, ey] = DerivadaCentral([&](double t) { return h(x, t); }, y);
    return {gx, gy, ex + ey};
}

std::optional<double> YDeLaCurva(const FuncionXY& h, double x, double y) {
    for (int i = 0; i < kIteraciones; ++i) {
        double g = h(x, y);
        if (!std::isfinite(g)) return std::nullopt;
        double e = 1e-7 * std::max(1.0, std::fabs(y));
        double dg = (h(x, y + e) - h(x, y - e)) / (2 * e);
        // A zero slope would make the Newton step a division by zero.
        if (!std::isfinite(dg) || dg == 0) return std::nullopt;
        double paso = g / dg;
        // Pasos enormes salen de la zona útil: se limitan.
        double tope = 10 * std::max(1.0, std::fabs(y));
        paso = std::clamp(paso, -tope, tope);
        y -= paso;
        if (std::fabs(paso) <= 1e-13 * std::max(1.0, std::fabs(y))) {
            double resto = h(x, y);
            // La distancia estimada a la curva, |h| / |dh/dy|, tiene que ser mínima.
            if (std::isfinite(resto) && std::fabs(resto) <= 1e-9 * std::max(1.0, std::fabs(y)) * std::fabs(dg))
                return y;
            return std::nullopt;
        }
    }
    // Slow convergence ends here: for h = y² each pass halves y, so 1.1 becomes about 1e-12 after
    // 40 passes, its step still above 1e-13, yet the residual test accepts it.
    double resto = h(x, y);
    double e = 1e-7 * std::max(1.0, std::fabs(y));
    double dg = (h(x, y + e) - h(x, y - e)) / (2 * e);
    if (std::isfinite(resto) && std::isfinite(dg) && std::fabs(resto) <= 1e-9 * std::max(1.0, std::fabs(y)) * std::fabs(dg))
        return y;
    return std::nullopt;
}

std::vector<double> YsDeLaCurva(const FuncionXY& h, double x) {
    std::vector<double> ys;
    for (double y0 : {0.0, 1.1, -1.3, 2.7, -3.1, 6.1, -7.3, 15.0, -17.0, 60.0, -70.0}) {
        auto y = YDeLaCurva(h, x, y0);
        if (!y) continue;
        // Different starts often reach the same root with tiny differences, hence the relative
        // tolerance.
        bool nuevo = std::none_of(ys.begin(), ys.end(),
                                  [&](double o) { return std::fabs(o - *y) <= 1e-7 * std::max(1.0, std::fabs(o)); });
        if (nuevo) ys.push_back(*y);
    }
    std::sort(ys.rbegin(), ys.rend());
    return ys;
}

std::vector<double> YsPorCambioDeSigno(const FuncionXY& h, double x) {
    std::vector<double> ts = {0};
    for (double escala = 1e-3; escala <= 1e3; escala *= 10)
        for (double m : {1.0, 1.25, 1.6, 2.0, 2.5, 3.2, 4.0, 5.0, 6.3, 8.0}) {
            ts.push_back(m * escala);
            ts.push_back(-m * escala);
        }
    ts.push_back(1e4);
    ts.push_back(-1e4);
    std::sort(ts.begin(), ts.end());
    std::vector<double> ys;
    double a = ts[0], fa = h(x, a);
    for (std::size_t i = 1; i < ts.size(); ++i) {
        const double b = ts[i], fb = h(x, b);
        // Exact zeros at grid nodes are excluded because the check on fb below adds them;
        // otherwise a root could appear twice.
        if (std::isfinite(fa) && std::isfinite(fb) && (fa < 0) != (fb < 0) && fa != 0 && fb != 0) {
            double lo = a, hi = b, flo = fa;
            for (int k = 0; k < 200; ++k) {
                const double m = lo + (hi - lo) / 2;
                // The midpoint meets an end once lo and hi are neighbouring doubles.
                if (m <= lo || m >= hi) break;
                const double fm = h(x, m);
                if (!std::isfinite(fm)) break;
                if ((fm < 0) == (flo < 0)) lo = m, flo = fm;
                else hi = m;
            }
            const double y = std::fabs(h(x, lo)) <= std::fabs(h(x, hi)) ? lo : hi;
            // En una raíz h se anula; junto a un polo crece sin medida.
            if (std::fabs(h(x, y)) <= 1e-9 * std::max(std::fabs(fa), std::fabs(fb))) ys.push_back(y);
        }
        if (fb == 0) ys.push_back(b);
        a = b;
        fa = fb;
    }
    return ys;
}

std::optional<Punto> ProyectaALaCurva(const FuncionXY& h, Punto p) {
    for (int i = 0; i < kIteraciones; ++i) {
        double v = h(p.x, p.y);
        if (!std::isfinite(v)) return std::nullopt;
        Gradiente g = GradienteNumerico(h, p.x, p.y);
        double n2 = g.x * g.x + g.y * g.y;
        if (!std::isfinite(n2) || n2 == 0) return std::nullopt;
        // Shortest step that cancels the linearised h: for x² + y² - 4 at (3, 0), v = 5 and the
        // gradient is (6, 0), so x drops by 5/6.
        double dx = v * g.x / n2, dy = v * g.y / n2;
        p.x -= dx;
        p.y -= dy;
        double escala = std::max({1.0, std::fabs(p.x), std::fabs(p.y)});
        if (std::hypot(dx, dy) <= 1e-12 * escala) return p;
    }
    double v = h(p.x, p.y);
    Gradiente g = GradienteNumerico(h, p.x, p.y);
    if (std::isfinite(v) && std::fabs(v) <= 1e-8 * std::hypot(g.x, g.y) * std::max({1.0, std::fabs(p.x), std::fabs(p.y)}))
        return p;
    return std::nullopt;
}

}  // namespace calquin
