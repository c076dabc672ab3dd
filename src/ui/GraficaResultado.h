// Gráfica del panel de resultados: dibuja lo que calcula el núcleo para la vista actual;
// arrastrar desplaza, la rueda amplía (con foco o Ctrl), un clic sobre la curva elige el punto.
#pragma once

#include "resultado/Grafica.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace calquin {

class GraficaResultado : public QWidget {
    Q_OBJECT
public:
    using Calculo = std::function<Grafica(const VentanaGrafica&, std::optional<Punto> elegido)>;
    // Punto de la curva cerca de (x, y) a menos de la tolerancia, en unidades del mundo.
    using Busqueda = std::function<std::optional<Punto>(double x, double y, double tolerancia)>;
    // La vista con la que empieza y a la que vuelve al restablecer, para un tamaño en píxeles.
    using Inicial = std::function<VentanaGrafica(int anchoPx, int altoPx)>;

    explicit GraficaResultado(QWidget* padre = nullptr);

    // Una curva nueva: en su vista inicial y sin punto elegido.
    void Pon(Calculo calculo, Busqueda busqueda, Inicial inicial = {});
    // Otro cálculo de la misma curva (otros parámetros): la vista y el punto elegido siguen.
    void Cambia(Calculo calculo, Busqueda busqueda);
    // Vuelve a calcular la vista actual (algo que el cálculo usa llegó más tarde).
    void Recalcula();
    void Vacia();
    void Restablece();
    void Elige(std::optional<Punto> punto);

    const VentanaGrafica& Vista() const { return vista_; }
    const Grafica& Actual() const { return grafica_; }
    std::optional<Punto> Elegido() const { return elegido_; }
    bool TieneCurva() const { return static_cast<bool>(calculo_); }

signals:
    void PuntoElegido(double x, double y);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    void CambiaVista(const VentanaGrafica& v);
    VentanaGrafica VistaDeSalida() const;

    Calculo calculo_;
    Busqueda busqueda_;
    Inicial inicial_;
    VentanaGrafica vista_;
    // La vista con la que se calculó lo que se está dibujando.
    VentanaGrafica calculada_;
    Grafica grafica_;
    std::optional<Punto> elegido_;
    std::optional<QPointF> pulsado_;
    VentanaGrafica vistaAlPulsar_;
    bool arrastrando_ = false;
    qint64 ultimoCalculoNs_ = 0;
    QTimer pendiente_;
};

}  // namespace calquin
