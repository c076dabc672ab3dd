// Una fórmula compuesta por el núcleo, dibujada pieza a pieza: textos, rayas de fracción y paréntesis.
#pragma once

#include "resultado/Formula.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QPainter;

namespace calquin {

// Dibuja la fórmula con el extremo izquierdo de su línea base en origen.
void DibujaFormula(QPainter& p, QPointF origen, const Formula& f, const QColor& color);

class FormulaDibujada : public QWidget {
    Q_OBJECT
public:
    // Compone la fórmula con las medidas de este control y el tamaño de letra dado, en píxeles.
    using Composicion = std::function<Formula(const MetricaFormula& medidas, double tam)>;

    explicit FormulaDibujada(QWidget* padre = nullptr);

    void Pon(Composicion composicion);
    void Limpia();
    const Formula& Actual() const { return formula_; }
    bool EstaVacia() const { return formula_.piezas.empty(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Compone();

    Composicion composicion_;
    Formula formula_{};
};

}  // namespace calquin
