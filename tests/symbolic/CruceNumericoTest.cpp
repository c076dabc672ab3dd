// Comprobación numérica de la simplificación: entrada y salida de Calc valen lo mismo.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "oraculo/Comparacion.h"
#include "oraculo/Oraculo.h"
#include "GeneradorPrueba.h"
#include "symbolic/CalcSimbolic.h"
#include "symbolic/ErroresCalc.h"

using namespace calquin;

namespace {

// Checks that simplification keeps the numeric value: the input and the text returned by the
// calculator are evaluated at sample points by an oracle and compared. Fixed tables hold chosen
// expressions and texts shaped like those of the derivation step, and seeded generators add random
// expressions and equations. The expressions run with and without numeric evaluation. On random
// input a failure is accepted only if a size limit was hit or no sample point gives a finite
// value. A minimum number of real comparisons keeps those tests from passing on skipped cases.
const char* const kExpresiones[] = {
    // Sumas y términos semejantes: los que deben juntarse y los que no.
    "x+x", "x-x+y", "2*x+3*x-5*x+1", "x+y-x-y+z", "2*x*y-3*y*x", "x*y+y*X", "x+X+1",
    "0.1+0.2-0.3+x", "x^2+x+x^2", "x^2-x^2*1", "x*y+x*z", "3-x+4-2*x", "x+1+2+y",
    "-(x+y)-(x-y)", "x-(y-(z-(x-y)))", "-(-(-x))", "--x+---y", "+x-+y",
    // Productos de sumas.
    "(x+1)*(x-1)", "(x+1)*(x+1)", "(x-y)*(x+y)*(x-y)", "(x+1)*(x+2)*(x+3)", "(2*x-3)*(4-x)",
    "-(x-2)*(y+3)", "(x+y+z)*(x-y-z)", "(x+1)^2*(x-1)", "(1-x)*(x-1)", "x*(x+1)-x^2",
    "(a+b)*(c+d)*(a-b)", "(x+1/2)*(x-1/3)", "(x+y)*(x+y)-(x+y)^2",
    // Cocientes.
    "x+1/y", "1/x+1/y", "1/x-1/y", "x/2-y/2", "x/2+y/2", "1/2+1/3", "1/(x+1)-1/(x-1)",
    "(x^2-1)/(x-1)", "x/(y/z)", "(x/y)/z", "(x/y)/(z/x)", "1/(1/x)", "1/(1+1/x)",
    "(x+1)/(y-2)+(x-1)/(y+2)", "x/(x+y)*y/(x-y)", "2*x/x", "x/2*2", "(x-1)/(1-x)",
    "(x-y)/(y-x)+1", "-(x/y)", "-((x+1)/y)", "-(x/y)+1", "-(x/y)*y", "-(x/y)/z",
    "-((x+1)/y)+(x+1)/y", "-(x/y)^2", "(-(x/y))^3", "1/-x", "x/-y", "-x/-y", "(x/y)^2*(y/x)",
    "x/(x-y)-y/(x-y)", "(x/y+1)/(x/y-1)", "x/y/z/x", "((x+1)/(x-1))/((x-1)/(x+1))",
    // Potencias: exponentes fraccionarios, negativos y simbólicos.
    "x^2^3", "x^(1/2)", "x^(1/2)*x^(1/2)", "x^(1/2)+x^(1/3)", "x^(1/2)*x^(1/3)", "x^(1/2)^2",
    "x^(1/3)*x^(2/3)", "x^(1/2)-x^(1/2)", "2*x^(1/2)+3*x^(1/2)", "x^(1/2)+x^(2/4)",
    "(x^2)^3", "(x^2)^(1/2)", "(x^4)^(1/2)", "(x^3)^(1/3)", "(x^(1/2))^2", "(x^2)^(3/2)",
    "(x^y)^2", "(x^2)^y", "(2^x)^y", "(e^x)^y", "(x^-1)^-1", "x^-1", "1/x^-2", "x*x^-1",
    "x^2*x^-1", "x^2*x^-3", "2*x^-1*x", "x^0", "0^x", "1^x", "x^1", "(x+1)^0", "0^2",
    "2^-x*2^x", "2^x*2^y", "2^x*3^x", "x^y*x^z", "x^y/x^y", "(-x)^2", "-x^2", "(-x)^3*x",
    "(x*y)^2", "(x*y)^2*x", "(2*x)^2", "(x/y)^-1", "(-2)^2", "8^-0.5",
    "2^0.5", "2^10", "(x+1)^2-(x+1)^2", "(x+1)^2*(x+1)^-2", "(x+1)^2*(x+1)^-1", "x^(a-b)",
    "x^(-1/2)*x^(1/2)", "(x^2+1)^(1/2)*(x^2+1)^(1/2)", "x^-y*x^y", "x^(2*y)/x^y",
    "e^x*e^-x", "E^x*e^x", "pi^2*pi^-1", "x^2^-1", "x^3/x^2",
    // Exponentes que se multiplican y luego se suman: un coeficiente 1 deja "(2/3)" solo,
    // que sin paréntesis es otra fracción.
    "(x^(2/3))^0.5*x^(1/2)", "(x^(2/3))^2*x^(8/0.5)*y", "1/(x^(2/3))^2-X^(8/0.5)*y",
    "(x^(1/3))^3*(x^(1/2))^0.5/x", "(y^(2/3))^1.5*y^(1/2)+y", "x^(0.5*(2/3))*x^(1/2)",
    // Funciones: todas, anidadas y combinadas.
    "Log(x)", "Ln(x)+Ln(x)", "Sin(x)*Sin(x)", "Cos(x)^2+Sin(x)^2", "Tg(x)-Tg(x)", "Sec(x)*Cos(x)",
    "Cosec(x)", "Ctg(x)", "ArcSin(x/3)", "ArcCos(x/3)", "ArcTg(x)", "ArcSec(x*3)",
    "ArcCosec(3*x)", "ArcCtg(x)", "SinH(x)", "CosH(x)", "TgH(x)", "SecH(x)", "CosecH(x)",
    "CtgH(x)", "ArcSinH(x)", "ArcCosH(x^2+1)", "ArcTgH(x/3)", "ArcSecH(1/(x^2+1))",
    "ArcCosecH(x)", "ArcCtgH(x^2+1)", "Sin(x+1)*SIN(1+x)", "Sin(x+1)-sin(1+x)",
    "Sin(x)/Sin(x)", "Sin(x)/Cos(x)", "Ln(e)", "ln(E)*x", "Ln(x^2)", "Sin(Cos(x)^2)*Sin(Cos(x)^2)",
    "Sin(x)^(1/2)*Sin(x)^(1/2)", "2*Sin(x)*Cos(x)", "(Sin(x)+1)*(Sin(x)-1)", "Ln(x*y)-Ln(y*x)",
    "Sin(x/y)+Sin(x/y)", "Sin((x+1)/y)*Sin((1+x)/y)", "Sin(x^(1/2))+Sin(x^(1/3))",
    "Cos(x^(1/2))*Cos(x^(1/3))", "ArcTg(x)^2/ArcTg(x)",
    "Ra\xEDz(x^2+1)*Ra\xEDz(x^2+1)", "Raiz(x)/ra\xEDz(x)", "Ra\xEDz(4)*x", "Ra\xEDz(2)+Ra\xEDz(2)",
    "Abs(x)*Abs(x)", "Abs(-3)*x", "Abs(x-1)/Abs(1-x)", "Abs(x)^2-x^2", "Sen(x)-Sin(x)",
    "SEN(x)*ArcSen(x/3)+ArcSenH(x)*SenH(x)",
    // Constantes y números.
    "pi*x+pi*x", "e*e", "2*pi-pi", "0.1*3*x", "1E3*x", "1.5E-07*x*2", "007+x", "2.50*x",
    "1E+16*x+1", "x*0", "0*x+0", "x-0", "0-x", "0/x", "3*0.5", "123456789*987654321*x",
    // Signos en denominadores y exponentes.
    "2^-1", "x^-(y+1)", "x^-y*x", "1/(x^-1)", "x/(-y)", "-x/(y-x)", "(-x)/(-y)", "x^(-x)",
};

// Keeps failure messages readable, since a random expression can expand into a very long text; the
// cut is at 200 bytes.
std::string Recorte(std::string_view s) { return std::string(s.substr(0, 200)); }

// The parameter says whether numeric evaluation is switched on.
class CruceNumerico : public ::testing::TestWithParam<bool> {};

TEST_P(CruceNumerico, LaTablaConservaElValor) {
    CalcSimbolic calc;
    // The setting is left untouched when the parameter is false: even CalcExpNum(false) would turn
    // on the replacement of constants, and the symbolic mode would no longer be the default one.
    if (GetParam()) calc.CalcExpNum(true);
    for (const char* e : kExpresiones) {
        std::string r = calc.Calc(e);
        // Entries of the table must succeed in both modes. The first error ends the test, since an
        // empty result has no value to compare.
        ASSERT_EQ(calc.ErrNumber(), 0) << e << ": " << calc.ErrDesc();
        // Compares values and not text, so the table does not depend on the order or form in which
        // the result is written.
        EXPECT_TRUE(oraculo::MismoValor(e, r)) << "CalcExpNum=" << GetParam();
    }
}

// Runs the tests of this fixture twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(ConYSinEvaluar, CruceNumerico, ::testing::Bool());

// Textos con la forma que les da el derivador antes de simplificarlos, dy_dx incluida.
const char* const kTextosDerivados[] = {
    "(x*dy_dx+y*1)",
    "(dy_dx-((2*x^(2-1)*1)+(3*1)))",
    "(((x*dy_dx+y*1)/(x*y))-(1-dy_dx))",
    "((e^y*dy_dx*Ln(e))-(x*dy_dx+y*1))",
    "(dy_dx-((2*1/(2)^2)/(1+(x/2)^2)))",
    "(dy_dx-(x^x*1*Ln(x)+x*x^(x-1)*1))",
    "(((x*dy_dx+y*1)*Cos(x*y))-(1+dy_dx))",
    "(dy_dx-(((x-1)*1-(x+1)*1)/((x-1))^2))",
    "(dy_dx-((1/2)*(x^2+1)^((1/2)-1)*(2*x^(2-1)*1)))",
    "((3*x^(3-1)*1)+((3*y^(3-1)*dy_dx)-(3*(x*dy_dx+y*1))))",
    "(dy_dx-((1/((x)^2*(1-1/(x)^2)^(1/2)))+(-1/(1+(x)^2))))",
    "(dy_dx-((x*((2*x^(2-1)*1)/(x^2+1))-Ln(x^2+1)*1)/(x)^2))",
    "(dy_dx-(((x^2+y)*1-x*((2*x^(2-1)*1)+dy_dx))/((x^2+y))^2))",
    "(dy_dx-(-1*(3*(x^2+1)^(3-1)*(2*x^(2-1)*1))/((x^2+1)^3)^2))",
    "(dy_dx-(x^(1/3)*(2*(x-1)^(2-1)*1)+(x-1)^2*((1/3)*x^((1/3)-1)*1)))",
    "(dy_dx-(SinH(x)*(1*(e^(x)-e^-(x))/2)+CosH(x)*(1*(e^(x)+e^-(x))/2)))",
    "(((x^2*(2*y^(2-1)*dy_dx)+y^2*(2*x^(2-1)*1))-(2*(x*dy_dx+y*1)))+dy_dx)",
    "(dy_dx-(Sec(x)*(-1*(1*Cos(x))/(Sin(x))^2)+Cosec(x)*(-1*(-1*Sin(x))/(Cos(x))^2)))",
    "(dy_dx-((x^(2/3))^2*((8/0.5)*x^((8/0.5)-1)*1)+x^(8/0.5)*(2*(x^(2/3))^(2-1)*((2/3)*x^((2/3)-1)*1))))",
    "(dy_dx-((x^(2/3))^0.5*((1/2)*x^((1/2)-1)*1)+x^(1/2)*(0.5*(x^(2/3))^(0.5-1)*((2/3)*x^((2/3)-1)*1))))",
    "(((2/3)*x^((2/3)-1)*1)+((2/3)*y^((2/3)-1)*dy_dx))",
    "(dy_dx--(((y+1)*1-x*dy_dx)/((y+1))^2))",
    "(dy_dx-((2*x^(2-1)*1)/(2*Ra\xEDz(x^2+1))))",
    "(((2*x^(2-1)*1)+(dy_dx/(2*Ra\xEDz(y)))))",
    "(dy_dx-((1*Cos(x))*(Sin(x))/Abs(Sin(x))))",
    "(1-(dy_dx*(y)/Abs(y)))",
};

TEST_P(CruceNumerico, LosTextosDelDerivadorConservanElValor) {
    CalcSimbolic calc;
    if (GetParam()) calc.CalcExpNum(true);
    for (const char* e : kTextosDerivados) {
        // Simplifies the whole text first, treating dy_dx as one more variable, to compare its
        // value before solving for it.
        std::string r = calc.Calc(e);
        ASSERT_EQ(calc.ErrNumber(), 0) << e << ": " << calc.ErrDesc();
        EXPECT_TRUE(oraculo::MismoValor(e, r));
        // Y la variable queda despejable: nunca dentro de un paréntesis sin multiplicar.
        calc.Desp_axNb(e, "dy_dx");
        // The number now belongs to the Desp_axNb call, not to Calc. The solved text itself is not
        // compared; what counts is that dy_dx could be isolated without an error.
        EXPECT_EQ(calc.ErrNumber(), 0) << e << ": " << calc.ErrDesc();
    }
}

// True when none of the sample points gives a finite value. It speaks only for the points tried,
// and a single finite one is enough to answer false.
bool EnNingunPunto(std::string_view e) {
    auto nombres = oraculo::Variables(e);
    for (const auto& p : oraculo::Muestras(nombres)) {
        auto v = oraculo::Evalua(e, p);
        // An infinite or undefined result does not count as a value, so 1/x at 0 would not make
        // the expression valid.
        if (v && std::isfinite(*v)) return false;
    }
    return true;
}

// The first parameter switches numeric evaluation on and the second lets functions into the
// generated expressions.
class CruceAlAzar : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(CruceAlAzar, ConservanElValor) {
    auto [evalua, funciones] = GetParam();
    CalcSimbolic calc;
    if (evalua) calc.CalcExpNum(true);
    // Fixed seeds make each run repeat the same expressions, so a failure can be reproduced. The
    // seed depends only on the evaluation mode.
    prueba::Generador gen(evalua ? 20240611u : 7u, funciones);
    int comparadas = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string e = gen.Expresion(3);
        std::string r = calc.Calc(e);
        if (calc.ErrNumber() == 0) {
            auto c = oraculo::Compara(e, r);
            // An empty fallo means that no difference was found, which is also what a pair with no
            // comparable point may give; the counter below therefore takes only pairs that were
            // compared at some point.
            EXPECT_EQ(c.fallo, "") << Recorte(r);
            if (c.comparados > 0) ++comparadas;
            continue;
        }
        // Un fallo sólo es legítimo si la expresión no tiene valor en ningún punto o si el
        // texto resultante no cabe.
        int32_t n = calc.ErrNumber();
        // Both limits concern the size or nesting of the text and say nothing about its value, so
        // they excuse a failure on any expression.
        bool limite = n == NumeroError(ErrorCalc::DemasiadoLarga) || n == NumeroError(ErrorCalc::DemasiadoAnidada);
        EXPECT_TRUE(limite || EnNingunPunto(e)) << "«" << e << "» falla con " << n;
    }
    // Of the 1500 expressions, more than 400 with functions or 800 without must really have been
    // compared; otherwise the test would prove little.
    EXPECT_GT(comparadas, funciones ? 400 : 800) << "sólo " << comparadas << " comparables";
}

// Combines both switches, which gives four runs.
INSTANTIATE_TEST_SUITE_P(ConYSinEvaluar, CruceAlAzar, ::testing::Combine(::testing::Bool(), ::testing::Bool()));

// IguCero deja izquierda - derecha simplificada: vale lo mismo que (izquierda)-(derecha).
TEST(CruceIguCero, EcuacionesAlAzarConservanElValor) {
    CalcSimbolic calc;
    prueba::Generador gen(77, true);
    int comparadas = 0;
    for (int i = 0; i < 1500; ++i) {
        // The left side has depth 1 or 2 and the right side 1 to 3. Both draw from the same
        // generator, left first, so changing the order would change every later equation.
        const std::string izquierda = gen.Expresion(1 + i % 2), derecha = gen.Expresion(1 + i % 3);
        // Built before the call because IguCero overwrites the equation. The brackets matter: with
        // a right side x-1, the difference has to subtract the whole of it.
        const std::string diferencia = "(" + izquierda + ")-(" + derecha + ")";
        std::string ecuacion = izquierda + "=" + derecha;
        if (!calc.IguCero(ecuacion)) {
            const int32_t n = calc.ErrNumber();
            const bool limite = n == NumeroError(ErrorCalc::DemasiadoLarga) || n == NumeroError(ErrorCalc::DemasiadoAnidada);
            // After a failure the string may hold only part of the equation, so the excuse is
            // judged on the difference saved earlier.
            EXPECT_TRUE(limite || EnNingunPunto(diferencia)) << "«" << izquierda << "=" << derecha << "» falla con " << n;
            continue;
        }
        // On success the string no longer has an equals sign: it holds the simplified left side
        // minus the right one, which must be worth the same as the difference.
        auto c = oraculo::Compara(diferencia, ecuacion);
        EXPECT_EQ(c.fallo, "") << Recorte(ecuacion);
        // Adds 1 when at least one point was compared and 0 otherwise, whatever the number of
        // points.
        comparadas += c.comparados > 0;
    }
    EXPECT_GT(comparadas, 400) << "sólo " << comparadas << " comparables";
}

}  // namespace
