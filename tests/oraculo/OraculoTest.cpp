// El oráculo lee y calcula el lenguaje como lo define la ayuda; si no, lo que juzga no vale.
#include "oraculo/Oraculo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "oraculo/Comparacion.h"
#include "oraculo/DerivadaNumerica.h"

namespace oraculo {
namespace {

using std::numbers::pi;
// Expected value for the inverse hyperbolic cases: e^Ln(2) is 2, so SinH gives (2 - 1/2)/2 = 0.75,
// CosH 1.25 and TgH 0.6, fractions that can be checked by hand.
const double kLn2 = std::log(2.0);

TEST(Oraculo, GramaticaYNumeros) {
    const Valores v{{"x", 3}, {"y", 2}, {"a_1e", 0.5}};
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"-x^2", -9},
        {"2*-x^2", -18},
        {"2^3^2", 64},             // se pliega por la izquierda
        {"2^-y^2", 0.0625},        // (2^-2)^2, no 2^-(2^2)
        {"x^-1", 1.0 / 3},
        {"--x", 3},
        {"-+-x", 3},
        {"x/-y", -1.5},
        {"8/2/2", 2},
        {"x-y-1", 0},
        {"1+x*y^2", 13},
        {"X \xB7 (1+1)", 6},       // el punto medio multiplica; los nombres no miran mayúsculas
        {" x \t+ Y ", 5},
        {"1.5E-3*y + 2D1", 20.003},
        {"2.5d-1+.5", 0.75},
        {"a_1e-x", -2.5},          // el nombre se come la «e», que no es exponente
        {"PI", 3.14159265358979},  // las constantes de 15 cifras del lenguaje
        {"e", 2.71828182845905},
        {"1E-400", 0},
        {"0^0", 1},
        {"(-8)^(2/2)", -8},
        {"(-2)^3", -8},
    };
    for (const auto& c : casos) {
        auto r = Evalua(c.texto, v);
        ASSERT_TRUE(r) << c.texto;
        EXPECT_NEAR(*r, c.valor, 1e-14 * (1 + std::fabs(c.valor))) << c.texto;
    }
}

TEST(Oraculo, TextosQueNoSeLeen) {
    const Valores v{{"x", 3}, {"y", 2}};
    // They fail in different places: 2x, 5. and 3E leave a tail after a number, while Sin x makes
    // sin a variable without a value, and Foo(x) does the same with foo.
    for (const char* texto : {"", "Sin(x", "x+", "5.", "2x", "3E", "(x))", "Foo(x)", "Sin x", "y z", "x=1",
                              "x*/y", "z+1", "x^", "()", "x#1"})
        EXPECT_FALSE(Evalua(texto, v).has_value()) << texto;
}

TEST(Oraculo, SinValorDaNaN) {
    const Valores v{{"x", 0}};
    for (const char* texto :
         {"1/x", "ArcTg(1/x)", "0*(1/x)", "Ln(x)", "Log(-1)", "(-8)^(1/3)", "x^-1", "10^400", "1E400*x",
          "SinH(1000)", "CosH(-1000)", "Cosec(x)", "Ctg(x)", "CosecH(x)", "CtgH(x)", "ArcSin(1)", "ArcCos(-1)",
          "ArcSin(1.5)", "ArcSec(0.5)", "ArcCosec(x)", "ArcCosH(0.5)", "ArcTgH(1)", "ArcTgH(-1)", "ArcCtgH(1)",
          "ArcCtgH(-1)", "ArcCtgH(0.5)", "ArcSecH(x)", "ArcSecH(1.5)", "ArcSecH(-0.5)", "ArcCosecH(x)",
          "Ra\xEDz(-1)", "Raiz(x-1)"}) {
        auto r = Evalua(texto, v);
        // Two checks, because nullopt would mean the text was not read, while these must be read
        // and lack a value.
        ASSERT_TRUE(r) << texto;
        EXPECT_TRUE(std::isnan(*r)) << texto << " = " << *r;
    }
}

// Cada función en un punto con valor conocido por otro camino, y en los bordes de su dominio.
TEST(Oraculo, FuncionesDelLenguaje) {
    const struct {
        const char* texto;
        double valor;
    } casos[] = {
        {"Log(1000)", 3},           {"Ln(e^2)", 2},              {"Sin(Pi/6)", 0.5},
        {"Cos(Pi/3)", 0.5},         {"Tg(Pi/4)", 1},             {"Sec(Pi/3)", 2},
        {"Cosec(Pi/6)", 2},         {"Ctg(Pi/4)", 1},            {"ArcSin(0.5)", pi / 6},
        {"ArcCos(0.5)", pi / 3},    {"ArcTg(1)", pi / 4},        {"ArcSec(2)", pi / 3},
        {"ArcSec(-2)", 2 * pi / 3}, {"ArcSec(1)", 0},            {"ArcSec(-1)", pi},
        {"ArcCosec(2)", pi / 6},    {"ArcCosec(-2)", -pi / 6},   {"ArcCosec(1)", pi / 2},
        {"ArcCtg(1)", pi / 4},      {"ArcCtg(-1)", 3 * pi / 4},  {"ArcCtg(0)", pi / 2},
        {"SinH(Ln(2))", 0.75},      {"CosH(Ln(2))", 1.25},       {"TgH(Ln(2))", 0.6},
        {"SecH(Ln(2))", 0.8},       {"CosecH(Ln(2))", 4.0 / 3},  {"CtgH(Ln(2))", 5.0 / 3},
        {"TgH(800)", 1},            {"SecH(800)", 0},            {"ArcSinH(0.75)", kLn2},
        {"ArcSinH(-0.75)", -kLn2},  {"ArcCosH(1.25)", kLn2},     {"ArcCosH(1)", 0},
        {"ArcTgH(0.6)", kLn2},      {"ArcTgH(-0.6)", -kLn2},     {"ArcSecH(0.8)", kLn2},
        {"ArcSecH(1)", 0},          {"ArcCosecH(4/3)", kLn2},    {"ArcCosecH(-4/3)", -kLn2},
        {"ArcCtgH(5/3)", kLn2},     {"ArcCtgH(-5/3)", -kLn2},    {"Abs(-2.5)", 2.5},
        {"Abs(2.5)", 2.5},          {"Ra\xEDz(6.25)", 2.5},      {"Raiz(0)", 0},
    };
    for (const auto& c : casos) {
        auto r = Evalua(c.texto, {});
        ASSERT_TRUE(r) << c.texto;
        // Ten times looser than for the grammar: the Pi of the language is about 3E-15 short of
        // the one in the expected values, and the functions can enlarge that.
        EXPECT_NEAR(*r, c.valor, 1e-13 * (1 + std::fabs(c.valor))) << c.texto;
    }
}

TEST(Oraculo, AliasYMayusculasDanLaMismaFuncion) {
    // 0.3 lies in the domain of all the functions listed; a NaN on both sides would fail the
    // equality below.
    const Valores v{{"x", 0.3}};
    const struct {
        const char* uno;
        const char* otro;
    } pares[] = {
        {"Sen(x)", "Sin(x)"},       {"ArcSen(x)", "ArcSin(x)"}, {"SenH(x)", "SinH(x)"},
        {"ArcSenH(x)", "ArcSinH(x)"}, {"Raiz(x)", "Ra\xEDz(x)"}, {"RA\xCDZ(x)", "ra\xEDz(x)"},
        {"sIn(x)", "Sin(x)"},       {"ARCCOSECH(x)", "ArcCosecH(x)"}, {"arcctg(x)", "ArcCtg(x)"},
    };
    for (const auto& p : pares) {
        auto a = Evalua(p.uno, v), b = Evalua(p.otro, v);
        ASSERT_TRUE(a && b) << p.uno << " / " << p.otro;
        EXPECT_EQ(*a, *b) << p.uno << " / " << p.otro;
    }
    // Un nombre de función sin paréntesis es una variable más.
    EXPECT_EQ(Evalua("Sin+1", {{"sin", 2}}), 3);
}

TEST(Oraculo, VariablesYMiembros) {
    // Sin is left out because a parenthesis follows, pi and E because they are constants; Foo,
    // with no parenthesis, is a variable. The order is by bytes after folding, so the accented
    // name comes last.
    EXPECT_EQ(Variables("x*Sin(Y)+a_1 - pi + E + Foo + x^\xC1ngulo"),
              (std::vector<std::string>{"a_1", "foo", "x", "y", "\xE1ngulo"}));
    EXPECT_EQ(Variables("1/0+z"), (std::vector<std::string>{"z"}));
    auto m = Separa("y = x^2");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->izquierdo, "y ");
    EXPECT_EQ(m->derecho, " x^2");
    EXPECT_FALSE(Separa("x^2"));
    EXPECT_FALSE(Separa("a = b = c"));
}

// El mayor paso separa el desbordamiento de la falta de dominio.
TEST(Oraculo, DetalleDelMayorPaso) {
    const Valores v{{"x", 3}};
    // x*100-1 peaks at 300 before the subtraction. Ln(-x)*1E6 stops at the NaN of Ln, before 1E6
    // is read, so 3 remains.
    const struct {
        const char* texto;
        double mayor;
    } casos[] = {{"x*100-1", 300}, {"-x^2", 9}, {"SecH(1000)", 1000}, {"1/SecH(1000)", INFINITY},
                 {"Ln(-x)*1E6", 3}, {"10^400-1", INFINITY}, {"SinH(1000)*0", INFINITY}};
    for (const auto& c : casos) EXPECT_EQ(EvaluaDetalle(c.texto, v).mayorPaso, c.mayor) << c.texto;
    // These reach 0 only because the true result is too small. The next list holds exact zeros,
    // and SecH(700), which is tiny but still fits in a double.
    for (const char* texto : {"SecH(800)", "1E-200*1E-200", "e^-800*x", "1E-300/1E300"})
        EXPECT_TRUE(EvaluaDetalle(texto, v).subdesborda) << texto;
    for (const char* texto : {"Sin(0)", "Ln(1)*x", "x-x", "0*x", "ArcCosH(1)", "0^x", "SecH(700)"})
        EXPECT_FALSE(EvaluaDetalle(texto, v).subdesborda) << texto;
}

// Lo que depende del redondeo a 15 cifras cambia al moverlo; los enteros no se mueven.
TEST(Oraculo, MovidoMideElRedondeo) {
    // 3, 7, 9 and 2 are integers, so nothing shifts and the result can be compared exactly.
    EXPECT_EQ(EvaluaMovido("x*3-7", {{"x", 3}}, 1), 2);
    const double poco = *EvaluaMovido("0.1*x", {{"x", 3}}, 1) - 0.3;
    EXPECT_NE(poco, 0);
    EXPECT_LT(std::fabs(poco), 1e-11);
    // Here the shift of 1E-12 in the literal is ten times the 1E-13 that the subtraction leaves,
    // so the result changes completely.
    const double mucho = *EvaluaMovido("1.0000000000001-1", {}, 1) - 1e-13;
    EXPECT_GT(std::fabs(mucho), 1e-15);
}

TEST(DerivadaNumerica, Parcial) {
    EXPECT_NEAR(Parcial([](double t) { return std::sin(t); }, 1), std::cos(1.0), 1e-10);
    EXPECT_NEAR(Parcial([](double t) { return std::exp(t); }, 20), std::exp(20.0), 1e-8 * std::exp(20.0));
    EXPECT_TRUE(std::isnan(Parcial([](double t) { return t < 0 ? 0.0 : 1.0; }, 0)));
    // The derivative would be 1000, but this close to the edge of the domain NaN is expected.
    EXPECT_TRUE(std::isnan(Parcial([](double t) { return std::log(t); }, 1e-3)));
}

TEST(DerivadaNumerica, PendienteImplicita) {
    // The slope is minus the partial in x over the partial in y: at (3, 4) on the circle, -6/8 =
    // -0.75. The points with y = 100 lie off the curve and must still give 3*2^2 = 12.
    const struct {
        const char* ecuacion;
        double x, y, pendiente;
    } casos[] = {
        {"x^2 + y^2 = 25", 3, 4, -0.75},
        {"X^2 + Y^2 = 25", 3, -4, 0.75},
        {"y = x^3", 2, 100, 12},
        {"x^3 = y", 2, 100, 12},
        {"x*y = 1", 2, 0.5, -0.25},
        {"Sin(y) = x", 0.5, pi / 6, 2 / std::sqrt(3.0)},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(PendienteImplicita(c.ecuacion, "y", "x", {{"x", c.x}, {"y", c.y}}), c.pendiente, 1e-9)
            << c.ecuacion;
    // The letter a stays constant, so the slope is 2*1 + 3 = 5; the names are passed in the other
    // case.
    EXPECT_NEAR(PendienteImplicita("v = t^2 + a*t", "V", "T", {{"t", 1}, {"v", 0}, {"a", 3}}), 5, 1e-9);
    // Tangente vertical, miembro enorme, punto fuera del dominio, sin variable.
    EXPECT_TRUE(std::isnan(PendienteImplicita("x^2 + y^2 = 25", "y", "x", {{"x", 5}, {"y", 0}})));
    // Pi is rounded, so Ctg(Pi) is no division by zero but about -3E14. Doubles of that size are
    // 0.0625 apart, too coarse to show a small change in x.
    EXPECT_TRUE(std::isnan(PendienteImplicita("y = Ctg(Pi) + x", "y", "x", {{"x", 1}, {"y", 1}})));
    EXPECT_TRUE(std::isnan(PendienteImplicita("y = Ln(x)", "y", "x", {{"x", -1}, {"y", 1}})));
    EXPECT_TRUE(std::isnan(PendienteImplicita("y = x", "y", "x", {{"x", 1}})));
    EXPECT_TRUE(std::isnan(PendienteImplicita("y + x", "y", "x", {{"x", 1}, {"y", 1}})));
}

TEST(DerivadaNumerica, SobreLaCurva) {
    // The y in desde is where the search starts, and it picks the branch: for x = 3 the circle
    // gives 4 from 3 and -4 from -1.
    const struct {
        const char* ecuacion;
        double x, desde, y;
    } casos[] = {
        {"x^2 + y^2 = 25", 3, 3, 4},
        {"x^2 + y^2 = 25", 3, -1, -4},
        {"y^3 + y = x", 10, 0, 2},
        {"e^y = x", 20, 0, std::log(20.0)},
        {"y = Sin(x)", 1, 7, std::sin(1.0)},
    };
    for (const auto& c : casos) {
        auto y = SobreLaCurva(c.ecuacion, "Y", {{"x", c.x}, {"y", c.desde}});
        ASSERT_TRUE(y) << c.ecuacion;
        EXPECT_NEAR(*y, c.y, 1e-12 * (1 + std::fabs(c.y))) << c.ecuacion;
    }
    // No real y solves the first two: they would need y^2 = -2 and y^2 = -11. The third equation
    // has no y to move.
    EXPECT_FALSE(SobreLaCurva("x^2 + y^2 = -1", "y", {{"x", 1}, {"y", 1}}));
    EXPECT_FALSE(SobreLaCurva("x^2 + y^2 = 25", "y", {{"x", 6}, {"y", 1}}));
    EXPECT_FALSE(SobreLaCurva("x = 1", "y", {{"x", 2}, {"y", 1}}));
}

TEST(Comparacion, Cerca) {
    EXPECT_TRUE(Cerca(1, 1 + 1e-10, 1e-9));
    EXPECT_FALSE(Cerca(1, 1 + 1e-8, 1e-9));
    // The margin follows the size of the numbers: 1E-9 of 1E6 is 1E-3, above the gap of 1E-4.
    EXPECT_TRUE(Cerca(1e6, 1e6 + 1e-4, 1e-9));
    // The fourth argument sets a scale when the values are near 0: 1E-6 * 1E3 allows 1E-3, while a
    // scale of 1 allows only 1E-6.
    EXPECT_TRUE(Cerca(0, 1e-4, 1e-6, 1e3));
    EXPECT_FALSE(Cerca(0, 1e-4, 1e-6, 1));
    EXPECT_FALSE(Cerca(NAN, NAN, 1));
    EXPECT_FALSE(Cerca(INFINITY, INFINITY, 1));
}

TEST(Comparacion, MismoValor) {
    // The first text is the input and the second the output, and the roles are not symmetric: the
    // output may have values where the input has none, not the reverse.
    EXPECT_TRUE(MismoValor("(x+1)^2", "x^2+2*x+1"));
    EXPECT_TRUE(MismoValor("Ln(x)+Ln(y)", "Ln(x*y)"));  // sólo donde la entrada tiene valor
    EXPECT_TRUE(MismoValor("Sin(pi)*x", "0"));          // el redondeo de pi no cuenta
    EXPECT_FALSE(MismoValor("(x+1)^2", "x^2+2*x"));
    EXPECT_FALSE(MismoValor("x", "x+"));
    EXPECT_FALSE(MismoValor("x", "x+0*Ln(x)"));         // la salida pierde valor donde la entrada no
    EXPECT_FALSE(MismoValor("1/(x-x)", "1/(x-x)"));     // sin ningún punto con valor
    EXPECT_FALSE(MismoValor("(1.0000000000001-1)*1E10", "1E-3"));  // pende del redondeo
    // The texts differ by 1 everywhere, so the first compared point decides and the count stays at
    // 1.
    EXPECT_EQ(Compara("(x+1)^2", "x^2+2*x").comparados, 1);
}

}  // namespace
}  // namespace oraculo
