// Parte «Comprobar mi respuesta» del panel Resultado: el alumno escribe su derivada y lee el veredicto.
#pragma once

#include "resultado/JuicioRespuesta.h"
#include "resultado/ResultadoDerivada.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace calquin {

class SeccionRespuesta : public QWidget {
    Q_OBJECT
public:
    explicit SeccionRespuesta(QWidget* padre);

    // Tras cada derivación: el rótulo del orden que se derivó y el campo vacío.
    void Pon(const ResultadoDerivada& r);

    // Juzga lo escrito (también con Intro o el botón) y muestra el veredicto.
    void Comprueba();
    const std::optional<JuicioRespuesta>& Ultimo() const { return ultimo_; }

private:
    std::optional<ResultadoDerivada> resultado_;
    std::optional<JuicioRespuesta> ultimo_;
    QLabel* rotulo_;
    QLineEdit* respuesta_;
    QPushButton* comprobar_;
    QLabel* veredicto_;
};

}  // namespace calquin
