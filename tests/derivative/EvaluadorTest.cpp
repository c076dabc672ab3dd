// El evaluador de las pruebas lee la gramática como el calculador; si no, el contraste no vale.
#include "Evaluador.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace calquin::prueba {
namespace {

TEST(Evaluador, PrecedenciaYSignos) {
    const Valores v{{"x", 3}, {"Y", 2}};
    const std::pair<const char*, double> casos[] = {
        {"-x^2", -9},
        {"2*-x^2", -18},
        {"2^3^2", 64},                       // se pliega por la izquierda
        {"x^-1", 1.0 / 3},
        {"e^-x^2", std::exp(-6)},            // (e^-x)^2
        {"a-b", std::nan("")},               // sin valor
        {"8/2/2", 2},
        {"1.5E-3*y + 2D1", 0.003 + 20},
        {"ArcCtg(-1)", 3 * std::numbers::pi / 4},
        {"ArcSec(-2)", 2 * std::numbers::pi / 3},
        {"ArcCosecH(-1)", -std::asinh(1)},
        {"x \xB7 (1+1)", 6},
        {"Sin(x", std::nan("")},
    };
    for (const auto& [texto, valor] : casos) {
        double r = Evalua(texto, v);
        if (std::isnan(valor))
            EXPECT_TRUE(std::isnan(r)) << texto;
        else
            EXPECT_DOUBLE_EQ(r, valor) << texto;
    }
}

}  // namespace
}  // namespace calquin::prueba
