/*
 * Checks the text helpers that the rules rest on: removing outer parentheses, finding the main
 * operator of an expression, and looking for a whole name inside it. Positions count bytes from 0,
 * and letters outside ASCII are written as single-byte escapes.
 */
#include "derivative/TextoExpresion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace calquin {
namespace {

// In "(x)+(y)" the first parenthesis closes before the end, so nothing is removed; an unclosed "("
// also stays as it is.
TEST(TextoExpresion, QuitaSoloLosParentesisQueEncierranTodo) {
    const std::pair<const char*, const char*> casos[] = {
        {"((x+1))", "x+1"}, {"(x)+(y)", "(x)+(y)"}, {"(x)", "x"}, {"((x))", "x"},
        {"(a)*(b+c)", "(a)*(b+c)"}, {"()", ""}, {"(", "("}, {"x", "x"}, {"", ""},
        {"((x)+(y))", "(x)+(y)"}, {"(Sin(x))", "Sin(x)"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(QuitaParentesis(entrada), esperado) << entrada;
}

struct CasoOperador {
    const char* texto;
    char operador;
    Sentido sentido;
    std::optional<std::size_t> posicion;
};

// Adelante gives the first main operator and Atras the last: "a-b-c" gives 3. Signs of operands
// and of exponents do not count, so "2e+1+x" gives 4, not 2. A leading minus does count, at 0.
TEST(TextoExpresion, BuscaElOperadorPrincipal) {
    const auto A = Sentido::Adelante, T = Sentido::Atras;
    // The literal that begins with the accented letter is cut in two because a hexadecimal escape
    // would otherwise swallow the "2e" after it.
    const CasoOperador casos[] = {
        {"a-b-c", '-', T, 3},
        {"a+b-c", '+', A, 1},
        {"a/b/c", '/', T, 3},
        {"a^b^c", '^', T, 3},
        {"x*-y", '-', T, std::nullopt},  // el signo tras "*" es del operando
        {"x--y", '-', T, 1},
        {"-x", '-', T, 0},
        {"(a-b)*c", '-', T, std::nullopt},
        {"(a-b)-c", '-', T, 5},
        {"1.5E-3*x", '-', T, std::nullopt},
        {"2e+1+x", '+', A, 4},
        {"x2e-3", '-', T, 3},            // «x2e» es un nombre
        {"a_1e-x", '-', T, 4},           // también con "_" delante de las cifras
        {"\xF1" "2e-x", '-', T, 3},      // y con una letra acentuada
        {"2D-3-x", '-', T, 4},
        {"x^-2", '-', T, std::nullopt},
        {"x\xB7y", '\xB7', A, 1},
        {"Sin(x)*Cos(x)", '*', A, 6},
        {"", '+', A, std::nullopt},
    };
    for (const auto& c : casos) EXPECT_EQ(BuscaOperador(c.texto, c.operador, c.sentido), c.posicion) << c.texto;
}

TEST(TextoExpresion, NombresEnterosSinDistinguirMayusculas) {
    EXPECT_TRUE(ContieneNombre("x+1", "x"));
    EXPECT_TRUE(ContieneNombre("2*X", "x"));
    EXPECT_TRUE(ContieneNombre("xx+x", "x"));
    EXPECT_FALSE(ContieneNombre("xx+1", "x"));
    EXPECT_FALSE(ContieneNombre("x_1", "x"));
    EXPECT_FALSE(ContieneNombre("dy_dx", "y"));
    EXPECT_FALSE(ContieneNombre("dy_dx", "x"));
    EXPECT_TRUE(ContieneNombre("y'dy_dx", "DY_DX"));
    EXPECT_FALSE(ContieneNombre("a\xF1", "a"));      // ñ es letra
    EXPECT_TRUE(ContieneNombre("\xD1U+1", "\xF1u"));  // Ñ y ñ son la misma letra
    EXPECT_FALSE(ContieneNombre("", "x"));
}

}  // namespace
}  // namespace calquin
