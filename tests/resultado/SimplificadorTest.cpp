/*
 * Checks the simplifier's exact output text and the size measure for expressions. The table goes
 * through S, which parses and simplifies; the size test calls TamanoExpresion directly on text.
 */
#include "resultado/Simplificador.h"

#include <gtest/gtest.h>

#include <chrono>

namespace calquin {
namespace {

// Unreadable text comes back between question marks, so a parse failure shows up in the mismatch
// and is not taken for an empty result. The deadline is 200 ms after parsing.
std::optional<std::string> S(std::string_view texto) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    if (!n) return "¿" + std::string(texto) + "?";
    return Simplifica(a, *n, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
}

TEST(Simplificador, Tabla) {
    // Decimals become exact fractions: 2.5/3 is (5/2)/3 = 5/6.
    const std::pair<const char*, const char*> casos[] = {
        {"3/9", "1/3"},
        {"2.5/3", "5/6"},
        {"(-2*x)/(2*y)", "-x/y"},
        {"(x^2-1)/(x-1)", "x+1"},
        {"(x^2-2*x+1)/((x-1)^2)", "1"},
        {"(5/4)*x^-(1/2)", "5/(4*x^(1/2))"},
        {"(x*Cos(x)-Sin(x))/(x^2)", "(x*Cos(x)-Sin(x))/x^2"},
        {"1/(Cos(x)^2)", "1/Cos(x)^2"},
        {"(Ln(x)*e^x*x+e^x)/x", "e^x*(x*Ln(x)+1)/x"},
        {"(-y+Cos(x+y))/(x-Cos(x+y))", "(Cos(x+y)-y)/(x-Cos(x+y))"},
        {"x^x*Ln(x)+x^x", "x^x*(Ln(x)+1)"},
        {"(1+3*x)/3", "(3*x+1)/3"},
        {"2*X+x", "3*X"},
        {"Sin(2*x/4)*2", "2*Sin(x/2)"},
        {"0*x", "0"},
        {"x^0.5*x^1.5", "x^2"},
        // Cada llamada es una variable: la raíz de x al cuadrado no es x, ni Abs(x)^2 es x^2.
        {"2*x/(2*Ra\xEDz(x^2+1))", "x/Ra\xEDz(x^2+1)"},
        {"Ra\xEDz(x)*raiz(x)", "Ra\xEDz(x)^2"},
        {"Abs(x)*x/Abs(x)", "x"},
        {"(x/Abs(x))^2", "x^2/Abs(x)^2"},
        {"Abs(x)*Sen(x)+Abs(x)*Sin(x)", "2*Abs(x)*Sin(x)"},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(S(entrada), std::optional<std::string>(esperado)) << entrada;
}

TEST(Simplificador, TamanoCuentaOperadoresYFunciones) {
    EXPECT_EQ(TamanoExpresion("-x/y"), 2);
    // Four operators (*, -, /, ^) plus Cos and Sin make 6. Below, the minus in 1.5E-3 belongs to
    // the number, so only * counts.
    EXPECT_EQ(TamanoExpresion("(x*Cos(x)-Sin(x))/x^2"), 6);
    EXPECT_EQ(TamanoExpresion("1.5E-3*x"), 1);
}

}  // namespace
}  // namespace calquin
