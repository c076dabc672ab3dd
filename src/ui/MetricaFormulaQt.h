// Medidas de las letras de una fórmula con las fuentes de Qt, para que el núcleo la componga.
#pragma once

#include "resultado/Formula.h"

#include <QFont>
#include <QString>

class QPaintDevice;

namespace calquin {

// La letra de cada estilo: variables en cursiva; números, nombres de función y operadores rectos.
// tam va en píxeles del dispositivo (nulo: la pantalla).
QFont FuenteFormula(EstiloFormula estilo, double tam, const QPaintDevice* dispositivo);
// El texto tal como se dibuja, con las marcas del signo menos y de pi cambiadas por sus letras.
QString TextoFormula(std::string_view texto);

class MetricaFormulaQt : public MetricaFormula {
public:
    // Medidas para el dispositivo donde se va a dibujar (nulo: la pantalla).
    explicit MetricaFormulaQt(const QPaintDevice* dispositivo = nullptr) : dispositivo_(dispositivo) {}

    double Ancho(std::string_view texto, EstiloFormula e, double tam) const override;
    double Ascenso(double tam) const override;
    double Descenso(double tam) const override;

private:
    const QPaintDevice* dispositivo_;
};

}  // namespace calquin
