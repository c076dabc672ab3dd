/*
 * Checks a higher-order derivative of an implicit curve numerically. For fixed x values, Newton
 * starts give points on h = 0, and at each one d is compared with a difference quotient of the
 * previous derivative taken along the same branch. Disagreement ends the check at once with that
 * point, while unusable points are passed over. Five agreeing points end it early, and fewer are
 * accepted if there is at least one.
 */
#include "resultado/ComprobacionSuperior.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Ansi.h"
#include "resultado/PuntosCurva.h"
#include "resultado/TextoValor.h"

namespace calquin {

namespace {

constexpr int kPuntos = 5;
constexpr std::string_view kSinPuntos =
    "No se pudo comprobar: no se halló ningún punto donde la ecuación y sus derivadas estén definidas"_ansi;

// Las mismas x sin nada de especial que la comprobación de dy/dx, y más cerca del origen.
constexpr std::array<double, 16> kXs = {0.5123, -0.7371, 1.3179, -1.9137, 2.4311, 0.1067, -3.1723, 3.7019,
                                        4.9033, -5.3371, 0.0311, 7.1113, -8.9011, 12.77, -0.2713, 0.9049};
constexpr std::array<double, 7> kYs = {0.0, 1.1, -1.3, 2.7, -3.1, 6.1, -7.3};

struct Cociente {
    double valor = NAN, error = NAN;
};

// Richardson con dos pasos; el redondeo de los valores entra en el error.
Cociente Central(const FuncionX& f, double x, double escala) {
    const double paso = escala * std::max(1.0, std::fabs(x));
    const double a = f(x + paso), b = f(x - paso), c = f(x + paso / 2), e = f(x - paso / 2);
    const double d1 = (a - b) / (2 * paso), d2 = (c - e) / paso;
    // Halving the step divides the leading error by four, so 4 * d2 - d1 cancels it. If any sample
    // is NAN, r is NAN too and Compara answers NoSirve.
    const double r = (4 * d2 - d1) / 3;
    const double grande = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(e)});
    return {r, std::fabs(r - d2) + 64 * std::numeric_limits<double>::epsilon() * grande / paso};
}

enum class Juicio { Coincide, NoCoincide, NoSirve };

Juicio Compara(double d, Cociente q) {
    if (!std::isfinite(d) || !std::isfinite(q.valor) || !std::isfinite(q.error)) return Juicio::NoSirve;
    if (std::fabs(d) > 1e8 || q.error > 1e-3 * std::max(1.0, std::fabs(q.valor))) return Juicio::NoSirve;
    // With d = 2 and q.error = 1e-7 the allowed gap is 2e-6 + 4e-7 = 2.4e-6.
    return std::fabs(d - q.valor) <= 1e-6 * std::max(1.0, std::fabs(d)) + 4 * q.error ? Juicio::Coincide
                                                                                       : Juicio::NoCoincide;
}

}  // namespace

Verificacion CompruebaSuperiorImplicita(const FuncionXY& h, const FuncionXY& anterior, const FuncionXY& d) {
    Verificacion v;
    for (double x : kXs) {
        for (double y0 : kYs) {
            const auto raiz = YDeLaCurva(h, x, y0);
            if (!raiz) continue;
            const double y = *raiz;
            // La rama que pasa por (x, y): cada x cercana parte de y.
            const FuncionX enLaRama = [&](double t) {
                const auto yt = YDeLaCurva(h, t, y);
                // NAN marks a neighbour where the branch was not found, which discards the
                // quotient instead of counting as a mismatch.
                return yt ? anterior(t, *yt) : NAN;
            };
            const double valor = d(x, y);
            Juicio j = Juicio::NoSirve;
            Cociente q;
            // The finer step runs unless the first one agrees, and its verdict replaces the
            // earlier one: a mismatch at 1e-3 followed by NoSirve at 1e-4 accuses nothing.
            for (double escala : {1e-3, 1e-4}) {
                q = Central(enLaRama, x, escala);
                j = Compara(valor, q);
                if (j == Juicio::Coincide) break;
            }
            // Another starting y may still reach a usable point for this x.
            if (j == Juicio::NoSirve) continue;
            if (j == Juicio::NoCoincide) {
                v.discrepancia = Punto{x, y};
                v.mensaje = "No coincide en (" + TextoValor(x) + ", " + TextoValor(y) + "): la derivada vale " +
                            TextoValor(valor) + " y el cociente de diferencias da " + TextoValor(q.valor);
                return v;
            }
            if (++v.puntos == kPuntos) {
                v.comprobada = true;
                v.mensaje = "Comprobada en " + std::to_string(v.puntos) + " puntos";
                return v;
            }
            break;  // un punto por x: repartidos por la curva
        }
    }
    // Only one to four agreeing points can arrive here, since the fifth returns inside the loop.
    if (v.puntos > 0) {
        v.comprobada = true;
        v.mensaje = "Comprobada en " + (v.puntos == 1 ? std::string("1 punto") : std::to_string(v.puntos) + " puntos");
    } else {
        v.mensaje = std::string(kSinPuntos);
    }
    return v;
}

}  // namespace calquin
