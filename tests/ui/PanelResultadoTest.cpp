// Panel "Resultado" en la ventana: menú Ver, ajustes recordados, relleno tras derivar, copiar,
// valor en un punto, exportar y mensajes de error.
#include "VentanaPrueba.h"

#include "ui/FormulaDibujada.h"
#include "ui/GraficaResultado.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/frmConfig.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

void Deriva(VentanaPrueba& v, const char* texto) {
    QTest::keyClicks(v.Lienzo(), texto);
    v.Accion(QStringLiteral("Derivar"))->trigger();
}

template <class T>
T* Hijo(const VentanaPrueba& v, const char* nombre) {
    T* w = v.Panel().findChild<T*>(QString::fromUtf8(nombre));
    EXPECT_NE(w, nullptr) << nombre;
    return w;
}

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
        VentanaPrueba v(ajustes);
        v.Prepara();
        v.Accion(QStringLiteral("VerResultado"))->trigger();
        v.resizeDocks({&v.Panel()}, {300}, Qt::Horizontal);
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
        ASSERT_TRUE(v.Panel().Resultado().has_value()) << accion;
        EXPECT_TRUE(v.Panel().Resultado()->Valido());
        EXPECT_FALSE(Hijo<QLabel>(v, "Mensaje")->isVisible());
        EXPECT_FALSE(Hijo<FormulaDibujada>(v, "Derivada")->EstaVacia());
        EXPECT_TRUE(v.Panel().GraficaPanel().TieneCurva());
        // Implícita: se pide también y.
        EXPECT_TRUE(Hijo<QLineEdit>(v, "PuntoY")->isVisible());
        EXPECT_TRUE(v.Vistos.empty());
        if (std::string_view(accion) == "Derivar") {
            EXPECT_EQ(v.Modelo().GetTexto(), "x^2 + y^2 = 25\r\n'Derivada hallada:\r\n'dy/dx = (-2*x)/(2*y)");
        }
    }
}

TEST(PanelResultado, UnaExplicitaNoPideY) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    ASSERT_TRUE(v.Panel().Resultado().has_value());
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
        c->selectAll();
        QTest::keyClicks(c, texto);
    }
    QTest::mouseClick(config->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    ASSERT_TRUE(config->Ok());
    Deriva(v, "f = t^3 - 2*t");
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    QStringList rotulos;
    for (const QLabel* l : v.Panel().findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("df/dt")));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("t =")));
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
    EXPECT_EQ(mensaje->text(), QStringLiteral("Se esperaba ="));
    EXPECT_FALSE(Hijo<GraficaResultado>(v, "Grafica")->isVisible());
    EXPECT_FALSE(v.Panel().GraficaPanel().TieneCurva());
    // Sin resultado no hay nada que exportar, y se dice.
    ASSERT_TRUE(v.Panel().Exporta(QStringLiteral("/tmp/no-se-escribe.png")));
}

TEST(PanelResultado, LosBotonesDeCopiarPonenElResultadoEnElPortapapeles) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "x^2 + y^2 = 25");
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    const ResultadoDerivada& r = *v.Panel().Resultado();
    const bool simplificada = r.Simplificada().has_value();
    QApplication::clipboard()->clear();
    Pulsa(v, "CopiarResultado");
    const QString plano = QApplication::clipboard()->text();
    EXPECT_EQ(plano.toStdString(), r.TextoPlano(simplificada));
    EXPECT_FALSE(plano.contains(QLatin1Char('\'')));
    Pulsa(v, "CopiarLatex");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), r.Latex(simplificada));
}

TEST(PanelResultado, ElValorEnUnPuntoExplicaLoQueNoEsUnNumero) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "x^2 + y^2 = 25");
    QLineEdit* x = Hijo<QLineEdit>(v, "PuntoX");
    QLabel* valor = Hijo<QLabel>(v, "ValorPunto");
    for (const char* malo : {"", "tres", "1e999"}) {
        x->setText(QString::fromUtf8(malo));
        Pulsa(v, "Calcular");
        EXPECT_TRUE(valor->isVisible());
        EXPECT_TRUE(valor->text().startsWith(QStringLiteral("Escriba en x un número"))) << malo;
    }
    x->setText(QStringLiteral("3"));
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("cuatro"));
    Pulsa(v, "Calcular");
    EXPECT_TRUE(valor->text().startsWith(QStringLiteral("Escriba en y un número")));
    // La coma decimal vale como punto.
    Hijo<QLineEdit>(v, "PuntoY")->setText(QStringLiteral("4,0"));
    Pulsa(v, "Calcular");
    EXPECT_FALSE(valor->text().startsWith(QStringLiteral("Escriba")));
}

TEST(PanelResultado, RestablecerDevuelveLaVistaTrasArrastrar) {
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    GraficaResultado& g = v.Panel().GraficaPanel();
    const VentanaGrafica inicial = g.Vista();
    QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QMouseEvent mueve(QEvent::MouseMove, QPointF(120, 90), g.mapToGlobal(QPointF(120, 90)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&g, &mueve);
    QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, QPoint(120, 90));
    EXPECT_NE(g.Vista().xmin, inicial.xmin);
    Pulsa(v, "Restablecer");
    EXPECT_DOUBLE_EQ(g.Vista().xmin, inicial.xmin);
    EXPECT_DOUBLE_EQ(g.Vista().ymax, inicial.ymax);
}

TEST(PanelResultado, ExportarEscribeElArchivoQueSeElige) {
    QTemporaryDir carpeta;
    VentanaPrueba v;
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    Deriva(v, "y = x^3 - 3*x");
    const QString png = carpeta.filePath(QStringLiteral("curva.png")), svg = carpeta.filePath(QStringLiteral("curva.svg"));
    for (const QString& ruta : {png, svg}) {
        v.Panel().PideArchivo = [ruta] { return std::optional<QString>(ruta); };
        Pulsa(v, "ExportarGrafica");
    }
    const QSize tamano(v.Panel().GraficaPanel().Vista().anchoPx, v.Panel().GraficaPanel().Vista().altoPx);
    EXPECT_EQ(QImage(png).size(), tamano);
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_TRUE(v.Vistos.empty());
}

}  // namespace
}  // namespace calquin
