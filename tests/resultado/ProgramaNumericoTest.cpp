// El evaluador compilado da lo mismo que el árbol, punto a punto y en lote, también donde no hay valor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "resultado/ProgramaNumerico.h"
#include "../symbolic/GeneradorPrueba.h"

namespace calquin {
namespace {

constexpr std::string_view kVars[] = {"x", "y"};

// Referencia ingenua: recorre el árbol sin reutilizar nada.
double Directo(const Arbol& a, Nodo n, double x, double y) {
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return a.Valor(n);
        case TipoNodo::Pi: return ValorConstante(Constante::Pi);
        case TipoNodo::E: return ValorConstante(Constante::E);
        case TipoNodo::Variable: return CoincideSinMayusculas(a.Texto(n), "x") ? x : y;
        case TipoNodo::Parentesis: return Directo(a, a.Hijo(n), x, y);
        case TipoNodo::Negativo: return -Directo(a, a.Hijo(n), x, y);
        case TipoNodo::Funcion: return EvaluaFuncion(a.Fun(n), Directo(a, a.Hijo(n), x, y));
        default: break;
    }
    auto ops = a.Operandos(n);
    double r = Directo(a, ops[0].nodo, x, y);
    for (std::size_t i = 1; i < ops.size(); ++i) {
        double b = Directo(a, ops[i].nodo, x, y);
        switch (ops[i].op) {
            case '+': r += b; break;
            case '-': r -= b; break;
            case '/': r /= b; break;
            case '^': r = std::pow(r, b); break;
            default: r *= b; break;
        }
    }
    return r;
}

bool Parecidos(double a, double b, double tolerancia) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= tolerancia * std::max(1.0, std::fabs(a));
}

// Subexpresiones repetidas, seno y coseno del mismo argumento, e^u, potencias enteras y no
// enteras, funciones con polos y dominios, constantes a cada lado: lo que el compilador reúne
// o reescribe.
constexpr const char* kExpresiones[] = {
    "(-2*x*y+3*x^2-y^3)/(x^2-2*x*y+3*y^2+1)",
    "(x*Cos(x)-Sin(x))/(x^2)+Ln(x^2+1)*e^y",
    "(Sin(x*y)^2+Cos(x*y)^2)*Sec(x*y)*Cosec(x*y)/Tg(x*y)",
    "Sec(x)-1/Cos(x)+Cosec(y)*Sin(y)",
    "e^(x-y)*e^-(x-y)+e^(2*x)/(1+e^(2*x))",
    "2^x+x^y+x^1.5-(x^2+1)^(-1/3)+x^-2+y^0+x^1",
    "1-x/(2-y)+3/x-(5-x)*(x-5)",
    "Ln(x)+Log(y)+ArcSin(x/3)+ArcCosH(y)+ArcTgH(x/4)",
    "Tg(x)+Ctg(y)+TgH(x)+CtgH(y)+SecH(x)+CosecH(y)+SinH(x)*CosH(y)",
    "((x+y)*(x+y)-(x+y))/((x+y)^2+(x+y)^3)",
    "Sin(Cos(Sin(x)))*Cos(Sin(x))+Sin(x)",
    "3*Pi-e*2+Sin(Pi/6)",
    "Ra\xEDz(x)*Abs(y)+Ra\xEDz(Abs(x-y))/Abs(x)-Sen(x)",
    "x",
    "-y",
};

// Dentro y fuera de los dominios, polos exactos, cero, valores que desbordan y NaN.
std::vector<double> Valores() {
    std::vector<double> v;
    for (int i = -40; i <= 40; ++i) v.push_back(0.173 * i);
    const double especiales[] = {0, -0.0, 1, -1, 1.5707963267948966, 3.141592653589793, 1e-300, 710, -745, 1e8, -1e15,
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    v.insert(v.end(), std::begin(especiales), std::end(especiales));
    return v;
}

TEST(ProgramaNumerico, PuntoAPuntoYEnLoteDaLoMismoQueElArbol) {
    const std::vector<double> valores = Valores();
    // Todas las parejas: el lote no es múltiplo de su bloque ni de cuatro.
    std::vector<double> xs, ys;
    for (double x : valores)
        for (double y : valores) {
            xs.push_back(x);
            ys.push_back(y);
        }
    const double* vars[2] = {xs.data(), ys.data()};
    std::vector<double> lote(xs.size());
    for (const char* texto : kExpresiones) {
        Arbol a;
        auto n = LeeArbol(a, texto);
        ASSERT_TRUE(n) << texto;
        auto p = ProgramaNumerico::Compila(a, *n, kVars);
        ASSERT_TRUE(p) << texto;
        p->EvaluaLote(vars, xs.size(), lote.data());
        int distintos = 0;
        for (std::size_t i = 0; i < xs.size() && distintos < 3; ++i) {
            double referencia = Directo(a, *n, xs[i], ys[i]), uno = (*p)(xs[i], ys[i]);
            // Multiplicar en vez de pow, exp en vez de pow(e, u) y las funciones vectoriales
            // cambian las últimas cifras; donde hay cancelación se pierden más.
            bool bien = Parecidos(referencia, uno, 1e-9) && Parecidos(uno, lote[i], 1e-9);
            if (!bien) {
                ++distintos;
                ADD_FAILURE() << texto << " en (" << xs[i] << ", " << ys[i] << "): árbol " << referencia
                              << ", punto " << uno << ", lote " << lote[i];
            }
        }
    }
}

// El árbol calculado con las mismas operaciones que el programa (potencia entera multiplicando,
// e^u con exp, seno y coseno de la biblioteca): sin reunir nada debe dar lo mismo bit a bit.
struct Exacto {
    double v;
    bool constante;
};

// p/q de un exponente hecho sólo de números con + - * /; sin valor si lleva otra cosa.
std::optional<std::pair<long long, long long>> Fraccion(const Arbol& a, Nodo n) {
    using F = std::pair<long long, long long>;
    auto reduce = [](long long p, long long q) -> std::optional<F> {
        if (q == 0) return std::nullopt;
        if (q < 0) p = -p, q = -q;
        const long long g = std::gcd(p, q);
        return F{p / g, q / g};
    };
    switch (a.Tipo(n)) {
        case TipoNodo::Parentesis: return Fraccion(a, a.Hijo(n));
        case TipoNodo::Negativo: {
            auto f = Fraccion(a, a.Hijo(n));
            if (f) f->first = -f->first;
            return f;
        }
        case TipoNodo::Numero: {
            long long p = 0, q = 1;
            bool tras = false;
            for (char c : a.Texto(n)) {
                if (c == '.') tras = true;
                else if (c < '0' || c > '9') return std::nullopt;
                else p = p * 10 + (c - '0'), q *= tras ? 10 : 1;
            }
            return reduce(p, q);
        }
        case TipoNodo::Suma:
        case TipoNodo::Producto: {
            auto ops = a.Operandos(n);
            auto r = Fraccion(a, ops[0].nodo);
            for (std::size_t i = 1; r && i < ops.size(); ++i) {
                auto b = Fraccion(a, ops[i].nodo);
                if (!b) return std::nullopt;
                auto [p, q] = *r;
                auto [bp, bq] = *b;
                r = ops[i].op == '+'   ? reduce(p * bq + bp * q, q * bq)
                    : ops[i].op == '-' ? reduce(p * bq - bp * q, q * bq)
                    : ops[i].op == '/' ? reduce(p * bq, q * bp)
                                       : reduce(p * bp, q * bq);
            }
            return r;
        }
        default: return std::nullopt;
    }
}

Exacto MismasOperaciones(const Arbol& a, Nodo n, const double* xy) {
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return {a.Valor(n), true};
        case TipoNodo::Pi: return {ValorConstante(Constante::Pi), true};
        case TipoNodo::E: return {ValorConstante(Constante::E), true};
        case TipoNodo::Variable: return {CoincideSinMayusculas(a.Texto(n), "x") ? xy[0] : xy[1], false};
        case TipoNodo::Parentesis: return MismasOperaciones(a, a.Hijo(n), xy);
        case TipoNodo::Negativo: {
            Exacto h = MismasOperaciones(a, a.Hijo(n), xy);
            return {-h.v, h.constante};
        }
        case TipoNodo::Funcion: {
            Exacto h = MismasOperaciones(a, a.Hijo(n), xy);
            return {EvaluaFuncion(a.Fun(n), h.v), h.constante};
        }
        default: break;
    }
    auto entero = [&](Nodo e) -> std::optional<int> {
        bool negativo = false;
        while (a.Tipo(e) == TipoNodo::Parentesis || a.Tipo(e) == TipoNodo::Negativo) {
            if (a.Tipo(e) == TipoNodo::Negativo) negativo = !negativo;
            e = a.Hijo(e);
        }
        if (a.Tipo(e) != TipoNodo::Numero || a.Valor(e) != std::floor(a.Valor(e)) || a.Valor(e) > 64) return std::nullopt;
        return static_cast<int>(negativo ? -a.Valor(e) : a.Valor(e));
    };
    auto ops = a.Operandos(n);
    Exacto r = MismasOperaciones(a, ops[0].nodo, xy);
    for (std::size_t i = 1; i < ops.size(); ++i) {
        if (ops[i].op == '^') {
            if (auto k = entero(ops[i].nodo)) {
                unsigned e = static_cast<unsigned>(*k < 0 ? -*k : *k);
                double b = r.v, p = 1;
                for (; e; e >>= 1, b *= b)
                    if (e & 1) p *= b;
                r.v = *k < 0 ? 1 / p : p;
                continue;
            }
            // Denominador impar: la raíz real, con el signo de la base si el numerador es impar.
            if (auto f = Fraccion(a, ops[i].nodo); f && f->second % 2 != 0 && f->second != 1) {
                const double e = static_cast<double>(f->first) / static_cast<double>(f->second);
                const double m = std::pow(std::fabs(r.v), e);
                r.v = r.v < 0 ? (f->first % 2 != 0 ? -m : m) : std::pow(r.v, e);
                continue;
            }
        }
        Exacto b = MismasOperaciones(a, ops[i].nodo, xy);
        switch (ops[i].op) {
            case '+': r.v += b.v; break;
            case '-': r.v -= b.v; break;
            case '/': r.v /= b.v; break;
            case '^':
                r.v = r.constante && !b.constante && r.v == ValorConstante(Constante::E)
                          ? std::exp(b.v * std::log(r.v))
                          : std::pow(r.v, b.v);
                break;
            default: r.v *= b.v; break;
        }
        r.constante = r.constante && b.constante;
    }
    return r;
}

TEST(ProgramaNumerico, ExpresionesAlAzarDanLoMismoBitABitQueElArbol) {
    // Reunir subexpresiones y reutilizar casillas no cambia ni un bit: un fallo de asignación
    // de casillas daría otro valor.
    ::prueba::Generador g(20261220, true);
    std::mt19937 azar(3);
    std::uniform_real_distribution<double> d(-4, 4);
    int comparados = 0;
    for (int e = 0; e < 1500; ++e) {
        // La mitad con partes repetidas, que el programa calcula una vez y guarda.
        const std::string u = "(" + g.Expresion(2) + ")", v = "(" + g.Expresion(1) + ")";
        const std::string texto = e % 2 ? g.Expresion(3)
                                        : u + "*Sin" + v + "-" + u + "/Cos" + v + "^2+Sec" + v + "*(" + u + "-" + v + ")";
        Arbol a;
        auto n = LeeArbol(a, texto);
        ASSERT_TRUE(n) << texto;
        auto p = ProgramaNumerico::Compila(a, *n, kVars);
        if (!p) continue;  // con z
        for (int i = 0; i < 8; ++i) {
            const double xy[2] = {d(azar), d(azar)};
            const double esperado = MismasOperaciones(a, *n, xy).v, valor = p->Evalua(xy);
            const bool igual = std::isnan(esperado) ? std::isnan(valor) : valor == esperado;
            ASSERT_TRUE(igual) << texto << " en (" << xy[0] << ", " << xy[1] << "): " << valor << " y " << esperado;
            ++comparados;
        }
    }
    EXPECT_GT(comparados, 3000);
}

TEST(ProgramaNumerico, CadaSubexpresionRepetidaSeCalculaUnaVez) {
    struct Caso {
        const char* repetida;
        const char* sola;
    };
    // La repetida cuesta lo que la sola más las operaciones que la combinan.
    const Caso casos[] = {
        {"Sin(x*y)+Sin(x*y)*Sin(x*y)", "Sin(x*y)"},
        {"Sin(x)*Cos(x)", "Sin(x)"},
        {"Sec(x)+Cosec(x)", "Sin(x)"},
    };
    for (const Caso& c : casos) {
        Arbol a;
        auto pr = ProgramaNumerico::Compila(a, *LeeArbol(a, c.repetida), kVars);
        auto ps = ProgramaNumerico::Compila(a, *LeeArbol(a, c.sola), kVars);
        EXPECT_LE(pr->Instrucciones(), ps->Instrucciones() + 3) << c.repetida;
    }
}

// Un exponente racional de denominador impar da la raíz real de un negativo; con denominador
// par, o decimal que no lo es, sigue sin valor. Punto a punto y en lote, y con base constante.
TEST(ProgramaNumerico, RaicesImparesDeNegativos) {
    struct Caso {
        const char* texto;
        double x, valor;  // NaN: sin valor
    } casos[] = {
        {"x^(1/3)", -8, -2},          {"x^((-2)/3)", -8, 0.25},       {"x^-(4/5)", -32, 1.0 / 16},
        {"x^(2/5)", -32, 4},          {"x^0.2", -32, -2},             {"(x^2-9)^(1/3)", 0, -std::cbrt(9.0)},
        {"x^(1/3)", 8, 2},            {"x^(1/3)", 0, 0},              {"(-8)^(1/3)*x", 1, -2},
        {"x^(1/2)", -4, NAN},         {"x^1.5", -4, NAN},             {"x^(2/4)", -4, NAN},
        {"x^.2", -32, -2},            {"x^00.20", -32, -2},           {"x^(3/.6)", -2, -32},
    };
    for (const Caso& c : casos) {
        Arbol a;
        auto p = ProgramaNumerico::Compila(a, *LeeArbol(a, c.texto), kVars);
        ASSERT_TRUE(p) << c.texto;
        double lote = 0;
        const double* vars[2] = {&c.x, &c.x};
        p->EvaluaLote(vars, 1, &lote);
        for (double v : {(*p)(c.x, 0.0), lote}) {
            if (std::isnan(c.valor)) EXPECT_TRUE(std::isnan(v)) << c.texto << " da " << v;
            else EXPECT_NEAR(v, c.valor, 1e-14 * std::max(1.0, std::fabs(c.valor))) << c.texto;
        }
    }
}

TEST(ProgramaNumerico, OtraVariableNoCompilaYDiceCual) {
    Arbol a;
    std::string desconocida;
    EXPECT_FALSE(ProgramaNumerico::Compila(a, *LeeArbol(a, "x+Sin(z)"), kVars, &desconocida));
    EXPECT_EQ(desconocida, "z");
    auto p = ProgramaNumerico::Compila(a, *LeeArbol(a, "X*2"), kVars);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Usa(0));
    EXPECT_FALSE(p->Usa(1));
}

}  // namespace
}  // namespace calquin
