#include "ui/FormulaDibujada.h"

#include "ui/MetricaFormulaQt.h"

#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace calquin {

namespace {

constexpr int kMargen = 4;
// Tamaño de la letra de la fórmula respecto a la del panel.
constexpr double kEscalaLetra = 1.35;

void DibujaParentesis(QPainter& p, const QRectF& caja, bool abre) {
    // Un arco que crece con lo que encierra, en lugar de una letra estirada.
    const double x0 = abre ? caja.right() - caja.width() * 0.2 : caja.left() + caja.width() * 0.2;
    const double x1 = abre ? caja.left() + caja.width() * 0.15 : caja.right() - caja.width() * 0.15;
    QPainterPath arco(QPointF(x0, caja.top()));
    arco.cubicTo(QPointF(x1, caja.top() + caja.height() * 0.25), QPointF(x1, caja.top() + caja.height() * 0.75),
                 QPointF(x0, caja.bottom()));
    p.drawPath(arco);
}

// El trazo corto que sube, el largo que baja a la base y el que sube hasta la raya.
void DibujaRadical(QPainter& p, const QRectF& caja) {
    QPainterPath signo(QPointF(caja.left(), caja.top() + caja.height() * 0.62));
    signo.lineTo(QPointF(caja.left() + caja.width() * 0.22, caja.top() + caja.height() * 0.55));
    signo.lineTo(QPointF(caja.left() + caja.width() * 0.5, caja.bottom()));
    signo.lineTo(QPointF(caja.right(), caja.top()));
    p.drawPath(signo);
}

}  // namespace

void DibujaFormula(QPainter& p, QPointF origen, const Formula& f, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PiezaFormula& pieza : f.piezas) {
        const QRectF caja(origen.x() + pieza.x, origen.y() + pieza.y, pieza.ancho, pieza.alto);
        switch (pieza.tipo) {
            case PiezaFormula::Tipo::Texto:
                p.setPen(color);
                p.setFont(FuenteFormula(pieza.estilo, pieza.tam, p.device()));
                p.drawText(caja.topLeft(), TextoFormula(pieza.texto));
                break;
            case PiezaFormula::Tipo::Raya:
                p.fillRect(QRectF(caja.left(), caja.top(), caja.width(), std::max(caja.height(), 0.8)), color);
                break;
            case PiezaFormula::Tipo::Parentesis:
                p.setPen(QPen(color, std::max(1.0, pieza.tam / 14.0), Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                DibujaParentesis(p, caja, pieza.abre);
                break;
            case PiezaFormula::Tipo::Radical:
                p.setPen(QPen(color, std::max(1.0, pieza.tam / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
                DibujaRadical(p, caja);
                break;
        }
    }
    p.restore();
}

FormulaDibujada::FormulaDibujada(QWidget* padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FormulaDibujada::Pon(Composicion composicion) {
    composicion_ = std::move(composicion);
    Compone();
}

void FormulaDibujada::Limpia() {
    composicion_ = nullptr;
    Compone();
}

void FormulaDibujada::Compone() {
    formula_ = composicion_ ? composicion_(MetricaFormulaQt(this), QFontInfo(font()).pixelSize() * kEscalaLetra) : Formula{};
    updateGeometry();
    // Dentro de un área de desplazamiento sin ajuste no hay disposición que le dé tamaño.
    adjustSize();
    update();
}

QSize FormulaDibujada::sizeHint() const {
    return {int(std::ceil(formula_.ancho)) + 2 * kMargen, int(std::ceil(formula_.ascenso + formula_.descenso)) + 2 * kMargen};
}

void FormulaDibujada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujaFormula(p, QPointF(kMargen, kMargen + formula_.ascenso), formula_, palette().color(QPalette::WindowText));
}

void FormulaDibujada::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    // Otra letra en el panel: la fórmula se vuelve a componer con sus medidas.
    if (evento->type() == QEvent::FontChange) Compone();
}

}  // namespace calquin
