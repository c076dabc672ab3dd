// Contraste numérico: la derivada hallada frente a diferencias finitas de la ecuación.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "EcuacionesContraste.h"
#include "Evaluador.h"
#include "derivative/Derivada.h"
#include "derivative/ReglasDerivada.h"
#include "format/FormatNum.h"
#include "syntax/SintaxExp.h"

namespace calquin {
namespace {

using prueba::Evalua;
using prueba::kEcuaciones;
using prueba::Valores;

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
