/*
 * Maps world coordinates to plot pixels and back, and computes the view that follows a drag, a
 * zoom or a resize. Views come in and go out by value, so no state is shared: the caller keeps the
 * result and builds a new transformation from it. Drags and zooms that would leave an empty range
 * return the view they were given.
 */
#include "ui/TransformacionGrafica.h"

#include <algorithm>
#include <cmath>

namespace calquin {

namespace {

// Más cerca, dos píxeles vecinos serían el mismo número; más lejos, el ancho se desborda.
constexpr double kAnchoMinimo = 1e-9;
constexpr double kAnchoMaximo = 1e12;
constexpr double kPixelesPorUnidad = 50.0;

// An empty or inverted range gives scale 1 instead of a division by zero, and a size below one
// pixel counts as one.
double Escala(double pixeles, double ancho) { return ancho > 0 ? std::max(pixeles, 1.0) / ancho : 1.0; }

}  // namespace

TransformacionGrafica::TransformacionGrafica(const VentanaGrafica& v)
    : v_(v), ex_(Escala(v.anchoPx, v.xmax - v.xmin)), ey_(Escala(v.altoPx, v.ymax - v.ymin)) {}

double TransformacionGrafica::UnidadesPorPixel() const { return std::max(1.0 / ex_, 1.0 / ey_); }

VentanaGrafica VistaInicial(int anchoPx, int altoPx) {
    anchoPx = std::max(anchoPx, 1);
    altoPx = std::max(altoPx, 1);
    // 400 x 200 pixels give x from -4 to 4 and y from -2 to 2.
    const double ax = anchoPx / kPixelesPorUnidad / 2, ay = altoPx / kPixelesPorUnidad / 2;
    return {-ax, ax, -ay, ay, anchoPx, altoPx};
}

VentanaGrafica Desplaza(const VentanaGrafica& v, double dxPx, double dyPx) {
    const double ux = (v.xmax - v.xmin) / std::max(v.anchoPx, 1);
    const double uy = (v.ymax - v.ymin) / std::max(v.altoPx, 1);
    VentanaGrafica r = v;
    r.xmin -= dxPx * ux;
    r.xmax -= dxPx * ux;
    // Pixel y grows downwards and world y upwards, hence the opposite sign: at 50 pixels per unit,
    // dragging 100 right and 100 down shifts x by -2 and y by +2.
    r.ymin += dyPx * uy;
    r.ymax += dyPx * uy;
    // Tan lejos que el ancho ya no se distingue: la vista se queda donde estaba.
    if (!(r.xmax > r.xmin) || !(r.ymax > r.ymin) || !std::isfinite(r.xmin + r.xmax + r.ymin + r.ymax)) return v;
    return r;
}

VentanaGrafica Amplia(const VentanaGrafica& v, double px, double py, double factor) {
    if (!(factor > 0) || !std::isfinite(factor)) return v;
    const TransformacionGrafica t(v);
    const Punto fijo = t.AMundo(QPointF(px, py));
    const double ancho = v.xmax - v.xmin, alto = v.ymax - v.ymin;
    // El factor se recorta para que ninguna de las dos direcciones salga de los límites.
    const double menor = std::min(ancho, alto), mayor = std::max(ancho, alto);
    const double minimo = mayor / kAnchoMaximo, maximo = menor / kAnchoMinimo;
    // A view this elongated has no factor that fits both limits, and std::clamp needs minimo <=
    // maximo.
    if (minimo > maximo) return v;
    factor = std::clamp(factor, minimo, maximo);
    // Fractions of the view to the left of and above the fixed point; keeping them in the new size
    // keeps that point under the same pixel.
    const double fx = (fijo.x - v.xmin) / ancho, fy = (v.ymax - fijo.y) / alto;
    VentanaGrafica r = v;
    r.xmin = fijo.x - fx * ancho / factor;
    r.xmax = r.xmin + ancho / factor;
    r.ymax = fijo.y + fy * alto / factor;
    r.ymin = r.ymax - alto / factor;
    if (!(r.xmax > r.xmin) || !(r.ymax > r.ymin)) return v;
    return r;
}

VentanaGrafica CambiaTamano(const VentanaGrafica& v, int anchoPx, int altoPx) {
    // Without a valid size before and after there is no scale to keep, so only the pixel counts
    // change.
    if (anchoPx <= 0 || altoPx <= 0 || v.anchoPx <= 0 || v.altoPx <= 0) {
        VentanaGrafica r = v;
        r.anchoPx = std::max(anchoPx, 1);
        r.altoPx = std::max(altoPx, 1);
        return r;
    }
    // 8 units over 400 pixels are 0.02 per pixel, so 600 pixels show 12 units around the same
    // centre.
    const double ux = (v.xmax - v.xmin) / v.anchoPx, uy = (v.ymax - v.ymin) / v.altoPx;
    const double cx = (v.xmin + v.xmax) / 2, cy = (v.ymin + v.ymax) / 2;
    return {cx - ux * anchoPx / 2, cx + ux * anchoPx / 2, cy - uy * altoPx / 2, cy + uy * altoPx / 2, anchoPx, altoPx};
}

}  // namespace calquin
