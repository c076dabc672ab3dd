#include "ui/MetricaFormulaQt.h"

#include "ui/TextoQt.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace calquin {

namespace {

QFontMetricsF Medidas(const QFont& fuente, const QPaintDevice* dispositivo) {
    // QFontMetricsF sólo acepta un dispositivo no constante; no lo modifica.
    return dispositivo ? QFontMetricsF(fuente, const_cast<QPaintDevice*>(dispositivo)) : QFontMetricsF(fuente);
}

}  // namespace

QFont FuenteFormula(EstiloFormula estilo, double tam) {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(tam > 0 ? tam : 1.0);
    f.setItalic(estilo == EstiloFormula::Variable);
    return f;
}

QString TextoFormula(std::string_view texto, EstiloFormula estilo) {
    QString t = QDeAnsi(texto);
    if (estilo == EstiloFormula::Operador) t.replace(QLatin1Char('-'), QChar(0x2212));
    return t;
}

double MetricaFormulaQt::Ancho(std::string_view texto, EstiloFormula e, double tam) const {
    return Medidas(FuenteFormula(e, tam), dispositivo_).horizontalAdvance(TextoFormula(texto, e));
}

double MetricaFormulaQt::Ascenso(double tam) const {
    return Medidas(FuenteFormula(EstiloFormula::Recto, tam), dispositivo_).ascent();
}

double MetricaFormulaQt::Descenso(double tam) const {
    return Medidas(FuenteFormula(EstiloFormula::Recto, tam), dispositivo_).descent();
}

}  // namespace calquin
