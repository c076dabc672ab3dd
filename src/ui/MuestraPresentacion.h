// Muestra del diálogo Presentar: el texto "Calquin" con los colores y el tamaño elegidos.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace calquin {

class MuestraPresentacion : public QWidget {
    Q_OBJECT
public:
    explicit MuestraPresentacion(QWidget* padre = nullptr);

    // Fondo de todo, fondo del recuadro del texto, color y letra del texto.
    void Dibuja(const QColor& fondoEditor, const QColor& fondo, const QColor& letra, const QFont& fuente);

    QColor FondoEditor() const { return fondoEditor_; }
    QColor Fondo() const { return fondo_; }
    QColor Letra() const { return letra_; }
    const QFont& Fuente() const { return fuente_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor fondoEditor_ = Qt::white, fondo_ = Qt::white, letra_ = Qt::black;
    QFont fuente_;
};

}  // namespace calquin
