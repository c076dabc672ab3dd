// Lista del panel con el estudio de la curva en el intervalo que muestra la gráfica.
#pragma once

#include "resultado/EstudioCurva.h"
#include "resultado/ResultadoDerivada.h"
#include "ui/GraficaResultado.h"

#include <QWidget>

#include <string_view>

class QLabel;

namespace calquin {

class SeccionEstudio : public QWidget {
    Q_OBJECT
public:
    explicit SeccionEstudio(QWidget* padre = nullptr);

    // Una línea por punto, o el aviso; a y b son el intervalo estudiado.
    void Pon(const EstudioCurva& e, std::string_view varInd, std::string_view varDep, double a, double b);
    QString Texto() const;

    // El cálculo de la gráfica con el estudio de su intervalo de x: marca los puntos en ella y
    // pone la lista aquí. Sin estudio (implícita) la sección se oculta.
    GraficaResultado::Calculo Calculo(const ResultadoDerivada& r);

private:
    QLabel* titulo_;
    QLabel* lista_;
};

}  // namespace calquin
