#include "ui/GraficaResultado.h"

#include "resultado/ValorRedondo.h"

#include "ui/DibujoGrafica.h"
#include "ui/TransformacionGrafica.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace calquin {

namespace {

// Pasado este tiempo de cálculo, arrastrar no espera al núcleo en cada movimiento: se dibuja lo ya
// calculado en la vista nueva y se recalcula al pararse. Así el arrastre no baja de 60 imágenes/s.
constexpr qint64 kCalculoRapidoNs = 6'000'000;
constexpr int kEsperaRecalculoMs = 60;
// Un clic que se mueve menos que esto no es un arrastre.
constexpr double kMovimientoClic = 4.0;
constexpr double kToleranciaClicPx = 6.0;

}  // namespace

GraficaResultado::GraficaResultado(QWidget* padre) : QWidget(padre), vista_(VistaInicial(320, 240)), calculada_(vista_) {
    setObjectName(QStringLiteral("Grafica"));
    setMinimumSize(200, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
    // La rueda es del panel mientras se desplaza; la gráfica la toma tras un clic (o con Ctrl).
    setFocusPolicy(Qt::ClickFocus);
    pendiente_.setSingleShot(true);
    pendiente_.setInterval(kEsperaRecalculoMs);
    connect(&pendiente_, &QTimer::timeout, this, &GraficaResultado::Recalcula);
}

void GraficaResultado::Pon(Calculo calculo, Busqueda busqueda, Inicial inicial) {
    calculo_ = std::move(calculo);
    busqueda_ = std::move(busqueda);
    inicial_ = std::move(inicial);
    elegido_.reset();
    vista_ = VistaDeSalida();
    Recalcula();
}

void GraficaResultado::Cambia(Calculo calculo, Busqueda busqueda) {
    calculo_ = std::move(calculo);
    busqueda_ = std::move(busqueda);
    Recalcula();
}

// The negated comparisons also reject NaN limits, and isfinite rejects a range that overflows. The
// pixel size returned by inicial_ is replaced with the widget's, at least 1 by 1.
VentanaGrafica GraficaResultado::VistaDeSalida() const {
    const VentanaGrafica v = inicial_ ? inicial_(width(), height()) : VistaInicial(width(), height());
    // Una vista sin área no se puede dibujar ni desplazar.
    if (!(v.xmax > v.xmin) || !(v.ymax > v.ymin) || !std::isfinite(v.xmax - v.xmin) || !std::isfinite(v.ymax - v.ymin))
        return VistaInicial(width(), height());
    VentanaGrafica r = v;
    r.anchoPx = std::max(width(), 1);
    r.altoPx = std::max(height(), 1);
    return r;
}

void GraficaResultado::Vacia() {
    calculo_ = nullptr;
    busqueda_ = nullptr;
    inicial_ = nullptr;
    elegido_.reset();
    grafica_ = {};
    pendiente_.stop();
    update();
}

void GraficaResultado::Restablece() {
    vista_ = VistaDeSalida();
    Recalcula();
}

void GraficaResultado::Elige(std::optional<Punto> punto) {
    elegido_ = punto;
    Recalcula();
}

void GraficaResultado::Recalcula() {
    // A direct call also takes the place of a deferred one, so the same view is not calculated
    // twice.
    pendiente_.stop();
    calculada_ = vista_;
    if (!calculo_) {
        grafica_ = {};
    } else {
        QElapsedTimer reloj;
        reloj.start();
        grafica_ = calculo_(vista_, elegido_);
        ultimoCalculoNs_ = reloj.nsecsElapsed();
    }
    update();
}

void GraficaResultado::CambiaVista(const VentanaGrafica& v) {
    vista_ = v;
    // The previous calculation decides: after 4 ms it recalculates at once, after 10 ms it defers.
    // Each further move restarts the wait.
    if (ultimoCalculoNs_ <= kCalculoRapidoNs) {
        Recalcula();
        return;
    }
    // Lo calculado está en coordenadas del mundo: vale para la vista nueva hasta recalcular.
    pendiente_.start();
    update();
}

void GraficaResultado::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujaGrafica(p, vista_, grafica_, elegido_);
}

void GraficaResultado::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    vista_ = CambiaTamano(vista_, width(), height());
    Recalcula();
}

void GraficaResultado::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) return QWidget::mousePressEvent(evento);
    pulsado_ = evento->position();
    vistaAlPulsar_ = vista_;
    arrastrando_ = false;
}

void GraficaResultado::mouseMoveEvent(QMouseEvent* evento) {
    if (!pulsado_ || !(evento->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(evento);
    const QPointF d = evento->position() - *pulsado_;
    // A move of (3, 2) is 3.6 px and still a click; (3, 3) is 4.2 px and starts the drag, which
    // then continues even back near the start.
    if (!arrastrando_ && std::hypot(d.x(), d.y()) < kMovimientoClic) return;
    if (!arrastrando_) setCursor(Qt::ClosedHandCursor);
    arrastrando_ = true;
    // Applies the whole movement to the view saved at the press, so rounding does not build up
    // between moves.
    CambiaVista(Desplaza(vistaAlPulsar_, d.x(), d.y()));
}

void GraficaResultado::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton || !pulsado_) return QWidget::mouseReleaseEvent(evento);
    const bool eraArrastre = arrastrando_;
    pulsado_.reset();
    arrastrando_ = false;
    setCursor(Qt::OpenHandCursor);
    if (eraArrastre) {
        if (pendiente_.isActive()) Recalcula();
        return;
    }
    if (!busqueda_) return;
    const TransformacionGrafica t(vista_);
    Punto mundo = t.AMundo(evento->position());
    // Dentro del píxel, el valor más redondo: un clic en el eje da 0 y no 8.88178e-16.
    const VentanaGrafica& v = vista_;
    mundo = {ValorRedondo(mundo.x, (v.xmax - v.xmin) / std::max(1, v.anchoPx) / 2),
             ValorRedondo(mundo.y, (v.ymax - v.ymin) / std::max(1, v.altoPx) / 2)};
    if (const std::optional<Punto> punto = busqueda_(mundo.x, mundo.y, kToleranciaClicPx * t.UnidadesPorPixel()))
        emit PuntoElegido(punto->x, punto->y);
}

void GraficaResultado::wheelEvent(QWheelEvent* evento) {
    // Sin foco ni Ctrl la rueda sigue desplazando el panel aunque la gráfica pase bajo el ratón.
    if (!hasFocus() && !(evento->modifiers() & Qt::ControlModifier)) return evento->ignore();
    const double pasos = evento->angleDelta().y() / 120.0;
    if (pasos == 0) return;
    CambiaVista(Amplia(vista_, evento->position().x(), evento->position().y(), std::pow(1.25, pasos)));
    evento->accept();
}

}  // namespace calquin
