#include "resultado/Comprobador.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/Ansi.h"
#include "resultado/PuntosCurva.h"
#include "resultado/TextoValor.h"

namespace calquin {

namespace {

constexpr int kPuntos = 5;
constexpr std::string_view kSinPuntos =
    "No se pudo comprobar: no se halló ningún punto donde la ecuación y su derivada estén definidas"_ansi;

// Valores de x sin nada de especial (ni enteros ni múltiplos de pi), de cerca a lejos.
constexpr std::array<double, 20> kXs = {0.5123, -0.7371, 1.3179, -1.9137, 2.4311, 0.1067, -3.1723, 3.7019, 4.9033,
                                        -5.3371, 0.0311, 7.1113, -8.9011, 12.77, -15.31, 21.93, -0.2713, 0.9049,
                                        33.71, -47.3};

// Puntos de partida de Newton en y para cada x.
constexpr std::array<double, 7> kYs = {0.0, 1.1, -1.3, 2.7, -3.1, 6.1, -7.3};

// Cociente de diferencias de Richardson con dos pasos: valor y error estimado.
struct Cociente {
    double valor, error;
};

Cociente CocienteCentral(const FuncionX& f, double x, double escala) {
    double paso = escala * std::max(1.0, std::fabs(x));
    double a = f(x + paso), b = f(x - paso), c = f(x + paso / 2), e = f(x - paso / 2);
    double d1 = (a - b) / (2 * paso);
    double d2 = (c - e) / paso;
    double r = (4 * d2 - d1) / 3;
    // Con valores grandes de la función (y = x + 1E8) el redondeo de cada valor pesa más que
    // el paso: entra en el error, o una derivada bien hecha parecería no coincidir.
    double grande = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(e)});
    double redondeo = 8 * std::numeric_limits<double>::epsilon() * grande / paso;
    return {r, std::fabs(r - d2) + redondeo};
}

enum class Juicio { Coincide, NoCoincide, NoSirve };

Juicio Compara(double d, Cociente q) {
    if (!std::isfinite(d) || !std::isfinite(q.valor) || !std::isfinite(q.error)) return Juicio::NoSirve;
    // Donde la función cambia demasiado deprisa el cociente no dice nada.
    if (std::fabs(d) > 1e8 || q.error > 1e-3 * std::max(1.0, std::fabs(q.valor))) return Juicio::NoSirve;
    double tolerancia = 1e-6 * std::max(1.0, std::fabs(d)) + 4 * q.error;
    return std::fabs(d - q.valor) <= tolerancia ? Juicio::Coincide : Juicio::NoCoincide;
}

std::string Puntos(int n) { return n == 1 ? "1 punto" : std::to_string(n) + " puntos"; }

Verificacion Veredicto(int coinciden, std::optional<Punto> falla, double d, double q) {
    Verificacion v;
    v.puntos = coinciden;
    if (falla) {
        v.discrepancia = falla;
        v.mensaje = "No coincide en (" + TextoValor(falla->x) + ", " + TextoValor(falla->y) +
                    "): la derivada vale " + TextoValor(d) + " y el cociente de diferencias da " + TextoValor(q);
    } else if (coinciden == 0) {
        v.mensaje = std::string(kSinPuntos);
    } else {
        v.comprobada = true;
        v.mensaje = "Comprobada en " + Puntos(coinciden);
    }
    return v;
}

}  // namespace

Verificacion CompruebaExplicita(const FuncionX& f, const FuncionXY& d) {
    int coinciden = 0;
    for (double x : kXs) {
        double y = f(x);
        if (!std::isfinite(y)) continue;
        double dx = d(x, y);
        Juicio j = Compara(dx, CocienteCentral(f, x, 1e-3));
        // Antes de dar una discrepancia, otro paso más fino tiene que confirmarla.
        if (j == Juicio::NoCoincide) {
            Cociente fino = CocienteCentral(f, x, 1e-5);
            if (Compara(dx, fino) == Juicio::NoCoincide) return Veredicto(coinciden, Punto{x, y}, dx, fino.valor);
            j = Juicio::NoSirve;
        }
        if (j == Juicio::Coincide && ++coinciden == kPuntos) break;
    }
    return Veredicto(coinciden, std::nullopt, 0, 0);
}

Verificacion CompruebaImplicita(const FuncionXY& h, const FuncionXY& d) {
    int coinciden = 0;
    for (double x : kXs) {
        for (double y0 : kYs) {
            auto raiz = YDeLaCurva(h, x, y0);
            if (!raiz) continue;
            double y = *raiz;
            double dxy = d(x, y);
            auto cociente = [&](double escala) -> Cociente {
                Cociente hx = CocienteCentral([&](double t) { return h(t, y); }, x, escala);
                Cociente hy = CocienteCentral([&](double t) { return h(x, t); }, y, escala);
                if (!(std::fabs(hy.valor) > 1e-8 * std::max(1.0, std::fabs(hx.valor)))) return {NAN, NAN};
                double q = -hx.valor / hy.valor;
                // Error relativo de un cociente: suma de los relativos.
                double e = std::fabs(q) * (hx.error / std::max(std::fabs(hx.valor), 1e-300) + hy.error / std::fabs(hy.valor));
                if (hx.valor == 0) e = hx.error / std::fabs(hy.valor);
                return {q, e};
            };
            Juicio j = Compara(dxy, cociente(1e-3));
            if (j == Juicio::NoCoincide) {
                Cociente fino = cociente(1e-5);
                if (Compara(dxy, fino) == Juicio::NoCoincide) return Veredicto(coinciden, Punto{x, y}, dxy, fino.valor);
                j = Juicio::NoSirve;
            }
            // Un punto por x basta: así quedan repartidos por la curva.
            if (j == Juicio::Coincide) {
                if (++coinciden == kPuntos) return Veredicto(coinciden, std::nullopt, 0, 0);
                break;
            }
        }
    }
    return Veredicto(coinciden, std::nullopt, 0, 0);
}

}  // namespace calquin
