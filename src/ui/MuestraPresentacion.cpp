#include "ui/MuestraPresentacion.h"

#include <QPainter>

namespace calquin {

MuestraPresentacion::MuestraPresentacion(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("picMuestra"));
    setMinimumSize(160, 70);
}

void MuestraPresentacion::Dibuja(const QColor& fondoEditor, const QColor& fondo, const QColor& letra, const QFont& fuente) {
    fondoEditor_ = fondoEditor;
    fondo_ = fondo;
    letra_ = letra;
    fuente_ = fuente;
    update();
}

void MuestraPresentacion::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal w = width(), h = height();
    const qreal x0 = w / 10, y0 = h / 5;
    p.fillRect(rect(), fondoEditor_);
    p.fillRect(QRectF(QPointF(x0, y0), QPointF(w - x0, h - y0)), fondo_);
    p.setFont(fuente_);
    p.setPen(letra_);
    // El texto empieza en la esquina del recuadro, como en el editor.
    p.drawText(QPointF(x0, y0 + QFontMetricsF(fuente_).ascent()), QStringLiteral("Calquin"));
    // Un marco, para que la muestra se distinga aunque su fondo sea el del diálogo.
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace calquin
