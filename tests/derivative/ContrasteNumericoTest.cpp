// Contraste numérico: la derivada hallada frente a diferencias finitas de la ecuación.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "Evaluador.h"
#include "derivative/Derivada.h"
#include "derivative/ReglasDerivada.h"
#include "format/FormatNum.h"
#include "syntax/SintaxExp.h"

namespace calquin {
namespace {

using prueba::Evalua;
using prueba::Valores;

// Explícitas e implícitas; cada función, constantes, decimales, exponentes negativos y
// fraccionarios, denominadores con signo, productos y cocientes de sumas.
constexpr std::array kEcuaciones = {
    "y = x^2",
    "y = 2*x^2 + 3*x - 5",
    "y = x^3 - 2*x",
    "y = 1/x",
    "y = x/-2",
    "y = 1/-x",
    "y = 3/-(x^2+1)",
    "y = (2*x+1)/-(x-4)",
    "y = -x/-x^3",
    "y = Sin(x)",
    "y = Cos(3*x+1)",
    "y = Tg(x/2)",
    "y = Sec(x)",
    "y = Cosec(2*x)",
    "y = Ctg(x)",
    "y = Log(x^2+1)",
    "y = Ln(x)*x",
    "y = ArcSin(x/4)",
    "y = ArcCos(x^2/16)",
    "y = ArcTg(3*x)",
    "y = ArcSec(x)",
    "y = ArcSec(-2*x)",
    "y = ArcCosec(x)",
    "y = ArcCosec(x-5)",
    "y = ArcCtg(x)",
    "y = ArcCtg(1/x)",
    "y = SinH(x)",
    "y = CosH(2*x)",
    "y = TgH(x)",
    "y = SecH(x)",
    "y = CosecH(x)",
    "y = CtgH(x/2)",
    "y = ArcSinH(x)",
    "y = ArcCosH(x^2+1)",
    "y = ArcTgH(x/4)",
    "y = ArcSecH(x/4)",
    "y = ArcSecH(1/(x^2+1))",
    "y = ArcCosecH(x)",
    "y = ArcCosecH(-x/3)",
    "y = ArcCtgH(x+4)",
    "y = ArcCtgH(x^2+1.5)",
    "y = e^x",
    "y = e^-x^2",
    "y = e^(-x^2)",
    "y = Pi*x^2 - e*x",
    "y = 2.5*x^1.5",
    "y = 1.5E-3*x^2 + 2e+1*x",
    "y = 2.5D-1*x^3 - 0.125*x",
    "y = x^-3",
    "y = x^-0.5",
    "y = x^(1/3)",
    "y = x^(-2/3) + x^(3/2)",
    "y = x^x",
    "y = 2^x",
    "y = 10^(-x)",
    "y = (x+1)/(x-1)",
    "y = (x^2+1)*(x-3)",
    "y = (x+1)*(x+2)*(x+3)",
    "y = (x^2-1)/((x+2)*(x-5))",
    "y = 3/(x-2)^2",
    "y = (x-1)^3/(x+2)^2",
    "y = Sin(x)^2 + Cos(x)^2",
    "y = Sin(Cos(x))",
    "y = Ln(Sin(x)^2 + 1)",
    "y = x\xB7Sin(x)",  // producto con punto medio
    "y = (x^2+1)^(1/2)",
    "y = x/(1+x^2)^(1/2)",
    "y = a_1e-x",
    "y = x^2*e^x*Sin(x)",
    "y = Log(x^2)/Ln(x^2)",
    "y = ArcTg(1/x) + ArcTg(x)",
    "y = -x^2",
    "y = -(x-1)^2*(x+1)",
    "y = Ln(e^x)",
    "y = Sin(x)/Cos(x) - Tg(x)",
    "y = 1/(1/x + 1/(x+1))",
    "y = (x+1)^-2",
    "y = Cos(x)^-1",
    "y = (Sin(x)+Cos(x))^3",
    "x^2 + y^2 = 25",
    "x*y = 1",
    "x^2 - x*y + y^2 = 7",
    "Sin(x*y) = x",
    "e^(x*y) = x + y",
    "y^3 + y = x",
    "x/y = 2*x - y",
    "Ln(y) = x*y",
    "y*Cos(x) = x*Sin(y)",
    "(x+y)^2 = x*y + 3",
    "(x-y)^3 = x",
    "x^2/(y+1) = 3",
    "ArcTg(y/x) = Ln(x^2+y^2)",
    "y^2 = x^3 - x",
    "x*y^2 - y/x = 1",
    "SinH(y) = x^2",
    "y*e^y = x",
    "y^-1 + x^-1 = 1",
    "Pi*y^2 = ArcSin(x/4)",
    "(x+1)/(y-1) = (x-1)/-(y+2)",
    "CosH(x+y) = 2.5*x",
    "Tg(y) = x*y^0.5",
};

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

double F(const std::string& l, const std::string& r, double x, double y) {
    Valores v = En(x, y);
    return Evalua(l, v) - Evalua(r, v);
}

// Derivada parcial por diferencias centradas de cinco puntos, con dos pasos: si no
// coinciden (cerca de una singularidad) la estimación no sirve y da NaN.
template <class G>
double Parcial(G g, double t) {
    auto conPaso = [&](double h) { return (-g(t + 2 * h) + 8 * g(t + h) - 8 * g(t - h) + g(t - 2 * h)) / (12 * h); };
    double h = 1E-3 * std::max(1.0, std::fabs(t));
    double a = conPaso(h), b = conPaso(h / 2);
    if (std::fabs(a - b) > 1E-8 * std::max(std::fabs(b), 1.0)) return std::nan("");
    return b;
}

// -F_x/F_y con F = izquierda - derecha; NaN donde no se puede estimar.
double Estimada(const std::string& ecuacion, Punto p) {
    auto igual = ecuacion.find('=');
    std::string l = ecuacion.substr(0, igual), r = ecuacion.substr(igual + 1);
    double fx = Parcial([&](double x) { return F(l, r, x, p.y); }, p.x);
    double fy = Parcial([&](double y) { return F(l, r, p.x, y); }, p.y);
    if (!std::isfinite(fx) || !std::isfinite(fy) || std::fabs(fy) < 1E-6) return std::nan("");
    return -fx / fy;
}

bool Cerca(double hallada, double estimada) {
    return std::fabs(hallada - estimada) <= 1E-6 * std::max(std::fabs(estimada), 1E-2);
}

// Comprueba el texto en todos los puntos donde la derivada está definida; hacen falta dos.
void Contrasta(const std::string& ecuacion, const std::string& derivada, const char* que) {
    int validos = 0;
    for (Punto p : kPuntos) {
        double estimada = Estimada(ecuacion, p);
        double hallada = Evalua(derivada, En(p.x, p.y));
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
    ReglasDerivada reglas("y", "x");
    SintaxExp sintax;
    for (const char* ecuacion : kEcuaciones) {
        ASSERT_TRUE(sintax.SintaxEcu(ecuacion)) << ecuacion;
        const std::string& expr = sintax.Expr();
        auto igual = expr.find('=');
        std::string texto = "@(" + expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + "))@";
        while (texto.find('@') != std::string::npos) texto = reglas.ExpandePrimera(texto);
        int validos = 0;
        for (Punto p : kPuntos) {
            double b = Evalua(texto, En(p.x, p.y, 0));
            double a = Evalua(texto, En(p.x, p.y, 1)) - b;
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

}  // namespace
}  // namespace calquin
