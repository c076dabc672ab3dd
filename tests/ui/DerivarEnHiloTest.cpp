// Derivar en otro hilo: mientras dura, la ventana se pinta y no admite cambios; si tarda,
// un cuadro ofrece cancelar; cerrar la ventana espera a que el hilo acabe.
#include "Cuadros.h"
#include "VentanaPrueba.h"

#include "lexer/Aviso.h"
#include "ui/BarraEstado.h"
#include "ui/DerivacionEnHilo.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace calquin {
namespace {

using prueba::VentanaPrueba;
using namespace std::chrono_literals;

// Cuenta los repintados de un control.
class CuentaPintados : public QObject {
public:
    // Qt drops the filter by itself when this object is destroyed, so the counter may go away
    // before the control it watches.
    explicit CuentaPintados(QWidget* w) { w->installEventFilter(this); }
    int Veces = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++Veces;
        // Returning false lets the event go on to the control; true would swallow the painting
        // that is being counted.
        return false;
    }
};

// Una derivación que no acaba hasta que la prueba la suelta o se cancela.
class DerivacionLenta {
public:
    // Puts a waiting loop in front of the real derivation. The function keeps a pointer to this
    // object, so it must outlive every derivation started through the window.
    explicit DerivacionLenta(VentanaPrueba& v) {
        v.Derivacion().PonFuncion([this](std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                         std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar) {
            while (!Soltar && !(cancelar != nullptr && *cancelar)) std::this_thread::sleep_for(1ms);
            // Reached after a cancellation too, and without passing the flag on. A cancelled order
            // therefore still receives a complete text, and the window has to discard it.
            return DerivaDocumento(documento, ajustes, pasoAPaso, colsVista);
        });
    }
    // Atomic because the test sets it from the window's thread while the derivation's thread is
    // reading it.
    std::atomic<bool> Soltar{false};
};

// The dialog may exist without being shown, so it counts only while it is visible.
QProgressDialog* Progreso(VentanaPrueba& v) {
    auto* p = v.findChild<QProgressDialog*>(QStringLiteral("Progreso"));
    return p != nullptr && p->isVisible() ? p : nullptr;
}

// Lo que la prueba hace mientras la orden de derivar espera al hilo.
void Durante(std::function<void()> accion) { QTimer::singleShot(0, std::move(accion)); }

void Escribe(VentanaPrueba& v, const char* texto) {
    QTest::keyClicks(v.Lienzo(), texto);
    // Takes the cursor back to the start of the document, so that each derivation begins from the
    // same place.
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
}

TEST(DerivarEnHilo, MientrasDerivaLaVentanaSePintaPeroNoAdmiteCambios) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "y = x^2");
    DerivacionLenta lenta(v);
    CuentaPintados pintados(v.Lienzo());
    bool visto = false;
    // Scheduled before the order is triggered: it runs when the order, waiting for its thread,
    // attends to events. The captured locals are still alive, because trigger does not return
    // until the derivation ends.
    Durante([&] {
        visto = true;
        EXPECT_TRUE(v.Derivacion().Ocupada());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Ni teclas, ni atajos, ni el ratón llegan al documento.
        QTest::keyClicks(v.Lienzo(), "zz");
        QTest::keyClick(v.Lienzo(), Qt::Key_Return);
        QTest::keyClick(v.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QTest::mouseClick(v.Lienzo(), Qt::LeftButton, {}, QPoint(5, 5));
        // Checked while the thread is still waiting, so a key that got in could not be hidden by
        // the text written later.
        EXPECT_EQ(v.Modelo().GetTexto(), "y = x^2");
        // La superficie se sigue pintando.
        pintados.Veces = 0;
        // The count was set to zero just before, so only a repaint that happens during the
        // derivation can satisfy the wait.
        v.Lienzo()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pintados.Veces > 0; }, prueba::kEsperaMs));
        // It has to be released in here: trigger is waiting for the thread, and a line placed
        // after it would not be reached.
        lenta.Soltar = true;
    });
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_TRUE(visto);
    EXPECT_EQ(v.Modelo().GetTexto(), "y = x^2\r\n'Derivada hallada:\r\n'dy/dx = 2*x");
    EXPECT_FALSE(v.Derivacion().Ocupada());
    // The wait cursor is an application-wide override, so it must be removed when the order ends
    // or it would stay over every window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Progreso(v), nullptr);
    // Acabado el hilo, se vuelve a escribir.
    QTest::keyClicks(v.Lienzo(), "z");
    // Rows count from 0: equation, heading and result. The z lands at the end of row 2 because
    // deriving leaves the cursor there.
    EXPECT_EQ(v.Modelo().GetTextFila(2), "'dy/dx = 2*xz");
}

TEST(DerivarEnHilo, SiTardaOfreceCancelarYElDocumentoQuedaComoEstaba) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "x^2 + y^2 = 25");
    DerivacionLenta lenta(v);
    Durante([&] {
        // The dialog appears only if the derivation takes a while, so the test waits for it
        // instead of expecting it at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Progreso(v) != nullptr; }, prueba::kEsperaMs));
        QProgressDialog* p = Progreso(v);
        EXPECT_EQ(p->labelText(), QStringLiteral("Derivando…"));
        auto* cancelar = p->findChild<QPushButton*>();
        ASSERT_NE(cancelar, nullptr);
        EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
        QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    v.Accion(QStringLiteral("DerivarPP"))->trigger();
    EXPECT_TRUE(v.Derivacion().Cancelada());
    EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25");
    EXPECT_TRUE(v.Vistos.empty());
    EXPECT_EQ(Progreso(v), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->text(),
              QStringLiteral("Derivación cancelada: el documento no ha cambiado"));
    // La siguiente derivación, ya sin cancelar, escribe.
    lenta.Soltar = true;
    // The same slow function is still installed, but with Soltar already set it goes straight
    // through. This shows that the earlier cancellation does not carry over to the next order.
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_FALSE(v.Derivacion().Cancelada());
    EXPECT_EQ(v.Modelo().GetTextFila(2), "'dy/dx = (-2*x)/(2*y)");
}

TEST(DerivarEnHilo, EscapeEnLaVentanaCancela) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "y = x");
    DerivacionLenta lenta(v);
    // Soltar stays false in this test, so cancelling is the only way out of the loop. Escape must
    // get through even though the other keys are being rejected.
    Durante([&] { QTest::keyClick(v.Lienzo(), Qt::Key_Escape); });
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_TRUE(v.Derivacion().Cancelada());
    EXPECT_EQ(v.Modelo().GetTexto(), "y = x");
}

TEST(DerivarEnHilo, CerrarMientrasDerivaCancelaYCierraAlAcabar) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "y = x");
    DerivacionLenta lenta(v);
    // The typed text is unsaved, so closing asks about it; No lets the window close without
    // saving.
    v.Respuestas = {RespuestaMensaje::No};
    Durante([&] {
        v.close();
        // Aún no: el modelo está a mitad de la orden.
        EXPECT_TRUE(v.isVisible());
    });
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_FALSE(v.isVisible());
    // The close is asked for during the order and carried out after it, yet the question must
    // appear only once.
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_TRUE(v.Vistos[0].EsPregunta);
    EXPECT_EQ(v.Modelo().GetTexto(), "y = x");
}

TEST(DerivarEnHilo, UnAvisoDelNucleoDesdeElHiloSaleEnUnCuadro) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "y = x");
    // Raises a notice from the derivation's thread and then derives as usual. Widgets may be used
    // only from the main thread, so the notice has to be handed over before it can be shown.
    v.Derivacion().PonFuncion([](std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                                 std::optional<int16_t> colsVista, const std::atomic<bool>*) {
        Avisa(".Prueba", "Aviso desde el hilo");
        return DerivaDocumento(documento, ajustes, pasoAPaso, colsVista);
    });
    // Created before the order because the box is modal and somebody has to answer it. With no
    // answers queued it is accepted.
    prueba::Cuadros cuadros;
    v.Accion(QStringLiteral("Derivar"))->trigger();
    ASSERT_EQ(cuadros.Vistos().size(), 1u);
    EXPECT_EQ(cuadros.Vistos()[0].Texto, QStringLiteral("Aviso desde el hilo"));
    EXPECT_EQ(v.Modelo().GetTextFila(2), "'dy/dx = 1");
}

// Una preparación del panel que no acaba hasta que la prueba la suelta o se cancela, y dice
// en qué hilo corrió.
class PreparacionLenta {
public:
    // Replaces only the second stage, the one that prepares the panel from an already derived
    // text; the derivation before it is still the real one.
    explicit PreparacionLenta(VentanaPrueba& v) {
        v.Derivacion().PonPreparacion([this](std::string_view documento, const AjustesDerivacion& ajustes, bool,
                                             const TextoDerivacion& derivacion, const std::atomic<bool>* cancelar) {
            // Written before Empezada is set, so whoever sees Empezada as true can also read the
            // thread.
            Hilo = std::this_thread::get_id();
            Empezada = true;
            while (!Soltar && !(cancelar != nullptr && *cancelar)) std::this_thread::sleep_for(1ms);
            // Here the flag is passed on, so the real preparation also learns of the cancellation.
            return ResultadoDerivada::Desde(documento, ajustes, derivacion, cancelar);
        });
    }
    std::atomic<bool> Soltar{false}, Empezada{false};
    std::thread::id Hilo;
};

TEST(DerivarEnHilo, ElPanelSePreparaEnElHiloYLaVentanaSigueAtendiendo) {
    VentanaPrueba v;
    v.Prepara();
    v.Panel().show();
    Escribe(v, "x^2 + y^2 = 25");
    PreparacionLenta lenta(v);
    CuentaPintados pintados(v.Lienzo());
    bool visto = false;
    Durante([&] {
        // La derivación ya acabó y el panel aún se prepara: la ventana se sigue pintando.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lenta.Empezada.load(); }, prueba::kEsperaMs));
        visto = true;
        EXPECT_TRUE(v.Derivacion().Ocupada());
        pintados.Veces = 0;
        v.Lienzo()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return pintados.Veces > 0; }, prueba::kEsperaMs));
        lenta.Soltar = true;
    });
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_TRUE(visto);
    // The test runs in the window's thread, so a different identifier proves that the panel was
    // not prepared there.
    EXPECT_NE(lenta.Hilo, std::this_thread::get_id());
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    EXPECT_EQ(v.Panel().Resultado()->Derivada(), "(-2*x)/(2*y)");
    // The common factor 2 of (-2*x)/(2*y) cancels out. The panel keeps both forms, the derived one
    // and the simplified one.
    EXPECT_EQ(v.Panel().Resultado()->Simplificada(), "-x/y");
    EXPECT_TRUE(v.Panel().Resultado()->Comprobacion().comprobada);
}

TEST(DerivarEnHilo, CancelarMientrasSePreparaElPanelDejaElDocumentoYElPanelComoEstaban) {
    VentanaPrueba v;
    v.Prepara();
    Escribe(v, "y = x^3");
    v.Accion(QStringLiteral("Derivar"))->trigger();
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    const std::string antes = v.Modelo().GetTexto();
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
    // Installed after the first derivation, which had to finish normally to leave a result in the
    // panel.
    PreparacionLenta lenta(v);
    Durante([&] {
        // Escape is pressed only once the preparation has begun; earlier it would cancel the
        // derivation itself, a case already covered above.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lenta.Empezada.load(); }, prueba::kEsperaMs));
        QTest::keyClick(v.Lienzo(), Qt::Key_Escape);
    });
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_TRUE(v.Derivacion().Cancelada());
    // The cancelled order leaves no result of its own, while the panel keeps its earlier one.
    EXPECT_FALSE(v.Derivacion().Resultado().has_value());
    EXPECT_EQ(v.Modelo().GetTexto(), antes);
    // El panel sigue con la derivación anterior.
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    EXPECT_EQ(v.Panel().Resultado()->Derivada(), "3*x^2");
}

}  // namespace
}  // namespace calquin
