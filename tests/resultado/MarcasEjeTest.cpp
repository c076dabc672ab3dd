/*
 * Checks the marks of a plot axis. From an interval and a length in pixels, MarcasEje gives values
 * with their labels; the tests fix the labels for ordinary intervals, the minimum number on a
 * short axis, the accuracy of the values, and the result for intervals that cannot be divided.
 */
#include "resultado/MarcasEje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace calquin {
namespace {

std::vector<std::string> Rotulos(const std::vector<Marca>& marcas) {
    std::vector<std::string> r;
    for (const Marca& m : marcas) r.push_back(m.texto);
    return r;
}

TEST(MarcasEje, PasosUnoDosCincoConLasCifrasJustas) {
    struct Caso {
        double min, max;
        int px;
        std::vector<std::string> rotulos;
    };
    // For -10 to 10 over 800 pixels the step is 2; for 1.5 to 2.6 over 400 it is 0.5. Labels take
    // their decimals from the step, hence 1.0 after 0.8, but zero is plain 0.
    const Caso casos[] = {
        {-10, 10, 800, {"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10"}},
        {0, 1, 400, {"0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {-0.3, 0.3, 300, {"-0.2", "0", "0.2"}},
        {1.5, 2.6, 400, {"1.5", "2.0", "2.5"}},
        {0, 3e7, 300, {"0", "1E7", "2E7", "3E7"}},
        {1e-7, 3e-7, 200, {"1E-7", "2E-7", "3E-7"}},
        {-2.5e-6, 2.5e-6, 500, {"-2E-6", "-1E-6", "0", "1E-6", "2E-6"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Rotulos(MarcasEje(c.min, c.max, c.px)), c.rotulos) << c.min << " " << c.max;
}

// En una gráfica baja el eje sigue teniendo al menos dos rótulos, aunque el paso que pide su
// alto no deje ninguno dentro del intervalo.
TEST(MarcasEje, UnEjeCortoTieneAlMenosDosRotulos) {
    struct Caso {
        double min, max;
        int px;
    };
    for (const Caso& c : {Caso{2.1, 8.7, 50}, Caso{2.1, 8.7, 100}, Caso{-7.35, 7.35, 90}, Caso{0.31, 0.39, 60},
                          Caso{1e10 + 1, 1e10 + 7, 70}, Caso{-3.3, -0.2, 60}}) {
        const auto marcas = MarcasEje(c.min, c.max, c.px, 60);
        EXPECT_GE(marcas.size(), 2u) << c.min << " " << c.max << " en " << c.px;
        // Near 1e10 neighbouring doubles are about 2e-6 apart, so the 1e-9 margin vanishes there
        // and marks must lie strictly within the ends or on them.
        for (const Marca& m : marcas) EXPECT_TRUE(m.valor >= c.min - 1e-9 && m.valor <= c.max + 1e-9) << m.texto;
    }
}

TEST(MarcasEje, ElCeroEsCeroYLosValoresNoAcumulanError) {
    auto marcas = MarcasEje(-0.7, 0.7, 1400);
    bool hayCero = false;
    for (const Marca& m : marcas) {
        EXPECT_NEAR(m.valor * 10, std::round(m.valor * 10), 1e-12);
        if (m.valor == 0) hayCero = true;
        // -0.0 == 0 is true, so the comparison above cannot tell a negative zero; its label can.
        EXPECT_NE(m.texto, "-0.0");
    }
    EXPECT_TRUE(hayCero);
}

TEST(MarcasEje, IntervalosQueNoValenNoDanMarcas) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(MarcasEje(1, 1, 800).empty());
    EXPECT_TRUE(MarcasEje(2, 1, 800).empty());
    EXPECT_TRUE(MarcasEje(-inf, 1, 800).empty());
    EXPECT_TRUE(MarcasEje(nan, 1, 800).empty());
    // Both ends are finite, but their difference, 3.4e308, overflows to infinity.
    EXPECT_TRUE(MarcasEje(-1.7e308, 1.7e308, 800).empty());
    // Doubles near 1e9 are about 1.2e-7 apart, so this interval spans only some eight of them.
    EXPECT_TRUE(MarcasEje(1e9, 1e9 + 1e-6, 800).empty());
    EXPECT_TRUE(MarcasEje(0, 1, 0).empty());
    // The number of marks stays bounded even for an axis of 2^30 pixels.
    EXPECT_LE(MarcasEje(0, 1, 1 << 30, 1).size(), 202u);
}

}  // namespace
}  // namespace calquin
