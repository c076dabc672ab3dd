// Las partes del panel para los parámetros (deslizadores), el estudio de la curva y la normal.
#include "VentanaPrueba.h"

#include "resultado/EstudioResultado.h"

#include "ui/GraficaResultado.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/SeccionEstudio.h"
#include "ui/SeccionParametros.h"
#include "ui/frmHojaEjercicios.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

void Deriva(VentanaPrueba& v, const char* texto) {
    QTest::keyClicks(v.Lienzo(), texto);
    v.Accion(QStringLiteral("Derivar"))->trigger();
}

QString Texto(const VentanaPrueba& v, const char* nombre) {
    auto* l = v.Panel().findChild<QLabel*>(QString::fromUtf8(nombre));
    EXPECT_NE(l, nullptr) << nombre;
    return l ? l->text() : QString();
}

// Un estudio lento (una construcción con sanitizadores, una máquina cargada) llega más tarde:
// se espera a lo que se busca, con un plazo holgado que sólo se agota si falla.
constexpr int kPlazoEstudioMs = 60000;

bool EstudioDice(const VentanaPrueba& v, const QString& esperado) {
    QElapsedTimer reloj;
    reloj.start();
    while (!Texto(v, "ListaEstudio").contains(esperado) && reloj.elapsed() < kPlazoEstudioMs) QTest::qWait(20);
    return Texto(v, "ListaEstudio").contains(esperado);
}

QString Estudio(const VentanaPrueba& v) {
    QElapsedTimer reloj;
    reloj.start();
    while (Texto(v, "ListaEstudio") == QStringLiteral("Estudiando la curva...") && reloj.elapsed() < kPlazoEstudioMs)
        QTest::qWait(20);
    return Texto(v, "ListaEstudio");
}

TEST(EstudioYParametros, LosDeslizadoresDanValorALaComprobacionLaGraficaYElEstudio) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = a*Sen(b*x)");
    PanelResultado& p = v.Panel();
    ASSERT_TRUE(p.Parametros().isVisibleTo(&p));
    // Con los valores de partida (1) ya se comprueba y se dibuja: sin ellos sólo había un aviso.
    EXPECT_EQ(Texto(v, "Comprobacion"), QStringLiteral("Comprobada en 5 puntos"));
    EXPECT_FALSE(p.GraficaPanel().Actual().curva.empty());
    EXPECT_TRUE(EstudioDice(v, QStringLiteral("máximo: x = 1.570796327, y = 1")));
    ASSERT_FALSE(p.GraficaPanel().Actual().marcados.empty());

    // a = 2: el máximo sube, la vista no cambia y la derivada escrita sigue con sus nombres.
    const VentanaGrafica antes = p.GraficaPanel().Vista();
    QSlider* a = p.Parametros().Deslizador(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    a->setValue(a->value() + 10);
    EXPECT_EQ(p.Parametros().Valores().front().valor, 2);
    EXPECT_TRUE(EstudioDice(v, QStringLiteral("máximo: x = 1.570796327, y = 2")));
    EXPECT_EQ(p.GraficaPanel().Vista().xmin, antes.xmin);
    EXPECT_EQ(p.GraficaPanel().Vista().ymax, antes.ymax);
    EXPECT_EQ(p.Resultado()->Derivada(), "a*b*Cos(b*x)");

    // Al derivar otra vez el mismo documento, el valor sigue.
    v.Accion(QStringLiteral("Derivar"))->trigger();
    EXPECT_EQ(p.Parametros().Valores().front().valor, 2);
}

TEST(EstudioYParametros, ElRangoYElPasoSeEditanYLoQueNoValeSeRechaza) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = k*x^2");
    SeccionParametros& s = v.Panel().Parametros();
    auto campos = s.findChildren<QLineEdit*>();
    ASSERT_EQ(campos.size(), 3);  // desde, hasta, paso
    campos[1]->setText(QStringLiteral("10"));
    campos[2]->setText(QStringLiteral("0,5"));
    emit campos[2]->editingFinished();
    QSlider* k = s.Deslizador(QStringLiteral("k"));
    k->setValue(k->maximum());
    EXPECT_EQ(s.Valores().front().valor, 10);
    campos[0]->setText(QStringLiteral("20"));
    emit campos[0]->editingFinished();
    EXPECT_TRUE(Texto(v, "AvisoParametros").contains(QStringLiteral("menor")));
    EXPECT_EQ(campos[0]->text(), QStringLiteral("-5"));
    EXPECT_EQ(s.Valores().front().valor, 10);
}

// «desde» admite lo que se escribe a mano: blancos, signo, coma o punto, "3." y exponente con E.
TEST(EstudioYParametros, FormasDelNumeroDeUnCampoDelRango) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = k*x^2");
    SeccionParametros& s = v.Panel().Parametros();
    auto campos = s.findChildren<QLineEdit*>();
    ASSERT_EQ(campos.size(), 3);
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"-3", -3},      {" +2.5 ", 2.5},  {"-1,5", -1.5},   {"3.", 3},        {"-.5", -0.5},
        {"-1e1", -10},   {"-2E+0", -2},    {"1D1", {}},      {"abc", {}},      {"1e400", {}},
        {"-inf", {}},    {"--1", {}},      {"1e", {}},       {"-1e-400", {}},  {"1 2", {}},
        {"0x10", {}},    {"-1.5.", {}},    {"\t-4\n", -4}, {"-1D0", {}},
    };
    for (const auto& [texto, desde] : casos) {
        SCOPED_TRACE(texto);
        campos[0]->setText(QStringLiteral("-5"));
        campos[1]->setText(QStringLiteral("10"));
        campos[2]->setText(QStringLiteral("0.5"));
        emit campos[2]->editingFinished();
        campos[0]->setText(QString::fromLatin1(texto));
        emit campos[0]->editingFinished();
        EXPECT_EQ(Texto(v, "AvisoParametros").isEmpty(), desde.has_value());
        QSlider* k = s.Deslizador(QStringLiteral("k"));
        k->setValue(k->maximum());
        k->setValue(k->minimum());
        EXPECT_EQ(s.Valores().front().valor, desde.value_or(-5));
    }
}

TEST(EstudioYParametros, SinParametrosNiEstudioEnUnaImplicitaYLaNormalJuntoALaTangente) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "x^2 + y^2 = 25");
    PanelResultado& p = v.Panel();
    EXPECT_FALSE(p.Parametros().isVisibleTo(&p));
    EXPECT_FALSE(p.Estudio().isVisibleTo(&p));
    auto* x = p.findChild<QLineEdit*>(QStringLiteral("PuntoX"));
    auto* y = p.findChild<QLineEdit*>(QStringLiteral("PuntoY"));
    x->setText(QStringLiteral("3"));
    y->setText(QStringLiteral("4"));
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("Calcular")), Qt::LeftButton);
    // La normal de la circunferencia pasa por el centro.
    EXPECT_TRUE(Texto(v, "ValorPunto").contains(QStringLiteral("Normal: y = 1.33333*x")));
    EXPECT_FALSE(p.GraficaPanel().Actual().normal.empty());
}

TEST(EstudioYParametros, ElEstudioListaYMarcaLosPuntosDeLaVentana) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = x^3 - 3*x");
    PanelResultado& p = v.Panel();
    EXPECT_TRUE(p.Estudio().isVisibleTo(&p));
    EXPECT_EQ(Estudio(v),
              QStringLiteral("máximo: x = -1, y = 2\npunto de inflexión: x = 0, y = 0\nmínimo: x = 1, y = -2"));
    EXPECT_EQ(p.GraficaPanel().Actual().marcados.size(), 3u);
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

// Archivo > Nueva hoja de ejercicios...: un documento nuevo con la primera ecuación lista
// para derivar, y la página con las soluciones si se pidió.
TEST(EstudioYParametros, NuevaHojaDeEjerciciosEnUnDocumentoNuevo) {
    VentanaPrueba v;
    v.Prepara();
    QAction* accion = v.Accion(QStringLiteral("NuevaHoja"));
    ASSERT_NE(accion, nullptr);
    EXPECT_EQ(accion->text(), QStringLiteral("Nueva &hoja de ejercicios..."));
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("hoja.html"));
    v.PideHoja = [] {
        return std::optional<PedidoHoja>(PedidoHoja{3, 2027, TipoEjercicio::Implicita, QStringLiteral("implicita"), true});
    };
    v.PideArchivoHoja = [ruta] { return std::optional<QString>(ruta); };
    accion->trigger();
    const std::string texto = v.Modelo().GetTexto();
    EXPECT_NE(texto.find("\r\nx^2 + y^2 = 12\r\n'x*y = -6\r\n'x^2 + y^2 = 27"), std::string::npos) << texto;
    QFile pagina(ruta);
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(pagina.readAll()).contains(QStringLiteral("Soluciones")));
    // Se deriva sin más: la primera ecuación es la del guion.
    v.Accion(QStringLiteral("Derivar"))->trigger();
    ASSERT_TRUE(v.Panel().Resultado().has_value());
    EXPECT_EQ(v.Panel().Resultado()->Derivada(), "(-2*x)/(2*y)");

    // Cancelar el diálogo no toca nada.
    v.PideHoja = [] { return std::optional<PedidoHoja>(); };
    const std::string antes = v.Modelo().GetTexto();
    accion->trigger();
    EXPECT_EQ(v.Modelo().GetTexto(), antes);
}

TEST(EstudioYParametros, ElDialogoDeLaHojaRechazaUnaSemillaQueNoEsUnNumero) {
    frmHojaEjercicios d(nullptr, 42);
    EXPECT_EQ(d.Pedido()->semilla, 42u);
    d.Semilla()->setText(QStringLiteral("doce"));
    d.Acepta();
    EXPECT_FALSE(d.Pedido().has_value());
    EXPECT_TRUE(d.Error()->isVisibleTo(&d));
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.Semilla()->setText(QStringLiteral("12"));
    d.Tipo()->setCurrentIndex(d.Tipo()->findData(QStringLiteral("cadena")));
    EXPECT_EQ(d.Pedido()->tipo, TipoEjercicio::Cadena);
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

// Cada documento guarda sus valores: otro guion con el mismo nombre empieza en 1, y al volver
// al primero sigue el valor que se dejó.
TEST(EstudioYParametros, LosValoresSeRecuerdanPorDocumento) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt")), b = dir.filePath(QStringLiteral("b.txt"));
    for (const QString& ruta : {a, b}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("y = k*x^2\r\n");
    }
    VentanaPrueba v;
    v.Prepara();
    auto deriva = [&](const QString& ruta) {
        v.AbreArchivoInicial(ruta);
        v.Accion(QStringLiteral("Derivar"))->trigger();
        return v.Panel().Parametros().Valores().front().valor;
    };
    EXPECT_EQ(deriva(a), 1);
    QSlider* k = v.Panel().Parametros().Deslizador(QStringLiteral("k"));
    k->setValue(k->value() + 20);
    EXPECT_EQ(v.Panel().Parametros().Valores().front().valor, 3);
    EXPECT_EQ(deriva(b), 1);
    EXPECT_EQ(deriva(a), 3);
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

// Un estudio que tarda más de un fotograma no traba el deslizador: la gráfica sale ya y el
// estudio, con sus marcas, cuando el deslizador se para.
TEST(EstudioYParametros, UnEstudioLentoLlegaCuandoElDeslizadorSePara) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = a*Sen(x)^3*Cos(2*x)/(1+x^2) + Ln(x^2+1)*e^(-x^2/4) + Abs(x-1)^(3/2)");
    PanelResultado& p = v.Panel();
    const QString antes = Estudio(v);
    ASSERT_TRUE(antes.contains(QStringLiteral("x = "))) << antes.toStdString();
    auto* lista = p.findChild<QLabel*>(QStringLiteral("ListaEstudio"));
    QApplication::processEvents();
    const int altoAntes = lista->height();
    QSlider* a = p.Parametros().Deslizador(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    a->setValue(a->value() + 5);
    // Nunca la lista de los valores de antes como si fuera la de ahora: o se dice que se está
    // estudiando, sin marcas, o ya está el estudio nuevo (en una máquina rápida no se espera).
    const QString ahora = Texto(v, "ListaEstudio");
    EXPECT_NE(ahora, antes);
    if (ahora == QStringLiteral("Estudiando la curva...")) {
        EXPECT_TRUE(p.GraficaPanel().Actual().marcados.empty());
        // La lista guarda su alto: el panel no se desplaza bajo el ratón mientras se arrastra.
        EXPECT_GE(lista->minimumHeight(), altoAntes);
    }
    EXPECT_FALSE(p.GraficaPanel().Actual().curva.empty());
    const QString despues = Estudio(v);
    EXPECT_TRUE(despues.contains(QStringLiteral("x = "))) << despues.toStdString();
    EXPECT_NE(despues, antes);
    EXPECT_FALSE(p.GraficaPanel().Actual().marcados.empty());
}

// El estudio lento se hace fuera del hilo de la ventana: si el deslizador se mueve mientras
// uno está en marcha, el que llega tarde no pisa al de los valores de ahora.
TEST(EstudioYParametros, UnEstudioQueLlegaTardeNoPisaAlActual) {
    VentanaPrueba v;
    v.Prepara();
    // Larga a propósito: su estudio dura más que la espera del deslizador, y el segundo pedido
    // llega con el primero aún en marcha.
    Deriva(v, "y = a*x + e^(Sen(1*x)) + e^(Sen(2*x)) + e^(Sen(3*x)) + e^(Sen(4*x)) + e^(Sen(5*x)) + e^(Sen(6*x)) + "
              "e^(Sen(7*x)) + e^(Sen(8*x)) + e^(Sen(9*x)) + e^(Sen(10*x)) + e^(Sen(11*x)) + e^(Sen(12*x))");
    PanelResultado& p = v.Panel();
    ASSERT_TRUE(Estudio(v).contains(QStringLiteral("x = ")));
    QSlider* a = p.Parametros().Deslizador(QStringLiteral("a"));
    ASSERT_NE(a, nullptr);
    // Uno empieza tras la espera del deslizador; otros dos llegan mientras estudia.
    a->setValue(a->value() + 5);
    QTest::qWait(200);
    a->setValue(a->value() + 5);
    a->setValue(a->value() + 5);
    QTest::qWait(250);
    ASSERT_TRUE(p.Resultado().has_value());
    const VentanaGrafica vista = p.GraficaPanel().Vista();
    SeccionEstudio referencia;
    referencia.Pon(EstudiaResultado(*p.Resultado(), vista.xmin, vista.xmax), "x", "y", vista.xmin, vista.xmax);
    const QString esperado = referencia.Texto();
    ASSERT_TRUE(esperado.contains(QStringLiteral("x = "))) << esperado.toStdString();
    QElapsedTimer reloj;
    reloj.start();
    while (Texto(v, "ListaEstudio") != esperado && reloj.elapsed() < kPlazoEstudioMs) QTest::qWait(20);
    EXPECT_EQ(Texto(v, "ListaEstudio"), esperado);
    // Ni después: lo que aún estuviera en camino se descarta.
    QTest::qWait(400);
    EXPECT_EQ(Texto(v, "ListaEstudio"), esperado);
    EXPECT_FALSE(p.GraficaPanel().Actual().marcados.empty());
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

// Al cerrar y volver a abrir el programa, el documento guardado recupera valores, rangos y pasos;
// uno sin guardar no se recuerda entre sesiones.
TEST(EstudioYParametros, LosValoresYLosRangosSiguenTrasReiniciar) {
    QTemporaryDir dir;
    const QString ajustes = dir.filePath(QStringLiteral("Calquin.conf"));
    const QString ruta = dir.filePath(QStringLiteral("seno.txt"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("y = a*Sen(b*x)\r\n");
    }
    auto abre = [&](VentanaPrueba& v) {
        v.Prepara();
        v.AbreArchivoInicial(ruta);
        v.Accion(QStringLiteral("Derivar"))->trigger();
        return v.Panel().Parametros().Valores();
    };
    {
        VentanaPrueba v(ajustes);
        abre(v);
        SeccionParametros& s = v.Panel().Parametros();
        auto campos = s.findChildren<QLineEdit*>();
        ASSERT_EQ(campos.size(), 6);  // desde, hasta, paso de a y de b
        campos[4]->setText(QStringLiteral("20"));
        campos[5]->setText(QStringLiteral("0,25"));
        emit campos[5]->editingFinished();
        QSlider* b = s.Deslizador(QStringLiteral("b"));
        b->setValue(b->maximum());
        QSlider* a = s.Deslizador(QStringLiteral("a"));
        a->setValue(a->value() + 7);
        // Se cierra enseguida: lo aún no guardado no se pierde.
    }
    {
        VentanaPrueba v(ajustes);
        const Parametros p = abre(v);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(p[0].valor, 1.7);  // el que se ve, no -5 + 67*0.1
        EXPECT_EQ(p[1].valor, 20);
        auto campos = v.Panel().Parametros().findChildren<QLineEdit*>();
        ASSERT_EQ(campos.size(), 6);
        EXPECT_EQ(campos[3]->text(), QStringLiteral("-5"));
        EXPECT_EQ(campos[4]->text(), QStringLiteral("20"));
        EXPECT_EQ(campos[5]->text(), QStringLiteral("0.25"));
        QSlider* b = v.Panel().Parametros().Deslizador(QStringLiteral("b"));
        EXPECT_EQ(b->maximum(), 100);
        EXPECT_EQ(b->value(), 100);
        // Los valores llegan a lo numérico: la derivada en 0 es a*b.
        EXPECT_NEAR(v.Panel().Resultado()->EnPunto(0, std::nullopt).pendiente, 34, 1e-9);
    }
    // Un documento nuevo se lleva sus valores al guardarlo: no vuelven a 1 al derivar otra vez.
    const QString nuevo = dir.filePath(QStringLiteral("nuevo.txt"));
    {
        VentanaPrueba v(ajustes);
        v.Prepara();
        Deriva(v, "y = k*x^2");
        QSlider* k = v.Panel().Parametros().Deslizador(QStringLiteral("k"));
        k->setValue(k->value() + 20);
        v.ArchivoGuardar = nuevo.toStdString();
        v.Accion(QStringLiteral("GuardarComo"))->trigger();
        v.Accion(QStringLiteral("Derivar"))->trigger();
        EXPECT_EQ(v.Panel().Parametros().Valores().front().valor, 3);
    }
    {
        VentanaPrueba v(ajustes);
        v.Prepara();
        v.AbreArchivoInicial(nuevo);
        v.Accion(QStringLiteral("Derivar"))->trigger();
        EXPECT_EQ(v.Panel().Parametros().Valores().front().valor, 3);
    }
    // Lo que otro escribió mal en los ajustes no impide abrir el documento.
    {
        QSettings s(ajustes, QSettings::IniFormat);
        s.setValue(QStringLiteral("Parametros/Documento1"), QStringLiteral("%ZZ a=uno"));
        s.setValue(QStringLiteral("Parametros/Documento2"), QStringLiteral("x y=1,2"));
    }
    VentanaPrueba v(ajustes);
    const Parametros p = abre(v);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].valor, 1);
    EXPECT_EQ(p[1].valor, 1);
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

bool SvgBienFormado(const QString& ruta) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return true;  // sin la herramienta no se mira
    return std::system(("xmllint --noout '" + ruta.toStdString() + "'").c_str()) == 0;
}

// Lo exportado es lo que se ve: las marcas del estudio de la vista y, con un punto elegido, la
// tangente y la normal; también justo después de mover un deslizador, con el estudio aún pendiente.
TEST(EstudioYParametros, LaGraficaExportadaLlevaLasMarcasYLaNormal) {
    VentanaPrueba v;
    v.Prepara();
    Deriva(v, "y = a*x^3 - 3*x");
    PanelResultado& p = v.Panel();
    QTemporaryDir dir;
    auto exporta = [&](const char* nombre) {
        const QString ruta = dir.filePath(QString::fromUtf8(nombre));
        EXPECT_FALSE(p.Exporta(ruta).has_value());
        EXPECT_TRUE(SvgBienFormado(ruta)) << nombre;
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    p.findChild<QLineEdit*>(QStringLiteral("PuntoX"))->setText(QStringLiteral("2"));
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("Calcular")), Qt::LeftButton);
    const QString svg = exporta("cubica.svg");
    for (const char* texto : {">máx<", ">mín<", ">tangente<", ">normal<"}) EXPECT_TRUE(svg.contains(QString::fromUtf8(texto))) << texto;
    // Tres anillos: máximo, inflexión y mínimo (el punto elegido se dibuja aparte).
    EXPECT_GE(svg.count(QStringLiteral("<circle")), 3);

    // a = 0: ya no hay máximo ni mínimo, aunque el estudio de la vista no haya llegado aún.
    QSlider* a = p.Parametros().Deslizador(QStringLiteral("a"));
    a->setValue(a->value() - 10);
    const QString recta = exporta("recta.svg");
    EXPECT_FALSE(recta.contains(QStringLiteral(">máx<")));
    EXPECT_FALSE(recta.contains(QStringLiteral(">mín<")));
    EXPECT_TRUE(recta.contains(QStringLiteral(">normal<")));
}

}  // namespace
}  // namespace calquin
