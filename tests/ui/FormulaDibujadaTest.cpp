// Fórmulas dibujadas: medidas de las letras, marcas del menos y de pi, piezas en su sitio.
#include "ui/FormulaDibujada.h"
#include "ui/MetricaFormulaQt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace calquin {
namespace {

TEST(TextoFormula, LasMarcasSonElSignoMenosYPiYElRestoEsWindows1252) {
    EXPECT_EQ(TextoFormula(std::string{kMenosFormula} + "x"), QString::fromUtf8("\u2212x"));
    EXPECT_EQ(TextoFormula(std::string("2") + kPiFormula), QString::fromUtf8("2\u03c0"));
    EXPECT_EQ(TextoFormula("a\xf1o-1"), QString::fromUtf8("año-1"));
    EXPECT_EQ(TextoFormula(""), QString());
}

// Caja de los píxeles oscuros de la imagen.
QRect Tinta(const QImage& imagen) {
    QRect caja;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (qGray(imagen.pixel(x, y)) < 128) caja |= QRect(x, y, 1, 1);
    return caja;
}

QImage Lienzo() {
    QImage imagen(300, 120, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    return imagen;
}

TEST(MetricaFormulaQt, LoMedidoEsLoQueOcupaAlDibujarloYCreceConElTamano) {
    QImage imagen = Lienzo();
    const MetricaFormulaQt medidas(&imagen);
    EXPECT_GT(medidas.Ancho("xx", EstiloFormula::Variable, 40), 1.8 * medidas.Ancho("x", EstiloFormula::Variable, 20));
    EXPECT_NEAR(medidas.Ascenso(40), 2 * medidas.Ascenso(20), 2);
    EXPECT_GT(medidas.Descenso(20), 0);

    const std::string texto = "Sin";
    Formula f;
    f.ancho = medidas.Ancho(texto, EstiloFormula::Recto, 40);
    f.ascenso = medidas.Ascenso(40);
    f.descenso = medidas.Descenso(40);
    f.piezas.push_back({PiezaFormula::Tipo::Texto, 0, 0, f.ancho, f.ascenso + f.descenso, texto, EstiloFormula::Recto, 40, true});
    {
        QPainter p(&imagen);
        DibujaFormula(p, QPointF(10, 60), f, Qt::black);
    }
    const QRect tinta = Tinta(imagen);
    ASSERT_FALSE(tinta.isEmpty());
    EXPECT_GE(tinta.left(), 10);
    EXPECT_LE(tinta.right(), 10 + f.ancho + 1);
    EXPECT_GT(tinta.right(), 10 + f.ancho * 0.8);
    // La línea base está en y = 60: las mayúsculas suben desde ella.
    EXPECT_LE(tinta.bottom(), 61);
    EXPECT_GE(tinta.top(), 60 - f.ascenso - 1);
}

TEST(DibujaFormula, LaRayaYLosParentesisOcupanSuRectangulo) {
    QImage imagen = Lienzo();
    Formula f;
    f.piezas.push_back({PiezaFormula::Tipo::Raya, 20, -10, 100, 2, "", EstiloFormula::Operador, 20, true});
    {
        QPainter p(&imagen);
        DibujaFormula(p, QPointF(0, 60), f, Qt::black);
    }
    EXPECT_EQ(Tinta(imagen), QRect(20, 50, 100, 2));

    for (const bool abre : {true, false}) {
        QImage otra = Lienzo();
        Formula g;
        g.piezas.push_back({PiezaFormula::Tipo::Parentesis, 100, -40, 12, 60, "", EstiloFormula::Operador, 20, abre});
        {
            QPainter p(&otra);
            DibujaFormula(p, QPointF(0, 60), g, Qt::black);
        }
        const QRect tinta = Tinta(otra);
        // Tan alto como lo que encierra, y abombado hacia fuera.
        EXPECT_GE(tinta.height(), 58);
        EXPECT_TRUE(QRect(98, 18, 16, 64).contains(tinta));
        const bool mitadIzquierda = qGray(otra.pixel(102, 50)) < 200 || qGray(otra.pixel(103, 50)) < 200;
        EXPECT_EQ(mitadIzquierda, abre);
    }
}

// El signo de raíz llena su rectángulo: baja hasta abajo hacia la mitad y sube hasta la
// esquina de arriba a la derecha, donde empieza la raya.
TEST(DibujaFormula, ElSignoDeRaizOcupaSuRectangulo) {
    QImage imagen = Lienzo();
    Formula f;
    f.piezas.push_back({PiezaFormula::Tipo::Radical, 40, -40, 12, 60, "", EstiloFormula::Operador, 20, true});
    {
        QPainter p(&imagen);
        DibujaFormula(p, QPointF(0, 60), f, Qt::black);
    }
    const QRect tinta = Tinta(imagen);
    EXPECT_TRUE(QRect(38, 18, 16, 64).contains(tinta));
    EXPECT_GE(tinta.height(), 58);
    EXPECT_GE(tinta.width(), 10);
    auto primeraTinta = [&](int y) {
        for (int x = 30; x < 60; ++x)
            if (qGray(imagen.pixel(x, y)) < 200) return x;
        return -1;
    };
    EXPECT_GE(primeraTinta(21), 49);  // arriba, sólo a la derecha
    EXPECT_GE(primeraTinta(78), 44);  // abajo, hacia la mitad
    EXPECT_LE(primeraTinta(78), 49);
}

TEST(FormulaDibujada, ElControlMideLoQueLaComposicionDevuelve) {
    FormulaDibujada formula;
    EXPECT_TRUE(formula.EstaVacia());
    double tamPedido = 0;
    formula.Pon([&](const MetricaFormula& m, double tam) {
        tamPedido = tam;
        Formula f;
        f.ancho = m.Ancho("x", EstiloFormula::Variable, tam) * 10;
        f.ascenso = m.Ascenso(tam);
        f.descenso = m.Descenso(tam);
        f.piezas.push_back({PiezaFormula::Tipo::Texto, 0, 0, f.ancho, 0, "xxxxxxxxxx", EstiloFormula::Variable, tam, true});
        return f;
    });
    EXPECT_FALSE(formula.EstaVacia());
    EXPECT_GT(tamPedido, 8);
    EXPECT_GE(formula.sizeHint().width(), int(formula.Actual().ancho));
    EXPECT_GE(formula.sizeHint().height(), int(formula.Actual().ascenso + formula.Actual().descenso));
    // Dentro de un área desplazable nadie le cambia el tamaño: lo toma él.
    EXPECT_EQ(formula.size(), formula.sizeHint());
    formula.Limpia();
    EXPECT_TRUE(formula.EstaVacia());
}

}  // namespace
}  // namespace calquin
