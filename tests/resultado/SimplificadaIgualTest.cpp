// La simplificada vale lo mismo que la derivada del documento, y la comprobación no da falsas alarmas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../derivative/EcuacionesContraste.h"
#include "../symbolic/GeneradorPrueba.h"
#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/ResultadoDerivada.h"
#include "resultado/Simplificador.h"

namespace calquin {
namespace {

// Formas que la gramática al azar casi nunca da y que el simplificador trata aparte:
// exponentes decimales y fraccionarios, potencias de funciones, cocientes anidados, e^u junto
// a hiperbólicas de u, senos y cosenos del mismo argumento.
class Formas {
public:
    explicit Formas(unsigned semilla) : azar_(semilla), g_(semilla + 1, true) {}

    std::string Ecuacion() {
        std::string izq = Forma(), der = Entre(0, 2) == 0 ? Forma() : g_.Expresion(1);
        return izq + " = " + der;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <std::size_t N>
    const char* Uno(const char* const (&t)[N]) { return t[Entre(0, N - 1)]; }

    std::string Forma() {
        static const char* const exponentes[] = {"1.5", "2.5", "0.25", "-0.5", "-1.5", "(3/2)", "(-2/3)", "(1/3)", "2", "3", "-1"};
        static const char* const funciones[] = {"Sin", "Cos", "Tg", "Sec", "Cosec", "Ctg", "SinH", "CosH", "TgH",
                                                "SecH", "CosecH", "CtgH", "Ln", "ArcTg"};
        static const char* const pares[][2] = {{"Sin", "Cos"}, {"Tg", "Sec"}, {"SinH", "CosH"}, {"TgH", "SecH"}, {"CtgH", "CosecH"}};
        std::string u = "(" + g_.Expresion(1) + ")", v = "(" + g_.Expresion(1) + ")", w = "(" + g_.Expresion(0) + ")";
        switch (Entre(0, 7)) {
            case 0: return u + "^" + Uno(exponentes) + "*" + v;
            case 1: return std::string(Uno(funciones)) + u + "^" + Uno(exponentes) + "+" + v;
            case 2: return u + "/(" + v + "/" + w + ")";
            case 3: return "(" + u + "/" + v + ")/(" + w + "/" + u + ")^" + Uno(exponentes);
            case 4: {
                const char* f = Uno(pares[2 + Entre(0, 2)]);
                return std::string("e^") + (Entre(0, 1) ? "-" : "") + u + "*" + f + u + "^" + Uno(exponentes) + "+" + v;
            }
            case 5: {
                const auto& par = pares[Entre(0, 4)];
                return std::string(par[0]) + u + "^2*" + v + "-" + par[1] + u + "^" + Uno(exponentes);
            }
            case 6: return std::string(Uno(funciones)) + "(-" + u + ")^" + Uno(exponentes) + "/" + v;
            default: return std::string(Uno(funciones)) + "(" + u + "^" + Uno(exponentes) + "/" + v + ")";
        }
    }

    std::mt19937 azar_;
    ::prueba::Generador g_;
};

std::vector<std::string> Ecuaciones() {
    std::vector<std::string> e(prueba::kEcuaciones.begin(), prueba::kEcuaciones.end());
    // Implícitas al azar con toda la gramática; las que no se derivan (también las que tienen
    // una parte constante sin valor, como k/0 o Ln(-1)) se saltan luego.
    ::prueba::Generador g(20261218, true);
    for (int i = 0; i < 500; ++i) e.push_back(g.Expresion(2) + " = " + g.Expresion(1));
    Formas f(20261219);
    for (int i = 0; i < 400; ++i) e.push_back(f.Ecuacion());
    // Sumandos de 1E16 que se cancelan: en double ni la derivada ni la simplificada se evalúan
    // con precisión, aunque con 60 cifras coinciden.
    e.push_back("-2+TgH(10*3^(1/2)-y*CosecH(X)+(2^-2)/-(pi^(1/2)))^1.5 = pi*z+0*Sin(1)/2");
    return e;
}

// Valor en double y una cota de su error de redondeo, propagada nodo a nodo (primer orden).
struct ConError {
    double v, e;
};

ConError Valora(const Arbol& a, Nodo n, const double* xyz) {
    constexpr double eps = std::numeric_limits<double>::epsilon();
    auto redondea = [&](double v, double e) { return ConError{v, e + eps * std::fabs(v)}; };
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return redondea(a.Valor(n), 0);
        case TipoNodo::Pi: return redondea(ValorConstante(Constante::Pi), 0);
        case TipoNodo::E: return redondea(ValorConstante(Constante::E), 0);
        case TipoNodo::Variable: {
            std::string_view t = a.Texto(n);
            int i = CoincideSinMayusculas(t, "x") ? 0 : CoincideSinMayusculas(t, "y") ? 1 : 2;
            return {xyz[i], 0};
        }
        case TipoNodo::Parentesis: return Valora(a, a.Hijo(n), xyz);
        case TipoNodo::Negativo: {
            ConError h = Valora(a, a.Hijo(n), xyz);
            return {-h.v, h.e};
        }
        case TipoNodo::Funcion: {
            ConError u = Valora(a, a.Hijo(n), xyz);
            Funcion f = a.Fun(n);
            double v = EvaluaFuncion(f, u.v), h = 1e-7 * std::max(1.0, std::fabs(u.v));
            double pendiente = (EvaluaFuncion(f, u.v + h) - EvaluaFuncion(f, u.v - h)) / (2 * h);
            return redondea(v, std::fabs(pendiente) * u.e + 4 * eps * std::fabs(v));
        }
        default: break;
    }
    auto ops = a.Operandos(n);
    ConError r = Valora(a, ops[0].nodo, xyz);
    for (std::size_t i = 1; i < ops.size(); ++i) {
        ConError b = Valora(a, ops[i].nodo, xyz);
        switch (ops[i].op) {
            case '+': r = redondea(r.v + b.v, r.e + b.e); break;
            case '-': r = redondea(r.v - b.v, r.e + b.e); break;
            case '/': {
                double v = r.v / b.v;
                r = redondea(v, (r.e + std::fabs(v) * b.e) / std::fabs(b.v));
                break;
            }
            case '^': {
                double v = std::pow(r.v, b.v);
                double porBase = std::fabs(b.v * std::pow(r.v, b.v - 1)) * r.e;
                double porExponente = b.e == 0 ? 0 : std::fabs(v * std::log(std::fabs(r.v))) * b.e;
                r = redondea(v, porBase + porExponente + 4 * eps * std::fabs(v));
                break;
            }
            default: r = redondea(r.v * b.v, std::fabs(r.v) * b.e + std::fabs(b.v) * r.e); break;
        }
    }
    return r;
}

// Cuántos puntos al azar dan lo mismo, o -1 si alguno difiere.
int Coinciden(const std::string& a, const std::string& b, std::mt19937& azar, std::string& detalle) {
    Arbol arbol;
    auto na = LeeArbol(arbol, a), nb = LeeArbol(arbol, b);
    if (!na || !nb) {
        detalle = "no se lee";
        return -1;
    }
    const std::string_view vars[] = {"x", "y", "z"};
    auto pa = ProgramaNumerico::Compila(arbol, *na, vars), pb = ProgramaNumerico::Compila(arbol, *nb, vars);
    if (!pa || !pb) return 0;
    std::uniform_real_distribution<double> d(-3, 3);
    int iguales = 0;
    for (int i = 0; i < 20; ++i) {
        double v[3] = {d(azar), d(azar), d(azar)};
        double ya = pa->Evalua(v), yb = pb->Evalua(v);
        if (!std::isfinite(ya) || !std::isfinite(yb) || std::fabs(ya) > 1e6) continue;
        // Donde el redondeo de alguna de las dos puede pasar de la tolerancia, el punto no
        // distingue una simplificada mala de una buena.
        double escala = std::max(1.0, std::fabs(ya));
        double errores = Valora(arbol, *na, v).e + Valora(arbol, *nb, v).e;
        if (!(errores <= 1e-8 * escala)) continue;
        if (std::fabs(ya - yb) > 1e-7 * escala) {
            detalle = "en (" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
                      "): " + std::to_string(ya) + " y " + std::to_string(yb);
            return -1;
        }
        ++iguales;
    }
    return iguales;
}

TEST(SimplificadaIgual, ValeLoMismoQueLaDelDocumentoYNoEsMasLarga) {
    std::mt19937 azar(7);
    int comparadas = 0, simplificadas = 0;
    for (const std::string& ecuacion : Ecuaciones()) {
        ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
        if (!r.Valido()) continue;
        if (!r.Simplificada()) continue;
        ++simplificadas;
        EXPECT_LE(TamanoExpresion(*r.Simplificada()), TamanoExpresion(r.Derivada())) << ecuacion;
        std::string detalle;
        int n = Coinciden(r.Derivada(), *r.Simplificada(), azar, detalle);
        EXPECT_GE(n, 0) << ecuacion << "\n  " << r.Derivada() << "\n  " << *r.Simplificada() << "\n  " << detalle;
        if (n > 0) ++comparadas;
    }
    // La prueba sólo dice algo si de verdad compara la mayoría.
    EXPECT_GT(simplificadas, 300);
    EXPECT_GT(comparadas, 250);
}

TEST(SimplificadaIgual, LaComprobacionAceptaLasDerivadasDelMotor) {
    int comprobadas = 0;
    for (const char* ecuacion : prueba::kEcuaciones) {
        ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
        ASSERT_TRUE(r.Valido()) << ecuacion;
        const Verificacion& v = r.Comprobacion();
        EXPECT_FALSE(v.discrepancia) << ecuacion << ": " << v.mensaje;
        if (v.comprobada) ++comprobadas;
    }
    EXPECT_GT(comprobadas, static_cast<int>(prueba::kEcuaciones.size()) * 9 / 10);
}

}  // namespace
}  // namespace calquin
