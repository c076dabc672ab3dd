/*
 * Checks how functions and curves become strokes for a graph: MuestreaGrafica samples y = f(x),
 * ContornoImplicito follows h(x, y) = 0, and RectaTangente cuts a line to the window. Nearly all
 * the tests share kVentana and look at the number of strokes, their ends and the distance of their
 * points from the true curve. CruzaX serves the cases where a stroke must break instead of joining
 * both sides of a pole or jump.
 */
#include "resultado/MuestreoCurva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace calquin {
namespace {

// Twenty units across 800 pixels make 0.025 units per pixel in x, a measure for the tolerances
// below.
const VentanaGrafica kVentana{-10, 10, -10, 10, 800, 600};

// Ningún segmento de los trazos pasa de un lado a otro de x0.
bool CruzaX(const std::vector<Trazo>& trazos, double x0) {
    // The product is negative only if the two ends lie strictly on opposite sides; a point exactly
    // at x0 gives 0 and does not count as crossing.
    for (const Trazo& t : trazos)
        for (std::size_t i = 1; i < t.puntos.size(); ++i)
            if ((t.puntos[i - 1].x - x0) * (t.puntos[i].x - x0) < 0) return true;
    return false;
}

TEST(MuestreaGrafica, UnaFuncionSuaveEsUnSoloTrazoFielYOrdenado) {
    auto trazos = MuestreaGrafica([](double x) { return std::sin(x) * 3; }, kVentana);
    ASSERT_EQ(trazos.size(), 1u);
    const auto& p = trazos[0].puntos;
    EXPECT_EQ(p.front().x, -10);
    EXPECT_EQ(p.back().x, 10);
    for (std::size_t i = 0; i < p.size(); ++i) {
        // The points must carry the function's own value at their x, not one interpolated between
        // samples.
        EXPECT_DOUBLE_EQ(p[i].y, std::sin(p[i].x) * 3);
        if (i > 0) {
            EXPECT_GT(p[i].x, p[i - 1].x);
        }
    }
}

TEST(MuestreaGrafica, NoUneAtravesDeUnPolo) {
    const double pi = std::numbers::pi;
    auto tg = MuestreaGrafica([](double x) { return std::tan(x); }, kVentana);
    // These six poles run from about -7.85 to 7.85, all inside the window, and split the graph
    // into the seven strokes expected below.
    for (int k = -3; k <= 2; ++k) EXPECT_FALSE(CruzaX(tg, pi / 2 + k * pi)) << k;
    EXPECT_EQ(tg.size(), 7u);
    // Polo par (1/x²) y polo con signo (1/x) justo en una muestra o entre dos.
    for (double c : {0.0, 0.0123}) {
        // Here both sides rise to positive infinity, so a change of sign cannot reveal the pole.
        EXPECT_FALSE(CruzaX(MuestreaGrafica([c](double x) { return 1 / ((x - c) * (x - c)); }, kVentana), c));
        EXPECT_FALSE(CruzaX(MuestreaGrafica([c](double x) { return 1 / (x - c); }, kVentana), c));
    }
}

TEST(MuestreaGrafica, SaltoSinPoloTambienCorta) {
    // Both values are finite and inside the window, so the cut has to come from the jump itself.
    auto escalon = MuestreaGrafica([](double x) { return x < 1.234 ? -5.0 : 5.0; }, kVentana);
    EXPECT_EQ(escalon.size(), 2u);
    EXPECT_FALSE(CruzaX(escalon, 1.234));
}

TEST(MuestreaGrafica, LlegaAlBordeDelDominio) {
    auto raiz = MuestreaGrafica([](double x) { return std::sqrt(x - 1); }, kVentana);
    ASSERT_EQ(raiz.size(), 1u);
    // The root is NaN below 1. A margin of 1e-6 is far finer than a pixel, so sampling alone does
    // not reach it: the edge has to be sought between a valid point and an invalid one.
    EXPECT_NEAR(raiz[0].puntos.front().x, 1, 1e-6);
    // Un hueco en medio: dos trazos, cada uno hasta su borde.
    auto hueco = MuestreaGrafica([](double x) { return std::sqrt(x * x - 4); }, kVentana);
    ASSERT_EQ(hueco.size(), 2u);
    EXPECT_NEAR(hueco[0].puntos.back().x, -2, 1e-6);
    EXPECT_NEAR(hueco[1].puntos.front().x, 2, 1e-6);
}

TEST(MuestreaGrafica, SinPuntosRealesOVentanaRaraNoDaNada) {
    EXPECT_TRUE(MuestreaGrafica([](double x) { return std::log(-1 - x * x); }, kVentana).empty());
    EXPECT_TRUE(MuestreaGrafica([](double) { return std::nan(""); }, kVentana).empty());
    VentanaGrafica mala = kVentana;
    mala.xmax = mala.xmin;
    EXPECT_TRUE(MuestreaGrafica([](double x) { return x; }, mala).empty());
    // Starts again from the good window, so that the zero width in pixels is the only thing wrong.
    mala = kVentana;
    mala.anchoPx = 0;
    EXPECT_TRUE(MuestreaGrafica([](double x) { return x; }, mala).empty());
}

TEST(MuestreaGrafica, ValoresEnormesQuedanAcotadosYUnaFuncionLocaTermina) {
    // exp(80x) overflows to infinity from x of about 8.87, yet the points kept must stay within
    // 1e5.
    for (const Trazo& t : MuestreaGrafica([](double x) { return std::exp(x * 80); }, kVentana))
        for (const Punto& p : t.puntos) EXPECT_LE(std::fabs(p.y), 1e5);
    // sin(1/x) oscillates without end near 0, so refining until it looks smooth would not finish.
    // The limit allows some 375 evaluations per pixel of width.
    long llamadas = 0;
    MuestreaGrafica([&](double x) { ++llamadas; return std::sin(1 / x); }, kVentana);
    EXPECT_LT(llamadas, 300000);
}

TEST(ContornoImplicito, UnaCircunferenciaEsUnLazoCerradoSobreLaCurva) {
    auto trazos = ContornoImplicito([](double x, double y) { return x * x + y * y - 25; }, kVentana);
    ASSERT_EQ(trazos.size(), 1u);
    const auto& p = trazos[0].puntos;
    EXPECT_GT(p.size(), 100u);
    // A closed loop repeats its first point at the end, with exactly the same coordinates.
    EXPECT_EQ(p.front().x, p.back().x);
    EXPECT_EQ(p.front().y, p.back().y);
    for (const Punto& q : p) EXPECT_NEAR(std::hypot(q.x, q.y), 5, 1e-3);
}

TEST(ContornoImplicito, RamasAbiertasYSillas) {
    // Hipérbola: dos ramas que salen de la ventana; x·y = 0: dos rectas que se cruzan.
    auto hiperbola = ContornoImplicito([](double x, double y) { return x * x - y * y - 1; }, kVentana);
    EXPECT_EQ(hiperbola.size(), 2u);
    for (const Trazo& t : hiperbola)
        for (const Punto& q : t.puntos) EXPECT_NEAR(q.x * q.x - q.y * q.y, 1, 0.05);
    auto cruz = ContornoImplicito([](double x, double y) { return x * y; }, kVentana);
    // Only a minimum is asked for, because the four arms that meet at the origin can be joined
    // into strokes in more than one way.
    EXPECT_GE(cruz.size(), 2u);
}

TEST(ContornoImplicito, UnPoloNoEsCurvaYSinPuntosRealesNoHayTrazos) {
    // y - Tg(x) cambia de signo en cada polo: sólo la gráfica de Tg cuenta.
    auto tg = ContornoImplicito([](double x, double y) { return y - std::tan(x); }, kVentana);
    // The slope of the tangent is 1 + y², so a small error in x grows by that factor in y. The
    // margin amounts to about 0.05 in x: at y = 10 it allows 5.05.
    for (const Trazo& t : tg)
        for (const Punto& q : t.puntos) EXPECT_NEAR(q.y, std::tan(q.x), 0.05 * (1 + q.y * q.y));
    EXPECT_FALSE(CruzaX(tg, std::numbers::pi / 2));
    EXPECT_TRUE(ContornoImplicito([](double x, double y) { return x * x + y * y + 1; }, kVentana).empty());
    EXPECT_TRUE(ContornoImplicito([](double, double) { return std::nan(""); }, kVentana).empty());
}

TEST(RectaTangente, RecortadaALaVentanaOVertical) {
    // At x = -10 the line would be at 13.75, outside the window, so it is cut at (-5, 10); the
    // other end is (10, -1.25).
    Trazo t = RectaTangente({3, 4}, -0.75, kVentana);
    ASSERT_EQ(t.puntos.size(), 2u);
    for (const Punto& p : t.puntos) {
        EXPECT_NEAR(p.y, 4 - 0.75 * (p.x - 3), 1e-12);
        EXPECT_LE(std::fabs(p.y), 10);
    }
    Trazo empinada = RectaTangente({0, 0}, 1e9, kVentana);
    ASSERT_EQ(empinada.puntos.size(), 2u);
    // With this slope the line leaves the window at x = -1e-8, so the cut has to be made on y to
    // give exact ends.
    EXPECT_NEAR(empinada.puntos[0].y, -10, 1e-9);
    // An infinite slope stands for a vertical line, which must keep its x exactly.
    Trazo vertical = RectaTangente({5, 0}, std::numeric_limits<double>::infinity(), kVentana);
    ASSERT_EQ(vertical.puntos.size(), 2u);
    EXPECT_EQ(vertical.puntos[0].x, 5);
    EXPECT_TRUE(RectaTangente({std::nan(""), 0}, 1, kVentana).puntos.empty());
}

}  // namespace
}  // namespace calquin
