/*
 * Measures formula text through Qt fonts. Each measurement builds the font for a style and pixel
 * size, then reads its metrics for the same device, so that the resolution agrees in both steps;
 * widths are taken after the special marks have been replaced.
 */
#include "ui/MetricaFormulaQt.h"

#include "ui/TextoQt.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

namespace calquin {

namespace {

QFontMetricsF Medidas(const QFont& fuente, const QPaintDevice* dispositivo) {
    // QFontMetricsF sólo acepta un dispositivo no constante; no lo modifica.
    return dispositivo ? QFontMetricsF(fuente, const_cast<QPaintDevice*>(dispositivo)) : QFontMetricsF(fuente);
}

}  // namespace

QFont FuenteFormula(EstiloFormula estilo, double tam, const QPaintDevice* dispositivo) {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    // setPixelSize sólo admite enteros y los exponentes van a tamaños fraccionarios.
    const double ppp = dispositivo ? dispositivo->logicalDpiY() : QFontMetricsF(f).fontDpi();
    // Pixels become points through the vertical resolution: 24 pixels at 96 dpi give 24 * 72 / 96
    // = 18 points. Sizes under 1 are raised to 1, since setPointSizeF needs a positive value.
    f.setPointSizeF(std::max(tam, 1.0) * 72.0 / (ppp > 0 ? ppp : 96.0));
    f.setItalic(estilo == EstiloFormula::Variable);
    return f;
}

QString TextoFormula(std::string_view texto) {
    QString t;
    std::size_t desde = 0;
    // The extra pass at i == size() flushes the text after the last mark; without it a text with
    // no marks would come out empty.
    for (std::size_t i = 0; i <= texto.size(); ++i) {
        if (i < texto.size() && texto[i] != kMenosFormula && texto[i] != kPiFormula) continue;
        t += QDeAnsi(texto.substr(desde, i - desde));
        if (i < texto.size()) t += QChar(texto[i] == kMenosFormula ? 0x2212 : 0x03C0);
        desde = i + 1;
    }
    return t;
}

double MetricaFormulaQt::Ancho(std::string_view texto, EstiloFormula e, double tam) const {
    return Medidas(FuenteFormula(e, tam, dispositivo_), dispositivo_).horizontalAdvance(TextoFormula(texto));
}

double MetricaFormulaQt::Ascenso(double tam) const {
    return Medidas(FuenteFormula(EstiloFormula::Recto, tam, dispositivo_), dispositivo_).ascent();
}

double MetricaFormulaQt::Descenso(double tam) const {
    return Medidas(FuenteFormula(EstiloFormula::Recto, tam, dispositivo_), dispositivo_).descent();
}

}  // namespace calquin
