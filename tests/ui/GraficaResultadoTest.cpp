// La gráfica del panel con el ratón: arrastrar, rueda, restablecer y elegir un punto de la curva.
#include "ui/GraficaResultado.h"
#include "ui/TransformacionGrafica.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace calquin {
namespace {

void Raton(QWidget* w, QEvent::Type tipo, QPointF p, Qt::MouseButtons botones) {
    const Qt::MouseButton boton = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, p, w->mapToGlobal(p), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Arrastra(QWidget* w, QPointF desde, QPointF hasta) {
    Raton(w, QEvent::MouseButtonPress, desde, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i) Raton(w, QEvent::MouseMove, desde + (hasta - desde) * (i / 5.0), Qt::LeftButton);
    Raton(w, QEvent::MouseButtonRelease, hasta, Qt::NoButton);
}

// Si la gráfica se quedó con la rueda (la aceptó).
bool Rueda(QWidget* w, QPointF p, int grados8, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    QWheelEvent e(p, w->mapToGlobal(p), QPoint(), QPoint(0, grados8), Qt::NoButton, teclas, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// Una curva de mentira que apunta cada vista que se le pide.
struct Fuente {
    std::vector<VentanaGrafica> pedidas;
    std::vector<double> tolerancias;
    int esperaMs = 0;
    GraficaResultado::Calculo Calculo() {
        return [this](const VentanaGrafica& v, std::optional<Punto>) {
            pedidas.push_back(v);
            if (esperaMs) std::this_thread::sleep_for(std::chrono::milliseconds(esperaMs));
            Grafica g;
            g.curva.push_back({{{v.xmin, 0}, {v.xmax, 0}}});
            return g;
        };
    }
    GraficaResultado::Busqueda Busqueda() {
        return [this](double x, double y, double tolerancia) -> std::optional<Punto> {
            tolerancias.push_back(tolerancia);
            if (std::abs(y) > tolerancia) return std::nullopt;
            return Punto{x, 0};
        };
    }
};

class GraficaResultadoTest : public testing::Test {
protected:
    void SetUp() override {
        grafica_.resize(400, 300);
        grafica_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grafica_));
        grafica_.Pon(fuente_.Calculo(), fuente_.Busqueda());
    }
    Fuente fuente_;
    GraficaResultado grafica_;
};

TEST_F(GraficaResultadoTest, EmpiezaEnLaVistaInicialYLaCalculaConSuTamano) {
    const VentanaGrafica v = grafica_.Vista();
    EXPECT_EQ(v.anchoPx, 400);
    EXPECT_EQ(v.altoPx, 300);
    EXPECT_DOUBLE_EQ(v.xmin, VistaInicial(400, 300).xmin);
    ASSERT_FALSE(fuente_.pedidas.empty());
    EXPECT_EQ(fuente_.pedidas.back().anchoPx, 400);
    EXPECT_EQ(grafica_.Actual().curva.size(), 1u);
}

TEST_F(GraficaResultadoTest, ArrastrarDesplazaYRestablecerVuelveAlPrincipio) {
    const VentanaGrafica antes = grafica_.Vista();
    Arrastra(&grafica_, {200, 150}, {300, 100});
    const VentanaGrafica despues = grafica_.Vista();
    // 100 píxeles a la derecha son 2 unidades: el mundo se ve más a la izquierda.
    EXPECT_NEAR(despues.xmin, antes.xmin - 2, 1e-9);
    EXPECT_NEAR(despues.ymin, antes.ymin - 1, 1e-9);
    // Lo dibujado corresponde a la vista nueva.
    EXPECT_NEAR(fuente_.pedidas.back().xmin, despues.xmin, 1e-9);
    grafica_.Restablece();
    EXPECT_DOUBLE_EQ(grafica_.Vista().xmin, antes.xmin);
    EXPECT_DOUBLE_EQ(grafica_.Vista().ymax, antes.ymax);
}

TEST_F(GraficaResultadoTest, LaRuedaAmpliaYReduceAlrededorDelRaton) {
    grafica_.setFocus();
    ASSERT_TRUE(grafica_.hasFocus());
    const Punto debajo = TransformacionGrafica(grafica_.Vista()).AMundo({100, 80});
    const double ancho = grafica_.Vista().xmax - grafica_.Vista().xmin;
    Rueda(&grafica_, {100, 80}, 120);
    EXPECT_NEAR(grafica_.Vista().xmax - grafica_.Vista().xmin, ancho / 1.25, 1e-9);
    const Punto sigue = TransformacionGrafica(grafica_.Vista()).AMundo({100, 80});
    EXPECT_NEAR(sigue.x, debajo.x, 1e-9);
    EXPECT_NEAR(sigue.y, debajo.y, 1e-9);
    Rueda(&grafica_, {100, 80}, -240);
    EXPECT_NEAR(grafica_.Vista().xmax - grafica_.Vista().xmin, ancho * 1.25, 1e-9);
}

// La rueda es de la gráfica sólo tras un clic en ella o con Ctrl; si no, la deja pasar (al panel).
TEST_F(GraficaResultadoTest, LaRuedaSinFocoNiCtrlNoAmplia) {
    const double ancho = grafica_.Vista().xmax - grafica_.Vista().xmin;
    grafica_.clearFocus();  // sola en su ventana, la recibe al activarse
    EXPECT_FALSE(Rueda(&grafica_, {100, 80}, 120));
    EXPECT_DOUBLE_EQ(grafica_.Vista().xmax - grafica_.Vista().xmin, ancho);
    EXPECT_TRUE(Rueda(&grafica_, {100, 80}, 120, Qt::ControlModifier));
    EXPECT_NEAR(grafica_.Vista().xmax - grafica_.Vista().xmin, ancho / 1.25, 1e-9);
    // Un clic (fuera de la curva, sin elegir nada) le da el foco: ya amplía sin Ctrl.
    QTest::mouseClick(&grafica_, Qt::LeftButton, Qt::NoModifier, QPoint(100, 80));
    EXPECT_TRUE(grafica_.hasFocus());
    EXPECT_TRUE(Rueda(&grafica_, {100, 80}, 120));
    EXPECT_NEAR(grafica_.Vista().xmax - grafica_.Vista().xmin, ancho / 1.25 / 1.25, 1e-9);
}

TEST_F(GraficaResultadoTest, UnClicSobreLaCurvaEligeElPuntoYFueraDeEllaNo) {
    QSignalSpy elegido(&grafica_, &GraficaResultado::PuntoElegido);
    // El eje x es la curva; dos píxeles por encima sigue contando como tocarla.
    QTest::mouseClick(&grafica_, Qt::LeftButton, Qt::NoModifier, QPoint(250, 148));
    ASSERT_EQ(elegido.count(), 1);
    EXPECT_NEAR(elegido[0][0].toDouble(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(elegido[0][1].toDouble(), 0.0);
    // La tolerancia son unos pocos píxeles, medidos en unidades del mundo.
    ASSERT_FALSE(fuente_.tolerancias.empty());
    EXPECT_NEAR(fuente_.tolerancias.back(), 6 * 0.02, 1e-9);
    QTest::mouseClick(&grafica_, Qt::LeftButton, Qt::NoModifier, QPoint(250, 60));
    EXPECT_EQ(elegido.count(), 1);
    // Un arrastre no es un clic.
    Arrastra(&grafica_, {250, 150}, {280, 150});
    EXPECT_EQ(elegido.count(), 1);
    // Un clic da el valor más redondo dentro de su píxel, sin el ruido de la conversión: en
    // cada columna, el de dos decimales (un píxel son 0.02 unidades).
    for (int px = 190; px <= 210; ++px) {
        QTest::mouseClick(&grafica_, Qt::LeftButton, Qt::NoModifier, QPoint(px, 150));
        const double x = elegido.back()[0].toDouble();
        EXPECT_EQ(x, std::round(x * 100) / 100) << px;
    }
}

TEST_F(GraficaResultadoTest, UnCalculoLentoNoSeRepiteEnCadaMovimientoDelArrastre) {
    fuente_.esperaMs = 12;
    grafica_.Restablece();
    const std::size_t antes = fuente_.pedidas.size();
    Arrastra(&grafica_, {100, 100}, {200, 200});
    // Mientras se arrastra se dibuja lo ya calculado; al soltar se calcula la vista final una vez.
    EXPECT_EQ(fuente_.pedidas.size(), antes + 1);
    EXPECT_NEAR(fuente_.pedidas.back().xmin, grafica_.Vista().xmin, 1e-9);
}

}  // namespace
}  // namespace calquin
