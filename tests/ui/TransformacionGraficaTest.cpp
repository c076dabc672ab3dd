// Vista de la gráfica: píxeles y mundo, arrastre, rueda y cambio de tamaño.
#include "ui/TransformacionGrafica.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calquin {
namespace {

// World x from -4 to 4 and y from -3 to 3 over 800 by 600 pixels. Both axes give 0.01 units per
// pixel, which the tests below rely on.
constexpr VentanaGrafica kVista{-4, 4, -3, 3, 800, 600};

TEST(TransformacionGrafica, PixelYMundoSonInversosYElEjeYCreceHaciaArriba) {
    const TransformacionGrafica t(kVista);
    EXPECT_EQ(t.APixel({-4, 3}), QPointF(0, 0));
    EXPECT_EQ(t.APixel({4, -3}), QPointF(800, 600));
    EXPECT_EQ(t.APixel({0, 0}), QPointF(400, 300));
    // The last point lies outside the window: the conversion does not clip, and a drag may well
    // leave the drawing area.
    for (const QPointF p : {QPointF(13.5, 77), QPointF(799, 1), QPointF(-20, 650)}) {
        const QPointF vuelta = t.APixel(t.AMundo(p));
        EXPECT_NEAR(vuelta.x(), p.x(), 1e-9);
        EXPECT_NEAR(vuelta.y(), p.y(), 1e-9);
    }
    EXPECT_DOUBLE_EQ(t.UnidadesPorPixel(), 0.01);
}

TEST(TransformacionGrafica, ArrastrarLlevaElMundoConElRaton) {
    // 100 píxeles a la derecha y 50 abajo: lo que estaba en (0, 0) está ahora en (100, 50) más allá.
    const VentanaGrafica v = Desplaza(kVista, 100, 50);
    // World (1, 1) starts at pixel (500, 200) and ends at (600, 250). The view itself moves the
    // other way in x, to -5..3, and in y it becomes -2.5..3.5.
    const QPointF antes = TransformacionGrafica(kVista).APixel({1, 1});
    const QPointF despues = TransformacionGrafica(v).APixel({1, 1});
    EXPECT_NEAR(despues.x() - antes.x(), 100, 1e-9);
    EXPECT_NEAR(despues.y() - antes.y(), 50, 1e-9);
    // Dragging moves the view without changing its scale.
    EXPECT_DOUBLE_EQ(v.xmax - v.xmin, 8);
    EXPECT_DOUBLE_EQ(v.ymax - v.ymin, 6);
}

TEST(TransformacionGrafica, LaRuedaAmpliaAlrededorDelRaton) {
    const QPointF raton(200, 450);
    // Pixel (200, 450) is world (-2, -1.5). With factor 2 the view shrinks to 4 by 3 units, x from
    // -3 to 1 and y from -2.25 to 0.75, and that point stays under the mouse.
    const Punto debajo = TransformacionGrafica(kVista).AMundo(raton);
    for (const double factor : {2.0, 0.5, 1.25}) {
        const VentanaGrafica v = Amplia(kVista, raton.x(), raton.y(), factor);
        EXPECT_NEAR(v.xmax - v.xmin, 8 / factor, 1e-12);
        EXPECT_NEAR(v.ymax - v.ymin, 6 / factor, 1e-12);
        const Punto sigue = TransformacionGrafica(v).AMundo(raton);
        EXPECT_NEAR(sigue.x, debajo.x, 1e-12);
        EXPECT_NEAR(sigue.y, debajo.y, 1e-12);
    }
}

TEST(TransformacionGrafica, NiAcercarNiAlejarSinFinEstropeaLaVista) {
    VentanaGrafica cerca = kVista, lejos = kVista;
    // Doubling 2000 times would go far beyond the range of a double, so Amplia has to stop at some
    // limit in both directions.
    for (int i = 0; i < 2000; ++i) {
        cerca = Amplia(cerca, 400, 300, 2);
        lejos = Amplia(lejos, 400, 300, 0.5);
    }
    for (const VentanaGrafica& v : {cerca, lejos}) {
        EXPECT_TRUE(std::isfinite(v.xmin) && std::isfinite(v.xmax) && std::isfinite(v.ymin) && std::isfinite(v.ymax));
        EXPECT_GT(v.xmax, v.xmin);
        EXPECT_GT(v.ymax, v.ymin);
    }
    // Dos píxeles vecinos siguen siendo puntos distintos.
    const TransformacionGrafica t(cerca);
    EXPECT_NE(t.AMundo({400, 300}).x, t.AMundo({401, 300}).x);
    // Un factor absurdo deja la vista como estaba.
    for (const double factor : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        // Zero, negative, NaN and infinite factors would give an empty, inverted or non-finite
        // range.
        const VentanaGrafica v = Amplia(kVista, 1, 1, factor);
        EXPECT_EQ(v.xmin, kVista.xmin);
        EXPECT_EQ(v.ymax, kVista.ymax);
    }
}

TEST(TransformacionGrafica, OtroTamanoConservaCentroYEscala) {
    // The drag of 40 pixels moves the centre to x = -0.4. At 0.01 units per pixel, 400 by 900
    // pixels show 4 by 9 units: x from -2.4 to 1.6 and y from -4.5 to 4.5.
    const VentanaGrafica v = CambiaTamano(Desplaza(kVista, 40, 0), 400, 900);
    EXPECT_EQ(v.anchoPx, 400);
    EXPECT_EQ(v.altoPx, 900);
    EXPECT_NEAR((v.xmin + v.xmax) / 2, -0.4, 1e-12);
    EXPECT_NEAR((v.ymin + v.ymax) / 2, 0, 1e-12);
    EXPECT_NEAR(TransformacionGrafica(v).UnidadesPorPixel(), 0.01, 1e-12);
}

TEST(TransformacionGrafica, LaVistaInicialEstaCentradaEnElOrigen) {
    const VentanaGrafica v = VistaInicial(800, 600);
    EXPECT_DOUBLE_EQ(v.xmin, -8);
    EXPECT_DOUBLE_EQ(v.xmax, 8);
    EXPECT_DOUBLE_EQ(v.ymin, -6);
    EXPECT_DOUBLE_EQ(v.ymax, 6);
    // A size of zero or less still has to give a range with some width and at least one pixel,
    // since the scale divides one by the other.
    const VentanaGrafica vacia = VistaInicial(0, -5);
    EXPECT_GT(vacia.xmax, vacia.xmin);
    EXPECT_GE(vacia.anchoPx, 1);
}

}  // namespace
}  // namespace calquin
