// Un clic en la gráfica da un número redondo cuando hay uno dentro del píxel.
#include "resultado/ValorRedondo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calquin {
namespace {

TEST(ValorRedondo, ElDeMenosCifrasDentroDelMargen) {
    struct Caso {
        double v, margen, esperado;
    } casos[] = {
        {8.88178e-16, 0.01, 0},    {-3e-17, 1e-3, 0},       {1.0200000000000001, 0.01, 1.02},
        {0.2531, 0.01, 0.25},      {2.9999999, 0.02, 3},    {-1.4142, 0.001, -1.414},
        {123.456, 0.5, 123},       {98765.4, 40, 98800},    {0.30000000000000004, 1e-9, 0.3},
        {1.5, 0, 1.5},             {NAN, 1, NAN},
    };
    for (const Caso& c : casos) {
        const double r = ValorRedondo(c.v, c.margen);
        if (std::isnan(c.esperado)) {
            EXPECT_TRUE(std::isnan(r));
            continue;
        }
        // El mismo double que el literal: el texto que se escriba no arrastra ruido.
        EXPECT_EQ(r, c.esperado) << c.v << " con " << c.margen;
        EXPECT_LE(std::fabs(r - c.v), c.margen) << c.v;
        EXPECT_FALSE(std::signbit(r) && r == 0) << "sin -0";
    }
}

}  // namespace
}  // namespace calquin
