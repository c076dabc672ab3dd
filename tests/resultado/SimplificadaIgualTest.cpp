// La simplificada vale lo mismo que la derivada del documento, con el mismo dominio, y la comprobación no da falsas alarmas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../derivative/EcuacionesContraste.h"
#include "../symbolic/GeneradorPrueba.h"
#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "editor/TextoDerivacion.h"
#include "resultado/EvaluacionCertificada.h"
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

// Cuántos puntos al azar dan lo mismo con certeza, o -1 si en alguno los dos valores difieren
// con certeza (sus bolas no se tocan) o sólo uno de los dos está definido: la simplificada no
// puede estar definida donde la del documento no lo está, ni al revés.
int Coinciden(const std::string& a, const std::string& b, std::mt19937& azar, std::string& detalle) {
    Arbol arbol;
    auto na = LeeArbol(arbol, a), nb = LeeArbol(arbol, b);
    if (!na || !nb) {
        detalle = "no se lee";
        return -1;
    }
    const std::string_view vars[] = {"x", "y", "z"};
    auto pa = EvaluacionCertificada::Compila(arbol, *na, vars), pb = EvaluacionCertificada::Compila(arbol, *nb, vars);
    if (!pa || !pb) return 0;
    std::uniform_real_distribution<double> d(-3, 3);
    struct Muestra {
        double v[3];
        ValorCertificado a, b;
    };
    std::vector<Muestra> muestras;
    for (int i = 0; i < 12; ++i) {
        Muestra m{{d(azar), d(azar), d(azar)}, {}, {}};
        m.a = pa->En(m.v, 1e-12, 512);
        m.b = pb->En(m.v, 1e-12, 512);
        muestras.push_back(m);
    }
    // Una derivada sin valor en ningún punto (un 0^(-3/2) disfrazado) no tiene dominio que comparar.
    if (std::none_of(muestras.begin(), muestras.end(), [](const Muestra& m) { return m.a.Definida(); })) return 0;
    int iguales = 0;
    for (const Muestra& m : muestras) {
        const ValorCertificado &ya = m.a, &yb = m.b;
        auto punto = [&] {
            return "en (" + std::to_string(m.v[0]) + ", " + std::to_string(m.v[1]) + ", " + std::to_string(m.v[2]) + "): ";
        };
        const bool fueraA = ya.certeza == Certeza::NoDefinida, fueraB = yb.certeza == Certeza::NoDefinida;
        if ((fueraA && yb.Definida()) || (fueraB && ya.Definida())) {
            detalle = punto() + (fueraA ? "sólo la simplificada está definida" : "sólo la del documento está definida");
            return -1;
        }
        if (!ya.Definida() || !yb.Definida()) continue;
        if (ya.DistintoDe(yb)) {
            detalle = punto() + std::to_string(ya.valor) + " y " + std::to_string(yb.valor);
            return -1;
        }
        if (ya.Preciso(1e-9) && yb.Preciso(1e-9)) ++iguales;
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
        // Si no acorta es la del documento, que puede llevar fracciones aproximadas (CFr).
        if (*r.Simplificada() == r.Derivada()) continue;
        // Frente a la derivada exacta: la simplificada sale de ella, no de la redondeada.
        const std::string exacta = DerivaDocumento(ecuacion, AjustesDerivacion{}, false, std::nullopt).Derivada;
        std::string detalle;
        int n = Coinciden(exacta, *r.Simplificada(), azar, detalle);
        EXPECT_GE(n, 0) << ecuacion << "\n  " << exacta << "\n  " << *r.Simplificada() << "\n  " << detalle;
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
