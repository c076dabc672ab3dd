// Pruebas del modelo de texto: cortes, comparaciones, composición y paréntesis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PiezasCalc.h"
#include "base/Ansi.h"
#include "symbolic/FormaTexto.h"

using namespace calquin;
using Lista = std::vector<std::string>;

namespace {

// Checks the handling of expressions as plain text: finding operators outside parentheses,
// splitting sums, products, coefficients, powers and fractions, comparing two texts, and adding or
// removing parentheses. Most tests are tables of input and expected output run through modelo or
// compara, with the input printed on failure. Googletest builds a new fixture for each test, so
// anything the analyser remembers can pass between calls of one test but not between tests.
class ModeloTextoTest : public ::testing::Test, protected PiezasCalc {};

TEST_F(ModeloTextoTest, BuscaOpr) {
    const struct {
        const char* s;
        std::string_view ops;
        // First position looked at, counting from 1. The plus of "a+b" is at 2, so a search from 2
        // finds it and one from 3 gives 0.
        int32_t inicio;
        // Position from 1, or 0 if there is none. In "x*-y+1" it is 5: the minus at 3 follows an
        // operator and is a sign, though a minus opening the text does count. The plus of "1E+16"
        // belongs to the number, and "=" is not found even when the set includes it.
        int32_t pos;
    } casos[] = {
        {"-x", "+-", 1, 1},        {"x^-1", "+-", 1, 0},      {"(a+b)*c", "+-", 1, 0},
        {"a+b", "+-", 3, 0},       {"a+b", "+-", 2, 2},       {"x*-y+1", "+-", 1, 5},
        {"x/-y", "+-", 1, 0},      {"(a+b)*c", "*", 1, 6},    {"a+b*c", "*/^", 1, 4},
        {"12.5+x", "+", 1, 5},     {"1E+16*x", "+", 1, 0},    {"dy_dx-1", "-", 1, 6},
        {"Sin(x+1)", "+", 1, 0},   {"x=1", "+-*/^=", 1, 0},   {"", "+-", 1, 0},
    };
    for (const auto& c : casos) EXPECT_EQ(modelo.BuscaOpr(c.s, c.ops, c.inicio), c.pos) << c.s << " " << c.ops;
    // El resultado no depende de lo que el analizador leyó antes.
    modelo.BuscaOpr("(((a", "+", 1);
    // If the three unclosed parentheses of the previous call left their depth behind, this minus
    // would seem nested and the result would be 0.
    EXPECT_EQ(modelo.BuscaOpr("-x", "+-", 1), 1);
    // "·" sólo cuenta si está en el conjunto.
    std::string punto = "x" + std::string(1, '\xB7') + "y";
    // In the ANSI code page the middle dot is the single byte B7, so the set must use that
    // encoding to match the text.
    EXPECT_EQ(modelo.BuscaOpr(punto, "+-*·"_ansi, 1), 2);
    EXPECT_EQ(modelo.BuscaOpr(punto, "+*/^", 1), 0);
}

TEST_F(ModeloTextoTest, SeparaSumandosYFactores) {
    const struct {
        const char* s;
        // Each piece keeps its own sign, so joining them gives the input back. In "a+-b" both
        // signs start a piece, which leaves "+" alone in the middle. An empty text gives one empty
        // piece, not an empty list.
        Lista sumandos;
    } sumas[] = {
        {"a+b-c", {"a", "+b", "-c"}}, {"-a+b", {"-a", "+b"}}, {"x*-y+1", {"x*-y", "+1"}},
        {"(a+b)/c", {"(a+b)/c"}},     {"", {""}},             {"a+-b", {"a", "+", "-b"}},
        {"x^-1-2", {"x^-1", "-2"}},   {"1E-05-x", {"1E-05", "-x"}}, {"-(x+1)/y", {"-(x+1)/y"}},
    };
    for (const auto& c : sumas) EXPECT_EQ(modelo.SeparaSumandos(c.s), c.sumandos) << c.s;

    const struct {
        const char* s;
        // Unlike the signs of a sum, the "*" between factors is dropped. A quotient stays whole,
        // and so does a product inside parentheses.
        Lista factores;
    } productos[] = {
        {"2*x^2*y", {"2", "x^2", "y"}}, {"", {""}}, {"a/b", {"a/b"}}, {"(a*b)*c", {"(a*b)", "c"}},
        {"x*-1", {"x", "-1"}},
    };
    for (const auto& c : productos) EXPECT_EQ(modelo.SeparaFactores(c.s), c.factores) << c.s;
    EXPECT_EQ(modelo.SeparaFactores("x" + std::string(1, '\xB7') + "y"), (Lista{"x", "y"}));
}

TEST_F(ModeloTextoTest, SeparaCoef) {
    const struct {
        const char* t;
        // Leading number with its sign; a bare sign becomes 1 or -1 and a plus disappears. The
        // number counts only if "*" or the end follows: taking 2 out of "2^x*3" would leave the
        // meaningless "^x*3", so the coefficient is 1.
        const char* coef;
        // Empty when the term is only a number, which FormaTermino accepts: "3" with "" gives "3"
        // again.
        const char* resto;
    } casos[] = {
        {"-3*x^2", "-3", "x^2"}, {"+x", "1", "x"},       {"2^x*3", "1", "2^x*3"}, {"x*y", "1", "x*y"},
        {"-x", "-1", "x"},       {"(a+b)", "1", "(a+b)"}, {"2^x", "1", "2^x"},     {"-2^x", "-1", "2^x"},
        {"3*x*y", "3", "x*y"},   {"-2.5*x", "-2.5", "x"}, {"7", "7", ""},          {"-7", "-7", ""},
        {"+7", "7", ""},         {"1E+16*x", "1E+16", "x"}, {"", "1", ""},
        // Un número seguido de otra cosa no es coeficiente: "1/2" no se queda en "1".
        {"1/2", "1", "1/2"},     {"-1/3", "-1", "1/3"},
    };
    for (const auto& c : casos) {
        auto r = modelo.SeparaCoef(c.t);
        EXPECT_EQ(r.coef, c.coef) << c.t;
        EXPECT_EQ(r.resto, c.resto) << c.t;
    }
}

TEST_F(ModeloTextoTest, SeparaPotenciaYFraccion) {
    const struct {
        const char* f;
        const char* base;
        // "1" when the whole text is not a power. "-x^2" is left uncut because the base "-x" would
        // turn it into (-x)^2. With chained powers the first "^" cuts, so "2^x^2" gives "x^2"
        // here.
        const char* exp;
    } potencias[] = {
        {"x^2", "x", "2"}, {"x^-1", "x", "-1"}, {"(a+b)^(1/2)", "(a+b)", "(1/2)"}, {"2^x^2", "2", "x^2"},
        {"x", "x", "1"},   {"-x^2", "-x^2", "1"}, {"a*b", "a*b", "1"},   {"Sin(x)^2", "Sin(x)", "2"},
        {"x/y^2", "x/y^2", "1"},
    };
    for (const auto& c : potencias) {
        auto r = modelo.SeparaPotencia(c.f);
        EXPECT_EQ(r.base, c.base) << c.f;
        EXPECT_EQ(r.exp, c.exp) << c.f;
    }
    const struct {
        const char* s;
        const char* num;
        // "1" when there is no quotient outside parentheses, as in "(x/y)", which is not opened.
        // The cut falls on the first slash, and parentheses enclosing a whole part are removed.
        const char* den;
    } fracciones[] = {
        {"(x+1)/(2*y)", "x+1", "2*y"}, {"x", "x", "1"}, {"(-x)/y", "-x", "y"}, {"-x/y", "-x", "y"},
        {"x/y/z", "x", "y/z"},         {"(x/y)", "(x/y)", "1"},
    };
    for (const auto& c : fracciones) {
        auto r = modelo.SeparaFraccion(c.s);
        EXPECT_EQ(r.num, c.num) << c.s;
        EXPECT_EQ(r.den, c.den) << c.s;
    }
}

TEST_F(ModeloTextoTest, QuitaParentesisYNumeros) {
    const struct {
        const char* s;
        // Only a pair that encloses everything goes. "(a)+(b)" starts and ends with parentheses
        // that do not match each other, and stripping them would leave "a)+(b".
        const char* queda;
    } casos[] = {
        {"((x+1))", "x+1"}, {"(a)+(b)", "(a)+(b)"}, {"(a)^2", "(a)^2"}, {"(x)", "x"}, {"(-x)", "-x"},
        {"((x))", "x"},     {"(a)*(b)", "(a)*(b)"}, {"x", "x"},         {"()", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(modelo.QuitaParentesis(c.s), c.queda) << c.s;

    EXPECT_TRUE(modelo.EsNumero("2"));
    EXPECT_TRUE(modelo.EsNumero("1E+16"));
    // A sign disqualifies a number here, while ValorConstante does accept "-3".
    EXPECT_FALSE(modelo.EsNumero("-2"));
    EXPECT_FALSE(modelo.EsNumero("2*x"));
    EXPECT_FALSE(modelo.EsNumero(""));
    EXPECT_EQ(modelo.ValorConstante("(-1)/2"), -0.5);
    EXPECT_EQ(modelo.ValorConstante("((1/2))"), 0.5);
    EXPECT_EQ(modelo.ValorConstante("-3"), -3);
    EXPECT_FALSE(modelo.ValorConstante("x/2").has_value());
    // A division by zero gives no value instead of infinity.
    EXPECT_FALSE(modelo.ValorConstante("1/0").has_value());
}

TEST_F(ModeloTextoTest, Comparaciones) {
    const struct {
        const char* a;
        const char* b;
        // Order of terms and factors and letter case do not matter, but parentheses do: "(x)" is
        // not "x". "(-x)/y" and "-x/y" agree, just as SeparaFraccion gives the same two parts for
        // both.
        bool iguales;
    } sumas[] = {
        {"x*y+1", "1+y*x", true}, {"2*x", "x", false},   {"x+y", "y+x", true},  {"x", "X", true},
        {"x+x", "x+y", false},    {"x+y", "x+x", false}, {"", "", true},        {"1/2", "1/3", false},
        {"x/y", "x/y", true},     {"(x)", "x", false},   {"2*x*y", "2*y*x", true}, {"x^2", "x^3", false},
        {"x^(1/2)", "x^(1/3)", false}, {"(-x)/y", "-x/y", true}, {"Sin(x)", "Cos(x)", false},
    };
    // "x+x" against "x+y" is tried both ways round because each term may be paired only once;
    // otherwise both x of the first would match the single x of the second.
    for (const auto& c : sumas) EXPECT_EQ(compara.SonIguales(c.a, c.b), c.iguales) << c.a << " " << c.b;

    const struct {
        const char* a;
        const char* b;
        // The comparison looks at structure and does no arithmetic, so "(1/2)" and "(2/4)" differ
        // despite having the same value.
        bool iguales;
    } bases[] = {
        {"(x+1)/y", "(1+x)/y", true}, {"(x)", "x", false}, {"X", "x", true}, {"Sin(x+1)", "SIN(1+x)", true},
        {"(1/2)", "(1/3)", false},    {"(1/2)", "(2/4)", false}, {"Sin(x)", "Cos(x)", false},
        {"(x+1)", "(1+x)", true},     {"Sin(x)*Cos(x)", "Sin(x)*Sin(x)", false},
    };
    for (const auto& c : bases) EXPECT_EQ(compara.BasesIguales(c.a, c.b), c.iguales) << c.a << " " << c.b;

    EXPECT_TRUE(compara.TerminosIguales("2*x*y", "2*y*x"));
    EXPECT_FALSE(compara.TerminosIguales("2*x*y", "3*x*y"));
    EXPECT_TRUE(compara.TerminosIguales("7", "7"));
    EXPECT_FALSE(compara.TerminosIguales("7", "7*x"));
    EXPECT_TRUE(compara.FactoresIguales("x^(a+b)", "X^(b+a)"));
    EXPECT_FALSE(compara.FactoresIguales("x^2", "x"));
}

TEST(FormaTexto, ComposicionYSignos) {
    EXPECT_EQ(FormaTermino("-1", "x*y"), "-x*y");
    // A zero coefficient removes the rest of the term.
    EXPECT_EQ(FormaTermino("0", "x"), "0");
    EXPECT_EQ(FormaTermino("1", ""), "1");
    EXPECT_EQ(FormaTermino("1", "x"), "x");
    EXPECT_EQ(FormaTermino("-1", ""), "-1");
    EXPECT_EQ(FormaTermino("2.5", "x"), "2.5*x");
    EXPECT_EQ(FormaTermino("3", ""), "3");
    EXPECT_EQ(FormaPotencia("(-x)", "0"), "1");
    EXPECT_EQ(FormaPotencia("x", "1"), "x");
    EXPECT_EQ(FormaPotencia("x", "-1"), "x^-1");
    EXPECT_EQ(AplicaSigno('+', "x"), "+x");
    EXPECT_EQ(AplicaSigno('+', "-x"), "-x");
    EXPECT_EQ(AplicaSigno('-', "+x"), "-x");
    EXPECT_EQ(AplicaSigno('-', "-x"), "+x");
    EXPECT_EQ(AplicaSigno('-', "x"), "-x");
    EXPECT_EQ(LimpiaSigno("+x-y"), "x-y");
    EXPECT_EQ(LimpiaSigno("-0"), "0");
    EXPECT_EQ(LimpiaSigno("-x"), "-x");
}

TEST_F(ModeloTextoTest, Parentesis) {
    const struct {
        const char* s;
        // As a base anything compound needs parentheses, even a power: "x^-1" raised again without
        // them would be cut at its first "^".
        const char* base;
        // A sign on a single piece may stay bare, as in x^-1, but "-x*y" may not: x^-x*y would
        // read as (x^-x)*y.
        const char* exp;
        // Inside a sum only another sum or a leading minus needs them. "1E-05" never does, since
        // its minus is part of the number.
        const char* suma;
    } casos[] = {
        {"x", "x", "x", "x"},                 {"-x", "(-x)", "-x", "(-x)"},
        {"a+b", "(a+b)", "(a+b)", "(a+b)"},   {"2*x", "(2*x)", "(2*x)", "2*x"},
        {"x^2", "(x^2)", "(x^2)", "x^2"},     {"x/y", "(x/y)", "(x/y)", "x/y"},
        {"-1", "(-1)", "-1", "(-1)"},         {"a-b", "(a-b)", "(a-b)", "(a-b)"},
        {"-x*y", "(-x*y)", "(-x*y)", "(-x*y)"}, {"Sin(x+1)", "Sin(x+1)", "Sin(x+1)", "Sin(x+1)"},
        {"1E-05", "1E-05", "1E-05", "1E-05"}, {"x^-1", "(x^-1)", "(x^-1)", "x^-1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(modelo.ParentizaBase(c.s), c.base) << c.s;
        EXPECT_EQ(modelo.ParentizaExp(c.s), c.exp) << c.s;
        EXPECT_EQ(modelo.ParentizaSuma(c.s), c.suma) << c.s;
    }
}

}  // namespace
