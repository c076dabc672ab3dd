// Costumbres de escritorio en la ventana: los atajos que se ven en los menús y los que faltaban,
// F3 con Buscar abierto, Escape en la ayuda y el tamaño y el sitio de la ventana recordados.
#include "VentanaPrueba.h"

#include "ui/Ayuda.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/frmAyuda.h"
#include "ui/frmBuscar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// El texto que el menú pone a la derecha de la orden: lo que sigue al tabulador, o el atajo.
QString AtajoVisible(QAction* a) {
    const QString t = a->text();
    const qsizetype tab = t.indexOf(QLatin1Char('\t'));
    if (tab >= 0) return t.mid(tab + 1);
    return a->shortcut().toString(QKeySequence::NativeText);
}

TEST(Atajos, LosMenusMuestranTambienLosHabitualesDeLinux) {
    VentanaPrueba v;
    v.Prepara();
    struct Caso {
        const char* accion;
        QKeySequence habitual;
    };
    for (const Caso& c : {Caso{"Deshacer", QKeySequence(Qt::CTRL | Qt::Key_Z)}, Caso{"Rehacer", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                          Caso{"Cortar", QKeySequence(Qt::CTRL | Qt::Key_X)}, Caso{"Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
                          Caso{"Pegar", QKeySequence(Qt::CTRL | Qt::Key_V)}}) {
        QAction* a = v.Accion(QString::fromUtf8(c.accion));
        ASSERT_NE(a, nullptr) << c.accion;
        ASSERT_EQ(a->shortcuts().size(), 2) << c.accion;
        EXPECT_EQ(a->shortcuts()[1], c.habitual) << c.accion;
        EXPECT_EQ(AtajoVisible(a), a->shortcuts()[0].toString(QKeySequence::NativeText) + QStringLiteral(", ") +
                                       c.habitual.toString(QKeySequence::NativeText))
            << c.accion;
    }
    // El texto de la orden, sin lo que se ve a su derecha, sigue siendo el mismo.
    EXPECT_EQ(v.Accion(QStringLiteral("Deshacer"))->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("&Deshacer"));
}

TEST(Atajos, LasOrdenesSinAtajoLoTienenYFuncionan) {
    struct Caso {
        const char* accion;
        QKeySequence atajo;
    };
    const Caso casos[] = {
        {"Derivar", QKeySequence(Qt::Key_F5)},
        {"DerivarPP", QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {"Reemplazar", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"GuardarComo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Salir", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"VerResultado", QKeySequence(Qt::Key_F9)},
    };
    VentanaPrueba v;
    v.Prepara();
    QList<QKeySequence> todos;
    for (QAction* a : v.findChildren<QAction*>()) todos += a->shortcuts();
    for (const Caso& c : casos) {
        QAction* a = v.Accion(QString::fromUtf8(c.accion));
        ASSERT_NE(a, nullptr) << c.accion;
        EXPECT_TRUE(a->shortcuts().contains(c.atajo)) << c.accion;
        EXPECT_EQ(todos.count(c.atajo), 1) << c.accion << ": el atajo es de una sola orden";
    }
    // Con la tecla de verdad: F5 deriva y F9 muestra el panel.
    QTest::keyClicks(v.Lienzo(), "y = x^2");
    QTest::keyClick(v.Lienzo(), Qt::Key_F5);
    EXPECT_EQ(v.Modelo().GetTexto(), "y = x^2\r\n'Derivada hallada:\r\n'dy/dx = 2*x");
    const bool visible = v.Panel().isVisible();
    QTest::keyClick(v.Lienzo(), Qt::Key_F9);
    EXPECT_NE(v.Panel().isVisible(), visible);
}

// Con el cuadro Buscar abierto, F3 busca la siguiente sin cerrarlo.
TEST(Atajos, F3ConBuscarAbierto) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "ab ab ab");
    auto* dlg = v.findChild<frmBuscar*>();
    dlg->Form_Load();
    dlg->show();
    auto* caja = dlg->findChild<QLineEdit*>(QStringLiteral("txtBuscar"));
    QTest::keyClicks(caja, "ab");
    QTest::keyClick(caja, Qt::Key_F3);
    ASSERT_TRUE(v.Modelo().Estado().Sel.HaySel);
    EXPECT_EQ(v.Modelo().Estado().Sel.Inicio().Col, 0);
    QTest::keyClick(caja, Qt::Key_F3);
    EXPECT_EQ(v.Modelo().Estado().Sel.Inicio().Col, 3);
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
}

TEST(Atajos, EscapeCierraLaAyuda) {
    MuestraAyuda(kTemaContenido);
    frmAyuda* ayuda = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmAyuda*>(w)) ayuda = f;
    ASSERT_NE(ayuda, nullptr);
    ASSERT_TRUE(ayuda->isVisible());
    ayuda->activateWindow();
    QTest::keyClick(ayuda->focusWidget() ? ayuda->focusWidget() : ayuda, Qt::Key_Escape);
    EXPECT_FALSE(ayuda->isVisible());
    CierraAyuda();
}

// Tamaño, sitio y ventana maximizada duran de una sesión a la siguiente.
TEST(Ventana, TamanoSitioYMaximizadaSeRecuerdan) {
    QTemporaryDir carpeta;
    const QString ajustes = carpeta.filePath(QStringLiteral("Calquin.conf"));
    QRect antes;
    {
        VentanaPrueba v(ajustes);
        v.Prepara();
        v.setGeometry(37, 41, 901, 613);
        QTest::qWait(1);
        antes = v.geometry();
        v.close();
    }
    {
        VentanaPrueba v(ajustes);
        EXPECT_EQ(v.size(), QSize(901, 613));
        v.Prepara();
        EXPECT_EQ(v.geometry(), antes);
        EXPECT_FALSE(v.isMaximized());
        v.showMaximized();
        QTest::qWait(1);
        v.close();
    }
    {
        VentanaPrueba v(ajustes);
        v.Prepara();
        EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
    }
}

}  // namespace
}  // namespace calquin
