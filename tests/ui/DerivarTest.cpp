// Derivar desde el menú y desde el botón "Resolver": el resultado se añade al final.
#include "Teclado.h"
#include "VentanaPrueba.h"

#include "ui/LienzoEditor.h"
#include "ui/frmConfig.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Types the text through key events, so it enters the way a user's typing does. The callers pass
// plain ASCII; accented text goes through prueba::Teclea instead.
void EscribeDocumento(VentanaPrueba& v, const char* texto) {
    QTest::keyClicks(v.Lienzo(), texto);
    // Lo escrito acaba donde sea: la salida va siempre al final del documento.
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
}

TEST(Derivar, ElMenuYElBotonResolverAnadenLaDerivadaAlFinal) {
    // Both ways of giving the order share one set of checks. Each gets its own window in the loop,
    // because the lines added by the first would otherwise be part of the document the second one
    // derives.
    const std::function<void(VentanaPrueba&)> formas[] = {
        [](VentanaPrueba& v) { v.Accion(QStringLiteral("Derivar"))->trigger(); },
        [](VentanaPrueba& v) { QTest::mouseClick(v.findChild<QToolButton*>(QStringLiteral("Resolver")), Qt::LeftButton); },
    };
    for (const auto& deriva : formas) {
        VentanaPrueba v;
        v.Prepara();
        EscribeDocumento(v, "x^2 + y^2 = 25");
        deriva(v);
        // Implicit differentiation gives 2*x + 2*y*y' = 0, hence (-2*x)/(2*y), with the common 2
        // left in place.
        EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25\r\n'Derivada hallada:\r\n'dy/dx = (-2*x)/(2*y)");
        // Rows count from 0: the equation is 0, the heading 1 and the derivative 2, so the cursor
        // has moved from the start, where Ctrl+Home left it, to the result.
        EXPECT_EQ(v.Modelo().Estado().FilaCursor, 2);
        EXPECT_TRUE(v.Vistos.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Un solo Deshacer quita todo lo que escribió la orden.
        v.Accion(QStringLiteral("Deshacer"))->trigger();
        EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25");
    }
}

TEST(Derivar, UnErrorSeleccionaLoCulpableYLoExplica) {
    VentanaPrueba v;
    v.Prepara();
    EscribeDocumento(v, "y x");
    v.Accion(QStringLiteral("Derivar"))->trigger();
    ASSERT_EQ(v.Vistos.size(), 1u);
    EXPECT_EQ(v.Vistos[0].Texto, "Se esperaba =");
    EXPECT_EQ(v.Vistos[0].Titulo, "Calquin");
    EXPECT_TRUE(v.Modelo().Estado().Sel.HaySel);
    EXPECT_EQ(v.Modelo().GetTexto(), "y x");
}

TEST(Derivar, UsaLasVariablesDelDialogoConfiguracion) {
    VentanaPrueba v;
    v.Prepara();
    auto* config = v.findChild<frmConfig*>();
    config->Form_Load();
    config->show();
    for (auto [caja, texto] : {std::pair{"txtVD", "f"}, std::pair{"txtVI", "t"}}) {
        auto* c = config->findChild<QLineEdit*>(QString::fromLatin1(caja));
        // Selecting first makes the typed letter replace the name already in the box instead of
        // joining it.
        c->selectAll();
        QTest::keyClicks(c, texto);
    }
    QTest::mouseClick(config->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    ASSERT_TRUE(config->Ok());
    EscribeDocumento(v, "f = t^3 - 2*t");
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_EQ(v.Modelo().GetTextFila(2), "'df/dt = 3*t^2-2");
}

TEST(Derivar, PasoAPasoEscribeCadaPasoComoComentario) {
    VentanaPrueba v;
    v.Prepara();
    EscribeDocumento(v, "y = x^2");
    v.Accion(QStringLiteral("DerivarPP"))->trigger();
    const std::string texto = v.Modelo().GetTexto();
    EXPECT_EQ(v.Modelo().GetTextFila(1), "'y-(x^2) = 0 -->");
    // The test does not fix the number of steps, so it looks at the last row. rfind with position
    // 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(v.Modelo().GetTextFila(v.Modelo().Estado().Filas.UltimaFila()).rfind("'dy_dx = ", 0), 0u) << texto;
}

// La tilde de Raíz, tecleada o leída de un archivo UTF-8, llega al documento como un byte y
// vuelve a UTF-8 al guardar; sin tilde, la derivada la escribe con ella.
TEST(Derivar, RaizConTildeDelTecladoAlArchivo) {
    VentanaPrueba v;
    v.Prepara();
    prueba::Teclea(v.Lienzo(), QStringLiteral("y = raiz(x) + Raíz(x)"));
    QTest::keyClick(v.Lienzo(), Qt::Key_Home, Qt::ControlModifier);
    v.Accion(QStringLiteral("Derivar"))->trigger();
    // Each root contributes 1/(2*Raíz(x)), and the two add up to 2/(2*Raíz(x)). The escape \xED
    // ends at the z, which is not a hexadecimal digit.
    EXPECT_EQ(v.Modelo().GetTexto(), "y = raiz(x) + Ra\xEDz(x)\r\n'Derivada hallada:\r\n'dy/dx = 2/(2*Ra\xEDz(x))");

    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("raíz.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("y = Raíz(x^2 + 1)\n").toUtf8());
    }
    VentanaPrueba w;
    w.AbreArchivoInicial(ruta);
    w.Prepara();
    w.Accion(QStringLiteral("Derivar"))->trigger();
    w.Accion(QStringLiteral("Guardar"))->trigger();
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file keeps its \n line ends although the model joins rows with \r\n, and the result goes
    // in without leaving a blank line between it and the equation.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(),
              QStringLiteral("y = Raíz(x^2 + 1)\n'Derivada hallada:\n'dy/dx = 2*x/(2*Raíz(x^2+1))\n").toStdString());
}

}  // namespace
}  // namespace calquin
