// Lo que se espera de cualquier editor de escritorio: atajos que no escriben, F1 siempre,
// título con el nombre y la marca de cambios, tamaño inicial que cabe en la pantalla.
#include "VentanaPrueba.h"

#include "ui/Ayuda.h"
#include "ui/LienzoEditor.h"
#include "ui/TamanoInicial.h"
#include "ui/frmAyuda.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Goes through the application's top-level windows and returns a help window that is on screen.
// One that exists but is hidden does not count, and the result is then null, so callers check it
// before using it.
frmAyuda* VentanaAyuda() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAyuda*>(w); f && f->isVisible()) return f;
    return nullptr;
}

TEST(Convenciones, CtrlConUnaTeclaQueNoEsLetraNoEscribe) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y");
    // Each of these characters has printable text, so with Ctrl held the canvas must drop the key
    // because of the modifier and not for lack of text.
    for (char c : {'1', '.', '=', '-', '+', '0', '/'}) QTest::keyClick(v.Lienzo(), c, Qt::ControlModifier);
    // The letter ñ is outside ASCII, so it is sent as an unknown key that carries text. A filter
    // that looked just at the key code would let it through.
    QTest::sendKeyEvent(QTest::Click, v.Lienzo(), Qt::Key_unknown, QStringLiteral("ñ"), Qt::ControlModifier);
    EXPECT_EQ(v.Modelo().GetTexto(), "y");
    // AltGr llega a veces como Ctrl+Alt y sí escribe.
    QTest::keyClick(v.Lienzo(), '@', Qt::ControlModifier | Qt::AltModifier);
    // Only the @ has been added, which also confirms that none of the Ctrl keys above left
    // anything behind.
    EXPECT_EQ(v.Modelo().GetTexto(), "y@");
}

TEST(Convenciones, F1AbreLaAyudaTrasCerrarUnMenuConEscape) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClick(v.windowHandle(), Qt::Key_A, Qt::AltModifier);
    // The popup is used on the next line, so the test stops here if the menu has not opened within
    // the time limit.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, prueba::kEsperaMs));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, prueba::kEsperaMs));
    // Sent to the window and not to the canvas, so F1 must work with whatever focus the closed
    // menu has left.
    QTest::keyClick(v.windowHandle(), Qt::Key_F1);
    ASSERT_NE(VentanaAyuda(), nullptr);
    EXPECT_EQ(VentanaAyuda()->Pagina().toString(), PaginaDeTema(kTemaContenido));
    // VentanaAyuda searches the whole application, so a help window left open here could be found
    // by a later test.
    CierraAyuda();
}

TEST(Convenciones, ElTituloEsElNombreDelArchivoConLaMarcaDeCambios) {
    QTemporaryDir carpeta;
    VentanaPrueba v;
    v.Prepara();
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("SinNombre.txt"));
    QTest::keyClicks(v.Lienzo(), "y = x");
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.isWindowModified(); }, prueba::kEsperaMs));
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("SinNombre.txt*"));

    // Guardar como: el nombre, no la ruta, y sin marca.
    const QString ruta = carpeta.filePath(QStringLiteral("órbita [*].txt"));
    // The path has to be in place before the order is triggered, since saving takes it from here
    // while the order runs.
    v.ArchivoGuardar = ruta.toStdString();
    v.Accion(QStringLiteral("GuardarComo"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isWindowModified(); }, prueba::kEsperaMs));
    // In a Qt window title, [*] is the placeholder for the modified mark. The file name contains
    // it on purpose: it must be shown literally, neither removed nor turned into an asterisk.
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("órbita [*].txt"));

    // Deshacer vuelve a dejar cambios; abrir, otra vez el nombre solo.
    v.Accion(QStringLiteral("Deshacer"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.isWindowModified(); }, prueba::kEsperaMs));
    // Undoing left unsaved changes, so opening asks about them first. The answer No is queued
    // before the order so that the file is read again and the mark goes away.
    v.Respuestas = {RespuestaMensaje::No};
    v.ArchivoAbrir = ruta.toStdString();
    v.Accion(QStringLiteral("Abrir"))->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isWindowModified(); }, prueba::kEsperaMs));
    EXPECT_EQ(v.TituloVisible(), QStringLiteral("órbita [*].txt"));
}

TEST(Convenciones, LaPrimeraVentanaCabeEnLaPantalla) {
    struct Caso {
        QSize disponible, esperado;
    };
    const QSize preferido(760, 520), minimo(560, 267);
    // With 1920 × 1050 the preferred size fits. With 640 × 418 the result is 16 less in width and
    // 48 less in height: 624 × 370. The same reduction on 400 × 300 would give 384 × 252, below
    // the minimum in both directions, so the minimum wins. An invalid QSize, with no screen data,
    // gives the preferred size.
    for (const Caso& c : {Caso{QSize(1920, 1050), preferido},
                          // 1280 × 900 a escala 2: 640 × 450 puntos lógicos.
                          Caso{QSize(640, 418), QSize(624, 370)},
                          Caso{QSize(400, 300), minimo},
                          Caso{QSize(), preferido}}) {
        const QSize tam = TamanoInicial(preferido, minimo, c.disponible);
        EXPECT_EQ(tam, c.esperado) << c.disponible.width() << "x" << c.disponible.height();
    }
    VentanaPrueba v;
    const QSize libre = v.screen()->availableGeometry().size();
    // On a screen smaller than the minimum size the window may exceed the free area, but then by
    // no more than that minimum.
    EXPECT_LE(v.width(), std::max(libre.width(), v.minimumWidth()));
    EXPECT_LE(v.height(), std::max(libre.height(), v.minimumHeight()));
}

}  // namespace
}  // namespace calquin
