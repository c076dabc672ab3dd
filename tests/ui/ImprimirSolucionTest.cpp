// Imprimir la solución a un PDF: lo mismo que la página exportada (reglas, fórmulas dibujadas,
// resultado, comprobación y gráfica), en páginas con la cabecera de los guiones y dentro de los
// márgenes, y el PDF propuesto junto al guion.
#include "VentanaPrueba.h"

#include "resultado/Explicacion.h"
#include "resultado/TextoExplicacion.h"
#include "ui/LienzoEditor.h"
#include "ui/PanelResultado.h"
#include "ui/ImpresionSolucion.h"
#include "ui/SeccionSolucion.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Lo que se lee en el PDF, con las ligaduras de la letra («ﬁ») como sus dos letras.
QString Ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(20000);
    return QString::fromUtf8(proceso.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

bool Faltan() {
    for (const char* programa : {"pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) return true;
    return false;
}

SeccionSolucion& Seccion(const VentanaPrueba& v) { return v.Panel().Solucion(); }

// Con sanitizadores una detallada larga tarda: el plazo es holgado.
void Espera(const VentanaPrueba& v) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Seccion(v).Preparando(); }, 120000));
}

// Un guion guardado con la ecuación, derivado con el panel abierto al nivel dado.
void Prepara(VentanaPrueba& v, const QTemporaryDir& carpeta, const QString& ecuacion, int nivel) {
    const QString guion = carpeta.filePath(QStringLiteral("órbita.txt"));
    QFile f(guion);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ecuacion.toUtf8());
    f.close();
    v.AbreArchivoInicial(guion);
    v.Prepara();
    v.Accion(QStringLiteral("VerResultado"))->trigger();
    // El nivel antes de derivar: así se explica una sola vez.
    Seccion(v).findChild<QComboBox*>(QStringLiteral("NivelSolucion"))->setCurrentIndex(nivel);
    v.Accion(QStringLiteral("Derivar"))->trigger();
    Espera(v);
    ASSERT_TRUE(Seccion(v).Actual().has_value());
}

void Imprime(VentanaPrueba& v, const QTemporaryDir& carpeta) {
    v.Pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    QTest::mouseClick(Seccion(v).findChild<QPushButton*>(QStringLiteral("ImprimirSolucion")), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(v.Pdf));
    EXPECT_TRUE(v.Vistos.empty());
    // Para mirarlo: con CALQUIN_PDF=carpeta la prueba deja ahí una copia del PDF.
    const QByteArray copia = qgetenv("CALQUIN_PDF");
    if (!copia.isEmpty())
        QFile::remove(QDir(QString::fromLocal8Bit(copia)).filePath(QString::fromLatin1(
            testing::UnitTest::GetInstance()->current_test_info()->name()) + QStringLiteral(".pdf"))),
        QFile::copy(v.Pdf, QDir(QString::fromLocal8Bit(copia)).filePath(QString::fromLatin1(
                               testing::UnitTest::GetInstance()->current_test_info()->name()) + QStringLiteral(".pdf")));
}

QStringList Pasos(const VentanaPrueba& v) {
    QStringList r;
    for (const QLabel* l : Seccion(v).findChildren<QLabel*>(QStringLiteral("PasoSolucion"))) r << l->text();
    return r;
}

int Paginas(const QString& pdf) {
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Todo lo escrito queda dentro de los 2 cm de margen, también las fórmulas anchas.
void DentroDeLosMargenes(const QString& pdf) {
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch tamano =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    ASSERT_TRUE(tamano.hasMatch()) << info.toStdString();
    const double ancho = tamano.captured(1).toDouble(), alto = tamano.captured(2).toDouble();
    const QString cajas = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression caja(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
    int palabras = 0;
    for (auto it = caja.globalMatch(cajas); it.hasNext(); ++palabras) {
        const QRegularExpressionMatch c = it.next();
        EXPECT_GE(c.captured(1).toDouble(), 56.7 - 1.0);
        EXPECT_GE(c.captured(2).toDouble(), 56.7 - 6.0);
        EXPECT_LE(c.captured(3).toDouble(), ancho - 56.7 + 1.0);
        EXPECT_LE(c.captured(4).toDouble(), alto - 56.7 + 6.0);
    }
    EXPECT_GT(palabras, 20);
}

TEST(ImprimirSolucion, ElPapelLlevaLoMismoQueLaPagina) {
    if (Faltan()) GTEST_SKIP() << "faltan pdftotext o pdfinfo";
    QTemporaryDir carpeta;
    VentanaPrueba v;
    Prepara(v, carpeta, QStringLiteral("y = x^2*Sen(x)"), 0);
    if (HasFatalFailure()) return;
    Imprime(v, carpeta);
    if (HasFatalFailure()) return;
    EXPECT_EQ(v.PdfPropuestoVisto, carpeta.filePath(QString::fromUtf8("órbita - solución.pdf")));

    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {v.Pdf, QStringLiteral("-")});
    for (const char* parte : {"Solución paso a paso", "Ecuación", "Pasos (breve)", "Resultado", "Comprobación", "Gráfica",
                              "regla del producto", "derivada del seno", "órbita.txt - Solución", "Página 1 de "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
    // Cada paso con el rótulo que muestra el panel.
    const QStringList pasos = Pasos(v);
    ASSERT_FALSE(pasos.isEmpty());
    for (const QString& paso : pasos) EXPECT_TRUE(texto.contains(paso)) << paso.toStdString();
    // El resultado en el lenguaje del guion y el veredicto de la comprobación, los del panel.
    const Explicacion& e = *Seccion(v).Actual();
    EXPECT_TRUE(texto.contains(QStringLiteral("dy/dx = "))) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(QString::fromLatin1(e.Panel().Comprobacion().mensaje.c_str()).simplified()))
        << texto.toStdString();
    // Las fórmulas van dibujadas, no como el texto del guion: ni «Sin(» ni «D(» en el papel.
    EXPECT_FALSE(texto.contains(QStringLiteral("Sin(")));
    EXPECT_FALSE(texto.contains(QStringLiteral("D(")));
    DentroDeLosMargenes(v.Pdf);
}

TEST(ImprimirSolucion, UnaDetalladaLargaSeReparteEnPaginas) {
    if (Faltan()) GTEST_SKIP() << "faltan pdftotext o pdfinfo";
    // Implícita: sin estudio de la curva, que en una explícita así tardaría mucho más que imprimir.
    const QString ecuacion = QStringLiteral(
        "x^3*y^2 + Sen(2*x*y) + Cos(x^2 + 3*y) + Ln(x^2 + y^2 + 1) + e^(x - y) + Tg(x*y^2) + ArcTg(x/y) + "
        "Raíz(x^2*y + 5) + Sec(x*y^3) + Abs(x - 2*y) = 7");
    QTemporaryDir carpeta;
    VentanaPrueba v;
    Prepara(v, carpeta, ecuacion, 1);
    if (HasFatalFailure()) return;
    const std::size_t pasos = Seccion(v).Actual()->Pasos().size();
    ASSERT_GT(pasos, 35u);
    Imprime(v, carpeta);
    if (HasFatalFailure()) return;

    // Unos pocos pasos por página: ni todo apretado en una, ni un paso suelto en cada una. (Lo
    // que sigue a los pasos, el despeje de una implícita así, ocupa lo suyo.)
    const int m = Paginas(v.Pdf);
    int resultado = 0;
    for (int n = 1; n <= m; ++n) {
        const QString pagina = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n),
                                                                     QStringLiteral("-l"), QString::number(n), v.Pdf,
                                                                     QStringLiteral("-")});
        EXPECT_TRUE(pagina.contains(QString::fromUtf8("Página %1 de %2").arg(n).arg(m))) << pagina.toStdString();
        if (resultado == 0 && pagina.contains(QStringLiteral("Resultado\n"))) resultado = n;
    }
    EXPECT_GE(resultado, std::max(2, int(pasos / 25)));
    EXPECT_LE(resultado, int(pasos / 6) + 2);
    // Lo que no cabe dibujado ni reducido a la mitad va escrito en el lenguaje del guion, entero.
    const Explicacion& e = *Seccion(v).Actual();
    const QString despejada =
        QString::fromLatin1(TextoFormula(e, FormulaPaso{e.Despejada(), {}}).c_str()).left(60);
    EXPECT_TRUE(Ejecuta(QStringLiteral("pdftotext"), {v.Pdf, QStringLiteral("-")}).remove(QLatin1Char('\n')).contains(despejada))
        << despejada.toStdString();
    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {v.Pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("Pasos (detallada)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("%1. ").arg(pasos))) << "falta el último paso";
    EXPECT_TRUE(texto.contains(QStringLiteral("dy/dx = ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cos(")) && texto.contains(QStringLiteral("Sen(")));
    DentroDeLosMargenes(v.Pdf);
}


// Sin espacios, una u larga no se partía: ensanchaba el panel y se salía del papel.
TEST(ImprimirSolucion, LaUDeLaCadenaSePuedePartir) {
    const struct {
        const char* rotulo;
        const char* partible;
    } casos[] = {
        {"regla de la potencia", "regla de la potencia"},
        {"derivada del seno, regla de la cadena con u = x^3+2*x*Cos(x)+Ln(x^2+1)",
         "derivada del seno, regla de la cadena con u = x^3 + 2*x*Cos(x) + Ln(x^2 + 1)"},
        {"derivada del coseno, regla de la cadena con u = -x-1E-5*x", "derivada del coseno, regla de la cadena con u = -x - 1E-5*x"},
        {"regla de la potencia, regla de la cadena con u = Sen(x-1,5)", "regla de la potencia, regla de la cadena con u = Sen(x - 1,5)"},
        {"regla del cociente, regla de la cadena con u = a-b, y otra", "regla del cociente, regla de la cadena con u = a - b, y otra"},
    };
    for (const auto& c : casos) EXPECT_EQ(RotuloPartible(QString::fromUtf8(c.rotulo)), QString::fromUtf8(c.partible)) << c.rotulo;
}

}  // namespace
}  // namespace calquin
