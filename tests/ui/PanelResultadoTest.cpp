// Panel "Resultado" en la ventana: menú Ver, ajustes recordados, relleno tras derivar, copiar,
// valor en un punto, exportar y mensajes de error.
#include "VentanaPrueba.h"

#include "editor/CadenaPotencias.h"
#include "ui/BarraEstado.h"
#include "ui/FormulaDibujada.h"
#include "ui/TextoQt.h"
#include "ui/GraficaResultado.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/TransformacionGrafica.h"
#include "ui/frmConfig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Works the result panel as a user would: a script is typed into the canvas, an action derives it,
// and the panel's labels, formula, graph, clipboard text and exported files are then checked.
// Deriva types at the caret without clearing anything, so it expects a fresh document; Hijo finds
// a panel widget by object name and Pulsa clicks one. Checks that a child widget is visible need
// the panel opened first with VerResultado, since Qt reports the children of a hidden panel as not
// visible. Answers to questions and the export path are set on the window or panel before the step
// that asks for them.
void Deriva(VentanaPrueba& v, const char* texto) {
    QTest::keyClicks(v.Lienzo(), texto);
    v.Accion(QStringLiteral("Derivar"))->trigger();
}

// The lookup needs both the object name and a type the widget can be cast to. EXPECT is used
// because ASSERT only works in functions returning void, so after reporting the name a null
// pointer still reaches the caller.
template <class T>
T* Hijo(const VentanaPrueba& v, const char* nombre) {
    T* w = v.Panel().findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

// Goes through a mouse event, so the button's own connection to the panel is tested along with the
// result.
void Pulsa(const VentanaPrueba& v, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(v, boton), Qt::LeftButton); }

TEST(PanelResultado, ElMenuVerLoMuestraYLoOcultaConSuMarca) {
    VentanaPrueba v;
    v.Prepara();
    QAction* ver = v.Accion(QStringLiteral("VerResultado"));
    ASSERT_NE(ver, nullptr);
    EXPECT_TRUE(ver->isCheckable());
    // El menú Ver está entre Edición y Derivada.
    QStringList menus;
    for (QAction* a : v.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus.indexOf(QStringLiteral("&Ver")), menus.indexOf(QStringLiteral("&Edición")) + 1);
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_FALSE(ver->isChecked());
    // The panel and the check mark have to change together in both directions, so the action is
    // triggered twice.
    ver->trigger();
    EXPECT_TRUE(v.Panel().isVisible());
    EXPECT_TRUE(ver->isChecked());
    ver->trigger();
    EXPECT_FALSE(v.Panel().isVisible());
    EXPECT_FALSE(ver->isChecked());
}

TEST(PanelResultado, VisibilidadYAnchoSeRecuerdanDeUnArranqueAlSiguiente) {
    QTemporaryDir carpeta;
    const QString ajustes = carpeta.filePath(QStringLiteral("Calquin.conf"));
    {
        // Each scope destroys its window before the next one is built on the same settings file,
        // which imitates restarting the program.
        VentanaPrueba v(ajustes);
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        v.resizeDocks({&v.Panel()}, {300}, Qt::Horizontal);
        // Lets the event loop apply the new dock layout before the width is read.
        QTest::qWait(1);
        EXPECT_EQ(v.Panel().width(), 300);
        v.close();
    }
    {
        // Cerrar la ventana no cuenta como ocultarlo.
        VentanaPrueba v(ajustes);
        v.Prepara();
        EXPECT_TRUE(v.Panel().isVisible());
        EXPECT_TRUE(v.Accion(QStringLiteral("VerResultado"))->isChecked());
        EXPECT_EQ(v.Panel().width(), 300);
        // This time the panel is hidden on purpose and no close() follows, so the hidden state has
        // to reach the settings without it.
        v.Accion(QStringLiteral("VerResultado"))->trigger();
    }
    VentanaPrueba v(ajustes);
    v.Prepara();
    EXPECT_FALSE(v.Panel().isVisible());
}

TEST(PanelResultado, SeLlenaTrasDerivarSinTocarElDocumento) {
    for (const char* accion : {"Derivar", "DerivarPP"}) {
        VentanaPrueba v;
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        QTest::keyClicks(v.Lienzo(), "x^2 + y^2 = 25");
        v.Accion(QString::fromUtf8(accion))->trigger();
        // ASSERT stops the test here because the next line dereferences the optional.
        ASSERT_TRUE(v.Panel().Resultado().has_value()) << accion;
        EXPECT_TRUE(v.Panel().Resultado()->Valido());
        EXPECT_FALSE(Hijo<QLabel>(v, "Mensaje")->isVisible());
        EXPECT_FALSE(Hijo<FormulaDibujada>(v, "Derivada")->EstaVacia());
        EXPECT_TRUE(v.Panel().GraficaPanel().TieneCurva());
        // Implícita: se pide también y.
        EXPECT_TRUE(Hijo<QLineEdit>(v, "PuntoY")->isVisible());
        EXPECT_TRUE(v.Vistos.empty());
        if (std::string_view(accion) == "Derivar") {
            // The exact text shows that the document holds what deriving writes and nothing added
            // by the panel. It is compared only for Derivar; for DerivarPP the loop checks just
            // the panel.
            EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25\r\n'Derivada hallada:\r\n'dy/dx = (-2*x)/(2*y)");
        }
    }
}

// El resultado de un documento no debe quedar a la vista junto a otro: ni tras Nuevo, ni
// tras Abrir, ni tras soltar un archivo en la ventana.
TEST(PanelResultado, OtroDocumentoVaciaElPanel) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("otro.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("y = x^3\n");
    }
    // Three ways of replacing the document, run by the same loop below. The lambdas capture the
    // path by reference, which holds because they are used only inside this test.
    const std::function<void(VentanaPrueba&)> cambios[] = {
        [](VentanaPrueba& v) { v.Accion(QStringLiteral("Nuevo"))->trigger(); },
        [&](VentanaPrueba& v) {
            v.ArchivoAbrir = ruta.toStdString();
            v.Accion(QStringLiteral("Abrir"))->trigger();
        },
        [&](VentanaPrueba& v) {
            // The drag events keep only a pointer to this data, so it has to outlive both of them.
            QMimeData datos;
            datos.setUrls({QUrl::fromLocalFile(ruta)});
            QDragEnterEvent entra(QPoint(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            // The enter event goes first, as in a real drag, so the window can accept the data
            // before the drop arrives.
            QApplication::sendEvent(&v, &entra);
            QDropEvent suelta(QPointF(10, 10), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&v, &suelta);
            // El archivo soltado se abre desde el bucle de eventos.
            EXPECT_TRUE(QTest::qWaitFor([&] { return v.Modelo().GetTexto().rfind("x^2 + y^2 = 25", 0) != 0; }, prueba::kEsperaMs));
        },
    };
    int i = 0;
    for (const auto& cambia : cambios) {
        VentanaPrueba v;
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        // The typed script is unsaved, so the answer No is ready beforehand for the question about
        // saving it.
        v.Respuestas = {RespuestaMensaje::No};
        Deriva(v, "x^2 + y^2 = 25");
        // Makes sure there is a curve to remove; otherwise the checks after the change would pass
        // without proving anything.
        ASSERT_TRUE(v.Panel().GraficaPanel().TieneCurva());
        cambia(v);
        EXPECT_NE(v.Modelo().GetTexto().rfind("x^2 + y^2 = 25", 0), 0u) << i << " el documento es otro";
        EXPECT_FALSE(v.Panel().Resultado().has_value()) << i;
        EXPECT_FALSE(v.Panel().GraficaPanel().TieneCurva()) << i;
        EXPECT_TRUE(Hijo<FormulaDibujada>(v, "Derivada")->EstaVacia()) << i;
        EXPECT_TRUE(Hijo<QLabel>(v, "Mensaje")->isVisible()) << i;
        ++i;
    }
}

// Donde el documento lee un número con más cifras de las que guarda, el panel lo dice; sin
// números así no hay aviso.
TEST(PanelResultado, AvisaSiLaFormaDelDocumentoEstaRedondeada) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    // The number has 22 significant digits, more than a double holds, so the .5 is lost and it
    // reads as 1E+20. The derivative's coefficient is then 2 * 1E+20 = 2E+20, as checked below.
    Deriva(v, "y = 100000000000000000000.5*x^2");
    QLabel* aviso = Hijo<QLabel>(v, "AvisoSimplificada");
    ASSERT_NE(aviso, nullptr);
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_EQ(aviso->text(), QStringLiteral("La forma del documento está redondeada: 100000000000000000000.5 se lee 1E+20."));
    EXPECT_EQ(v.Panel().Resultado()->Simplificada(), std::optional<std::string>("2E+20*x"));
    VentanaPrueba otra;
    otra.Prepara();
    otra.Accion(QStringLiteral("VerResultado"))->trigger();
    // A division with no finite decimal result must not trigger the warning: no number written
    // here has too many digits.
    Deriva(otra, "y = x^2/3");
    EXPECT_FALSE(Hijo<QLabel>(otra, "AvisoSimplificada")->isVisible());
}

// a^b^c se lee (a^b)^c: al derivarlo, el panel y la barra de estado lo dicen.
TEST(PanelResultado, UnaCadenaDePotenciasSinParentesisSeAvisa) {
    struct Caso {
        const char* guion;
        bool aviso;
    };
    // The reading changes the value: with x = 3, (2^3)^2 is 64 while 2^(3^2) is 512. A minus sign
    // inside the chain does not prevent the warning, but explicit parentheses do.
    for (const Caso& c : {Caso{"y = 2^x^2", true}, Caso{"y = e^-x^2", true}, Caso{"y = 2^(x^2)", false}}) {
        VentanaPrueba v;
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->clear();
        QTest::keyClicks(v.Lienzo(), c.guion);
        // Cleared again after typing, so that whatever the status bar shows at the check was put
        // there by Derivar.
        v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->clear();
        v.Accion(QStringLiteral("Derivar"))->trigger();
        QLabel* aviso = Hijo<QLabel>(v, "AvisoPotencias");
        ASSERT_TRUE(aviso);
        EXPECT_EQ(aviso->isVisible(), c.aviso) << c.guion;
        const QString esperado = QDeAnsi(kAvisoCadenaPotencias);
        if (c.aviso) {
            EXPECT_EQ(aviso->text(), esperado);
        }
        // Comparing both sides as booleans also covers the case without a warning, where the
        // status bar may show some other text but not this one.
        EXPECT_EQ(v.findChild<BarraEstado*>()->Panel(QStringLiteral("Aviso"))->text() == esperado, c.aviso) << c.guion;
        // Otro documento no lo hereda.
        v.Respuestas = {RespuestaMensaje::No};
        v.Accion(QStringLiteral("Nuevo"))->trigger();
        EXPECT_FALSE(aviso->isVisible());
    }
}

TEST(PanelResultado, UnaExplicitaNoPideY) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    // Ties the field to the result itself: y is asked for exactly when the equation is not
    // explicit.
    EXPECT_EQ(v.Panel().Resultado()->Explicita(), !Hijo<QLineEdit>(v, "PuntoY")->isVisible());
}

TEST(PanelResultado, LosRotulosUsanLasVariablesDelDialogo) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    auto* config = v.findChild<frmConfig*>();
    config->Form_Load();
    config->show();
    for (auto [caja, texto] : {std::pair{"txtVD", "f"}, std::pair{"txtVI", "t"}}) {
        auto* c = config->findChild<QLineEdit*>(QString::fromLatin1(caja));
        // Selecting first makes the typed letter replace the name in the box instead of being
        // added to it.
        c->selectAll();
        QTest::keyClicks(c, texto);
    }
    QTest::mouseClick(config->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    // The new names must have been accepted before deriving, or the script in f and t would be
    // read with the old variables.
    ASSERT_TRUE(config->Ok());
    Deriva(v, "f = t^3 - 2*t");
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    QStringList rotulos;
    // Collects the text of every label in the panel, so the test does not depend on which widget
    // shows each caption.
    for (const QLabel* l : v.Panel().findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("df/dt")));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("t =")));
    // The field keeps its object name PuntoX, but the message has to use the chosen variable, t.
    Hijo<QLineEdit>(v, "PuntoX")->setText(QStringLiteral("dos"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(Hijo<QLabel>(v, "ValorPunto")->text().startsWith(QStringLiteral("Escriba en t un número")));
}

TEST(PanelResultado, UnGuionQueNoSeDerivaLoExplicaEnElPanel) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y x");
    EXPECT_FALSE(v.Panel().Resultado().has_value());
    QLabel* mensaje = Hijo<QLabel>(v, "Mensaje");
    EXPECT_TRUE(mensaje->isVisible());
    // "y x" has no equals sign, and the panel shows that syntax error as its message.
    EXPECT_EQ(mensaje->text(), QStringLiteral("Se esperaba ="));
    EXPECT_FALSE(Hijo<GraficaResultado>(v, "Grafica")->isVisible());
    EXPECT_FALSE(v.Panel().GraficaPanel().TieneCurva());
    // Sin resultado no hay nada que exportar, y se dice.
    ASSERT_TRUE(v.Panel().Exporta(QStringLiteral("/tmp/no-se-escribe.png")));
}

TEST(PanelResultado, SinNadaQueDibujarLaGraficaLoDiceEnVezDeDibujarBasura) {
    // Ln(-x^2-1) no existe para ningún x (Ln(0), constante sin valor, ya es un error de la
    // derivación); la circunferencia de radio imaginario no tiene puntos reales;
    // 10^(10^x) se desborda en cuanto x pasa de 2,5.
    for (const char* guion : {"y = Ln(-x^2-1)", "x^2 + y^2 = -1"}) {
        VentanaPrueba v;
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        Deriva(v, guion);
        const GraficaResultado& g = v.Panel().GraficaPanel();
        // An empty curve alone is not enough: it has to come with a notice that explains the blank
        // graph.
        EXPECT_TRUE(g.Actual().curva.empty()) << guion;
        EXPECT_FALSE(g.Actual().aviso.empty()) << guion;
        EXPECT_TRUE(v.Vistos.empty()) << guion;
    }
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    // At x = 2.5 the exponent 10^x is about 316, beyond the limit of about 308 for a double. Part
    // of the curve can be drawn here, so the check is that no infinite or undefined point gets
    // into it.
    Deriva(v, "y = 10^(10^x)");
    const GraficaResultado& g = v.Panel().GraficaPanel();
    for (const Trazo& t : g.Actual().curva)
        for (const Punto& p : t.puntos) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(PanelResultado, UnPuntoFueraDeLaCurvaSeDiceYNoSeEligeNiSeDibujaSuTangente) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "x^2 + y^2 = 25");
    // 9 + 16 = 25, so (3, 4) is on the circle. Choosing a valid point first leaves a selection and
    // a tangent in place, which the second attempt must then clear.
    Hijo<QLineEdit>(v, "PuntoX")->setText(QStringLiteral("3"));
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("4"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(Hijo<QLabel>(v, "ValorPunto")->text().startsWith(QStringLiteral("En (3, 4)")));
    EXPECT_FALSE(v.Panel().GraficaPanel().Actual().tangente.empty());
    // 100 + 100 = 200, not 25, so this point is off the curve.
    Hijo<QLineEdit>(v, "PuntoX")->setText(QStringLiteral("10"));
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("10"));
    Pulsa(v, "Calcular");
    const QString texto = Hijo<QLabel>(v, "ValorPunto")->text();
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_FALSE(texto.startsWith(QStringLiteral("En (")));
    EXPECT_FALSE(v.Panel().GraficaPanel().Elegido().has_value());
    EXPECT_TRUE(v.Panel().GraficaPanel().Actual().tangente.empty());
}

TEST(PanelResultado, UnClicSobreLaCurvaEligeElPunto) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    GraficaResultado& g = v.Panel().GraficaPanel();
    // El origen está en la curva.
    const QPoint origen = TransformacionGrafica(g.Vista()).APixel({0, 0}).toPoint();
    QTest::mouseClick(&g, Qt::LeftButton, Qt::NoModifier, origen);
    ASSERT_TRUE(g.Elegido().has_value());
    // The click lands on a whole pixel, so the chosen x is only close to 0.
    EXPECT_NEAR(g.Elegido()->x, 0, 0.2);
    EXPECT_FALSE(Hijo<QLineEdit>(v, "PuntoX")->text().isEmpty());
    EXPECT_TRUE(Hijo<QLabel>(v, "ValorPunto")->text().startsWith(QStringLiteral("En (")));
    EXPECT_FALSE(g.Actual().tangente.empty());
}

TEST(PanelResultado, LosBotonesDeCopiarPonenElResultadoDelDocumentoEnElPortapapeles) {
    struct Caso {
        const char* guion;
        const char* plano;
        const char* latex;  // su comienzo
    };
    // Una derivada larga sale en el documento partida con « _» y con «'» delante de cada línea.
    const Caso casos[] = {
        {"x^2 + y^2 = 25", "(-2*x)/(2*y)", "\\frac{-2 x}{2 y}"},
        {"y = x^3 - 3*x", "3*x^2-3", "3 x^{2} - 3"},
        {"y = Sin(x)*Cos(x)*Tg(x)*Ln(x)*ArcTg(x)",
         "(Sin(x)*Cos(x)^3*Tg(x)*Ln(x)*x+Sin(x)*Cos(x)^3*Tg(x)*ArcTg(x)+Sin(x)*Cos(x)^3*Tg(x)*x^2*ArcTg(x)+Sin(x)*"
         "Cos(x)*x*Ln(x)*ArcTg(x)+Sin(x)*Cos(x)*x^3*Ln(x)*ArcTg(x)-Sin(x)^2*x*Cos(x)^2*Tg(x)*Ln(x)*ArcTg(x)-Sin(x)^2*"
         "x^3*Cos(x)^2*Tg(x)*Ln(x)*ArcTg(x)+x*Cos(x)^4*Tg(x)*Ln(x)*ArcTg(x)+x^3*Cos(x)^4*Tg(x)*Ln(x)*ArcTg(x))/(x*"
         "Cos(x)^2+x^3*Cos(x)^2)",
         "\\frac{\\sin\\left(x\\right) \\cos\\left(x\\right)^{3} \\tan"},
    };
    for (const Caso& c : casos) {
        VentanaPrueba v;
        v.Prepara();
        // The panel is not opened in this test: the copy buttons have to work from the result even
        // while it is hidden.
        Deriva(v, c.guion);
        // Only the third script is longer than 20 characters. Its result is split in the document,
        // while the copied text below must come out as a single line without the marks.
        if (std::string_view(c.guion).size() > 20) {
            EXPECT_NE(v.Modelo().GetTexto().find(" _\r\n'"), std::string::npos);
        }
        // Emptied so that text copied in the previous case cannot satisfy this one.
        QApplication::clipboard()->clear();
        Pulsa(v, "CopiarResultado");
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.plano)) << c.guion;
        Pulsa(v, "CopiarLatex");
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString::fromUtf8(c.latex))) << c.guion;
    }
}

TEST(PanelResultado, ElValorEnUnPuntoExplicaLoQueNoEsUnNumero) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "x^2 + y^2 = 25");
    QLineEdit* x = Hijo<QLineEdit>(v, "PuntoX");
    QLabel* valor = Hijo<QLabel>(v, "ValorPunto");
    // "1e999" is well written but exceeds the range of a double, so it is refused with the same
    // message as an empty field or a word.
    for (const char* malo : {"", "tres", "1e999"}) {
        x->setText(QString::fromUtf8(malo));
        Pulsa(v, "Calcular");
        EXPECT_TRUE(valor->isVisible());
        EXPECT_TRUE(valor->text().startsWith(QStringLiteral("Escriba en x un número"))) << malo;
    }
    // With a valid x in place, the next message can only be about y.
    x->setText(QStringLiteral("3"));
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("cuatro"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(valor->text().startsWith(QStringLiteral("Escriba en y un número")));
    // La coma decimal vale como punto.
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("4,0"));
    Pulsa(v, "Calcular");
    EXPECT_FALSE(valor->text().startsWith(QStringLiteral("Escriba")));
    // La pista muestra el punto decimal y el motivo.
    x->setText(QStringLiteral("tres"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(valor->text().contains(QStringLiteral("-1.5 o Pi/4"))) << valor->text().toStdString();
    EXPECT_FALSE(valor->text().contains(QStringLiteral("-1,5")));
    EXPECT_TRUE(valor->text().contains(QStringLiteral("variables: tres"))) << valor->text().toStdString();
    // Una expresión vale como número, y el punto, el valor y la tangente salen con la misma forma.
    x->setText(QStringLiteral("3*Raíz(2)/2+5-5"));
    Hijo<QLineEdit>(v, "PuntoY")->clear();
    Pulsa(v, "Calcular");
    EXPECT_EQ(valor->text().toStdString(),
              "En (2.12132, 4.52769): dy/dx = -0.468521\nTangente: y = -0.468521*x + 5.52158\nNormal: y = 2.13437*x");
    // Una tangente vertical se dice.
    x->setText(QStringLiteral("5"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(valor->text().endsWith(QStringLiteral("Tangente vertical: x = 5\nNormal: y = 0"))) << valor->text().toStdString();
    EXPECT_TRUE(valor->text().startsWith(QStringLiteral("En (5, 0)"))) << valor->text().toStdString();
}

TEST(PanelResultado, RestablecerDevuelveLaVistaTrasArrastrar) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    GraficaResultado& g = v.Panel().GraficaPanel();
    // A copy rather than a reference, because dragging changes the view it is compared with.
    const VentanaGrafica inicial = g.Vista();
    QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A move is not caused by a button, hence NoButton, but the left one is reported as held,
    // which is what makes it a drag. It goes 70 pixels across and 40 down, so both axes shift.
    QMouseEvent mueve(QEvent::MouseMove, QPointF(120, 90), g.mapToGlobal(QPointF(120, 90)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&g, &mueve);
    QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    EXPECT_NE(g.Vista().xmin, inicial.xmin);
    Pulsa(v, "Restablecer");
    EXPECT_DOUBLE_EQ(g.Vista().xmin, inicial.xmin);
    EXPECT_DOUBLE_EQ(g.Vista().ymax, inicial.ymax);
}

// Mirado en una ventana: al bajar por el panel con la rueda, la gráfica que pasaba bajo el ratón
// se ampliaba en lugar de seguir desplazando el panel.
TEST(PanelResultado, LaRuedaSobreLaGraficaSinFocoDesplazaElPanel) {
    VentanaPrueba v;
    // A low window leaves the panel's content taller than its visible area, so there is something
    // to scroll.
    v.resize(900, 500);
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    GraficaResultado& g = v.Panel().GraficaPanel();
    auto* area = v.Panel().findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    QScrollBar* barra = area->verticalScrollBar();
    // El panel tiene por dónde bajar (la solución llega aparte y lo alarga).
    ASSERT_TRUE(QTest::qWaitFor([&] { return barra->maximum() > 0; }, prueba::kEsperaMs));
    // The case under test is a graph without focus, so this is checked before the wheel is used.
    ASSERT_FALSE(g.hasFocus());
    const VentanaGrafica antes = g.Vista();
    const int bajado = barra->value();
    const QPointF p(g.width() / 2.0, g.height() / 2.0);
    // An angle of -120 is one notch of an ordinary wheel, turned downwards.
    QWheelEvent rueda(p, g.mapToGlobal(p), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // Como llega del ratón: sólo entonces la rueda que un hijo deja pasar sube a sus padres.
    QSpontaneKeyEvent::setSpontaneous(&rueda);
    // Calls notify directly because sendEvent would reset the spontaneous mark set on the line
    // above, and the event would then stop at the graph.
    QApplication::instance()->notify(&g, &rueda);
    EXPECT_GT(barra->value(), bajado);
    EXPECT_DOUBLE_EQ(g.Vista().xmin, antes.xmin);
    EXPECT_DOUBLE_EQ(g.Vista().xmax, antes.xmax);
    EXPECT_DOUBLE_EQ(g.Vista().ymax, antes.ymax);
}

TEST(PanelResultado, ExportarEscribeElArchivoQueSeElige) {
    QTemporaryDir carpeta;
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    const QString png = carpeta.filePath(QStringLiteral("curva.png")), svg = carpeta.filePath(QStringLiteral("curva.svg"));
    for (const QString& ruta : {png, svg}) {
        // Takes the place of the file dialog. The path is captured by copy, so the function does
        // not depend on the loop variable after its turn ends.
        v.Panel().PideArchivo = [ruta] { return std::optional<QString>(ruta); };
        Pulsa(v, "ExportarGrafica");
    }
    // The size comes from the view on screen, so a graph of 300 by 200 pixels must give a PNG of
    // 600 by 400, and one of 1200 by 800 once the scale is 4.
    const QSize tamano(v.Panel().GraficaPanel().Vista().anchoPx, v.Panel().GraficaPanel().Vista().altoPx);
    // Por omisión el PNG sale al doble de la pantalla, que se imprime sin verse los píxeles.
    EXPECT_EQ(QImage(png).size(), tamano * 2);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(v.Vistos.empty());
    v.Panel().EscalaPng = 4;
    // Writes over the same PNG, so the new size shows both that the scale was applied and that the
    // earlier file was replaced.
    v.Panel().PideArchivo = [png] { return std::optional<QString>(png); };
    Pulsa(v, "ExportarGrafica");
    EXPECT_EQ(QImage(png).size(), tamano * 4);
}

}  // namespace
}  // namespace calquin
