// Lo que se ve en la superficie del editor: colores del texto, de los comentarios y de la
// selección, y la forma del cursor en cada modo.
#include "VentanaPrueba.h"

#include "ui/LienzoEditor.h"
#include "ui/Paleta.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace calquin {
namespace {

using prueba::VentanaPrueba;

QRect RectCelda(const VentanaPrueba& v, int fila, int col) {
    const GeometriaVista& g = const_cast<VentanaPrueba&>(v).Modelo().Estado().Geo;
    return QRectF(g.MargenIzq + col * g.AnchoCar, g.MargenSup + fila * g.AltoFila, g.AnchoCar, g.AltoFila).toRect();
}

// Sin la primera ni la última columna de puntos, que pueden ser del cursor o de la vecina.
bool HayColor(VentanaPrueba& v, QRect celda, int color) {
    celda.adjust(1, 0, -1, 0);
    const QImage& imagen = v.Lienzo()->Imagen();
    const QRgb buscado = ColorPaleta(color).rgb();
    for (int y = celda.top(); y <= celda.bottom(); ++y)
        for (int x = celda.left(); x <= celda.right(); ++x)
            if (imagen.pixel(x, y) == buscado) return true;
    return false;
}

QRgb Esquina(VentanaPrueba& v, QRect celda) { return v.Lienzo()->Imagen().pixel(celda.topLeft() + QPoint(1, 1)); }

TEST(Dibujo, ComentarioSeleccionYFondoConSusColores) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "y = 1 ' nota");
    // Por omisión: letra negra (0), comentario verde (2), selección blanca (15) sobre azul (1).
    for (int col : {0, 4}) {
        EXPECT_TRUE(HayColor(v, RectCelda(v, 0, col), 0)) << col;
        EXPECT_FALSE(HayColor(v, RectCelda(v, 0, col), 2)) << col;
    }
    for (int col : {6, 8, 11}) {
        EXPECT_TRUE(HayColor(v, RectCelda(v, 0, col), 2)) << col;
        EXPECT_FALSE(HayColor(v, RectCelda(v, 0, col), 0)) << col;
    }
    v.Modelo().SelectText(0, 2, 3);
    for (int col : {2, 3, 4}) EXPECT_EQ(Esquina(v, RectCelda(v, 0, col)), ColorPaleta(1).rgb()) << col;
    EXPECT_TRUE(HayColor(v, RectCelda(v, 0, 4), 15));
    EXPECT_EQ(Esquina(v, RectCelda(v, 0, 1)), ColorPaleta(15).rgb());
    EXPECT_EQ(Esquina(v, RectCelda(v, 0, 5)), ColorPaleta(15).rgb());
    // Pasado el final de la línea sólo hay fondo.
    EXPECT_FALSE(HayColor(v, RectCelda(v, 0, 20), 0));

    // Otro fondo del editor repinta toda la superficie.
    v.SetColorFondoEditor(14);
    EXPECT_EQ(Esquina(v, RectCelda(v, 3, 30)), ColorPaleta(14).rgb());
    EXPECT_EQ(v.Lienzo()->Imagen().pixel(1, 1), ColorPaleta(14).rgb());
}

TEST(Dibujo, LosCaracteresCaenEnSuCeldaTambienLejosDelMargen) {
    VentanaPrueba v;
    v.Prepara();
    // Sin desvío acumulado: la anchura de celda es la misma con que se dibuja el texto.
    QTest::keyClicks(v.Lienzo(), QString(60, QLatin1Char('M')) + QStringLiteral(" M"));
    QTest::keyClick(v.Lienzo(), Qt::Key_Home);
    EXPECT_TRUE(HayColor(v, RectCelda(v, 0, 59), 0));
    EXPECT_FALSE(HayColor(v, RectCelda(v, 0, 60), 0));
    EXPECT_TRUE(HayColor(v, RectCelda(v, 0, 61), 0));
    EXPECT_FALSE(HayColor(v, RectCelda(v, 0, 62), 0));
}

TEST(Dibujo, UnTabuladorLeidoOcupaUnaSolaCelda) {
    QTemporaryDir carpeta;
    QFile archivo(carpeta.filePath(QStringLiteral("tab.txt")));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("a\tM");
    archivo.close();
    VentanaPrueba v;
    v.AbreArchivoInicial(archivo.fileName());
    v.Prepara();
    QTest::keyClick(v.Lienzo(), Qt::Key_Down);
    EXPECT_FALSE(HayColor(v, RectCelda(v, 0, 1), 0));
    EXPECT_TRUE(HayColor(v, RectCelda(v, 0, 2), 0));
    EXPECT_FALSE(HayColor(v, RectCelda(v, 0, 5), 0));
}

TEST(Dibujo, CursorDeBarraAlInsertarYDeBloqueAlSobrescribir) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "ab");
    QTest::keyClick(v.Lienzo(), Qt::Key_Left);
    const QRect celda = RectCelda(v, 0, 1);
    // La barra ocupa la primera columna de puntos de la celda del cursor.
    EXPECT_EQ(v.Lienzo()->Imagen().pixel(celda.left(), celda.center().y()), ColorPaleta(0).rgb());
    EXPECT_EQ(Esquina(v, celda), ColorPaleta(15).rgb());

    QTest::keyClick(v.Lienzo(), Qt::Key_Insert);
    QTest::keyClick(v.Lienzo(), Qt::Key_Left);
    QTest::keyClick(v.Lienzo(), Qt::Key_Right);
    // El bloque llena la celda y deja el carácter en el color del fondo.
    EXPECT_EQ(Esquina(v, celda), ColorPaleta(0).rgb());
    EXPECT_TRUE(HayColor(v, celda, 15));
    // Al irse, la celda vuelve a ser la de siempre.
    QTest::keyClick(v.Lienzo(), Qt::Key_Left);
    EXPECT_EQ(Esquina(v, celda), ColorPaleta(15).rgb());
    EXPECT_TRUE(HayColor(v, celda, 0));
}

TEST(Dibujo, ElCursorParpadeaMientrasElEditorTieneElFoco) {
    VentanaPrueba v;
    v.Prepara();
    QTest::keyClicks(v.Lienzo(), "ab");
    const QRect celda = RectCelda(v, 0, 2);
    auto barra = [&] { return v.Lienzo()->Imagen().pixel(celda.left(), celda.center().y()); };
    const QRgb negro = ColorPaleta(0).rgb(), blanco = ColorPaleta(15).rgb();
    // El reloj real se para: cada paso es un parpadeo, sin esperar medio segundo.
    ASSERT_TRUE(v.RelojCursor().isActive());
    v.RelojCursor().stop();
    EXPECT_EQ(barra(), negro);
    v.PasoRelojCursor();
    EXPECT_EQ(barra(), blanco);
    v.PasoRelojCursor();
    EXPECT_EQ(barra(), negro);
}

}  // namespace
}  // namespace calquin
