#include "resultado/MuestreoCurva.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace calquin {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Muestreador {
public:
    Muestreador(const FuncionX& f, const VentanaGrafica& v)
        : f_(f),
          alto_(v.ymax - v.ymin),
          pxY_(alto_ / std::max(1, v.altoPx)),
          tope_(std::max(std::fabs(v.ymin), std::fabs(v.ymax)) + 1000 * alto_),
          arriba_(v.ymax + alto_),
          abajo_(v.ymin - alto_) {}

    std::vector<Trazo> Muestrea(double xmin, double xmax, int n) {
        double a = xmin, fa = Evalua(a);
        if (std::isfinite(fa)) Anade(a, fa);
        for (int i = 1; i <= n; ++i) {
            double b = xmin + (xmax - xmin) * i / n;
            double fb = Evalua(b);
            Tramo(a, fa, b, fb, 0);
            a = b;
            fa = fb;
        }
        Corta();
        return std::move(trazos_);
    }

private:
    // Bisecciones de un píxel: 1/4096 de píxel basta para separar un polo de una pendiente.
    static constexpr int kProfundidad = 12;
    static constexpr int kBordeDominio = 40;
    static constexpr long kMaxEvaluaciones = 200000;

    double Evalua(double x) {
        ++evaluaciones_;
        return f_(x);
    }

    void Anade(double x, double y) {
        // Lejos de la ventana la forma ya no se ve; así la interfaz nunca recibe valores enormes.
        y = std::clamp(y, -tope_, tope_);
        if (!abierto_) {
            trazos_.emplace_back();
            abierto_ = true;
        }
        trazos_.back().puntos.push_back({x, y});
    }

    void Corta() {
        if (abierto_ && trazos_.back().puntos.size() < 2) trazos_.pop_back();
        abierto_ = false;
    }

    // Punto definido más cercano al borde del dominio entre a (definido) y b (no).
    void BuscaBorde(double a, double fa, double b, bool cierra) {
        for (int i = 0; i < kBordeDominio; ++i) {
            double m = 0.5 * (a + b);
            if (m == a || m == b) break;
            double fm = Evalua(m);
            if (std::isfinite(fm)) {
                a = m;
                fa = fm;
            } else {
                b = m;
            }
        }
        if (cierra) {
            Anade(a, fa);
            Corta();
        } else {
            Corta();
            Anade(a, fa);
        }
    }

    // Añade lo que hay entre a (ya añadido si es finito) y b, con b incluido.
    void Tramo(double a, double fa, double b, double fb, int profundidad) {
        const bool da = std::isfinite(fa), db = std::isfinite(fb);
        if (!da && !db) {
            // Puede haber un trozo definido dentro (p. ej. una raíz con dominio estrecho).
            if (profundidad < 4 && evaluaciones_ < kMaxEvaluaciones) {
                double m = 0.5 * (a + b), fm = Evalua(m);
                if (std::isfinite(fm)) {
                    Tramo(a, fa, m, fm, profundidad + 1);
                    Tramo(m, fm, b, fb, profundidad + 1);
                    return;
                }
            }
            Corta();
            return;
        }
        if (!db) {
            BuscaBorde(a, fa, b, true);
            return;
        }
        if (!da) {
            BuscaBorde(b, fb, a, false);
            Anade(b, fb);
            return;
        }
        // Lejos de la ventana y del mismo lado no hay nada que ver: el trazo se corta y
        // vuelve a empezar en el último punto de fuera, del que sale la línea que entra.
        if ((fa > arriba_ && fb > arriba_) || (fa < abajo_ && fb < abajo_)) {
            Corta();
            Anade(b, fb);
            return;
        }
        const double m = 0.5 * (a + b);
        if (profundidad >= kProfundidad || m == a || m == b || evaluaciones_ >= kMaxEvaluaciones) {
            // Sigue saltando en un intervalo minúsculo: polo o discontinuidad.
            if (std::fabs(fb - fa) > 2 * pxY_) Corta();
            Anade(b, fb);
            return;
        }
        const double fm = Evalua(m);
        if (!std::isfinite(fm)) {
            Tramo(a, fa, m, fm, profundidad + 1);
            Tramo(m, fm, b, fb, profundidad + 1);
            return;
        }
        const double desvio = std::fabs(fm - 0.5 * (fa + fb));
        if (desvio < 0.5 * pxY_ && std::fabs(fb - fa) < alto_) {
            Anade(b, fb);
            return;
        }
        Tramo(a, fa, m, fm, profundidad + 1);
        Tramo(m, fm, b, fb, profundidad + 1);
    }

    const FuncionX& f_;
    double alto_, pxY_, tope_, arriba_, abajo_;
    long evaluaciones_ = 0;
    bool abierto_ = false;
    std::vector<Trazo> trazos_;
};

bool VentanaValida(const VentanaGrafica& v) {
    return std::isfinite(v.xmin) && std::isfinite(v.xmax) && std::isfinite(v.ymin) && std::isfinite(v.ymax) &&
           v.xmax > v.xmin && v.ymax > v.ymin && std::isfinite(v.xmax - v.xmin) && std::isfinite(v.ymax - v.ymin) &&
           v.anchoPx > 0 && v.altoPx > 0;
}

// Cruce de h por cero en el lado a-b, con a y b de signo distinto; NaN si es un polo.
struct Cruce {
    double x = kNaN, y = kNaN;
};

}  // namespace

std::vector<Trazo> MuestreaGrafica(const FuncionX& f, const VentanaGrafica& v) {
    if (!VentanaValida(v)) return {};
    Muestreador m(f, v);
    return m.Muestrea(v.xmin, v.xmax, std::clamp(v.anchoPx, 2, 8192));
}

std::vector<Trazo> ContornoImplicito(const FuncionXY& h, const VentanaGrafica& v, int pxCelda) {
    LoteXY lote = [&h](const double* xs, const double* ys, std::size_t n, double* salida) {
        for (std::size_t i = 0; i < n; ++i) salida[i] = h(xs[i], ys[i]);
    };
    return ContornoImplicito(h, lote, v, pxCelda);
}

std::vector<Trazo> ContornoImplicito(const FuncionXY& h, const LoteXY& lote, const VentanaGrafica& v, int pxCelda) {
    if (!VentanaValida(v)) return {};
    pxCelda = std::max(1, pxCelda);
    const int nx = std::clamp(v.anchoPx / pxCelda, 2, 2048);
    const int ny = std::clamp(v.altoPx / pxCelda, 2, 2048);
    const double dx = (v.xmax - v.xmin) / nx, dy = (v.ymax - v.ymin) / ny;
    auto X = [&](int i) { return v.xmin + dx * i; };
    auto Y = [&](int j) { return v.ymin + dy * j; };

    const int columnas = nx + 1;
    std::vector<double> valor(static_cast<std::size_t>(columnas) * (ny + 1));
    std::vector<double> xs(columnas), ys(columnas);
    for (int i = 0; i <= nx; ++i) xs[i] = X(i);
    for (int j = 0; j <= ny; ++j) {
        std::fill(ys.begin(), ys.end(), Y(j));
        lote(xs.data(), ys.data(), columnas, valor.data() + static_cast<std::size_t>(j) * columnas);
    }
    auto V = [&](int i, int j) { return valor[j * columnas + i]; };

    // Lados: horizontales (i, j)-(i+1, j) primero, luego verticales (i, j)-(i, j+1).
    const int horizontales = nx * (ny + 1);
    const int lados = horizontales + columnas * ny;
    std::vector<Cruce> cruce(lados);
    std::vector<uint8_t> hecho(lados, 0);

    auto Corta = [&](double xa, double ya, double ha, double xb, double yb, double hb) -> Cruce {
        // Falsa posición (Illinois): en un cero de verdad h se hace pequeña; en un polo, enorme.
        double ta = 0, tb = 1, fa = ha, fb = hb, t = 0, ft = 0;
        int lado = 0;
        for (int k = 0; k < 8; ++k) {
            t = ta + fa * (tb - ta) / (fa - fb);
            ft = h(xa + t * (xb - xa), ya + t * (yb - ya));
            if (!std::isfinite(ft)) return {};
            if (ft == 0) break;
            if ((ft > 0) == (fa > 0)) {
                ta = t;
                fa = ft;
                if (lado == -1) fb *= 0.5;
                lado = -1;
            } else {
                tb = t;
                fb = ft;
                if (lado == 1) fa *= 0.5;
                lado = 1;
            }
        }
        if (std::fabs(ft) > 0.1 * std::max(std::fabs(ha), std::fabs(hb))) return {};
        return {xa + t * (xb - xa), ya + t * (yb - ya)};
    };
    auto Lado = [&](int id) -> const Cruce& {
        if (!hecho[id]) {
            hecho[id] = 1;
            int i, j, i2, j2;
            if (id < horizontales) {
                i = id % nx;
                j = id / nx;
                i2 = i + 1;
                j2 = j;
            } else {
                i = (id - horizontales) % columnas;
                j = (id - horizontales) / columnas;
                i2 = i;
                j2 = j + 1;
            }
            cruce[id] = Corta(X(i), Y(j), V(i, j), X(i2), Y(j2), V(i2, j2));
        }
        return cruce[id];
    };

    // Cada lado con cruce se une a lo sumo a otros dos (uno por celda vecina).
    std::vector<std::array<int, 2>> vecinos(lados, {-1, -1});
    auto Une = [&](int a, int b) {
        if (std::isnan(Lado(a).x) || std::isnan(Lado(b).x)) return;
        auto pon = [&](int p, int q) {
            if (vecinos[p][0] < 0) vecinos[p][0] = q;
            else if (vecinos[p][1] < 0) vecinos[p][1] = q;
        };
        pon(a, b);
        pon(b, a);
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            double v00 = V(i, j), v10 = V(i + 1, j), v11 = V(i + 1, j + 1), v01 = V(i, j + 1);
            if (!std::isfinite(v00) || !std::isfinite(v10) || !std::isfinite(v11) || !std::isfinite(v01)) continue;
            int caso = (v00 > 0) | (v10 > 0) << 1 | (v11 > 0) << 2 | (v01 > 0) << 3;
            if (caso == 0 || caso == 15) continue;
            const int abajo = j * nx + i, arriba = (j + 1) * nx + i;
            const int izquierda = horizontales + j * columnas + i, derecha = izquierda + 1;
            switch (caso) {
                case 1: case 14: Une(abajo, izquierda); break;
                case 2: case 13: Une(abajo, derecha); break;
                case 3: case 12: Une(izquierda, derecha); break;
                case 4: case 11: Une(derecha, arriba); break;
                case 6: case 9: Une(abajo, arriba); break;
                case 7: case 8: Une(izquierda, arriba); break;
                case 5: case 10: {
                    // Punto de silla: el valor del centro decide qué esquinas quedan unidas.
                    bool centro = 0.25 * (v00 + v10 + v11 + v01) > 0;
                    if ((caso == 5) == centro) {
                        Une(abajo, derecha);
                        Une(arriba, izquierda);
                    } else {
                        Une(abajo, izquierda);
                        Une(arriba, derecha);
                    }
                    break;
                }
                default: break;
            }
        }
    }

    // Encadena los segmentos: primero las cadenas abiertas, luego los lazos.
    std::vector<Trazo> trazos;
    std::vector<uint8_t> usado(lados, 0);
    auto Recorre = [&](int inicio) {
        Trazo t;
        int previo = -1, actual = inicio;
        while (true) {
            usado[actual] = 1;
            t.puntos.push_back({cruce[actual].x, cruce[actual].y});
            int siguiente = vecinos[actual][0] != previo ? vecinos[actual][0] : vecinos[actual][1];
            if (siguiente < 0) break;
            if (usado[siguiente]) {
                if (siguiente == inicio && t.puntos.size() > 2) t.puntos.push_back(t.puntos.front());
                break;
            }
            previo = actual;
            actual = siguiente;
        }
        if (t.puntos.size() >= 2) trazos.push_back(std::move(t));
    };
    for (int id = 0; id < lados; ++id)
        if (!usado[id] && vecinos[id][0] >= 0 && vecinos[id][1] < 0) Recorre(id);
    for (int id = 0; id < lados; ++id)
        if (!usado[id] && vecinos[id][0] >= 0) Recorre(id);
    return trazos;
}

Trazo RectaTangente(Punto p, double m, const VentanaGrafica& v) {
    Trazo t;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return t;
    if (!std::isfinite(m)) {
        t.puntos = {{p.x, v.ymin}, {p.x, v.ymax}};
        return t;
    }
    double y0 = p.y + m * (v.xmin - p.x), y1 = p.y + m * (v.xmax - p.x);
    double x0 = v.xmin, x1 = v.xmax;
    // Recorta al alto de la ventana para no dar valores enormes con pendientes grandes.
    if (m != 0) {
        auto xEn = [&](double y) { return p.x + (y - p.y) / m; };
        if (y0 < v.ymin || y0 > v.ymax) {
            double y = std::clamp(y0, v.ymin, v.ymax);
            x0 = xEn(y);
            y0 = y;
        }
        if (y1 < v.ymin || y1 > v.ymax) {
            double y = std::clamp(y1, v.ymin, v.ymax);
            x1 = xEn(y);
            y1 = y;
        }
        if (!(x1 > x0)) return t;
    }
    t.puntos = {{x0, y0}, {x1, y1}};
    return t;
}

}  // namespace calquin
