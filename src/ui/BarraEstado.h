// Barra de estado de la ventana principal: posición del cursor, fecha y hora, que se
// mantienen al día solas.
#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace calquin {

class BarraEstado : public QStatusBar {
    Q_OBJECT
public:
    explicit BarraEstado(QWidget* padre = nullptr);

    // Panel por su clave: "PosCursor", "Fecha" u "Hora".
    QLabel* Panel(const QString& clave) const;

private:
    void ActualizaReloj();

    QLabel* posCursor_;
    QLabel* fecha_;
    QLabel* hora_;
    QTimer reloj_;
};

}  // namespace calquin
