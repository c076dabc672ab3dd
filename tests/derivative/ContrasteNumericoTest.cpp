// Contraste numérico: la derivada hallada frente a diferencias finitas de la ecuación.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>

#include "EcuacionesContraste.h"
#include "oraculo/Comparacion.h"
#include "oraculo/DerivadaNumerica.h"
#include "oraculo/Oraculo.h"
#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "format/FormatNum.h"
#include "syntax/SintaxExp.h"

namespace calquin {
namespace {

using oraculo::Valores;
using prueba::kEcuaciones;

struct Punto {
    double x, y;
};
constexpr std::array<Punto, 10> kPuntos = {{{-2.3, 1.3},
                                            {-1.45, -0.7},
                                            {-0.6, 2.1},
                                            {0.35, 0.45},
                                            {0.8, -1.9},
                                            {1.3, 0.9},
                                            {2.7, 1.7},
                                            {3.4, -0.3},
                                            {0.55, 0.25},
                                            {1.9, 3.3}}};

// Los puntos y un parámetro con nombre que parece número («a_1e-x»).
Valores En(double x, double y) { return {{"x", x}, {"y", y}, {"a_1e", 0.7}}; }

Valores En(double x, double y, double dydx) {
    Valores v = En(x, y);
    v["dy_dx"] = dydx;
    return v;
}

// dy/dx estimada por el oráculo; NaN donde no se puede estimar.
double Estimada(const std::string& ecuacion, Punto p) { return oraculo::PendienteImplicita(ecuacion, "y", "x", En(p.x, p.y)); }

bool Cerca(double hallada, double estimada) { return oraculo::Cerca(hallada, estimada, 1E-6, 1E-2); }

// Valor del texto que da el programa: que no se lea es un fallo, no un punto sin valor.
double Hallada(const std::string& texto, const Valores& punto) {
    auto v = oraculo::Evalua(texto, punto);
    EXPECT_TRUE(v.has_value()) << "no se lee «" << texto << "»";
    return v.value_or(std::nan(""));
}

// Comprueba el texto en todos los puntos donde la derivada está definida; hacen falta dos.
void Contrasta(const std::string& ecuacion, const std::string& derivada, const char* que) {
    int validos = 0;
    for (Punto p : kPuntos) {
        double estimada = Estimada(ecuacion, p);
        double hallada = Hallada(derivada, En(p.x, p.y));
        if (!std::isfinite(estimada) || !std::isfinite(hallada)) continue;
        ++validos;
        EXPECT_TRUE(Cerca(hallada, estimada)) << que << ": " << ecuacion << "  ->  " << derivada << "\n  en ("
                                              << p.x << ", " << p.y << "): " << hallada << " frente a "
                                              << estimada;
    }
    EXPECT_GE(validos, 2) << que << ": " << ecuacion << "  ->  " << derivada;
}

// Sólo las reglas: se desarrollan las marcas y se despeja dy_dx numéricamente, pues el
// texto queda lineal en él (A*dy_dx + B).
TEST(ContrasteNumerico, ReglasSinCalculador) {
    SintaxExp sintax;
    for (const char* ecuacion : kEcuaciones) {
        ASSERT_TRUE(sintax.SintaxEcu(ecuacion)) << ecuacion;
        const std::string& expr = sintax.Expr();
        auto igual = expr.find('=');
        Arbol arbol;
        ReglasDerivada reglas(arbol, "y", "x");
        auto raiz = LeeArbol(arbol, expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + ")");
        ASSERT_TRUE(raiz) << expr;
        std::string texto = DesarrolloDerivada(reglas, nullptr).Completo(Contenido{*raiz}, 1 << 24, 1 << 20).value_or("");
        int validos = 0;
        for (Punto p : kPuntos) {
            double b = Hallada(texto, En(p.x, p.y, 0));
            double a = Hallada(texto, En(p.x, p.y, 1)) - b;
            double estimada = Estimada(ecuacion, p);
            if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || !std::isfinite(estimada)) continue;
            ++validos;
            EXPECT_TRUE(Cerca(-b / a, estimada)) << ecuacion << "  ->  " << texto << "\n  en (" << p.x << ", "
                                                 << p.y << "): " << -b / a << " frente a " << estimada;
        }
        EXPECT_GE(validos, 2) << ecuacion;
    }
}

// La derivada completa: el despeje del calculador, sin formato, con fracciones exactas y
// redondeada a 10 decimales.
TEST(ContrasteNumerico, DerivarYFormato) {
    FormatNum fracciones;
    fracciones.OutFracc(true);
    FormatNum redondeo;
    redondeo.CifRed(10);
    for (const char* ecuacion : kEcuaciones) {
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        std::string derivada = d.Derivar(ecuacion);
        ASSERT_EQ(d.ErrNumber(), 0) << ecuacion << ": " << d.ErrDesc();
        ASSERT_FALSE(derivada.empty()) << ecuacion;
        EXPECT_EQ(derivada.find("dy_dx"), std::string::npos) << ecuacion;
        Contrasta(ecuacion, derivada, "Derivar");
        Contrasta(ecuacion, fracciones.FCoef(derivada), "fracciones");
        Contrasta(ecuacion, redondeo.FCoef(derivada), "10 decimales");
    }
}

// Ecuaciones al azar (semilla fija) con la gramática entera: lo que la tabla no pensó.
class Azar {
public:
    explicit Azar(unsigned semilla) : g_(semilla) {}

    std::string Expresion(int nivel, bool conY) {
        int tipo = Entre(0, nivel <= 0 ? 1 : 9);
        switch (tipo) {
            case 0: return Hoja(conY);
            case 1: return Elige({"2", "3", "0.5", "1.5", "7", "0.25", "Pi", "e", "10"});
            case 2: return "-" + Operando(nivel - 1, conY);
            case 3: return Operando(nivel - 1, conY) + "+" + Operando(nivel - 1, conY);
            case 4: return Operando(nivel - 1, conY) + "-" + Operando(nivel - 1, conY);
            case 5: return Operando(nivel - 1, conY) + Elige({"*", "\xB7"}) + Operando(nivel - 1, conY);
            case 6: return Operando(nivel - 1, conY) + "/" + Elige({"", "-"}) + Operando(nivel - 1, conY);
            case 7:
                return Operando(nivel - 1, conY) + "^" +
                       Elige({"2", "3", "-1", "-2", "0.5", "(1/3)", "(-3/2)", "x", "(x+1)"});
            default: return Elige(kFunciones) + "(" + Expresion(nivel - 1, conY) + ")";
        }
    }

private:
    std::string Operando(int nivel, bool conY) {
        std::string e = Expresion(nivel, conY);
        // Entre paréntesis casi siempre; a veces no, para probar la precedencia.
        return Entre(0, 3) == 0 ? e : "(" + e + ")";
    }
    std::string Hoja(bool conY) { return conY && Entre(0, 1) == 0 ? "y" : "x"; }
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g_); }
    template <class Lista>
    std::string Elige(const Lista& lista) {
        auto it = std::begin(lista);
        std::advance(it, Entre(0, static_cast<int>(std::size(lista)) - 1));
        return *it;
    }
    std::string Elige(std::initializer_list<const char*> lista) {
        return *(lista.begin() + Entre(0, static_cast<int>(lista.size()) - 1));
    }

    static constexpr std::array<const char*, 31> kFunciones = {
        "Log",    "Ln",      "Sin",     "Cos",      "Tg",      "Sec",     "Cosec",     "Ctg",    "ArcSin",
        "ArcCos", "ArcTg",   "ArcSec",  "ArcCosec", "ArcCtg",  "SinH",    "CosH",      "TgH",    "SecH",
        "CosecH", "CtgH",    "ArcSinH", "ArcCosH",  "ArcTgH",  "ArcSecH", "ArcCosecH", "ArcCtgH", "Ra\xEDz",
        "Abs",    "Raiz",    "Sen",     "ArcSenH"};
    std::mt19937 g_;
};

TEST(ContrasteNumerico, EcuacionesAlAzar) {
    Azar azar(20240611);
    int contrastadas = 0;
    const int total = 300;
    for (int i = 0; i < total; ++i) {
        bool implicita = i % 3 == 0;
        std::string ecuacion = implicita ? azar.Expresion(2, true) + " = " + azar.Expresion(2, true)
                                         : "y = " + azar.Expresion(3, false);
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        std::string derivada = d.Derivar(ecuacion);
        // Sin y (o con y anulada) no hay derivada que despejar: no es un fallo.
        if (d.ErrNumber() == kBaseErrores + 3) continue;
        // Una parte constante sin valor real (ArcSecH(1.5)) hace la ecuación indefinida.
        const int32_t n = d.ErrNumber();
        if ((n == kErrArgumento || n == kErrDivisionCero || n == NumeroError(ErrorCalc::DivisionPorCero)) &&
            d.ErrLin() == 0)
            continue;
        ASSERT_EQ(d.ErrNumber(), 0) << ecuacion << ": " << d.ErrDesc();
        int validos = 0;
        for (Punto p : kPuntos) {
            double estimada = Estimada(ecuacion, p);
            double hallada = Hallada(derivada, En(p.x, p.y));
            if (!std::isfinite(estimada) || !std::isfinite(hallada)) continue;
            ++validos;
            EXPECT_TRUE(Cerca(hallada, estimada)) << ecuacion << "  ->  " << derivada << "\n  en (" << p.x
                                                  << ", " << p.y << "): " << hallada << " frente a " << estimada;
        }
        if (validos > 0) ++contrastadas;
    }
    // La mayoría tiene puntos donde todo está definido.
    EXPECT_GT(contrastadas, total / 2);
}

}  // namespace
}  // namespace calquin
