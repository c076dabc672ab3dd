// Imprimir a un PDF: la selección o todo el documento, en letra de paso fijo.
#include "VentanaPrueba.h"

#include "ui/LienzoEditor.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

QString Ejecuta(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(20000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

struct CasoImpresion {
    const char* nombre;
    bool conSeleccion;       // hay texto seleccionado al imprimir
    bool dejaSeleccion;      // el usuario deja elegida la opción de imprimir la selección
    bool imprimeComentario;  // sale la segunda línea
};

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
    if (c.conSeleccion) v.Modelo().SelectText(0, 0, 7);
    QTemporaryDir carpeta;
    v.Pdf = carpeta.filePath(QStringLiteral("impreso.pdf"));
    v.ImprimirSeleccion = c.dejaSeleccion;
    v.Accion(QStringLiteral("Imprimir"))->trigger();

    ASSERT_TRUE(QFile::exists(v.Pdf));
    EXPECT_TRUE(v.Vistos.empty());
    const QString texto = Ejecuta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), v.Pdf, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("y = x^2"))) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("' comentario")), c.imprimeComentario) << texto.toStdString();
    if (!QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty()) {
        const QString fuentes = Ejecuta(QStringLiteral("pdffonts"), {v.Pdf});
        EXPECT_TRUE(fuentes.contains(QStringLiteral("Mono")) || fuentes.contains(QStringLiteral("Courier"))) << fuentes.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Imprimir, Impresion,
                         testing::Values(CasoImpresion{"Seleccion", true, true, false},
                                         CasoImpresion{"SeleccionPeroTodo", true, false, true},
                                         CasoImpresion{"SinSeleccion", false, true, true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(Imprimir, CancelarNoImprimeNiAvisa) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = 1");
    v.Pdf.clear();
    v.Accion(QStringLiteral("Imprimir"))->trigger();
    EXPECT_TRUE(v.Vistos.empty());
}

}  // namespace
}  // namespace calquin
