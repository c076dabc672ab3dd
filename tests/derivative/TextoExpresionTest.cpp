/*
 * Checks two text helpers against fixed inputs: one strips outer parentheses, the other looks for
 * a name as a whole identifier.
 */
#include "derivative/TextoExpresion.h"

#include <gtest/gtest.h>

#include <string>

namespace calquin {
namespace {

TEST(TextoExpresion, QuitaSoloLosParentesisQueEncierranTodo) {
    // In "(x)+(y)" the first and last parentheses do not match each other, so nothing is stripped;
    // a lone "(" also stays.
    const std::pair<const char*, const char*> casos[] = {
        {"((x+1))", "x+1"}, {"(x)+(y)", "(x)+(y)"}, {"(x)", "x"}, {"((x))", "x"},
        {"(a)*(b+c)", "(a)*(b+c)"}, {"()", ""}, {"(", "("}, {"x", "x"}, {"", ""},
        {"((x)+(y))", "(x)+(y)"}, {"(Sin(x))", "Sin(x)"},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(QuitaParentesis(entrada), esperado) << entrada;
}

TEST(TextoExpresion, NombresEnterosSinDistinguirMayusculas) {
    EXPECT_TRUE(ContieneNombre("x+1", "x"));
    EXPECT_TRUE(ContieneNombre("2*X", "x"));
    EXPECT_TRUE(ContieneNombre("xx+x", "x"));
    EXPECT_FALSE(ContieneNombre("xx+1", "x"));
    // Digits and "_" extend an identifier, so "x_1" does not contain "x".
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
