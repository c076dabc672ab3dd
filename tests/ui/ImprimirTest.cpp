// Imprimir a un PDF: la selección o todo el documento, en letra de paso fijo, con cabecera
// en cada página y márgenes de 2 cm.
#include "VentanaPrueba.h"

#include "ui/ImpresionGuion.h"
#include "ui/LienzoEditor.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

// Triggers the Imprimir action in a test window that is given the PDF path and the selection
// choice, then checks the printed file by reading it back with the command-line tools pdftotext,
// pdfinfo and pdffonts. Ejecuta runs one of them for up to 20 seconds and returns its standard
// output, which is empty if the program never started. Tests that need these tools skip themselves
// when they are not installed. The path has to be set before the action is triggered, because the
// file is checked straight afterwards. The last two tests call the row-splitting and
// path-proposing functions directly, without a window.
QString Ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(20000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The first two flags are independent: one is the state of the document, the other the answer
// given when printing. In the cases below the second line is left out only when both are true.
struct CasoImpresion {
    const char* nombre;
    bool conSeleccion;       // hay texto seleccionado al imprimir
    bool dejaSeleccion;      // el usuario deja elegida la opción de imprimir la selección
    bool imprimeComentario;  // sale la segunda línea
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoImpresion& c, std::ostream* os) { *os << c.nombre; }

class Impresion : public testing::TestWithParam<CasoImpresion> {};

TEST_P(Impresion, ImprimeLoElegidoEnLetraDePasoFijo) {
    const CasoImpresion& c = GetParam();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "falta pdftotext";
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = x^2");
    QTest::keyClick(v.Lienzo(), Qt::Key_Return);
    QTest::keyClicks(v.Lienzo(), "' comentario");
    // "y = x^2" is 7 characters long, so the selection covers the first line and leaves the
    // comment line outside it.
    if (c.conSeleccion) v.Modelo().SelectText(0, 0, 7);
    QTemporaryDir carpeta;
    v.Pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    v.ImprimirSeleccion = c.dejaSeleccion;
    v.Accion(QStringLiteral("Imprimir"))->trigger();

    ASSERT_TRUE(QFile::exists(v.Pdf));
    EXPECT_TRUE(v.Vistos.empty());
    // The final "-" sends the text to standard output, which is all that Ejecuta captures.
    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), v.Pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("y = x^2"))) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("' comentario")), c.imprimeComentario) << texto.toStdString();
    // The font check is an extra: without pdffonts the test still counts. It goes by the font's
    // name, since which fixed-pitch font gets embedded can differ between systems.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
        const QString fuentes = Ejecuta(QStringLiteral("pdffonts"), {v.Pdf});
        EXPECT_TRUE(fuentes.contains(QStringLiteral("Mono")) || fuentes.contains(QStringLiteral("Courier"))) << fuentes.toStdString();
    }
}

// The generator turns nombre into the test's suffix, so each name must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Imprimir, Impresion,
                         testing::Values(CasoImpresion{"Seleccion", true, true, false},
                                         CasoImpresion{"SeleccionPeroTodo", true, false, true},
                                         CasoImpresion{"SinSeleccion", false, true, true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(Imprimir, CancelarNoImprimeNiAvisa) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = 1");
    // An empty path plays the part of the user cancelling the dialog; the action must then end
    // without any message.
    v.Pdf.clear();
    v.Accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_TRUE(v.Vistos.empty());
}

TEST(Imprimir, CadaPaginaLlevaElNombreYSuNumeroConMargenesDeDosCentimetros) {
    for (const char* programa : {"pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "falta " << programa;
    QTemporaryDir carpeta;
    const QString guion = carpeta.filePath(QStringLiteral("órbita.txt"));
    {
        // The inner scope destroys the QFile, which flushes and closes it before the window opens
        // the same path.
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 150 numbered lines plus the closing comment make 151, enough to need more than one page,
        // as the check on m confirms.
        for (int i = 1; i <= 150; ++i) f.write(QStringLiteral("y = x^%1\r\n").arg(i).toUtf8());
        f.write("' fin");
    }
    VentanaPrueba v;
    v.AbreArchivoInicial(guion);
    v.Prepara();
    v.Pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    v.Accion(QStringLiteral("Imprimir"))->trigger();
    ASSERT_TRUE(QFile::exists(v.Pdf));
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {v.Pdf});
    const QRegularExpressionMatch paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(paginas.hasMatch()) << info.toStdString();
    const int m = paginas.captured(1).toInt();
    EXPECT_GT(m, 1);
    for (int n = 1; n <= m; ++n) {
        // Equal -f and -l values extract a single page, so a header found on one page cannot make
        // up for another that lacks it.
        const QString pagina = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                                                     QString::number(n), QStringLiteral("-layout"), v.Pdf,
                                                                     QStringLiteral("-")});
        EXPECT_TRUE(pagina.contains(QStringLiteral("órbita.txt"))) << n;
        // The first arg fills %1 and the second %2, so the second page of three must read "Página
        // 2 de 3".
        EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(n).arg(m))) << pagina.toStdString();
    }
    const QString todo = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), v.Pdf, QStringLiteral("-")});
    EXPECT_TRUE(todo.contains(QStringLiteral("y = x^150"))) << "falta la última línea";
    EXPECT_TRUE(todo.contains(QStringLiteral("' fin")));
    // Cada palabra de la primera página empieza a 2 cm (56,7 puntos) del borde o más.
    const QString cajas = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                                QStringLiteral("-l"), QStringLiteral("1"), v.Pdf, QStringLiteral("-")});
    const QRegularExpression caja(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    // Starting from a huge value makes the checks fail if no word box is matched, instead of
    // passing on an empty result.
    double xMin = 1e9, yMin = 1e9;
    for (auto it = caja.globalMatch(cajas); it.hasNext();) {
        const QRegularExpressionMatch c = it.next();
        xMin = std::min(xMin, c.captured(1).toDouble());
        yMin = std::min(yMin, c.captured(2).toDouble());
    }
    // 2 cm is 20 / 25.4 * 72 = 56.7 points. The check works both ways, so a margin that is too
    // wide fails as well. The vertical tolerance is larger because the top of a word's box also
    // depends on the font's metrics.
    EXPECT_NEAR(xMin, 56.7, 3.0);
    EXPECT_NEAR(yMin, 56.7, 6.0);
}

// Antes la línea se cortaba en el margen derecho y lo demás no salía en el papel.
TEST(Imprimir, LasLineasMasAnchasQueLaPaginaSiguenEnOtraFila) {
    for (const char* programa : {"pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(programa)).isEmpty()) GTEST_SKIP() << "falta " << programa;
    // Each added term carries its own number, so a piece lost or repeated where the line is split
    // would break the comparison of the whole text.
    QString ecuacion = QStringLiteral("y = x");
    for (int i = 1; ecuacion.size() < 240; ++i) ecuacion += QStringLiteral(" + %1*Sin(x)").arg(i);
    QString comentario = QStringLiteral("' Nota:");
    for (int i = 1; comentario.size() < 200; ++i) comentario += QStringLiteral(" ñandú%1").arg(i);
    QTemporaryDir carpeta;
    const QString guion = carpeta.filePath(QStringLiteral("ancho.txt"));
    {
        QFile f(guion);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((ecuacion + QStringLiteral("\r\n") + comentario + QStringLiteral("\r\n' fin")).toUtf8());
    }
    VentanaPrueba v;
    v.AbreArchivoInicial(guion);
    v.Prepara();
    v.Pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    v.Accion(QStringLiteral("Imprimir"))->trigger();
    ASSERT_TRUE(QFile::exists(v.Pdf));
    EXPECT_TRUE(v.Vistos.empty());

    // Leídas las filas seguidas, sin las marcas de continuación, está todo el texto.
    QString texto = Ejecuta(QStringLiteral("pdftotext"), {v.Pdf, QStringLiteral("-")});
    // The order matters. A continued comment row starts with its own apostrophe, so " _\n'" has to
    // go first; replacing " _\n" before it would leave stray apostrophes inside the rejoined
    // comment.
    texto.replace(QStringLiteral(" _\n'"), QStringLiteral(" ")).replace(QStringLiteral(" _\n"), QStringLiteral(" "));
    // Collapsing runs of whitespace on both sides leaves only the words and their order to
    // compare.
    const auto palabras = [](QString t) { return t.simplified(); };
    EXPECT_TRUE(palabras(texto).contains(palabras(ecuacion))) << texto.toStdString();
    EXPECT_TRUE(palabras(texto).contains(palabras(comentario))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("' fin")));

    // Y ninguna palabra pasa del margen derecho, a 2 cm del borde.
    const QString info = Ejecuta(QStringLiteral("pdfinfo"), {v.Pdf});
    const QRegularExpressionMatch tamano = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(info);
    ASSERT_TRUE(tamano.hasMatch()) << info.toStdString();
    const double anchoPagina = tamano.captured(1).toDouble();
    const QString cajas = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), v.Pdf, QStringLiteral("-")});
    const QRegularExpression caja(QStringLiteral("xMax=\"([0-9.]+)\""));
    double xMax = 0;
    for (auto it = caja.globalMatch(cajas); it.hasNext();) xMax = std::max(xMax, it.next().captured(1).toDouble());
    // For a page 595.3 points wide the limit is 595.3 - 56.7 + 1 = 539.6, the last point being
    // tolerance.
    EXPECT_LE(xMax, anchoPagina - 56.7 + 1.0);
}

// Un tabulador se pintaba ancho: la fila, medida en columnas, se salía del papel.
TEST(Imprimir, UnTabuladorOcupaUnaColumnaComoEnElDocumento) {
    QString linea = QStringLiteral("y = x");
    for (int i = 1; linea.size() < 200; ++i) linea += QStringLiteral("\t+ %1*x").arg(i);
    const QStringList filas = FilasDePapel({QStringLiteral("a\tb"), linea}, 60);
    // At 60 columns a line of 200 or more characters needs at least four rows, and "a\tb" takes
    // one more.
    ASSERT_GT(filas.size(), 3);
    EXPECT_EQ(filas[0], QStringLiteral("a b"));
    for (const QString& f : filas) {
        EXPECT_FALSE(f.contains(QLatin1Char('\t'))) << f.toStdString();
        // The length in characters equals the width in columns only because the letter is
        // fixed-pitch and no tab is left in the row.
        EXPECT_LE(f.size(), 60) << f.toStdString();
    }
}

TEST(Imprimir, ElDialogoProponeElPdfJuntoAlGuionYConSuNombre) {
    // Only the last extension is replaced, so "órbita.v2" survives. The third argument is a
    // fallback folder, unused while the script has a path of its own.
    EXPECT_EQ(PdfPropuesto(QStringLiteral("/tmp/clase/órbita.v2.txt"), QStringLiteral("órbita.v2.txt"), QStringLiteral("/home")),
              QStringLiteral("/tmp/clase/órbita.v2.pdf"));
    EXPECT_EQ(PdfPropuesto(QString(), QStringLiteral("SinNombre.txt"), QStringLiteral("/home/ana")),
              QStringLiteral("/home/ana/SinNombre.pdf"));
    // La solución impresa va al lado, sin pisar el PDF del guion.
    EXPECT_EQ(PdfPropuesto(QStringLiteral("/tmp/clase/órbita.v2.txt"), QStringLiteral("órbita.v2.txt"), QStringLiteral("/home"),
                           QStringLiteral(" - solución")),
              QStringLiteral("/tmp/clase/órbita.v2 - solución.pdf"));
    // The dialog keeps a pointer to the printer, so the printer is declared first and destroyed
    // last.
    QPrinter impresora;
    PreparaImpresora(impresora, QStringLiteral("órbita.txt"));
    QPrintDialog dialogo(&impresora);
    ProponPdf(dialogo, QStringLiteral("/tmp/clase/órbita.pdf"));
    // "filename" is the object name of a field inside Qt's own print dialog, so this lookup
    // depends on how Qt builds that dialog on the platform.
    auto* archivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(archivo, nullptr);
    EXPECT_EQ(archivo->text(), QStringLiteral("/tmp/clase/órbita.pdf"));
    EXPECT_EQ(impresora.docName(), QStringLiteral("órbita.txt"));
    const QMarginsF margenes = impresora.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margenes.left(), 20, 0.5);
    EXPECT_NEAR(margenes.top(), 20, 0.5);
}

}  // namespace
}  // namespace calquin
