// Superficie de dibujo del editor: guarda lo pintado en una imagen y pasa sus eventos a la
// ventana con los códigos de tecla y de mayúsculas de siempre.
#pragma once

#include <QImage>
#include <QWidget>

namespace calquin {

// Teclas virtuales y estado de mayúsculas (1 Mayús, 2 Ctrl, 4 Alt) que espera el modelo.
int CodigoTecla(int teclaQt);
int EstadoMayus(Qt::KeyboardModifiers modificadores);
int BotonRaton(Qt::MouseButtons botones);

class LienzoEditor : public QWidget {
    Q_OBJECT
public:
    explicit LienzoEditor(QWidget* padre = nullptr);

    // Lo que se pinta queda en la imagen hasta que se vuelve a pintar encima, como en una
    // superficie que conserva su dibujo.
    QImage& Imagen() { return imagen_; }
    void PonFondo(const QColor& color);
    const QColor& Fondo() const { return fondo_; }
    void Limpia();

signals:
    void KeyDown(int codigo, int mayus);
    void KeyPress(int caracter);
    void MouseDown(int boton, int mayus, float x, float y);
    void MouseMove(int boton, int mayus, float x, float y);
    void MouseUp(int boton, int mayus, float x, float y);
    void DblClick();
    void GotFocus();
    void LostFocus();
    void Resize();
    void Rueda(QWheelEvent* evento);
    // Una tecla trajo caracteres que el documento, de un byte, no puede guardar: no se escriben.
    void CaracteresSinForma(const QString& caracteres);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool focusNextPrevChild(bool siguiente) override;

private:
    QImage imagen_;
    QColor fondo_ = Qt::white;
};

}  // namespace calquin
