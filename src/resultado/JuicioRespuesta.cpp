#include "resultado/JuicioRespuesta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "derivative/DerivadaSuperior.h"
#include "editor/CeldaTexto.h"
#include "resultado/EvaluacionCertificada.h"
#include "resultado/Parametros.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/PuntosCurva.h"
#include "resultado/Simplificador.h"
#include "resultado/TextoValor.h"
#include "syntax/SintaxExp.h"

namespace calquin {

namespace {

using Reloj = std::chrono::steady_clock;

constexpr std::string_view kCorrecta = "Correcta";
constexpr std::string_view kSimplificable = "Correcta, pero se puede simplificar: ";
constexpr std::string_view kSigno = "Incorrecta: difiere en el signo";
constexpr std::string_view kFactor = "Incorrecta: difiere en un factor constante (";
constexpr std::string_view kInterior = "Incorrecta: falta multiplicar por la derivada interior u' = ";
constexpr std::string_view kNoCoincide = "Incorrecta: no coincide en ";
constexpr std::string_view kLarga = "La respuesta es más larga que una línea: admite 256 caracteres"_ansi;
constexpr std::string_view kVacia = "Escriba la derivada para comprobarla"_ansi;
constexpr std::string_view kSinPuntos =
    "No se pudo juzgar: no se halló ningún punto donde la respuesta y la derivada tengan valor"_ansi;
constexpr std::string_view kPocosPuntos =
    "No se pudo juzgar: la respuesta coincide con la derivada en los puntos hallados, pero son muy pocos ("_ansi;
constexpr std::string_view kSinTiempo = "No se pudo juzgar la respuesta en el tiempo previsto (1 s)"_ansi;

// Puntos en los que coincidir para darla por buena sin el álgebra.
constexpr int kPuntosBastan = 8;
constexpr int kPuntosImplicita = 14;

// Valores de x sin nada de especial, de cerca a lejos, y de los parámetros.
constexpr std::array<double, 22> kXs = {0.5123,  -0.7371, 1.3179, -1.9137, 2.4311,  0.1067, -3.1723, 3.7019,
                                        -0.2713, 0.9049,  4.9033, -5.3371, 0.0311,  7.1113, -8.9011, 12.77,
                                        -15.31,  21.93,   1.7713, -2.6617, 0.3319, -0.0713};
// Dos juegos: una respuesta que sólo vale con un valor de los parámetros (2*x para a*x^2 con
// a = 1) no pasa por un factor constante.
constexpr std::array<std::array<double, 8>, 2> kValoresParametro = {{
    {1.3713, 0.6217, 2.1931, -0.8419, 1.7127, 0.4433, -1.2269, 3.0119},
    {0.7309, 1.9151, -1.4723, 2.6081, 0.3137, -0.9113, 1.1527, 2.2271},
}};
constexpr std::size_t kMaxParametros = 8;

// Valor de una expresión sobre una caja: con bolas si hay evaluación certificada; si no
// (falta su módulo), con doubles en el centro y una cota prudente. Lo demás no distingue.
class Evaluador {
public:
    static std::optional<Evaluador> Compila(const Arbol& a, Nodo n, std::span<const std::string_view> vars,
                                           std::string* otra) {
        auto doble = ProgramaNumerico::Compila(a, n, vars, otra);
        if (!doble) return std::nullopt;
        Evaluador e;
        e.doble_ = std::move(doble);
        e.cierta_ = EvaluacionCertificada::Compila(a, n, vars);
        return e;
    }

    bool Certificado() const { return cierta_.has_value(); }

    double Doble(std::span<const double> punto) const { return doble_->Evalua(punto.data()); }

    ValorCertificado En(std::span<const Intervalo> caja) const {
        if (cierta_) return cierta_->EnIntervalo(caja, 128);
        std::array<double, 2 + kMaxParametros> centro{};
        for (std::size_t i = 0; i < caja.size() && i < centro.size(); ++i) centro[i] = caja[i].centro;
        ValorCertificado v;
        v.valor = doble_->Evalua(centro.data());
        if (!std::isfinite(v.valor)) {
            v.certeza = Certeza::Incierta;
            return v;
        }
        v.certeza = Certeza::Valor;
        v.radio = 1e-8 * std::max(1.0, std::fabs(v.valor));
        return v;
    }

private:
    std::optional<ProgramaNumerico> doble_;
    std::optional<EvaluacionCertificada> cierta_;
};

// Un punto de la curva: x exacta y un intervalo de y que contiene el punto verdadero.
struct PuntoCurva {
    double x;
    Intervalo y;
    int juego = 0;  // de kValoresParametro
};

// Lo comparado en un punto: los dos valores y sus cotas.
struct Comparado {
    PuntoCurva p;
    double a, ra, c, rc;
};

enum class Relacion { Igual, Distinta, NoSeSabe };

// Cuándo dos valores son iguales o distintos. Con bolas, relativo al tamaño de los valores (un
// valor diminuto no es 0) y con una holgura mínima: la derivada del calculador puede llevar
// constantes ya redondeadas a 15 cifras. Con doubles, con un suelo absoluto y holguras de su
// redondeo.
struct Tolerancia {
    double holgura;  // diferencia relativa que aún cuenta como igual
    double ancho;    // cota relativa por encima de la cual unas bolas que se tocan no dicen nada
    double suelo;    // tamaño mínimo de la escala
};
constexpr Tolerancia kConBolas{1e-13, 1e-9, 0};
constexpr double kMaxValorIgual = 1e8;
constexpr Tolerancia kConDobles{1e-7, 1e-6, 1};

Relacion Relaciona(double a, double ra, double c, double rc, const Tolerancia& t) {
    const double escala = std::max({t.suelo, std::fabs(a), std::fabs(c)});
    if (std::fabs(a - c) <= ra + rc + t.holgura * escala) {
        // Se tocan: son iguales sólo si las bolas son estrechas (una caja ancha de la curva
        // tapa diferencias pequeñas).
        // Con valores enormes una diferencia de 1 queda bajo el redondeo del punto: no dice nada.
        if (escala > kMaxValorIgual) return Relacion::NoSeSabe;
        // Junto a 0 (una curva por y = 0) la caja del punto deja cotas de unos 1E-16: bastan.
        return ra + rc <= t.ancho * std::max(escala, 1e-3) ? Relacion::Igual : Relacion::NoSeSabe;
    }
    // No se tocan: distintas con certeza (con doubles, si la diferencia pasa de su redondeo).
    if (ra + rc > 1e-6 * std::max(1.0, escala) && t.suelo > 0) return Relacion::NoSeSabe;
    return Relacion::Distinta;
}

// Un número como fracción sencilla si lo es («-1/2», «3»); si no, con sus cifras.
std::string Constante(double k) {
    for (int q = 1; q <= 100; ++q) {
        const double p = std::round(k * q);
        if (std::fabs(p) <= 10000 && std::fabs(k * q - p) <= 1e-9 * std::max(1.0, std::fabs(p))) {
            std::string t = std::to_string(static_cast<long long>(p));
            if (q > 1) t += "/" + std::to_string(q);
            return t;
        }
    }
    return TextoValor(k);
}

// El número más corto de escribir entre a y b (a < b): 0 si cabe, luego enteros, luego décimas...
std::optional<double> NumeroSencilloEntre(double a, double b) {
    if (!(a < b)) return std::nullopt;
    if (a < 0 && b > 0) return 0.0;
    for (double paso = 1e6; paso >= 1e-6; paso /= 10) {
        const double k = std::floor(a / paso) + 1;
        if (k * paso < b) return k * paso;
    }
    return (a + b) / 2;
}

JuicioRespuesta Juicio(Veredicto v, std::string texto) {
    JuicioRespuesta j;
    j.veredicto = v;
    j.texto = std::move(texto);
    return j;
}

// Las partes u de f(u), u^k y k^u de la ecuación que no son una variable sola ni una constante:
// las derivadas interiores que la regla de la cadena pide.
void Interiores(const Arbol& a, Nodo n, std::vector<Nodo>& salida) {
    auto variable = [&](Nodo m) {
        while (a.Tipo(m) == TipoNodo::Parentesis) m = a.Hijo(m);
        return a.Tipo(m) == TipoNodo::Variable;
    };
    auto anota = [&](Nodo u) {
        if (variable(u) || NombresLibres(a, u, "", "").empty()) return;
        if (std::find(salida.begin(), salida.end(), u) == salida.end()) salida.push_back(u);
    };
    switch (a.Tipo(n)) {
        case TipoNodo::Funcion:
            anota(a.Hijo(n));
            Interiores(a, a.Hijo(n), salida);
            break;
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: Interiores(a, a.Hijo(n), salida); break;
        case TipoNodo::Potencia: {
            auto ops = a.Operandos(n);
            anota(ops[0].nodo);
            for (std::size_t i = 1; i < ops.size(); ++i) anota(ops[i].nodo);
            for (const Operando& o : ops) Interiores(a, o.nodo, salida);
            break;
        }
        case TipoNodo::Suma:
        case TipoNodo::Producto:
            for (const Operando& o : a.Operandos(n)) Interiores(a, o.nodo, salida);
            break;
        default: break;
    }
}

// Lo que el simplificador no puede acotar con su plazo: una potencia de números que no cabe en
// un double (2^62^62^42) o una suma elevada a mucho ((x+e+1)^69), que desarrolla entera antes
// de mirar el tiempo. A una respuesta así la juzgan sólo sus valores.
constexpr double kMaxExponenteDeSuma = 16;

bool TieneSuma(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis || a.Tipo(n) == TipoNodo::Negativo) n = a.Hijo(n);
    if (a.Tipo(n) == TipoNodo::Suma) return true;
    if (a.Tipo(n) == TipoNodo::Producto || a.Tipo(n) == TipoNodo::Potencia)
        for (const Operando& o : a.Operandos(n))
            if (TieneSuma(a, o.nodo)) return true;
    return false;
}

std::optional<double> ValorConstante(const Arbol& a, Nodo n) {
    if (!NombresLibres(a, n, "", "").empty()) return std::nullopt;
    auto p = ProgramaNumerico::Compila(a, n, {}, nullptr);
    if (!p) return std::nullopt;
    return p->Evalua(nullptr);
}

bool SimplificarEsCaro(const Arbol& a, Nodo n) {
    switch (a.Tipo(n)) {
        case TipoNodo::Funcion:
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return SimplificarEsCaro(a, a.Hijo(n));
        case TipoNodo::Suma:
        case TipoNodo::Producto:
            for (const Operando& o : a.Operandos(n))
                if (SimplificarEsCaro(a, o.nodo)) return true;
            return false;
        case TipoNodo::Potencia: {
            auto ops = a.Operandos(n);
            for (const Operando& o : ops)
                if (SimplificarEsCaro(a, o.nodo)) return true;
            const std::optional<double> base = ValorConstante(a, ops[0].nodo);
            const bool suma = TieneSuma(a, ops[0].nodo);
            double exponente = 1;
            for (std::size_t i = 1; i < ops.size(); ++i) {
                const std::optional<double> e = ValorConstante(a, ops[i].nodo);
                if (!e) return false;  // un exponente con variables: no se desarrolla
                exponente *= *e;
                if (!std::isfinite(exponente) || std::fabs(exponente) > 1e6) return true;
                if (suma && std::fabs(exponente) > kMaxExponenteDeSuma) return true;
                if (base && !std::isfinite(std::pow(std::fabs(*base), exponente))) return true;
            }
            return false;
        }
        default: return false;
    }
}

// Donde los valores fijos no bastan: una rejilla fina cerca del origen y otra cada vez más
// abierta hasta un millón, a los dos lados.
constexpr double kPasoRejilla = 0.0251;

std::vector<double> XsAmplias() {
    std::vector<double> xs;
    for (int k = -400; k <= 400; ++k) xs.push_back(kPasoRejilla * k + 0.00037);
    for (double escala = 10; escala <= 1e6; escala *= 10)
        for (int k = 1; k <= 90; ++k) {
            const double x = escala * (1 + 0.1 * k) + 0.0173 * escala / 10;
            xs.push_back(x);
            xs.push_back(-x);
        }
    return xs;
}

class Juez {
public:
    Juez(const ResultadoDerivada& r, Reloj::time_point limite) : r_(r), limite_(limite) {}

    JuicioRespuesta Juzga(std::string_view respuesta);

private:
    bool SinTiempo() const { return Reloj::now() > limite_; }
    Reloj::time_point Plazo(std::chrono::milliseconds m) const { return std::min(limite_, Reloj::now() + m); }
    bool PreparaEcuacion();
    std::vector<PuntoCurva> Puntos();
    std::optional<PuntoCurva> EncierraImplicita(double x, double y, int juego);
    std::vector<double> Caja(const PuntoCurva& p, std::vector<Intervalo>& caja) const;
    JuicioRespuesta Clasifica(const std::vector<Comparado>& vistos);
    std::optional<JuicioRespuesta> FaltaInterior(const std::vector<Comparado>& vistos);
    JuicioRespuesta Coincide(std::string_view respuesta);
    std::string Lugar(const PuntoCurva& p) const;
    double Doble(const Evaluador& e, double x, double y) const;

    const ResultadoDerivada& r_;
    Reloj::time_point limite_;
    Arbol a_;
    std::vector<std::string> nombres_;       // x, y y los parámetros
    std::vector<std::string_view> vars_;
    std::optional<Nodo> izq_, der_, respuesta_, correcta_;
    std::optional<Evaluador> f_, h_, A_, C_;
    std::optional<ProgramaNumerico> hDoble_;
    bool explicita_ = false;
    Tolerancia tolerancia_ = kConBolas;
};

bool Juez::PreparaEcuacion() {
    SintaxExp sintax;
    if (!sintax.SintaxEcu(r_.Documento())) return false;
    const std::string& expr = sintax.Expr();
    const std::size_t igual = expr.find('=');
    if (igual == std::string::npos) return false;
    izq_ = LeeArbol(a_, std::string_view(expr).substr(0, igual));
    der_ = LeeArbol(a_, std::string_view(expr).substr(igual + 1));
    correcta_ = LeeArbol(a_, r_.ExactaPedida());
    if (!izq_ || !der_ || !correcta_) return false;
    nombres_ = {r_.VarInd(), r_.VarDep()};
    for (Nodo lado : {*izq_, *der_})
        for (std::string& n : NombresLibres(a_, lado, r_.VarInd(), r_.VarDep()))
            if (std::none_of(nombres_.begin(), nombres_.end(), [&](const std::string& m) { return CoincideSinMayusculas(m, n); }) &&
                nombres_.size() < 2 + kMaxParametros)
                nombres_.push_back(std::move(n));
    for (const std::string& n : nombres_) vars_.push_back(n);
    const Operando resta[2] = {{'+', a_.Parentesis(*izq_)}, {'-', a_.Parentesis(*der_)}};
    const Nodo h = a_.Cadena(TipoNodo::Suma, resta);
    h_ = Evaluador::Compila(a_, h, vars_, nullptr);
    hDoble_ = ProgramaNumerico::Compila(a_, h, vars_, nullptr);
    C_ = Evaluador::Compila(a_, *correcta_, vars_, nullptr);
    if (!h_ || !hDoble_ || !C_) return false;
    explicita_ = r_.Explicita();
    if (explicita_) {
        const std::string& f = r_.FuncionExplicita();
        if (auto nf = LeeArbol(a_, f)) f_ = Evaluador::Compila(a_, *nf, vars_, nullptr);
        if (!f_) explicita_ = false;
    }
    return true;
}

std::vector<double> Juez::Caja(const PuntoCurva& p, std::vector<Intervalo>& caja) const {
    caja.assign(nombres_.size(), Intervalo{});
    std::vector<double> centro(nombres_.size());
    caja[0] = {p.x, 0};
    caja[1] = p.y;
    centro[0] = p.x;
    centro[1] = p.y.centro;
    for (std::size_t i = 2; i < nombres_.size(); ++i) {
        const double v = kValoresParametro[static_cast<std::size_t>(p.juego)][i - 2];
        caja[i] = {v, 0};
        centro[i] = v;
    }
    return centro;
}

// Un intervalo de y en el que h cambia de signo con certeza: ahí está el punto de la curva.
std::optional<PuntoCurva> Juez::EncierraImplicita(double x, double y, int juego) {
    PuntoCurva p{x, {y, 0}, juego};
    std::vector<Intervalo> caja;
    Caja(p, caja);
    if (!h_->Certificado()) {
        p.y.radio = 1e-9 * std::max(1.0, std::fabs(y));
        return p;
    }
    for (double delta = 1e-13 * std::max(1.0, std::fabs(y)); delta < 1e-5 * std::max(1.0, std::fabs(y)); delta *= 100) {
        auto signo = [&](double t) -> int {
            caja[1] = {t, 0};
            const ValorCertificado v = h_->En(caja);
            if (!v.Definida()) return 0;
            if (v.valor - v.radio > 0) return 1;
            if (v.valor + v.radio < 0) return -1;
            return 0;
        };
        const int abajo = signo(y - delta), arriba = signo(y + delta);
        if (abajo != 0 && arriba != 0 && abajo != arriba) {
            p.y.radio = delta;
            return p;
        }
    }
    return std::nullopt;
}

std::vector<PuntoCurva> Juez::Puntos() {
    std::vector<PuntoCurva> puntos;
    std::vector<Intervalo> caja;
    if (explicita_) {
        int juego = 0;
        auto prueba = [&](double x) {
            Caja(PuntoCurva{x, {0, 0}, juego}, caja);
            const ValorCertificado y = f_->En(caja);
            if (!y.Definida() || !(y.radio <= 1e-9 * std::max(1.0, std::fabs(y.valor)))) return;
            puntos.push_back({x, {y.valor, y.radio}, juego});
            juego = 1 - juego;
        };
        for (double x : kXs) {
            if (SinTiempo()) break;
            prueba(x);
        }
        // Un dominio estrecho o lejano (ArcSin(40*x)): una rejilla, y más fina donde hay valores.
        if (puntos.size() < 4) {
            std::vector<double> definidas;
            for (double x : XsAmplias())
                if (std::isfinite(Doble(*f_, x, 0))) definidas.push_back(x);
            std::vector<double> cerca;
            for (double x : definidas)
                for (int j = -7; j <= 7; ++j) cerca.push_back(x + kPasoRejilla * j / 8);
            const std::size_t paso = std::max<std::size_t>(1, cerca.size() / 24);
            for (std::size_t i = 0; i < cerca.size() && puntos.size() < 24 && !SinTiempo(); i += paso) prueba(cerca[i]);
        }
        return puntos;
    }
    const ProgramaNumerico& hd = *hDoble_;
    std::vector<double> centro;
    int juego = 0;
    for (double x : kXs) {
        if (SinTiempo() || static_cast<int>(puntos.size()) >= 2 * kPuntosImplicita) break;
        centro = Caja(PuntoCurva{x, {0, 0}, juego}, caja);
        const FuncionXY h = [&](double px, double py) {
            centro[0] = px;
            centro[1] = py;
            return hd.Evalua(centro.data());
        };
        for (double y : YsDeLaCurva(h, x))
            if (auto p = EncierraImplicita(x, y, juego)) puntos.push_back(*p);
        juego = 1 - juego;
    }
    // Una curva pequeña o lejos del origen: se proyectan puntos de varias escalas sobre ella, y
    // alrededor de cada uno se buscan las ramas con esa x.
    if (puntos.size() < 4) {
        centro = Caja(PuntoCurva{0, {0, 0}, 0}, caja);
        const FuncionXY h = [&](double px, double py) {
            centro[0] = px;
            centro[1] = py;
            return hd.Evalua(centro.data());
        };
        for (double escala : {0.03, 0.3, 3.0, 30.0, 300.0, 3000.0}) {
            for (int i = -1; i <= 1 && !SinTiempo(); ++i)
                for (int j = -1; j <= 1; ++j) {
                    auto q = ProyectaALaCurva(h, {escala * (i + 0.0137), escala * (j + 0.0291)});
                    if (!q) continue;
                    // Las otras ramas con esa x, partiendo por encima y por debajo del punto.
                    std::vector<double> ys = {q->y};
                    for (double d : {0.5, 2.0, 8.0, 32.0, 128.0})
                        for (double y0 : {q->y + d * std::max(1.0, std::fabs(q->y)) / 8, q->y - d * std::max(1.0, std::fabs(q->y)) / 8})
                            if (auto y = YDeLaCurva(h, q->x, y0))
                                if (std::none_of(ys.begin(), ys.end(), [&](double v) {
                                        return std::fabs(v - *y) <= 1e-9 * std::max(1.0, std::fabs(v));
                                    }))
                                    ys.push_back(*y);
                    for (double y : ys)
                        if (auto p = EncierraImplicita(q->x, y, 0)) puntos.push_back(*p);
                }
            if (puntos.size() >= 8) break;
        }
    }
    return puntos;
}

double Juez::Doble(const Evaluador& e, double x, double y) const {
    std::vector<Intervalo> caja;
    std::vector<double> centro = Caja(PuntoCurva{x, {y, 0}, 0}, caja);
    return e.Doble(centro);
}

std::string Juez::Lugar(const PuntoCurva& p) const {
    return r_.VarInd() + " = " + TextoValor(p.x) + ", " + r_.VarDep() + " = " + TextoValor(p.y.centro);
}

JuicioRespuesta Juez::Coincide(std::string_view respuesta) {
    const std::optional<std::string>& s = r_.Simplificada();
    if (s && TamanoExpresion(respuesta) > TamanoExpresion(*s))
        return Juicio(Veredicto::Simplificable, std::string(kSimplificable) + *s);
    return Juicio(Veredicto::Correcta, std::string(kCorrecta));
}

std::optional<JuicioRespuesta> Juez::FaltaInterior(const std::vector<Comparado>& vistos) {
    if (r_.Orden() != 1) return std::nullopt;
    std::vector<Nodo> interiores;
    for (Nodo lado : {*izq_, *der_}) Interiores(a_, lado, interiores);
    if (interiores.size() > 8) interiores.resize(8);
    DerivadaSuperior d;
    if (d.Variables(r_.VarDep(), r_.VarInd()).ErrNumber != 0) return std::nullopt;
    std::vector<Intervalo> caja;
    for (Nodo u : interiores) {
        if (SinTiempo()) return std::nullopt;
        std::string du = d.DerivadaTotal(a_.Escribe(u), r_.DerivadaExacta(), r_.Documento());
        if (du.empty()) continue;
        auto ndu = LeeArbol(a_, du);
        if (!ndu) continue;
        auto e = Evaluador::Compila(a_, *ndu, vars_, nullptr);
        if (!e) continue;
        bool todos = true;
        for (const Comparado& v : vistos) {
            Caja(v.p, caja);
            const ValorCertificado w = e->En(caja);
            // u' = 1 no falta nunca: eso sería la misma derivada.
            if (!w.Definida() || Relaciona(w.valor, w.radio, 1, 0, tolerancia_) == Relacion::Igual ||
                Relaciona(v.a * w.valor, std::fabs(v.a) * w.radio + std::fabs(w.valor) * v.ra, v.c, v.rc, tolerancia_) !=
                    Relacion::Igual) {
                todos = false;
                break;
            }
        }
        if (!todos) continue;
        // Lo que decide el simplificador es su trabajo, no el reloj: el plazo es sólo el del juicio.
        if (auto s = Simplifica(a_, *ndu, Plazo(kPlazoJuicio))) du = *s;
        while (a_.Tipo(u) == TipoNodo::Parentesis) u = a_.Hijo(u);
        const std::string textoU = a_.Escribe(u);
        return Juicio(Veredicto::FaltaInterior, std::string(kInterior) + du + " (u = " + textoU + ")");
    }
    return std::nullopt;
}

JuicioRespuesta Juez::Clasifica(const std::vector<Comparado>& vistos) {
    // Donde las dos valen 0 coinciden también el signo y cualquier factor: no dicen qué error
    // hay, sólo cuentan para darla por buena.
    std::vector<const Comparado*> iguales, distintas;
    std::size_t ceros = 0;
    for (const Comparado& v : vistos) {
        const Relacion rel = Relaciona(v.a, v.ra, v.c, v.rc, tolerancia_);
        if (rel == Relacion::Igual && std::fabs(v.c) <= 1e-12 && std::fabs(v.a) <= 1e-12) ++ceros;
        else if (rel == Relacion::Igual) iguales.push_back(&v);
        else if (rel == Relacion::Distinta) distintas.push_back(&v);
    }
    if (distintas.empty()) {
        // Sin el álgebra, dos o tres valores iguales no bastan para darla por buena.
        if (iguales.size() + ceros < 3)
            return Juicio(Veredicto::SinDecidir,
                          std::string(kPocosPuntos) + std::to_string(iguales.size() + ceros) + ")");
        return Juicio(Veredicto::Correcta, {});  // quien llama decide la forma
    }
    if (iguales.empty()) {
        // Todas en las que la derivada no es casi 0 dicen lo mismo de la razón.
        auto misma = [&](auto&& razon) {
            std::optional<double> k;
            for (const Comparado& v : vistos) {
                if (v.c == 0 || v.rc > 1e-9 * std::fabs(v.c)) continue;
                const double q = razon(v);
                if (!k) k = q;
                else if (std::fabs(q - *k) > 1e-8 * std::max(1.0, std::fabs(*k))) return std::optional<double>();
            }
            return k;
        };
        auto k = misma([](const Comparado& v) { return v.a / v.c; });
        if (k && std::fabs(*k + 1) <= 1e-8) return Juicio(Veredicto::Signo, std::string(kSigno));
        // Sin(2*x) -> Cos(2*x) también difiere en un factor, pero lo que falta es la regla de la cadena.
        if (auto interior = FaltaInterior(vistos)) return *interior;
        // Un factor tan cerca de 1 que no se distingue no es un factor: es otro error.
        if (k && std::fabs(*k) > 1e-12 && std::fabs(*k - 1) > 1e-8) return Juicio(Veredicto::Factor, std::string(kFactor) + Constante(*k) + ")");
    } else if (!explicita_ && iguales.size() >= 2) {
        // Una parte de la curva dicha por un umbral de una variable: la rama y > 0, la x < 100...
        for (int variable : {1, 0}) {
            auto valor = [&](const Comparado* v) { return variable == 0 ? v->p.x : v->p.y.centro; };
            auto [minI, maxI] = std::minmax_element(iguales.begin(), iguales.end(),
                                                    [&](auto* a, auto* b) { return valor(a) < valor(b); });
            auto [minD, maxD] = std::minmax_element(distintas.begin(), distintas.end(),
                                                    [&](auto* a, auto* b) { return valor(a) < valor(b); });
            std::optional<double> umbral;
            bool encima = true;
            if (valor(*minI) > valor(*maxD)) umbral = NumeroSencilloEntre(valor(*maxD), valor(*minI));
            else if (valor(*maxI) < valor(*minD)) {
                umbral = NumeroSencilloEntre(valor(*maxI), valor(*minD));
                encima = false;
            }
            if (!umbral) continue;
            const std::string nombre = variable == 0 ? r_.VarInd() : r_.VarDep();
            const std::string limite = TextoValor(*umbral);
            const std::string donde = nombre + (encima ? " > " : " < ") + limite;
            const std::string otra = nombre + (encima ? " < " : " > ") + limite;
            return Juicio(Veredicto::EnParte, std::string(kCorrecta) + " en la parte de la curva con " + donde +
                                                  "; no en la de " + otra + " (en " + Lugar(distintas.front()->p) +
                                                  " la derivada vale " + TextoValor(distintas.front()->c) + ")");
        }
    }
    const Comparado& d = *distintas.front();
    // Con las cifras que hagan falta para que se vea la diferencia.
    int cifras = 10;
    while (cifras < 17 && TextoValor(d.a, cifras) == TextoValor(d.c, cifras)) ++cifras;
    return Juicio(Veredicto::NoCoincide, std::string(kNoCoincide) + Lugar(d.p) + ": tu respuesta vale " +
                                             TextoValor(d.a, cifras) + " y la derivada, " + TextoValor(d.c, cifras));
}

JuicioRespuesta Juez::Juzga(std::string_view respuesta) {
    if (respuesta.find_first_not_of(" \t") == std::string_view::npos) return Juicio(Veredicto::NoSeLee, std::string(kVacia));
    if (respuesta.size() > static_cast<std::size_t>(kMaxCeldas)) {
        JuicioRespuesta j = Juicio(Veredicto::NoSeLee, std::string(kLarga));
        j.error = {1, 0, kMaxCeldas, static_cast<int32_t>(respuesta.size()) - kMaxCeldas, std::string(kLarga)};
        return j;
    }
    SintaxExp sintax;
    if (!sintax.SintaxExpr(respuesta)) {
        JuicioRespuesta j = Juicio(Veredicto::NoSeLee, sintax.ErrDesc());
        j.error = sintax.Informe();
        return j;
    }
    if (!r_.Valido()) return Juicio(Veredicto::SinDecidir, r_.Error());
    if (!PreparaEcuacion()) return Juicio(Veredicto::SinDecidir, std::string(kSinPuntos));
    // Sólo la respuesta normalizada: así se escribe en los mensajes.
    const std::string normal = sintax.Expr();
    respuesta_ = LeeArbol(a_, normal);
    if (!respuesta_) return Juicio(Veredicto::SinDecidir, std::string(kSinPuntos));
    std::string otra;
    A_ = Evaluador::Compila(a_, *respuesta_, vars_, &otra);
    if (!A_)
        return Juicio(Veredicto::OtraVariable, "Incorrecta: la respuesta usa " + otra + std::string(", que no aparece en la ecuación"_ansi));
    if (!A_->Certificado() || !C_->Certificado() || !h_->Certificado()) tolerancia_ = kConDobles;

    // Lo que el álgebra decide: la misma forma simplificada.
    const std::optional<std::string>& s = r_.Simplificada();
    if (s && !SimplificarEsCaro(a_, *respuesta_)) {
        auto sa = Simplifica(a_, *respuesta_, Plazo(kPlazoJuicio));
        if (sa && *sa == *s) return Coincide(normal);
        if (sa && *sa == r_.Derivada()) return Coincide(normal);
    }
    if (SinTiempo()) return Juicio(Veredicto::SinDecidir, std::string(kSinTiempo));

    // Si no, los valores en puntos de la curva donde las dos tienen valor.
    std::vector<PuntoCurva> puntos = Puntos();
    std::vector<Comparado> vistos;
    std::vector<Intervalo> caja;
    const int bastan = explicita_ ? kPuntosBastan : kPuntosImplicita;
    for (const PuntoCurva& p : puntos) {
        if (SinTiempo() || static_cast<int>(vistos.size()) >= bastan) break;
        Caja(p, caja);
        const ValorCertificado c = C_->En(caja);
        if (!c.Definida()) continue;
        const ValorCertificado a = A_->En(caja);
        if (!a.Definida()) continue;
        vistos.push_back({p, a.valor, a.radio, c.valor, c.radio});
    }
    if (vistos.empty()) return Juicio(Veredicto::SinDecidir, std::string(SinTiempo() ? kSinTiempo : kSinPuntos));
    JuicioRespuesta j = Clasifica(vistos);
    if (j.veredicto == Veredicto::Correcta) return Coincide(normal);
    return j;
}

}  // namespace

JuicioRespuesta JuzgaRespuesta(const ResultadoDerivada& r, std::string_view respuesta, std::chrono::milliseconds plazo) {
    try {
        return Juez(r, Reloj::now() + plazo).Juzga(respuesta);
    } catch (const std::bad_alloc&) {
        return Juicio(Veredicto::SinDecidir, "Memoria insuficiente");
    }
}

}  // namespace calquin
