#include "resultado/Comprobador.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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

// tamano da, si se conoce, el de los términos que f resta entre sí: su redondeo queda en f
// aunque f valga casi 0.
Cociente CocienteCentral(const FuncionX& f, double x, double escala, const FuncionX& tamano = {}) {
    double paso = escala * std::max(1.0, std::fabs(x));
    double a = f(x + paso), b = f(x - paso), c = f(x + paso / 2), e = f(x - paso / 2);
    double d1 = (a - b) / (2 * paso);
    double d2 = (c - e) / paso;
    double r = (4 * d2 - d1) / 3;
    // Con valores grandes de la función (y = x + 1E8) el redondeo de cada valor pesa más que
    // el paso: entra en el error, o una derivada bien hecha parecería no coincidir.
    double grande = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(e)});
    if (tamano)
        for (double t : {x + paso, x - paso, x + paso / 2, x - paso / 2}) grande = std::max(grande, std::fabs(tamano(t)));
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

// Con bolas: un punto cuenta si las dos cotas son menores que esto, relativas al valor.
constexpr double kCotaPequena = 1e-9;
// La derivada del documento puede llevar números redondeados a 15 cifras: una diferencia
// menor que ésta, relativa, no se acusa aunque sea cierta.
constexpr double kDiferenciaMinima = 1e-9;
// Bastan para cancelaciones de decenas de cifras; más sólo alarga los puntos que no sirven.
constexpr int kBitsComprobacion = 512;

Juicio CompararCierto(const ValorCertificado& d, const ValorCertificado& q) {
    if (!d.Preciso(kCotaPequena) || !q.Preciso(kCotaPequena)) return Juicio::NoSirve;
    ValorCertificado holgado = q;
    holgado.radio += kDiferenciaMinima * std::max(std::fabs(d.valor), std::fabs(q.valor));
    return d.DistintoDe(holgado) ? Juicio::NoCoincide : Juicio::Coincide;
}

constexpr std::string_view kSinValoresReales = "No se pudo comprobar: la función no tiene valores reales"_ansi;

std::string Puntos(int n) { return n == 1 ? "1 punto" : std::to_string(n) + " puntos"; }

Verificacion Veredicto(int coinciden, std::optional<Punto> falla, double d, double q, bool certificada = false,
                       bool sinValoresReales = false) {
    Verificacion v;
    v.puntos = coinciden;
    if (falla) {
        v.discrepancia = falla;
        v.mensaje = "No coincide en (" + TextoValor(falla->x) + ", " + TextoValor(falla->y) + "): la derivada vale " +
                    TextoValor(d) +
                    std::string(certificada ? " y la derivada numérica de la ecuación da "_ansi : " y el cociente de diferencias da "_ansi) +
                    TextoValor(q);
    } else if (coinciden == 0 && sinValoresReales) {
        v.sinValoresReales = true;
        v.mensaje = std::string(kSinValoresReales);
    } else if (coinciden == 0) {
        v.mensaje = std::string(kSinPuntos);
    } else {
        v.comprobada = true;
        v.mensaje = "Comprobada en " + Puntos(coinciden);
    }
    return v;
}

// El juicio en un punto con el paso habitual; si ése no sirve o no coincide, un paso más fino
// decide. Una discrepancia la tienen que ver los dos.
struct EnPunto {
    Juicio juicio;
    double derivada, cociente;
};

template <class FCociente>
EnPunto JuzgaConDosPasos(double d, FCociente cociente) {
    Cociente grueso = cociente(1e-3);
    Juicio j = Compara(d, grueso);
    if (j == Juicio::Coincide) return {j, d, grueso.valor};
    Cociente fino = cociente(1e-5);
    Juicio f = Compara(d, fino);
    if (f == Juicio::Coincide) return {f, d, fino.valor};
    if (j == Juicio::NoCoincide && f == Juicio::NoCoincide) return {f, d, fino.valor};
    return {Juicio::NoSirve, d, fino.valor};
}

// Con x enorme el paso del cociente también lo es: en x = -1E7 cubre periodos enteros de una
// periódica y el cociente no dice nada. Allí un punto puede confirmar, pero no acusar.
constexpr double kLejosParaAcusar = 1e4;

EnPunto SinAcusarLejos(EnPunto p, double x) {
    if (p.juicio == Juicio::NoCoincide && std::fabs(x) > kLejosParaAcusar) p.juicio = Juicio::NoSirve;
    return p;
}

EnPunto JuzgaExplicita(const FuncionX& f, const FuncionXY& d, double x, double y) {
    return SinAcusarLejos(JuzgaConDosPasos(d(x, y), [&](double escala) { return CocienteCentral(f, x, escala); }), x);
}

// h da lo mismo, bit a bit, con x muy distintas: no depende de x.
bool IndependienteDeX(const FuncionXY& h, double x, double y) {
    const double v = h(x, y);
    if (!std::isfinite(v)) return false;
    const double escala = std::max(1.0, std::fabs(x));
    for (double paso : {1e-3, -1e-3, 0.37, -0.37, 41.0, -41.0})
        if (h(x + paso * escala, y) != v) return false;
    return true;
}

EnPunto JuzgaImplicita(const FuncionXY& h, const FuncionXY& d, const FuncionXY& lados, double x, double y) {
    // Sobre la curva h = izquierda - derecha casi se anula: su redondeo es el de los lados,
    // que pueden valer miles, no el de h.
    FuncionX ladosEnX, ladosEnY;
    if (lados) {
        ladosEnX = [&](double t) { return lados(t, y); };
        ladosEnY = [&](double t) { return lados(x, t); };
    }
    return SinAcusarLejos(JuzgaConDosPasos(d(x, y), [&](double escala) -> Cociente {
        Cociente hx = CocienteCentral([&](double t) { return h(t, y); }, x, escala, ladosEnX);
        Cociente hy = CocienteCentral([&](double t) { return h(x, t); }, y, escala, ladosEnY);
        if (!(std::fabs(hy.valor) > 1e-8 * std::max(1.0, std::fabs(hx.valor)))) {
            // Sin hy no hay cociente, salvo si h no depende de x: entonces la curva son rectas
            // horizontales (y = ArcTg(y) es y = 0, con hy nula en ella) y la pendiente es 0.
            return IndependienteDeX(h, x, y) ? Cociente{0, 0} : Cociente{NAN, NAN};
        }
        double q = -hx.valor / hy.valor;
        // Error relativo de un cociente: suma de los relativos.
        double e = std::fabs(q) * (hx.error / std::max(std::fabs(hx.valor), 1e-300) + hy.error / std::fabs(hy.valor));
        if (hx.valor == 0) e = hx.error / std::fabs(hy.valor);
        return {q, e};
    }), std::max(std::fabs(x), std::fabs(y)));
}

// En bolas: la pendiente de la curva es la derivada automática de f (no un cociente de
// diferencias), así que no importan ni la cancelación ni lo lejos que esté x.
EnPunto JuzgaExplicitaCierta(const Certificadas& c, double x, double& y) {
    const double punto[2] = {x, 0};
    const ValorCertificado f = c.funcion->En(punto, 1e-12, kBitsComprobacion);
    if (!f.Preciso(kCotaPequena)) return {Juicio::NoSirve, NAN, NAN};
    y = f.valor;
    const ValorCertificado q = c.funcion->DerivadaEn(punto, 0, 1e-12, kBitsComprobacion);
    ValorCertificado d;
    if (c.derivada->Usa(1)) {
        const Intervalo caja[2] = {{x, 0}, {f.valor, f.radio}};
        PedidoCertificado pedido;
        pedido.caja = caja;
        pedido.subePrecision = true;
        pedido.bitsMaximos = kBitsComprobacion;
        d = c.derivada->Evalua(pedido);
    } else {
        d = c.derivada->En(punto, 1e-12, kBitsComprobacion);
    }
    return {CompararCierto(d, q), d.valor, q.valor};
}

// -hx/hy en el punto dado, que no tiene por qué estar justo en la curva: la derivada de una
// implícita es ese cociente en todo el plano.
EnPunto JuzgaImplicitaCierta(const Certificadas& c, double x, double y) {
    const double punto[2] = {x, y};
    const ValorCertificado d = c.derivada->En(punto, 1e-12, kBitsComprobacion);
    ValorCertificado q{Certeza::Valor, 0, 0};
    if (c.funcion->Usa(0)) {
        // Sin x la curva son rectas horizontales: la pendiente es 0 aunque hy se anule.
        const ValorCertificado hx = c.funcion->DerivadaEn(punto, 0, 1e-12, kBitsComprobacion);
        const ValorCertificado hy = c.funcion->DerivadaEn(punto, 1, 1e-12, kBitsComprobacion);
        if (!hx.Preciso(kCotaPequena) || !hy.Preciso(kCotaPequena) || hy.valor == 0) return {Juicio::NoSirve, d.valor, NAN};
        q.valor = -hx.valor / hy.valor;
        // Error relativo de un cociente: suma de los relativos, y el redondeo de la división.
        const double relativo = (hx.valor != 0 ? hx.radio / std::fabs(hx.valor) : 0) + hy.radio / std::fabs(hy.valor);
        q.radio = std::fabs(q.valor) * (relativo * (1 + 1e-6) + 4 * std::numeric_limits<double>::epsilon());
    }
    return {CompararCierto(d, q), d.valor, q.valor};
}

// Donde los valores fijos no bastan (dominio estrecho o lejano), más x: una rejilla fina cerca
// del origen y otra cada vez más abierta hasta un millón, a los dos lados.
constexpr double kPasoRejilla = 0.0251;

std::vector<double> XsAmplias() {
    std::vector<double> xs;
    for (int k = -400; k <= 400; ++k) xs.push_back(kPasoRejilla * k + 0.00037);
    for (double escala = 10; escala <= 1e6; escala *= 10)
        for (int k = 1; k <= 90; ++k) {
            double x = escala * (1 + 0.1 * k) + 0.0173 * escala / 10;
            xs.push_back(x);
            xs.push_back(-x);
        }
    return xs;
}

// Puntos de partida de la proyección sobre la curva: cuadrículas de 3 por 3 a varias escalas.
std::vector<Punto> InicioAmplio() {
    std::vector<Punto> ps;
    for (double escala : {0.03, 0.3, 3.0, 30.0, 300.0, 3000.0})
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) ps.push_back({escala * (i + 0.0137), escala * (j + 0.0291)});
    return ps;
}

}  // namespace

Verificacion CompruebaExplicita(const FuncionX& f, const FuncionXY& d, const Certificadas* c) {
    int coinciden = 0;
    bool algunValor = false;
    auto prueba = [&](double x) -> std::optional<Verificacion> {
        double y = f(x);
        EnPunto p{Juicio::NoSirve, NAN, NAN};
        if (c) {
            // Los doubles pueden desbordar o perderlo todo donde las bolas sí dan valor.
            p = JuzgaExplicitaCierta(*c, x, y);
            if (std::isfinite(y)) algunValor = true;
        } else {
            if (!std::isfinite(y)) return std::nullopt;
            algunValor = true;
            p = JuzgaExplicita(f, d, x, y);
        }
        if (p.juicio == Juicio::NoCoincide) return Veredicto(coinciden, Punto{x, y}, p.derivada, p.cociente, c != nullptr);
        if (p.juicio == Juicio::Coincide) ++coinciden;
        return std::nullopt;
    };
    for (double x : kXs) {
        if (auto v = prueba(x)) return *v;
        if (coinciden == kPuntos) return Veredicto(coinciden, std::nullopt, 0, 0);
    }
    // Pocos puntos: se buscan donde la función tenga valor, repartidos por lo que se halle.
    std::vector<double> definidas;
    for (double x : XsAmplias())
        if (std::isfinite(f(x))) definidas.push_back(x);
    // Un dominio más estrecho que la rejilla (ArcSin(40*x)): se afina alrededor de lo hallado.
    if (definidas.size() < 4 * kPuntos) {
        std::vector<double> cerca;
        for (double x : definidas)
            for (int j = -7; j <= 7; ++j) {
                double t = x + kPasoRejilla * j / 8;
                if (j != 0 && std::isfinite(f(t))) cerca.push_back(t);
            }
        definidas.insert(definidas.end(), cerca.begin(), cerca.end());
        std::sort(definidas.begin(), definidas.end());
    }
    const std::size_t paso = std::max<std::size_t>(1, definidas.size() / (4 * kPuntos));
    for (std::size_t i = 0; i < definidas.size() && coinciden < kPuntos; i += paso)
        if (auto v = prueba(definidas[i])) return *v;
    return Veredicto(coinciden, std::nullopt, 0, 0, c != nullptr, !algunValor && definidas.empty());
}

Verificacion CompruebaImplicita(const FuncionXY& h, const FuncionXY& d, const FuncionXY& lados, const Certificadas* c) {
    int coinciden = 0;
    bool algunPunto = false;
    auto juzga = [&](double x, double y) {
        algunPunto = true;
        return c ? JuzgaImplicitaCierta(*c, x, y) : JuzgaImplicita(h, d, lados, x, y);
    };
    std::vector<Punto> vistos;
    for (double x : kXs) {
        for (double y0 : kYs) {
            auto raiz = YDeLaCurva(h, x, y0);
            if (!raiz) continue;
            double y = *raiz;
            EnPunto p = juzga(x, y);
            if (p.juicio == Juicio::NoCoincide) return Veredicto(coinciden, Punto{x, y}, p.derivada, p.cociente, c != nullptr);
            // Un punto por x basta: así quedan repartidos por la curva.
            if (p.juicio == Juicio::Coincide) {
                vistos.push_back({x, y});
                if (++coinciden == kPuntos) return Veredicto(coinciden, std::nullopt, 0, 0);
                break;
            }
        }
    }
    // Una curva pequeña o lejos del origen: se proyectan puntos de varias escalas sobre ella.
    for (Punto inicio : InicioAmplio()) {
        auto p = ProyectaALaCurva(h, inicio);
        if (!p) continue;
        double escala = std::max({1e-3, std::fabs(p->x), std::fabs(p->y)});
        bool repetido = std::any_of(vistos.begin(), vistos.end(), [&](Punto q) {
            return std::hypot(q.x - p->x, q.y - p->y) <= 1e-3 * escala;
        });
        if (repetido) continue;
        vistos.push_back(*p);
        EnPunto j = juzga(p->x, p->y);
        if (j.juicio == Juicio::NoCoincide) return Veredicto(coinciden, *p, j.derivada, j.cociente, c != nullptr);
        if (j.juicio == Juicio::Coincide && ++coinciden == kPuntos) return Veredicto(coinciden, std::nullopt, 0, 0);
    }
    // Ramas que sólo se apartan de un polo con x grande (x = k*Ln(y)): x lejanas, a cada lado.
    for (double escala = 10; escala <= 1e6 && coinciden < kPuntos; escala *= 10) {
        for (double x : {1.37 * escala, -1.37 * escala, 3.71 * escala, -3.71 * escala}) {
            for (double y0 : kYs) {
                auto raiz = YDeLaCurva(h, x, y0);
                if (!raiz) continue;
                EnPunto j = juzga(x, *raiz);
                if (j.juicio == Juicio::NoCoincide) return Veredicto(coinciden, Punto{x, *raiz}, j.derivada, j.cociente, c != nullptr);
                if (j.juicio == Juicio::Coincide) {
                    if (++coinciden == kPuntos) return Veredicto(coinciden, std::nullopt, 0, 0);
                    break;
                }
            }
        }
    }
    return Veredicto(coinciden, std::nullopt, 0, 0, c != nullptr, !algunPunto);
}

}  // namespace calquin
