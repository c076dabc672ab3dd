// La orden Derivada segunda en la ventana y la parte «Comprobar mi respuesta» del panel.
#include "VentanaPrueba.h"

#include "ui/FormulaDibujada.h"
#include "ui/GraficaResultado.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/SeccionRespuesta.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Finds a descendant of the panel by type and object name. ASSERT cannot be used in a function
// that returns a value, so a missing control is reported by name and null is returned; a renamed
// control has to be renamed in these tests too.
template <class T>
T* Hijo(const VentanaPrueba& v, const char* nombre) {
    T* w = v.Panel().findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

TEST(DerivadaSegundaVentana, MenuEscribeLaDerivadaYLlenaElPanel) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    QAction* segunda = v.Accion(QStringLiteral("DerivadaSegunda"));
    ASSERT_NE(segunda, nullptr);
    EXPECT_EQ(segunda->text(), QStringLiteral("Derivada &segunda"));
    QTest::keyClicks(v.Lienzo(), "x^2 + y^2 = 25");
    segunda->trigger();
    const std::string texto = v.Modelo().GetTexto();
    // Only the beginning is compared: the equation intact, the heading and the left side, each on
    // its own CRLF line. The exact form of the expression is left free.
    EXPECT_TRUE(texto.starts_with("x^2 + y^2 = 25\r\n'Derivada segunda hallada:\r\n'd2y/dx2 = ")) << texto;
    // In an implicit equation the second derivative depends on the first. The written result must
    // already have it replaced, so its name may not remain anywhere in the document.
    EXPECT_EQ(texto.find("dy_dx"), std::string::npos);
    ASSERT_TRUE(v.Panel().Resultado());
    EXPECT_EQ(v.Panel().Resultado()->Orden(), 2);
    EXPECT_TRUE(v.Panel().Resultado()->Comprobacion().comprobada);
    EXPECT_FALSE(Hijo<FormulaDibujada>(v, "Derivada")->EstaVacia());
    // The label's text carries & to mark its access key, wherever it falls, so it is removed
    // before comparing.
    EXPECT_EQ(Hijo<QLabel>(v, "RotuloRespuesta")->text().remove(QLatin1Char('&')), QStringLiteral("Tu respuesta: d2y/dx2 ="));
    // Se deshace de una vez y el documento queda como estaba.
    v.Accion(QStringLiteral("Deshacer"))->trigger();
    EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25");
    // Neither deriving nor undoing has brought up a message.
    EXPECT_TRUE(v.Vistos.empty());
}

TEST(SeccionRespuestaVentana, VeredictosEnElPanel) {
    VentanaPrueba v;
    v.Prepara();
    // isVisible is true only when all the ancestors are visible too. With the panel closed, the
    // verdict would count as hidden even after being filled in.
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    QTest::keyClicks(v.Lienzo(), "y = Sin(x^2)");
    v.Accion(QStringLiteral("Derivar"))->trigger();
    auto* campo = Hijo<QLineEdit>(v, "Respuesta");
    auto* veredicto = Hijo<QLabel>(v, "Veredicto");
    EXPECT_EQ(Hijo<QLabel>(v, "RotuloRespuesta")->text().remove(QLatin1Char('&')), QStringLiteral("Tu respuesta: dy/dx ="));
    EXPECT_FALSE(veredicto->isVisible());

    // The derivative of Sin(x^2) is Cos(x^2)*2*x. The first answer is the same product in another
    // order, the second leaves out the inner factor 2*x and the third has the opposite sign, so
    // each one leads to a different verdict.
    struct Caso {
        const char* respuesta;
        const char* empieza;
    } casos[] = {
        {"2*x*Cos(x^2)", "Correcta"},
        {"Cos(x^2)", "Incorrecta: falta multiplicar por la derivada interior u' = 2*x"},
        {"-2*x*Cos(x^2)", "Incorrecta: difiere en el signo"},
    };
    for (const Caso& c : casos) {
        campo->setText(QString::fromUtf8(c.respuesta));
        // These answers are checked with Return and the malformed ones below with the button, so
        // both ways of asking for the verdict are covered.
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_TRUE(veredicto->isVisible());
        EXPECT_TRUE(veredicto->text().startsWith(QString::fromUtf8(c.empieza))) << veredicto->text().toStdString();
    }
    // Lo que no se entiende se señala en el campo; el documento no cambia.
    const std::string antes = v.Modelo().GetTexto();
    // The first fails in the middle, at a parenthesis that closes nothing. The second fails at the
    // end, where an operand is still expected; even there some text must be left selected to show
    // the place.
    for (const char* mala : {"2*)x", "2*x*"}) {
        campo->setText(QString::fromUtf8(mala));
        QTest::mouseClick(Hijo<QPushButton>(v, "ComprobarRespuesta"), Qt::LeftButton);
        EXPECT_TRUE(veredicto->text().startsWith(QStringLiteral("No se entiende la respuesta"))) << veredicto->text().toStdString();
        EXPECT_TRUE(campo->hasSelectedText()) << mala;
    }
    EXPECT_EQ(v.Modelo().GetTexto(), antes);
    // Escribir otra cosa quita el veredicto viejo; derivar otra vez vacía el campo.
    QTest::keyClicks(campo, "x");
    // A verdict belongs to the text that was checked, so a single typed character is enough to
    // hide it.
    EXPECT_FALSE(veredicto->isVisible());
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_TRUE(campo->text().isEmpty());
}

}  // namespace
}  // namespace calquin
