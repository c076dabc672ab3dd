#include "resultado/EstudioCurva.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Ansi.h"
#include "resultado/TextoValor.h"

namespace calquin {

namespace {

// Trozos más estrechos que esto no se parten: 2^-40 del intervalo, por debajo de las 10 cifras.
constexpr double kFraccionMinima = 0x1p-40;
// Trozos examinados por derivada: una resta que se cancela (x*Cos(x) - Sin(x) cerca de 0) no
// deja decidir el signo con cotas y partiría sin fin. Se cuenta, no se cronometra: el mismo
// estudio da lo mismo en cualquier máquina.
constexpr int kMaxTrozosPorTramo = 800;
// Y entre todos los tramos: una ecuación larga con muchos puntos difíciles no pasa de esto.
constexpr int kMaxTrozosTotal = 6000;
// El intervalo se reparte en tramos con su parte del trabajo cada uno: lo que no se decide
// cerca de un punto difícil no deja sin estudiar el resto.
constexpr int kTramos = 32;
// Trabajo de todo el estudio, en evaluaciones por el coste de la expresión: contar trozos no
// basta, una ecuación de una línea con muchos términos hace cada trozo cientos de veces más
// caro. La primera derivada usa como mucho la mitad y la segunda lo que quede; de cada parte,
// una décima queda para afinar las raíces ya probadas, que no se pierden por explorar de más.
constexpr long kTrabajoTotal = kTrabajoEstudio;
constexpr long kTrabajoPorTramo = kTrabajoTotal * 2 / 15;
// Pendiente deriva a la vez que evalúa: cuesta como varias evaluaciones.
constexpr long kPesoPendiente = 3;

// Las evaluaciones de una derivada, con lo que cuestan apuntado en el trabajo común.
class Medida {
public:
    Medida(const EncierroBolas& g, long& gastado) : g_(g), gastado_(gastado) {}
    std::optional<Cota> En(double a, double b) const {
        gastado_ += g_.Coste();
        return g_.En(a, b);
    }
    std::optional<Cota> Pendiente(double a, double b) const {
        gastado_ += kPesoPendiente * g_.Coste();
        return g_.Pendiente(a, b);
    }
    long Gastado() const { return gastado_; }

private:
    const EncierroBolas& g_;
    long& gastado_;
};

// Agotada: el trabajo se acabó antes de decidir; no da puntos ni signo a sus vecinas.
enum class Clase : uint8_t { Positiva, Negativa, Cero, Indefinida, Fuera, Nula, Agotada };

struct Hoja {
    double a, b;
    Clase clase;
};

int Signo(Clase c) { return c == Clase::Positiva ? 1 : c == Clase::Negativa ? -1 : 0; }

// Signo seguro de g en un punto; 0 si la cota contiene el cero o no hay valor.
int SignoEn(const Medida& g, double x) {
    auto e = g.En(x, x);
    if (!e) return 0;
    return e->Positiva() ? 1 : e->Negativa() ? -1 : 0;
}

class Explorador {
public:
    // tope: hasta dónde puede llegar el trabajo común al acabar esta derivada.
    Explorador(const Medida& g, const FuncionX& fd, double anchoMin, long tope)
        : g_(g), fd_(fd), anchoMin_(anchoMin), tope_(tope) {}

    void ExploraPorTramos(double a, double b) {
        for (int i = 0; i < kTramos; ++i) {
            trozos_ = 0;
            topeTramo_ = std::min(tope_, g_.Gastado() + kTrabajoPorTramo);
            double desde = i == 0 ? a : a + (b - a) * i / kTramos;
            double hasta = i == kTramos - 1 ? b : a + (b - a) * (i + 1) / kTramos;
            Explora(desde, hasta);
        }
    }

    void Explora(double a, double b) {
        if (++trozos_ > kMaxTrozosPorTramo || ++total_ > kMaxTrozosTotal || g_.Gastado() > topeTramo_) {
            agotado = true;
            // Sin decidir, pero con cota finita g es continua en el trozo: un cambio de signo
            // entre sus extremos sigue probando una raíz (de multiplicidad impar, como las de
            // 8*Cos(2*x) - 4*Sen(4*x), que se cancelan y no se dejan aislar).
            hojas.push_back({a, b, g_.En(a, b) ? Clase::Cero : Clase::Agotada});
            return;
        }
        auto e = g_.En(a, b);
        if (e) {
            if (e->Positiva()) return Pon(a, b, Clase::Positiva);
            if (e->Negativa()) return Pon(a, b, Clase::Negativa);
            if (e->lo == 0 && e->hi == 0) return Pon(a, b, Clase::Nula);
            // Una derivada nula en todo un tramo escrita de otra forma (x/Abs(x) derivada) no
            // se decide nunca: si en puntos sueltos, lejos de los de la bisección, su valor
            // contiene el cero, se da por nula en el trozo.
            if (b - a > anchoMin_ && NulaEnPuntos(a, b)) return Pon(a, b, Clase::Nula);
        } else {
            // Fuera del dominio de f no hay curva que estudiar: no se parte más.
            double m = a + (b - a) / 2;
            if (!std::isfinite(fd_(a)) && !std::isfinite(fd_(m)) && !std::isfinite(fd_(b))) return Pon(a, b, Clase::Fuera);
        }
        if (b - a <= anchoMin_) return Pon(a, b, e ? Clase::Cero : Clase::Indefinida);
        if (e) {
            // Monótona en el trozo: los signos de los extremos lo deciden sin partir más.
            auto p = g_.Pendiente(a, b);
            if (p && !p->ContieneCero()) {
                int sa = SignoEn(g_, a), sb = SignoEn(g_, b);
                if (sa != 0 && sa == sb) return Pon(a, b, sa > 0 ? Clase::Positiva : Clase::Negativa);
                if (sa != 0 && sb != 0) return Pon(a, b, Clase::Cero);
            }
        }
        double m = a + (b - a) / 2;
        if (m <= a || m >= b) return Pon(a, b, e ? Clase::Cero : Clase::Indefinida);
        Explora(a, m);
        Explora(m, b);
    }

    std::vector<Hoja> hojas;
    bool agotado = false;

private:
    bool NulaEnPuntos(double a, double b) const {
        for (double t : {0.1234567, 0.3819661, 0.6180339, 0.8765432}) {
            auto v = g_.En(a + (b - a) * t, a + (b - a) * t);
            if (!v || !v->ContieneCero()) return false;
        }
        return true;
    }

    void Pon(double a, double b, Clase c) {
        // Trozos contiguos de la misma clase segura se funden: las rachas quedan cortas.
        if (!hojas.empty() && hojas.back().clase == c && c != Clase::Cero && c != Clase::Indefinida && hojas.back().b == a) {
            hojas.back().b = b;
            return;
        }
        hojas.push_back({a, b, c});
    }

    const Medida& g_;
    const FuncionX& fd_;
    double anchoMin_;
    long tope_, topeTramo_ = 0;
    int trozos_ = 0, total_ = 0;
};

// Bisección con signos seguros: se para cuando el signo del punto medio ya no se puede decidir.
double Afina(const Medida& g, double lo, double hi, int signoLo) {
    for (int i = 0; i < 200; ++i) {
        double m = lo + (hi - lo) / 2;
        if (m <= lo || m >= hi) break;
        int s = SignoEn(g, m);
        if (s == 0) return m;
        if (s == signoLo) lo = m;
        else hi = m;
    }
    return lo + (hi - lo) / 2;
}

struct Racha {
    double a, b;
    bool indefinida = false;  // algún trozo sin valor seguro
    bool ancha = false;       // algún trozo más ancho que el mínimo: el trabajo se agotó dentro
    int izquierda = 0, derecha = 0;  // signo seguro de los trozos vecinos (0 si no hay)
};

// Trozos consecutivos que no se pudieron decidir, con el signo a cada lado: el del trozo
// vecino, o el del extremo de la racha si no lo hay (en un borde del intervalo o tras un
// trozo monótono que ya cambiaba de signo).
// Pasado el tope no sigue: con miles de trozos sin decidir, los signos de sus extremos también cuestan.
std::vector<Racha> Rachas(const std::vector<Hoja>& hojas, const Medida& g, double anchoMin, long tope, bool& agotado) {
    std::vector<Racha> rachas;
    for (std::size_t i = 0; i < hojas.size();) {
        if (g.Gastado() > tope) {
            agotado = true;
            break;
        }
        Clase c = hojas[i].clase;
        if (c != Clase::Cero && c != Clase::Indefinida) {
            ++i;
            continue;
        }
        Racha r{hojas[i].a, hojas[i].b};
        if (i > 0 && hojas[i - 1].b == hojas[i].a) r.izquierda = Signo(hojas[i - 1].clase);
        std::size_t j = i;
        for (; j < hojas.size() && (hojas[j].clase == Clase::Cero || hojas[j].clase == Clase::Indefinida) &&
               (j == i || hojas[j - 1].b == hojas[j].a);
             ++j) {
            r.b = hojas[j].b;
            if (hojas[j].clase == Clase::Indefinida) r.indefinida = true;
            if (hojas[j].b - hojas[j].a > 4 * anchoMin) r.ancha = true;
        }
        if (j < hojas.size() && hojas[j].a == r.b) r.derecha = Signo(hojas[j].clase);
        if (r.izquierda == 0) r.izquierda = SignoEn(g, r.a);
        if (r.derecha == 0) r.derecha = SignoEn(g, r.b);
        rachas.push_back(r);
        i = j;
    }
    return rachas;
}

// Un valor que sólo difiere de cero por el redondeo del intervalo se escribe 0.
double Limpia(double v, double escala) { return std::fabs(v) <= 1e-11 * escala ? 0.0 : v; }

// El número con menos cifras en [lo, hi] (0 si está dentro), o medio si no hay uno de 15 cifras.
double MasCorto(double lo, double hi, double medio) {
    if (lo <= 0 && hi >= 0) return 0;
    const double mayor = std::max(std::fabs(lo), std::fabs(hi));
    for (int cifras = 0; cifras <= 15; ++cifras) {
        const double paso = std::pow(10.0, std::floor(std::log10(mayor)) - cifras);
        const double c = std::ceil(lo / paso) * paso;
        if (c >= lo && c <= hi) return c;
    }
    return medio;
}

}  // namespace

std::string_view NombreTipoPunto(TipoPunto t) {
    switch (t) {
        case TipoPunto::Maximo: return "máximo"_ansi;
        case TipoPunto::Minimo: return "mínimo"_ansi;
        case TipoPunto::Silla: return "punto de silla";
        case TipoPunto::Inflexion: return "punto de inflexión"_ansi;
        case TipoPunto::NoDerivable: return "no derivable";
    }
    return {};
}

EstudioCurva EstudiaCurva(const EncierroBolas& f, const FuncionX& fd, const EncierroBolas& d1, const EncierroBolas* d2,
                          double a, double b) {
    EstudioCurva e;
    const double escala = std::max({std::fabs(a), std::fabs(b), b - a});
    const double anchoMin = (b - a) * kFraccionMinima;
    auto y = [&](double x) { return fd(x); };
    // f definida en x y sin salto a un lado ni a otro (donde lo está): un polo no es un punto de la curva.
    const double d = 1e-6 * escala, muyCerca = 1e-9 * escala;
    auto Continua = [&](double x) {
        double y0 = y(x);
        if (!std::isfinite(y0)) return false;
        double izq = y(x - muyCerca), der = y(x + muyCerca);
        // Una cúspide como Raiz(Abs(x)) se acerca despacio, pero se acerca.
        auto cerca = [&](double v) { return !std::isfinite(v) || std::fabs(v - y0) <= 1e-2 * (1 + std::fabs(y0)); };
        return (std::isfinite(izq) || std::isfinite(der)) && cerca(izq) && cerca(der);
    };
    // Un extremo sin derivada, afinado con los valores de f hasta el último double: en una
    // cúspide el valor cae en picado y el medio de la racha, a 1E-12 del punto, daría
    // (x^2-1)^(2/3) = 1.5E-08 en vez de 0.
    auto AfinaExtremo = [&](double lo, double hi, double medio, bool minimo) {
        auto mejor = [&](double p, double q) {
            const double yp = y(p), yq = y(q);
            return std::isfinite(yp) && (!std::isfinite(yq) || (minimo ? yp < yq : yp > yq));
        };
        for (int i = 0; i < 400; ++i) {
            const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (!(lo < m1 && m1 < m2 && m2 < hi)) break;
            if (mejor(m1, m2)) hi = m2;
            else lo = m1;
        }
        double x = medio;
        for (double c : {lo, hi, lo + (hi - lo) / 2})
            if (mejor(c, x)) x = c;
        return x;
    };
    auto anota = [&](TipoPunto t, double x) {
        double v = y(x);
        if (std::isfinite(v)) e.puntos.push_back({t, x, v});
    };

    long gastado = 0;
    bool agotado = false;
    const Medida m1(d1, gastado);
    Explorador primera(m1, fd, anchoMin, kTrabajoTotal * 2 / 5);
    primera.ExploraPorTramos(a, b);
    for (const Racha& r : Rachas(primera.hojas, m1, anchoMin, kTrabajoTotal / 2, agotado)) {
        // Afinar también cuesta: agotado el trabajo, queda lo ya hallado.
        if (gastado > kTrabajoTotal / 2) {
            agotado = true;
            break;
        }
        double x = Limpia(r.a + (r.b - r.a) / 2, escala);
        if (r.indefinida) {
            // Sin derivada donde f sigue definida y continua, y las pendientes de cada lado difieren.
            if (!Continua(x)) continue;
            double y0 = y(x), izq = y(x - d), der = y(x + d);
            if (std::isfinite(izq) && std::isfinite(der)) {
                double pi = (y0 - izq) / d, pd = (der - y0) / d;
                if (std::fabs(pi - pd) <= 1e-4 * (1 + std::fabs(pi))) continue;
            }
            const bool minimo = r.izquierda < 0 && r.derecha > 0, maximo = r.izquierda > 0 && r.derecha < 0;
            if (!minimo && !maximo) {
                anota(TipoPunto::NoDerivable, x);
                continue;
            }
            x = AfinaExtremo(r.a, r.b, x, minimo);
            // Ni el último double basta en una raíz irracional ((x^2-2)^(2/3) da 5.8E-11 junto a
            // Raiz(2)): vale el número más sencillo que f toma a dos doubles de distancia.
            const double yx = y(x);
            double incierto = 0;
            for (double c : {std::nextafter(std::nextafter(x, r.a), r.a), std::nextafter(std::nextafter(x, r.b), r.b)})
                if (std::isfinite(y(c))) incierto = std::max(incierto, std::fabs(y(c) - yx));
            const double yc = MasCorto(yx - incierto, yx + incierto, yx);
            e.puntos.push_back({minimo ? TipoPunto::Minimo : TipoPunto::Maximo, x, yc});
            e.puntos.push_back({TipoPunto::NoDerivable, x, yc});
            continue;
        }
        if (r.izquierda == 0 || r.derecha == 0) continue;  // en un extremo del intervalo o junto a un hueco
        if (r.izquierda != r.derecha) {
            x = Limpia(Afina(m1, r.a, r.b, r.izquierda), escala);
            anota(r.izquierda < 0 ? TipoPunto::Minimo : TipoPunto::Maximo, x);
        } else if (!r.ancha) {
            // La derivada toca el cero sin cambiar de signo: la racha sólo tiene trozos del
            // ancho mínimo que lo contienen. En una ancha puede haber dos raíces, no una doble.
            anota(TipoPunto::Silla, x);
        }
    }

    agotado = agotado || primera.agotado;
    if (d2) {
        const Medida m2(*d2, gastado);
        Explorador segunda(m2, fd, anchoMin, kTrabajoTotal * 9 / 10);
        segunda.ExploraPorTramos(a, b);
        agotado = agotado || segunda.agotado;
        for (const Racha& r : Rachas(segunda.hojas, m2, anchoMin, kTrabajoTotal, agotado)) {
            if (gastado > kTrabajoTotal) {
                agotado = true;
                break;
            }
            if (r.izquierda == 0 || r.derecha == 0 || r.izquierda == r.derecha) continue;
            double x;
            if (r.indefinida) {
                // La concavidad cambia donde la segunda no existe (x*Abs(x)): inflexión si la curva sigue.
                x = Limpia(r.a + (r.b - r.a) / 2, escala);
                if (!Continua(x)) continue;
            } else {
                x = Limpia(Afina(m2, r.a, r.b, r.izquierda), escala);
            }
            // Un punto de silla está donde la segunda cambia de signo: su x afinada vale para los dos.
            for (PuntoNotable& p : e.puntos)
                if (p.tipo == TipoPunto::Silla && std::fabs(p.x - x) <= 4 * anchoMin) {
                    p.x = x;
                    p.y = y(x);
                }
            anota(TipoPunto::Inflexion, x);
        }
    }
    // Limpia lleva a 0 una x pegada a un extremo cercano a 0; si el intervalo no tiene el 0,
    // ese punto no es de la curva pedida.
    std::erase_if(e.puntos, [&](const PuntoNotable& p) { return !(p.x >= a && p.x <= b); });
    std::stable_sort(e.puntos.begin(), e.puntos.end(), [](const PuntoNotable& p, const PuntoNotable& q) { return p.x < q.x; });
    // ¿Hay curva? Basta un valor finito de f en el intervalo. Sus valores dan la escala de y.
    double escalaY = 0;
    for (int i = 0; i <= 64; ++i) {
        double v = y(a + (b - a) * i / 64);
        if (!std::isfinite(v)) continue;
        e.hayCurva = true;
        escalaY = std::max(escalaY, std::fabs(v));
    }
    if (!e.hayCurva && f.En(a, b)) e.hayCurva = true;
    for (PuntoNotable& p : e.puntos) p.y = Limpia(p.y, std::max(escalaY, std::fabs(p.y)));
    if (!e.hayCurva)
        e.aviso = "La curva no tiene puntos reales en [" + TextoValor(a) + ", " + TextoValor(b) + "]";
    e.completo = !agotado;
    e.trabajo = gastado;
    if (!e.completo && e.aviso.empty()) e.aviso = "El estudio se detuvo antes de acabar: la derivada necesita demasiadas divisiones del intervalo"_ansi;
    return e;
}

std::string LineaPunto(const PuntoNotable& p, std::string_view varInd, std::string_view varDep) {
    return std::string(NombreTipoPunto(p.tipo)) + ": " + std::string(varInd) + " = " + TextoValor(p.x, 10) + ", " +
           std::string(varDep) + " = " + TextoValor(p.y, 10);
}

}  // namespace calquin
