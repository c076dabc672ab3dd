// Pruebas del despeje de una variable en A*v^N + B = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "oraculo/Comparacion.h"
#include "oraculo/Oraculo.h"
#include "GeneradorPrueba.h"
#include "base/Ansi.h"
#include "symbolic/CalcSimbolic.h"
#include "symbolic/Despeje.h"

using namespace calquin;

namespace {

// Number that Desp_axNb leaves in ErrNumber when the expression cannot be brought to the form
// A*v^N + B; Fallos also ties it to the message given by ErrDesc.
constexpr int32_t kNoSePudoDespejar = -2147221497;

TEST(Desp_axNb, ResultadosExactos) {
    const struct {
        const char* expresion;
        const char* solucion;
    } casos[] = {
        {"(dy_dx-(2*x^(2-1)*1))", "2*x"},
        {"(x*dy_dx+y*1)-(0)", "(-y)/x"},
        {"(dy_dx*Cos(y)-(1))", "1/Cos(y)"},
        {"2*x+2*y*dy_dx", "(-2*x)/(2*y)"},
        {"2*x+2*y*DY_DX", "(-2*x)/(2*y)"},
        {"x^2*dy_dx-1", "1/(x^2)"},
        {"x*dy_dx+y*dy_dx+1", "(-1)/(x+y)"},
        {"(1+x)*dy_dx", "0"},
        {"3*dy_dx", "0"},
        {"dy_dx^2-4", "4^(1/2)"},
        {"dy_dx/x+1", "-x"},
        {"dy_dxx+dy_dx", "-dy_dxx"},
        // La fracción negada deja un numerador "-(...)" que se vuelve a leer en sumandos.
        {"-((dy_dx+1)/x)", "-1"},
        // Cada factor se calcula de nuevo desde sus partes, también dentro de un argumento:
        // (1+x^2)^(2*(1/2)) es 1+x^2.
        {"((1+x^2)^(1/2))^2*dy_dx-1", "1/(1+x^2)"},
        {"((1+x^2)^(1/2))^2*dy_dx-Sin(((1+x)^(1/2))^2)", "Sin(1+x)/(1+x^2)"},
        {"dy_dx^-2-x", "x^(1/-2)"},
    };
    CalcSimbolic calc;
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Desp_axNb(c.expresion, "dy_dx"), c.solucion) << c.expresion;
        EXPECT_EQ(calc.ErrNumber(), 0) << c.expresion << ": " << calc.ErrDesc();
    }
}

TEST(Desp_axNb, Fallos) {
    const struct {
        const char* expresion;
        int32_t numero;
    } casos[] = {
        {"x+y", kNoSePudoDespejar},           {"dy_dx+dy_dx^2", kNoSePudoDespejar},
        {"Sin(dy_dx)", kNoSePudoDespejar},    {"2^dy_dx", kNoSePudoDespejar},
        {"(dy_dx+1)^2", kNoSePudoDespejar},   {"x^dy_dx+1", kNoSePudoDespejar},
        {"dy_dx-dy_dx", kNoSePudoDespejar},   {"Ln(x*dy_dx)+x", kNoSePudoDespejar},
        {"x=1", -2147221499},                 {"dy_dx/0", -2147221498},
        {"dy_dx/(x-x)", -2147221498},         {"", -2147221501},
        {"dy_dx+10.5^400", 6},
        // Tras un nombre más largo que empieza igual, la variable sigue dentro de la función.
        {"Sin(dy_dxx+dy_dx)+dy_dx", kNoSePudoDespejar},
        {"Cos(DY_DX_2*dy_dx)*dy_dx", kNoSePudoDespejar},
    };
    CalcSimbolic calc;
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Desp_axNb(c.expresion, "dy_dx"), "") << c.expresion;
        EXPECT_EQ(calc.ErrNumber(), c.numero) << c.expresion;
    }
    calc.Desp_axNb("x+y", "dy_dx");
    EXPECT_EQ(calc.ErrDesc(), "No se pudo despejar la variable");
    EXPECT_EQ(calc.Desp_axNb("2*x+dy_dx", "dy_dx"), "-2*x");
    EXPECT_EQ(calc.ErrNumber(), 0);
}

// Valor de la expresión con la variable sustituida por v en un punto.
std::optional<double> ConVariable(const std::string& e, oraculo::Valores punto, double v) {
    // punto arrives by value, so setting dy_dx here leaves the caller's sample unchanged for its
    // other evaluations.
    punto["dy_dx"] = v;
    return oraculo::Evalua(e, punto);
}

// Puntos de muestra donde la solución, puesta en la expresión, la anula; falla en cuanto
// uno no la anula. El residuo se mide contra lo que cambia la expresión al mover la solución.
int PuntosQueAnulan(const std::string& e, const std::string& sol) {
    int comprobados = 0;
    // Joining both texts with a plus sign collects the variables of the two in one go, so a name
    // that appears in just one of them also gets a value.
    for (const auto& punto : oraculo::Muestras(oraculo::Variables(sol + "+" + e))) {
        auto r = oraculo::Evalua(sol, punto);
        EXPECT_TRUE(r.has_value()) << sol;
        // A solution without a finite value at this point, such as an even root of a negative
        // number, says nothing about the algebra, so the point is left out of the count.
        if (!r || !std::isfinite(*r)) continue;
        auto cero = ConVariable(e, punto, *r);
        // The step is relative to the root; a root of 0 would make it 0 and leave nothing to
        // measure, hence the fixed 1e-6.
        double paso = *r != 0 ? *r * 1e-6 : 1e-6;
        auto arriba = ConVariable(e, punto, *r + paso);
        auto abajo = ConVariable(e, punto, *r - paso);
        if (!cero || !arriba || !abajo || !std::isfinite(*cero) || !std::isfinite(*arriba) || !std::isfinite(*abajo))
            continue;
        // Takes the larger change of the two sides, in case the expression is almost flat on one
        // of them.
        double escala = std::max(std::fabs(*arriba - *cero), std::fabs(*abajo - *cero));
        ++comprobados;
        // For 3*v-12 with v = 4 the step is 4e-6 and the scale 1.2e-5, so a residual up to about
        // 1.2e-9 passes, which means a root off by 4e-10. The added 1e-12 leaves room for rounding
        // when the scale is tiny.
        if (std::fabs(*cero) > 1e-4 * escala + 1e-12) {
            ADD_FAILURE() << e << " con dy_dx = " << sol << " = " << *r << " vale " << *cero;
            break;
        }
    }
    // A result of 0 means that no point could be checked; the callers must look at it, since no
    // failure is raised here for that.
    return comprobados;
}

TEST(Desp_axNb, LaSolucionAnulaLaExpresion) {
    const char* const expresiones[] = {
        "(dy_dx-(2*x^(2-1)*1))", "(x*dy_dx+y*1)-(0)", "(dy_dx*Cos(y)-(1))", "2*x+2*y*dy_dx",
        "x^2*dy_dx-1", "x*dy_dx+y*dy_dx+1", "dy_dx^2-4", "dy_dx/x+1", "x*dy_dx^3-8*x",
        "(x+y)*dy_dx+x-y", "dy_dx/(x+1)-y/(x+1)", "dy_dx^(1/2)-x^2", "2*dy_dx*x^2+3*dy_dx*y+Sin(x)",
        "dy_dx^-1-x", "-(dy_dx+1)/x", "x*dy_dx/y+1", "(x^2+y^2)*dy_dx-2*x*y+1", "dy_dx*e^x-Ln(y^2)",
        "3*x^2+3*y^2*dy_dx-3*(y+x*dy_dx)", "(dy_dx*y-x)/y^2-1/x", "dy_dx*(x-1)*(x+1)-x^2+1",
        "Cos(x*y)*(y+x*dy_dx)-dy_dx", "2*dy_dx/3-x/5", "0.5*dy_dx^2-x^2*2", "dy_dx*x^(1/2)+y^(1/3)",
        // Fracciones negadas con la variable en el numerador, luego sumadas o multiplicadas.
        "x+-(-0.5*((y-2/x^2*dy_dx)/y^2))", "2*(-((dy_dx+1)/x))+1", "-((dy_dx*x+1)/y)+x",
        "(-(dy_dx/x+1/y))*x-y", "y^2*-((x*dy_dx-y)/x^2)+1",
    };
    CalcSimbolic calc;
    for (const char* e : expresiones) {
        std::string sol = calc.Desp_axNb(e, "dy_dx");
        // ASSERT ends the test at the first expression that is not solved, because there would be
        // no solution to substitute.
        ASSERT_EQ(calc.ErrNumber(), 0) << e << ": " << calc.ErrDesc();
        EXPECT_EQ(sol.find("dy_dx"), std::string::npos) << sol;
        // Without this check an expression with no usable sample point would pass unnoticed.
        EXPECT_GT(PuntosQueAnulan(e, sol), 0) << e;
    }
}

// P*v^N + Q, y a veces todo ello entre un denominador, con P y Q al azar.
TEST(Desp_axNb, AlAzarLaSolucionAnulaLaExpresion) {
    // Both seeds are fixed, so a failing expression can be met again on the next run.
    prueba::Generador gen(31, false);
    std::mt19937 azar(3);
    const char* const potencias[] = {"", "^2", "^3", "^-1"};
    CalcSimbolic calc;
    int resueltas = 0;
    for (int i = 0; i < 1500; ++i) {
        // The parentheses keep each random piece as one operand; without them the product would
        // take just the last term of a sum as P.
        std::string e = "(" + gen.Expresion(2) + ")*dy_dx" + potencias[azar() % std::size(potencias)] + "+(" +
                        gen.Expresion(2) + ")";
        if (azar() % 3 == 0) e = "(" + e + ")/(" + gen.Expresion(1) + ")";
        std::string sol = calc.Desp_axNb(e, "dy_dx");
        if (calc.ErrNumber() != 0) {
            // Las piezas al azar pueden dividir por 0 o anular P, nunca estar mal escritas.
            EXPECT_NE(calc.ErrNumber(), -2147221499) << e;
            continue;
        }
        if (PuntosQueAnulan(e, sol) > 0) ++resueltas;
    }
    // Failed solutions and solutions without a usable point are tolerated one by one, so this
    // minimum of more than 800 out of 1500 keeps the test from passing with hardly anything
    // checked.
    EXPECT_GT(resueltas, 800);
}

}  // namespace
