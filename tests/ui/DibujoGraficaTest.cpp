// Dibujo y exportación de la gráfica: lo que se ve en la imagen, polos y huecos, PNG y SVG.
#include "ui/DibujoGrafica.h"
#include "ui/TransformacionGrafica.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calquin {
namespace {

// 50 píxeles por unidad: x de -4 a 4, y de -3 a 3.
const VentanaGrafica kVista = VistaInicial(400, 300);

// All three channels are needed: white fails on red, black fails on blue. Pale pixels at a
// smoothed edge fail on red too, so the counts rest on solid curve ink.
bool EsAzul(QRgb c) { return qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 170; }

// Píxeles de la curva dentro del rectángulo de píxeles.
int Azules(const QImage& imagen, const QRect& zona) {
    // The zone is clamped to the image because callers pass rectangles that run past its edge.
    // QRect's bottom and right are the last pixels inside, hence the <= in both loops.
    int n = 0;
    for (int y = std::max(zona.top(), 0); y <= std::min(zona.bottom(), imagen.height() - 1); ++y)
        for (int x = std::max(zona.left(), 0); x <= std::min(zona.right(), imagen.width() - 1); ++x)
            n += EsAzul(imagen.pixel(x, y));
    return n;
}

// Works in kVista, so it suits only images drawn with that view. With radius 3, the point (1, 1)
// falls at pixel (250, 100) and the result is the 7 by 7 square from (247, 97).
QRect Alrededor(Punto p, int radio = 3) {
    const QPointF c = TransformacionGrafica(kVista).APixel(p);
    return QRect(int(c.x()) - radio, int(c.y()) - radio, 2 * radio + 1, 2 * radio + 1);
}

// The line y = x, given by two ends that lie well outside the view, so the drawing has to cut it
// at the border. The 0 is in both lists of marks.
Grafica Recta() {
    Grafica g;
    g.curva.push_back({{{-8, -8}, {8, 8}}});
    for (int i = -4; i <= 4; ++i) g.marcasX.push_back({double(i), std::to_string(i)});
    for (int i = -3; i <= 3; ++i) g.marcasY.push_back({double(i), std::to_string(i)});
    return g;
}

TEST(DibujoGrafica, LaCurvaPasaPorSusPuntosYNoPorOtros) {
    const QImage imagen = ImagenGrafica(kVista, Recta());
    ASSERT_EQ(imagen.size(), QSize(400, 300));
    for (const Punto p : {Punto{0, 0}, Punto{1, 1}, Punto{-2.5, -2.5}}) EXPECT_GT(Azules(imagen, Alrededor(p)), 0) << p.x;
    // A radius of 8 stays far from the line: (1, -1) is about 70 pixels away from it. The point
    // (3, 0) lies on the x axis, so it also shows that the axis does not count as blue.
    for (const Punto p : {Punto{1, -1}, Punto{-2, 2}, Punto{3, 0}}) EXPECT_EQ(Azules(imagen, Alrededor(p, 8)), 0) << p.x;
}

TEST(DibujoGrafica, ConElEjeYFueraDeLaVistaLasCifrasDelBordeNoLlevanRaya) {
    // x de 30 a 38: las marcas de y van al borde izquierdo; su raya pegada a la cifra hacía
    // leer «-2» donde pone 2.
    VentanaGrafica v = kVista;
    // The view is still 8 units wide, so the scale stays at 50 pixels per unit. The line ends at x
    // = 8 and leaves no ink here.
    v.xmin = 30;
    v.xmax = 38;
    Grafica g = Recta();
    g.marcasX.clear();
    for (int i = 30; i <= 38; i += 2) g.marcasX.push_back({double(i), std::to_string(i)});
    const QImage imagen = ImagenGrafica(v, g);
    const TransformacionGrafica t(v);
    // Counts pixels with all three channels below 140, the dark ink of figures and dashes; lighter
    // grey is let through.
    auto oscuros = [&](QRect zona) {
        int n = 0;
        for (int y = std::max(zona.top(), 0); y <= std::min(zona.bottom(), imagen.height() - 1); ++y)
            for (int x = std::max(zona.left(), 0); x <= std::min(zona.right(), imagen.width() - 1); ++x) {
                const QRgb c = imagen.pixel(x, y);
                n += qRed(c) < 140 && qGreen(c) < 140 && qBlue(c) < 140;
            }
        return n;
    };
    // The 0 is left out because the x axis itself runs along that row.
    for (int marca : {-2, -1, 1, 2}) {
        const int y = int(t.APixel({30, double(marca)}).y());
        // For mark 2, y is 50, so this looks at rows 49 to 51 in the two leftmost columns, where a
        // dash would touch the figure.
        EXPECT_EQ(oscuros(QRect(0, y - 1, 2, 3)), 0) << marca;
        // La cifra sigue ahí, sobre su línea.
        EXPECT_GT(oscuros(QRect(2, y - 14, 24, 13)), 0) << marca;
    }
}

// Ningún rótulo de los ejes queda encima de una curva si tiene sitio al otro lado de su eje;
// los dos ejes conservan todos sus rótulos.
TEST(DibujoGrafica, LosRotulosNoCaenSobreLasCurvas) {
    struct Caso {
        const char* nombre;
        std::vector<Punto> linea;
    };
    const Caso casos[] = {
        {"baja por la izquierda del eje y", {{-4, 2.6}, {0.05, -3}}},
        {"pegada por debajo del eje x", {{-4, -0.12}, {4, -0.12}}},
        {"cruza los dos ejes", {{-4, 3}, {4, -3}}},
    };
    for (const Caso& c : casos) {
        Grafica g = Recta();
        // Replaces the diagonal of Recta and keeps its marks, so the labels have just this one
        // line to avoid.
        g.curva = {Trazo{c.linea}};
        const QImage imagen(kVista.anchoPx, kVista.altoPx, QImage::Format_ARGB32);
        const std::vector<RotuloEje> rotulos = RotulosDeEjes(imagen, kVista, g);
        // There are 9 marks on x and 7 on y; with the shared 0 counted once, 15 labels are
        // expected.
        EXPECT_EQ(rotulos.size(), g.marcasX.size() - 1 + g.marcasY.size()) << c.nombre << ": el 0 sale una vez";
        const TransformacionGrafica t(kVista);
        for (const RotuloEje& r : rotulos) {
            const QPointF a = t.APixel(c.linea.front()), b = t.APixel(c.linea.back());
            // The longest case runs from corner to corner, 500 pixels, so 400 steps advance 1.25
            // pixels at a time, too little to jump over a label. The break reports each label
            // once.
            for (int i = 0; i <= 400; ++i)
                if (r.caja.contains(a + (b - a) * (i / 400.0))) {
                    ADD_FAILURE() << c.nombre << ": «" << r.texto.toStdString() << "» sobre la curva";
                    break;
                }
        }
    }
}

TEST(DibujoGrafica, UnPoloNoSeDibujaComoBasuraNiUnHuecoSeUne) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    Grafica g;
    // Cerca de un polo los valores se van a 1e300: sólo se ve la subida casi vertical junto a x = 0,5.
    g.curva.push_back({{{0.4, 0}, {0.5, 1e300}, {0.6, -1e300}, {0.7, 0}}});
    // Un punto sin valor parte el trazo: entre (-3, 1) y (-1, 1) no hay nada.
    g.curva.push_back({{{-3, 1}, {-2, nan}, {-1, 1}}});
    g.curva.push_back({{{-3, -2}, {-2, inf}, {-1, -2}}});
    const QImage imagen = ImagenGrafica(kVista, g);
    // (0.5 + 4) * 50 gives column 225. The strip checked next covers columns 217 to 232 above the
    // x axis, which lies at row 150.
    const int columnaPolo = int(TransformacionGrafica(kVista).APixel({0.5, 0}).x());
    EXPECT_GT(Azules(imagen, QRect(columnaPolo - 8, 0, 16, 140)), 20);
    // Arriba a la izquierda está la leyenda, con su muestra de la curva.
    EXPECT_EQ(Azules(imagen, QRect(0, 40, columnaPolo - 12, 260)), 0);
    // The width runs past the right edge on purpose; Azules trims it.
    EXPECT_EQ(Azules(imagen, QRect(columnaPolo + 20, 0, 400, 300)), 0);
    EXPECT_EQ(Azules(imagen, Alrededor({-2, 1}, 6)), 0);
    EXPECT_EQ(Azules(imagen, Alrededor({-2, -2}, 6)), 0);
}

TEST(DibujoGrafica, LaTangenteYElPuntoElegidoSeVen) {
    Grafica g = Recta();
    g.tangente.push_back({{{-4, 3}, {4, -3}}});
    // The tangent is y = -0.75*x, so it passes through (-2, 1.5), where the curve y = x is far
    // away, and also through the chosen point.
    const QImage imagen = ImagenGrafica(kVista, g, Punto{2, -1.5});
    const QRect zona = Alrededor({-2, 1.5}, 2);
    int verdes = 0;
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            verdes += qGreen(imagen.pixel(x, y)) > 110 && qRed(imagen.pixel(x, y)) < 120 && qBlue(imagen.pixel(x, y)) < 130;
    EXPECT_GT(verdes, 0);
    const QPointF centro = TransformacionGrafica(kVista).APixel({2, -1.5});
    // The tangent crosses this same pixel, so finding red here shows that the chosen point is
    // painted over it.
    const QRgb punto = imagen.pixel(centro.toPoint());
    EXPECT_GT(qRed(punto), 150);
    EXPECT_LT(qGreen(punto), 80);
}

TEST(DibujoGrafica, ElAvisoSeEscribeEnMedio) {
    Grafica g;
    g.aviso = "La curva no tiene ning\xfan punto real en esta vista";
    const QImage con = ImagenGrafica(kVista, g), sin = ImagenGrafica(kVista, Grafica{});
    // The rectangle is centred in the 400 by 300 image. Comparing it with an empty graph detects
    // the text without depending on the font.
    EXPECT_NE(con.copy(100, 130, 200, 40), sin.copy(100, 130, 200, 40));
}

// GoogleTest builds a fixture for each test, so each one has its own empty folder, removed with
// its contents at the end. Ruta only composes a path and creates nothing.
class ExportaGraficaTest : public testing::Test {
protected:
    QString Ruta(const char* nombre) const { return carpeta_.filePath(QString::fromUtf8(nombre)); }
    QTemporaryDir carpeta_;
};

TEST_F(ExportaGraficaTest, PngYSvgSeLeenDeNuevoConLaMismaCurva) {
    // The capitals in the second name check that the format is chosen without regard to case. The
    // endsWith below is case sensitive and sends that name to the SVG branch.
    for (const char* nombre : {"grafica.png", "GRAFICA.SVG"}) {
        const QString ruta = Ruta(nombre);
        ASSERT_EQ(ExportaGrafica(ruta, kVista, Recta()), std::nullopt) << nombre;
        QImage leida;
        if (ruta.endsWith(QLatin1String(".png"))) {
            ASSERT_TRUE(leida.load(ruta, "PNG"));
        } else {
            QSvgRenderer svg(ruta);
            ASSERT_TRUE(svg.isValid());
            // The view box has the size of the image it is rendered into, so the pixel positions
            // from Alrededor hold without rescaling.
            EXPECT_EQ(svg.viewBox(), QRect(0, 0, 400, 300));
            leida = QImage(400, 300, QImage::Format_ARGB32);
            // A new QImage has undefined pixels; without the fill, whatever the SVG leaves
            // unpainted could be counted as curve. The painter ends with this block, before the
            // image is examined.
            leida.fill(Qt::white);
            QPainter p(&leida);
            svg.render(&p);
        }
        EXPECT_EQ(leida.size(), QSize(400, 300)) << nombre;
        EXPECT_GT(Azules(leida, Alrededor({1, 1})), 0) << nombre;
        EXPECT_EQ(Azules(leida, Alrededor({1, -1}, 8)), 0) << nombre;
    }
}

TEST_F(ExportaGraficaTest, UnNombreOUnaCarpetaQueNoSirvenSeExplicanSinDejarArchivo) {
    // The folder exists, so the extension is the one reason for this to fail; below it is the
    // reverse, a good extension in a missing folder.
    const QString otra = Ruta("grafica.jpg");
    const std::optional<QString> extension = ExportaGrafica(otra, kVista, Recta());
    ASSERT_TRUE(extension);
    EXPECT_TRUE(extension->contains(QLatin1String(".png")));
    EXPECT_FALSE(QFile::exists(otra));

    const QString sinCarpeta = Ruta("no/existe/grafica.png");
    const std::optional<QString> error = ExportaGrafica(sinCarpeta, kVista, Recta());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(sinCarpeta));
    EXPECT_FALSE(QFile::exists(sinCarpeta));
}

}  // namespace
}  // namespace calquin
