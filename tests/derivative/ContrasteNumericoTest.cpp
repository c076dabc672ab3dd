// Contraste numérico: la derivada hallada frente a diferencias finitas de la ecuación.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "EcuacionesContraste.h"
#include "oraculo/Comparacion.h"
#include "oraculo/DerivadaNumerica.h"
#include "oraculo/Oraculo.h"
#include "derivative/Derivada.h"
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

// Un argumento con la variable que vale siempre lo mismo, justo donde la regla de la función
// divide por cero o toma Ln(0): la derivada existe, pues el término es constante. Sin tratar
// esos términos como constantes el despeje falla (las primeras) o da un texto sin valor
// (Ln(0), 0/Abs(0)); las cuatro últimas salieron de ecuaciones al azar.
TEST(ContrasteNumerico, ArgumentoConstanteDondeLaReglaNoVale) {
    for (const char* ecuacion : {"y = ArcCosH(x/x) + x", "y = ArcCosec(x/x)*x", "y = ArcSec(x/x) + x^2",
                                 "y = (x - x)^0.5 + x", "y = Log(1)^x + x", "y = ArcTgH(x - x)^x + x",
                                 "y = Abs(Sin(0)*x) + x", "y = 0.125^4*--+(2\xB7--ArcSec(2^(-+X+ --x)))/-e",
                                 "y = Log((-+x*-0.125^-x-x^-X) +Ln(1.0d0)^x) -x*x", "y=ArcSinH((x - x))^x",
                                 "y= x*---SenH(-+2.5e-1 + --0.25)^x*-x+-+x/x*-0.5"}) {
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        std::string derivada = d.Derivar(ecuacion);
        if (d.ErrNumber() != 0)
            ADD_FAILURE() << ecuacion << ": " << d.ErrDesc();
        else
            Contrasta(ecuacion, derivada, "Derivar");
    }
}

}  // namespace
}  // namespace calquin
