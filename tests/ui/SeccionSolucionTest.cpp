// Sección «Solución» del panel: se llena tras derivar, su nivel se recuerda, exporta, imprime,
// se llega con el teclado y cada control y fórmula tiene su nombre para un lector de pantalla.
#include "VentanaPrueba.h"

#include "ui/FormulaDibujada.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/SeccionSolucion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

SeccionSolucion& Seccion(const VentanaPrueba& v) { return v.Panel().Solucion(); }

// La solución se prepara aparte: se espera a que llegue, como el usuario la ve aparecer.
void Espera(const VentanaPrueba& v) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Seccion(v).Preparando(); }, 20000));
}

void Deriva(VentanaPrueba& v, const char* texto, const char* accion = "Derivar") {
    QTest::keyClicks(v.Lienzo(), QString::fromUtf8(texto));
    v.Accion(QString::fromUtf8(accion))->trigger();
    Espera(v);
}

QStringList Pasos(const VentanaPrueba& v) {
    QStringList r;
    for (const QLabel* l : Seccion(v).findChildren<QLabel*>(QStringLiteral("PasoSolucion"))) r << l->text();
    return r;
}

// Para mirarla: con CALQUIN_CAPTURA=archivo.png la prueba deja la ventana dibujada ahí.
void Captura(VentanaPrueba& v) {
    const QByteArray ruta = qgetenv("CALQUIN_CAPTURA");
    if (ruta.isEmpty()) return;
    QTest::qWait(50);  // que el panel se recoloque, como con el bucle de eventos de la ventana
    v.grab().save(QString::fromLocal8Bit(ruta));
}

TEST(SeccionSolucion, TrasDerivarMuestraCadaPasoConSuReglaYSuFormula) {
    VentanaPrueba v;
    v.resize(1300, 900);
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    v.resizeDocks({&v.Panel()}, {620}, Qt::Horizontal);
    Deriva(v, "y = x^2*Sen(x)");
    ASSERT_TRUE(Seccion(v).isVisible());
    const QStringList pasos = Pasos(v);
    ASSERT_GE(pasos.size(), 3);
    EXPECT_TRUE(pasos[0].startsWith(QStringLiteral("1. regla del producto"))) << pasos[0].toStdString();
    EXPECT_TRUE(pasos.join('\n').contains(QStringLiteral("derivada del seno")));
    // Cada fórmula dibujada, con su lectura; la del resultado es la simplificada del panel.
    const auto formulas = Seccion(v).findChildren<FormulaDibujada*>();
    ASSERT_FALSE(formulas.isEmpty());
    for (const FormulaDibujada* f : formulas) {
        EXPECT_FALSE(f->EstaVacia());
        EXPECT_TRUE(f->accessibleName().contains(QStringLiteral(" igual a "))) << f->accessibleName().toStdString();
    }
    const auto* resultado = Seccion(v).findChild<FormulaDibujada*>(QStringLiteral("ResultadoSolucion"));
    ASSERT_TRUE(resultado);
    EXPECT_TRUE(resultado->accessibleName().startsWith(QStringLiteral("la derivada de y respecto de x igual a ")));
    EXPECT_TRUE(resultado->accessibleName().contains(QStringLiteral("coseno de x"))) << resultado->accessibleName().toStdString();
    Captura(v);

    // Otra ecuación que no se deriva, o la derivada segunda: ninguna solución a la vista.
    v.Modelo().SeleccionarTodo_Click();
    Deriva(v, "y = x +");
    EXPECT_FALSE(Seccion(v).isVisible());
    v.Modelo().SeleccionarTodo_Click();
    Deriva(v, "y = x^3", "DerivadaSegunda");
    EXPECT_FALSE(Seccion(v).isVisible());
}

// Otra derivación mientras se prepara la anterior: sólo queda la última.
TEST(SeccionSolucion, LaUltimaDerivacionEsLaQueSeExplica) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    QTest::keyClicks(v.Lienzo(), QStringLiteral("y = Sin(x)*Cos(x)*Tg(x)*Ln(x)*ArcTg(x)"));
    v.Accion(QStringLiteral("Derivar"))->trigger();
    v.Modelo().SeleccionarTodo_Click();
    Deriva(v, "y = x^3");
    ASSERT_TRUE(Seccion(v).Actual().has_value());
    EXPECT_EQ(Seccion(v).Actual()->Ecuacion(), "y=x^3");
    EXPECT_EQ(Pasos(v), QStringList{QStringLiteral("1. regla de la potencia:")});
}

TEST(SeccionSolucion, ImplicitaLoDiceYSeLeeEnCastellano) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "x^2 + y^2 = 25");
    QStringList textos;
    for (const QLabel* l : Seccion(v).findChildren<QLabel*>()) textos << l->text();
    EXPECT_TRUE(textos.join('\n').contains(QString::fromUtf8("Derivación implícita"))) << textos.join('\n').toStdString();
    const auto* resultado = Seccion(v).findChild<FormulaDibujada*>(QStringLiteral("ResultadoSolucion"));
    ASSERT_TRUE(resultado);
    EXPECT_EQ(resultado->accessibleName(), QStringLiteral("la derivada de y respecto de x igual a menos x partido por y"));
    Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"))->setCurrentIndex(1);
    Espera(v);
    EXPECT_TRUE(Seccion(v).Actual().has_value());
    Captura(v);
}

TEST(SeccionSolucion, ElNivelSeEligeYSeRecuerda) {
    QTemporaryDir carpeta;
    const QString ajustes = carpeta.filePath(QStringLiteral("Calquin.conf"));
    qsizetype breves = 0;
    {
        VentanaPrueba v(ajustes);
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        Deriva(v, "y = 3*x^2 + Cos(x)");
        breves = Pasos(v).size();
        auto* nivel = Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"));
        ASSERT_TRUE(nivel);
        nivel->setCurrentIndex(1);
        Espera(v);
        EXPECT_EQ(Seccion(v).Nivel(), NivelExplicacion::Detallada);
        EXPECT_GT(Pasos(v).size(), breves);
        EXPECT_TRUE(Pasos(v).join('\n').contains(QStringLiteral("derivada de la variable")));
        v.close();
    }
    VentanaPrueba v(ajustes);
    v.Prepara();
    EXPECT_EQ(Seccion(v).Nivel(), NivelExplicacion::Detallada);
}

// Cada control tiene su nombre y se llega con el teclado: Mayús+F9 abre el panel con el foco en la
// solución, y el tabulador sigue por sus botones.
TEST(SeccionSolucion, TecladoYNombresAccesibles) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = Ln(x)");
    EXPECT_FALSE(v.Panel().isVisible());
    QTest::keyClick(&v, Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_TRUE(v.Panel().isVisible());
    auto* nivel = Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"));
    ASSERT_TRUE(nivel);
    EXPECT_TRUE(nivel->hasFocus());
    EXPECT_FALSE(nivel->accessibleName().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ExportarSolucion"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ImprimirSolucion"));
    for (const QPushButton* b : v.Panel().findChildren<QPushButton*>())
        EXPECT_FALSE(b->accessibleName().isEmpty() && b->text().isEmpty()) << b->objectName().toStdString();
}

TEST(SeccionSolucion, ExportaImprimeYCopiaLaSimplificada) {
    QTemporaryDir carpeta;
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "x^2 + y^2 = 25");

    const QString pagina = carpeta.filePath(QString::fromUtf8("solución.html"));
    Seccion(v).PideArchivo = [pagina] { return std::optional<QString>(pagina); };
    QTest::mouseClick(Seccion(v).findChild<QPushButton*>(QStringLiteral("ExportarSolucion")), Qt::LeftButton);
    QFile f(pagina);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.contains("<math"));
    EXPECT_TRUE(html.contains("<svg"));
    EXPECT_TRUE(html.contains("lang=\"es\""));
    EXPECT_TRUE(v.Vistos.empty());

    const QString pdf = carpeta.filePath(QStringLiteral("solucion.pdf"));
    Seccion(v).PideImpresion = [pdf](QPrinter& impresora) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        return true;
    };
    QTest::mouseClick(Seccion(v).findChild<QPushButton*>(QStringLiteral("ImprimirSolucion")), Qt::LeftButton);
    QFile impreso(pdf);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    EXPECT_TRUE(impreso.read(5) == "%PDF-");

    // El documento escribe (-2*x)/(2*y); la simplificada es -x/y, y las dos se copian.
    QTest::mouseClick(v.Panel().findChild<QPushButton*>(QStringLiteral("CopiarLatex")), Qt::LeftButton);
    const QString documento = QApplication::clipboard()->text();
    QTest::mouseClick(v.Panel().findChild<QPushButton*>(QStringLiteral("CopiarLatexSimplificada")), Qt::LeftButton);
    EXPECT_NE(QApplication::clipboard()->text(), documento);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\\frac{-x}{y}"));

    const QString mal = carpeta.filePath(QStringLiteral("no/hay.html"));
    Seccion(v).PideArchivo = [mal] { return std::optional<QString>(mal); };
    EXPECT_TRUE(Seccion(v).Exporta(mal).has_value());
}


// Mirado en una ventana: una u larga de la cadena ensanchaba todo el panel (su rótulo no se
// partía) y dejaba fuera de la vista el nivel y los botones; y con rótulos partidos las filas
// no deben pisarse ni empujar fuera lo que hay debajo de la solución.
TEST(SeccionSolucion, UnRotuloLargoSeParteYNadaSePisa) {
    VentanaPrueba v;
    v.resize(1300, 900);
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    v.resizeDocks({&v.Panel()}, {440}, Qt::Horizontal);
    Deriva(v, "y = Sen(x^3 + 2*x*Cos(x) + Ln(x^2+1))");
    Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"))->setCurrentIndex(1);
    Espera(v);
    // Que el panel se recoloque: con sanitizadores el estudio que llega después lo retrasa.
    const auto colocados = [&] {
        for (const QLabel* l : Seccion(v).findChildren<QLabel*>(QStringLiteral("PasoSolucion")))
            if (l->height() < l->heightForWidth(l->width())) return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(colocados, 20000));
    Captura(v);
    const auto* area = v.Panel().findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    const QWidget* contenido = area->widget();
    ASSERT_TRUE(contenido->isAncestorOf(&Seccion(v)));
    // La solución no es más ancha que la vista del panel. (El resto del panel, como el estudio
    // que aún se prepara, no es de esta prueba.)
    EXPECT_LE(Seccion(v).mapTo(contenido, QPoint(Seccion(v).width(), 0)).x(), area->viewport()->width());
    const QStringList pasos = Pasos(v);
    ASSERT_FALSE(pasos.isEmpty());
    EXPECT_TRUE(pasos[0].contains(QStringLiteral("x^3 + 2*x*Cos(x) + Ln(x^2 + 1)"))) << pasos[0].toStdString();
    // Las filas de la solución, una debajo de otra sin pisarse.
    int abajo = -1;
    QList<const QWidget*> filas;
    for (const QLabel* l : Seccion(v).findChildren<QLabel*>(QStringLiteral("PasoSolucion"))) filas << l;
    for (const QWidget* f : filas) {
        const QRect r(f->mapTo(contenido, QPoint(0, 0)), f->size());
        EXPECT_GE(r.top(), abajo) << f->objectName().toStdString();
        abajo = r.bottom();
        // Cada rótulo cabe entero en su alto: partido, mide lo que sus filas.
        EXPECT_GE(f->height(), f->heightForWidth(f->width())) << static_cast<const QLabel*>(f)->text().toStdString();
    }
    // Y sus botones, bajo la última fila y dentro de la sección y de la vista.
    for (const QPushButton* b : Seccion(v).findChildren<QPushButton*>()) {
        const QRect r(b->mapTo(contenido, QPoint(0, 0)), b->size());
        EXPECT_GT(r.top(), abajo) << b->objectName().toStdString();
        EXPECT_LE(b->mapTo(&Seccion(v), QPoint(0, b->height())).y(), Seccion(v).height()) << b->objectName().toStdString();
        EXPECT_LE(r.right(), area->viewport()->width()) << b->objectName().toStdString();
    }
}

// Mirado en una ventana: una fórmula larga de la solución ensanchaba el panel más que su hueco y
// dejaba cortados «Imprimir solución», «Exportar gráfica» y los demás botones.
TEST(SeccionSolucion, UnaFormulaLargaNoEnsanchaElPanel) {
    VentanaPrueba v;
    v.resize(1100, 800);
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    QTest::qWait(50);
    const int anchoPanel = v.Panel().width();
    Deriva(v, "y = Sen(x^3 + 2*x*Cos(x) + Ln(x^2 + 1))*e^(x^2)/(1 + x^4)");
    const auto* area = v.Panel().findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    const QWidget* contenido = area->widget();
    for (const int nivel : {0, 1}) {
        SCOPED_TRACE(nivel == 0 ? "breve" : "detallada");
        Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"))->setCurrentIndex(nivel);
        Espera(v);
        QTest::qWait(50);  // que el panel se recoloque
        Captura(v);
        // Alguna fórmula no cabe: si no, la prueba no mira nada.
        bool ancha = false;
        for (const FormulaDibujada* f : Seccion(v).findChildren<FormulaDibujada*>())
            ancha = ancha || f->sizeHint().width() > area->viewport()->width();
        EXPECT_TRUE(ancha);
        EXPECT_EQ(v.Panel().width(), anchoPanel);
        EXPECT_LE(contenido->width(), area->viewport()->width());
        for (const QPushButton* b : v.Panel().findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(&v.Panel())) continue;
            const QRect r(b->mapTo(contenido, QPoint(0, 0)), b->size());
            EXPECT_GE(r.left(), 0) << b->objectName().toStdString();
            EXPECT_LE(r.right(), area->viewport()->width()) << b->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace calquin
