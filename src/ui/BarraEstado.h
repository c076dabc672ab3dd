// Barra de estado de la ventana principal: posición del cursor, avisos pasajeros, fecha y
// hora, que se mantienen al día solas.
#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace calquin {

class BarraEstado : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstado(QWidget* padre = nullptr);

    // Panel por su clave: "PosCursor", "Aviso", "Fecha" u "Hora".
    QLabel* Panel(const QString& clave) const;

    // Un aviso que no merece un cuadro: se borra solo al cabo de unos segundos.
    void Avisa(const QString& texto);

    static constexpr int kDuracionAvisoMs = 8000;

private:
    void ActualizaReloj();

    QLabel* posCursor_;
    QLabel* aviso_;
    QLabel* fecha_;
    QLabel* hora_;
    QTimer reloj_;
    QTimer borraAviso_;
};

}  // namespace calquin
