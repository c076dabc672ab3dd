#include "ui/DibujoGrafica.h"

#include "ui/TextoQt.h"
#include "ui/TransformacionGrafica.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace calquin {

namespace {

const QColor kFondo(255, 255, 255);
const QColor kCuadricula(232, 232, 236);
const QColor kEjes(70, 70, 80);
const QColor kTextoMarcas(60, 60, 70);
const QColor kCurva(25, 90, 200);
const QColor kDerivada(220, 110, 20);
const QColor kTangente(30, 150, 60);
const QColor kElegido(200, 30, 40);
const QColor kNormal(120, 60, 170);
const QColor kMarcado(90, 40, 20);

// Lo que queda fuera del rectángulo se recorta antes de pasarlo al pintor: un punto junto a un
// polo está a 1e300 píxeles y el pintor trabaja con enteros.
constexpr double kMargen = 4.0;

QFont FuenteMarcas() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

// El guion escribe "-"; en la gráfica se ve el signo menos de verdad.
QString TextoMarca(const std::string& texto) {
    QString t = QDeAnsi(texto);
    t.replace(QLatin1Char('-'), QChar(0x2212));
    return t;
}

bool Finito(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Recorte de un segmento contra un rectángulo (Liang-Barsky); falso si no lo toca.
bool Recorta(QPointF& a, QPointF& b, const QRectF& r) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF a0 = a;
    a = a0 + t0 * QPointF(dx, dy);
    b = a0 + t1 * QPointF(dx, dy);
    return true;
}

// Un trazo del mundo en tramos de píxeles dentro del rectángulo ampliado.
void RecogeTramos(const TransformacionGrafica& t, const Trazo& trazo, const QRectF& caja, std::vector<QPolygonF>& tramos) {
    QPolygonF tramo;
    auto suelta = [&] {
        if (tramo.size() >= 2) tramos.push_back(std::move(tramo));
        tramo.clear();
    };
    bool hayAnterior = false;
    QPointF anterior;
    for (const Punto& mundo : trazo.puntos) {
        const QPointF actual = t.APixel(mundo);
        if (!Finito(actual)) {
            suelta();
            hayAnterior = false;
            continue;
        }
        if (hayAnterior) {
            QPointF a = anterior, b = actual;
            if (Recorta(a, b, caja)) {
                if (tramo.isEmpty() || tramo.back() != a) {
                    suelta();
                    tramo << a;
                }
                tramo << b;
                // El segmento sale del rectángulo: el tramo acaba aquí.
                if (b != actual) suelta();
            } else {
                suelta();
            }
        }
        anterior = actual;
        hayAnterior = true;
    }
    suelta();
}

// En una imagen, una poligonal de más de un píxel de grueso con suavizado cuesta diez veces más
// que sus segmentos sueltos con los extremos cuadrados (que tapan las juntas). En SVG se escribe la
// poligonal, que es lo que espera quien la edite.
void DibujaTrazos(QPainter& p, const TransformacionGrafica& t, const std::vector<Trazo>& trazos, const QRectF& caja,
                  const QColor& color, double grueso) {
    std::vector<QPolygonF> tramos;
    for (const Trazo& trazo : trazos) RecogeTramos(t, trazo, caja, tramos);
    const bool imagen = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
    if (!imagen) {
        p.setPen(QPen(color, grueso, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF& tramo : tramos) p.drawPolyline(tramo);
        return;
    }
    // Con un trazo de dos píxeles, los puntos a menos de uno del anterior no cambian lo que se ve.
    constexpr double kDistanciaMinima2 = 1.0;
    QVector<QLineF> segmentos;
    for (const QPolygonF& tramo : tramos) {
        QPointF desde = tramo.front();
        for (qsizetype i = 1; i < tramo.size(); ++i) {
            const QPointF d = tramo[i] - desde;
            if (i + 1 < tramo.size() && QPointF::dotProduct(d, d) < kDistanciaMinima2) continue;
            segmentos.append(QLineF(desde, tramo[i]));
            desde = tramo[i];
        }
    }
    p.setPen(QPen(color, grueso, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLines(segmentos);
}

void DibujaEjes(QPainter& p, const VentanaGrafica& v, const Grafica& g, const TransformacionGrafica& t) {
    const double ancho = v.anchoPx, alto = v.altoPx;
    p.setPen(QPen(kCuadricula, 1));
    for (const Marca& m : g.marcasX) {
        const double x = t.APixel({m.valor, 0}).x();
        if (x >= 0 && x <= ancho) p.drawLine(QPointF(x, 0), QPointF(x, alto));
    }
    for (const Marca& m : g.marcasY) {
        const double y = t.APixel({0, m.valor}).y();
        if (y >= 0 && y <= alto) p.drawLine(QPointF(0, y), QPointF(ancho, y));
    }

    // Un eje fuera de la vista se sustituye por el borde más cercano, para que las marcas se lean.
    const QPointF origen = t.APixel({0, 0});
    const bool ejeX = origen.y() >= 0 && origen.y() <= alto;
    const bool ejeY = origen.x() >= 0 && origen.x() <= ancho;
    p.setPen(QPen(kEjes, 1));
    if (ejeX) p.drawLine(QPointF(0, origen.y()), QPointF(ancho, origen.y()));
    if (ejeY) p.drawLine(QPointF(origen.x(), 0), QPointF(origen.x(), alto));

    const QFontMetricsF medidas(FuenteMarcas(), p.device());
    const double yMarcasX = std::clamp(origen.y(), 0.0, alto - medidas.height() - 4);
    const double xMarcasY = std::clamp(origen.x(), 0.0, ancho);
    p.setPen(kTextoMarcas);
    for (const Marca& m : g.marcasX) {
        const double x = t.APixel({m.valor, 0}).x();
        if (x >= 0 && x <= ancho) p.drawLine(QPointF(x, yMarcasX - 3), QPointF(x, yMarcasX + 3));
    }
    // En el borde, sin la raya de la marca: pegada al número se leía como un menos («-10» por 10).
    if (!ejeY) return;
    for (const Marca& m : g.marcasY) {
        const double y = t.APixel({0, m.valor}).y();
        if (y >= 0 && y <= alto) p.drawLine(QPointF(xMarcasY - 3, y), QPointF(xMarcasY + 3, y));
    }
}

// Los tramos de todas las curvas en píxeles, para saber dónde no poner un rótulo.
std::vector<QPolygonF> TramosOcupados(const VentanaGrafica& v, const Grafica& g) {
    const TransformacionGrafica t(v);
    const QRectF caja = QRectF(0, 0, v.anchoPx, v.altoPx).adjusted(-kMargen, -kMargen, kMargen, kMargen);
    std::vector<QPolygonF> tramos;
    for (const auto* trazos : {&g.curva, &g.derivada, &g.tangente, &g.normal})
        for (const Trazo& trazo : *trazos) RecogeTramos(t, trazo, caja, tramos);
    return tramos;
}

bool Pisa(const QRectF& caja, const std::vector<QPolygonF>& tramos) {
    for (const QPolygonF& tramo : tramos)
        for (qsizetype i = 1; i < tramo.size(); ++i) {
            QPointF a = tramo[i - 1], b = tramo[i];
            if (Recorta(a, b, caja)) return true;
        }
    return false;
}

void DibujaRotulos(QPainter& p, const VentanaGrafica& v, const Grafica& g) {
    p.setFont(FuenteMarcas());
    for (const RotuloEje& r : RotulosDeEjes(*p.device(), v, g)) {
        if (r.sobreCurva) p.fillRect(r.caja, QColor(255, 255, 255, 215));
        p.setPen(kTextoMarcas);
        p.drawText(r.base, r.texto);
    }
}

void DibujaLeyenda(QPainter& p, const Grafica& g) {
    struct Entrada {
        const std::vector<Trazo>* trazos;
        QColor color;
        Qt::PenStyle estilo;
        QString texto;
    };
    // Con los nombres de la ecuación: f(t) y df/dt, no siempre y y dy/dx.
    const Entrada entradas[] = {
        {&g.curva, kCurva, Qt::SolidLine, QDeAnsi(g.nombreCurva)},
        {&g.derivada, kDerivada, Qt::SolidLine, QDeAnsi(g.nombreDerivada)},
        {&g.tangente, kTangente, Qt::SolidLine, QStringLiteral("tangente")},
        {&g.normal, kNormal, Qt::DashLine, QStringLiteral("normal")},
    };
    const QFont fuente = FuenteMarcas();
    p.setFont(fuente);
    const QFontMetricsF medidas(fuente, p.device());
    double ancho = 0;
    int filas = 0;
    for (const Entrada& e : entradas) {
        if (e.trazos->empty()) continue;
        ancho = std::max(ancho, medidas.horizontalAdvance(e.texto));
        ++filas;
    }
    if (filas == 0) return;
    const double alto = medidas.height() + 2;
    const QRectF caja(8, 8, ancho + 38, filas * alto + 6);
    p.setPen(QPen(kCuadricula, 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRect(caja);
    p.setBrush(Qt::NoBrush);
    double y = caja.top() + 3 + alto / 2;
    for (const Entrada& e : entradas) {
        if (e.trazos->empty()) continue;
        p.setPen(QPen(e.color, 2, e.estilo));
        p.drawLine(QPointF(caja.left() + 6, y), QPointF(caja.left() + 26, y));
        p.setPen(kTextoMarcas);
        p.drawText(QPointF(caja.left() + 32, y + medidas.ascent() / 2 - 1), e.texto);
        y += alto;
    }
}

// Los puntos del estudio: un anillo y su nombre encima, para que se lean sin el panel.
void DibujaMarcados(QPainter& p, const TransformacionGrafica& t, const Grafica& g, const QRectF& area) {
    if (g.marcados.empty()) return;
    const QFont fuente = FuenteMarcas();
    p.setFont(fuente);
    const QFontMetricsF medidas(fuente, p.device());
    for (const PuntoMarcado& m : g.marcados) {
        const QPointF c = t.APixel(m.punto);
        if (!Finito(c) || !area.contains(c)) continue;
        p.setPen(QPen(kMarcado, 1.5));
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(c, 4.5, 4.5);
        p.setBrush(Qt::NoBrush);
        if (m.nombre.empty()) continue;
        const QString texto = QDeAnsi(m.nombre);
        const double ancho = medidas.horizontalAdvance(texto);
        p.setPen(kMarcado);
        p.drawText(QPointF(std::clamp(c.x() - ancho / 2, area.left() + 2, area.right() - ancho - 2), c.y() - 8), texto);
    }
}

void DibujaAviso(QPainter& p, const VentanaGrafica& v, const std::string& aviso) {
    QFont fuente = FuenteMarcas();
    fuente.setPixelSize(13);
    p.setFont(fuente);
    const QRectF area(16, 0, std::max(0, v.anchoPx - 32), v.altoPx);
    const QRectF texto = p.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, QDeAnsi(aviso));
    p.setPen(QPen(kEjes, 1));
    p.setBrush(QColor(255, 250, 225, 235));
    p.drawRoundedRect(texto.adjusted(-10, -6, 10, 6), 4, 4);
    p.setBrush(Qt::NoBrush);
    p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QDeAnsi(aviso));
}

// Los textos de error de Qt están en inglés.
QString MotivoArchivo(QFileDevice::FileError error) {
    switch (error) {
        case QFileDevice::PermissionsError: return QStringLiteral("no hay permiso para escribir ahí");
        case QFileDevice::ResourceError: return QStringLiteral("no queda espacio en el disco");
        case QFileDevice::OpenError: return QStringLiteral("no se puede crear el archivo (¿existe la carpeta y se puede escribir en ella?)");
        default: return QStringLiteral("falló la escritura");
    }
}

}  // namespace

std::vector<RotuloEje> RotulosDeEjes(const QPaintDevice& dispositivo, const VentanaGrafica& v, const Grafica& g) {
    const TransformacionGrafica t(v);
    const double ancho = v.anchoPx, alto = v.altoPx;
    const QFontMetricsF medidas(FuenteMarcas(), const_cast<QPaintDevice*>(&dispositivo));
    const std::vector<QPolygonF> tramos = TramosOcupados(v, g);
    const QPointF origen = t.APixel({0, 0});
    const bool ejeX = origen.y() >= 0 && origen.y() <= alto;
    const bool ejeY = origen.x() >= 0 && origen.x() <= ancho;
    const double yMarcasX = std::clamp(origen.y(), 0.0, alto - medidas.height() - 4);
    const double xMarcasY = std::clamp(origen.x(), 0.0, ancho);
    std::vector<RotuloEje> rotulos;
    // El primer sitio que no pisa ninguna curva; si todos la pisan, el primero, con fondo.
    auto coloca = [&](const QString& texto, std::initializer_list<QPointF> bases) {
        const double w = medidas.horizontalAdvance(texto);
        RotuloEje r{texto, {}, {}, true};
        for (const QPointF& base : bases) {
            const QRectF caja(base.x() - 1, base.y() - medidas.ascent(), w + 2, medidas.height());
            if (r.caja.isNull()) {
                r.caja = caja;
                r.base = base;
            }
            if (!Pisa(caja, tramos)) {
                r.caja = caja;
                r.base = base;
                r.sobreCurva = false;
                break;
            }
        }
        rotulos.push_back(std::move(r));
    };
    for (const Marca& m : g.marcasX) {
        const double x = t.APixel({m.valor, 0}).x();
        if (x < 0 || x > ancho) continue;
        // El cero está en los dos ejes: se escribe una sola vez, junto al eje y.
        if (m.valor == 0 && ejeY && ejeX) continue;
        const QString texto = TextoMarca(m.texto);
        const double w = medidas.horizontalAdvance(texto);
        const double xt = std::clamp(x - w / 2, 1.0, std::max(1.0, ancho - w - 1));
        const double debajo = yMarcasX + 4 + medidas.ascent();
        const double encima = std::max(medidas.ascent(), yMarcasX - 4 - medidas.descent());
        coloca(texto, {QPointF(xt, debajo), QPointF(xt, encima)});
    }
    for (const Marca& m : g.marcasY) {
        const double y = t.APixel({0, m.valor}).y();
        if (y < 0 || y > alto) continue;
        const QString texto = TextoMarca(m.texto);
        const double w = medidas.horizontalAdvance(texto);
        if (!ejeY) {
            // En el borde, sobre su línea de la cuadrícula, que ya dice dónde está.
            const double cerca = origen.x() < 0 ? 3.0 : std::max(1.0, ancho - w - 3);
            const double lejos = origen.x() < 0 ? std::max(1.0, ancho - w - 3) : 3.0;
            const double yt = std::clamp(y - 3, medidas.ascent(), alto - medidas.descent());
            const double yb = std::clamp(y + medidas.ascent() + 2, medidas.ascent(), alto - medidas.descent());
            coloca(texto, {QPointF(cerca, yt), QPointF(cerca, yb), QPointF(lejos, yt)});
            continue;
        }
        // A la izquierda del eje si cabe y está libre; si no, a su derecha, y si no, algo más
        // arriba o abajo de su marca.
        auto enAlto = [&](double yb) { return std::clamp(yb, medidas.ascent(), alto - medidas.descent()); };
        const double yt = enAlto(y + medidas.ascent() / 2 - 1);
        const double arriba = enAlto(y - 3), abajo = enAlto(y + medidas.ascent() + 2);
        const double izquierda = std::max(1.0, xMarcasY - 5 - w), derecha = xMarcasY + 5;
        if (xMarcasY - 5 - w < 1)
            coloca(texto, {QPointF(derecha, yt), QPointF(derecha, arriba), QPointF(derecha, abajo)});
        else
            coloca(texto, {QPointF(izquierda, yt), QPointF(derecha, yt), QPointF(izquierda, arriba),
                           QPointF(izquierda, abajo), QPointF(derecha, arriba), QPointF(derecha, abajo)});
    }
    return rotulos;
}

void DibujaGrafica(QPainter& p, const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido) {
    p.save();
    const QRectF area(0, 0, v.anchoPx, v.altoPx);
    p.setClipRect(area);
    p.fillRect(area, kFondo);
    const TransformacionGrafica t(v);
    p.setRenderHint(QPainter::Antialiasing, false);
    DibujaEjes(p, v, g, t);

    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF caja = area.adjusted(-kMargen, -kMargen, kMargen, kMargen);
    p.setBrush(Qt::NoBrush);
    DibujaTrazos(p, t, g.derivada, caja, kDerivada, 1.5);
    DibujaTrazos(p, t, g.tangente, caja, kTangente, 1.5);
    DibujaTrazos(p, t, g.curva, caja, kCurva, 2);
    if (!g.normal.empty()) {
        // Discontinua para no confundirla con la tangente.
        for (const Trazo& n : g.normal) {
            if (n.puntos.size() < 2) continue;
            QPointF a = t.APixel(n.puntos.front()), b = t.APixel(n.puntos.back());
            if (!Finito(a) || !Finito(b) || !Recorta(a, b, caja)) continue;
            p.setPen(QPen(kNormal, 1.5, Qt::DashLine));
            p.drawLine(a, b);
        }
    }
    DibujaMarcados(p, t, g, area);

    if (elegido) {
        const QPointF c = t.APixel(*elegido);
        if (Finito(c) && area.contains(c)) {
            p.setPen(QPen(kElegido.darker(130), 1));
            p.setBrush(kElegido);
            p.drawEllipse(c, 4, 4);
            p.setBrush(Qt::NoBrush);
        }
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Los rótulos, después de las curvas: así se sabe dónde no ponerlos.
    DibujaRotulos(p, v, g);
    DibujaLeyenda(p, g);
    if (!g.aviso.empty()) DibujaAviso(p, v, g.aviso);
    p.restore();
}

QImage ImagenGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido, int escala) {
    escala = std::clamp(escala, 1, 8);
    QImage imagen(std::max(v.anchoPx, 1) * escala, std::max(v.altoPx, 1) * escala, QImage::Format_ARGB32_Premultiplied);
    // El pintor sigue midiendo en píxeles de la pantalla: letra y trazos crecen con la imagen.
    imagen.setDevicePixelRatio(escala);
    imagen.fill(kFondo);
    QPainter p(&imagen);
    DibujaGrafica(p, v, g, elegido);
    return imagen;
}

QByteArray SvgGrafica(const VentanaGrafica& v, const Grafica& g, std::optional<Punto> elegido) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(v.anchoPx, v.altoPx));
    svg.setViewBox(QRect(0, 0, v.anchoPx, v.altoPx));
    // El tamaño va en milímetros: a 96 ppp un visor lo muestra con los mismos píxeles que el PNG.
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Gráfica de Calquin"));
    svg.setDescription(QStringLiteral("Curva, derivada y tangente dibujadas por Calquin"));
    QPainter p;
    if (!p.begin(&svg)) return {};
    DibujaGrafica(p, v, g, elegido);
    p.end();
    return buffer.data();
}

std::optional<QString> ExportaGrafica(const QString& ruta, const VentanaGrafica& v, const Grafica& g,
                                      std::optional<Punto> elegido, int escalaPng) {
    const QString extension = QFileInfo(ruta).suffix().toLower();
    QByteArray datos;
    if (extension == QLatin1String("png")) {
        QBuffer buffer(&datos);
        buffer.open(QIODevice::WriteOnly);
        QImage imagen = ImagenGrafica(v, g, elegido, escalaPng);
        // Un visor que lea la relación de píxeles la mostraría del tamaño de la pantalla.
        imagen.setDevicePixelRatio(1);
        if (!imagen.save(&buffer, "PNG")) return QStringLiteral("No se pudo componer la imagen PNG.");
    } else if (extension == QLatin1String("svg")) {
        datos = SvgGrafica(v, g, elegido);
        if (datos.isEmpty()) return QStringLiteral("No se pudo componer el dibujo SVG.");
    } else {
        return QStringLiteral("El nombre del archivo debe acabar en .png o en .svg.");
    }
    // Se escribe aparte y se cambia de nombre al final: un fallo no deja medio archivo.
    QSaveFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly) && archivo.write(datos) == datos.size() && archivo.commit()) return std::nullopt;
    return QStringLiteral("No se pudo escribir «%1»: %2").arg(ruta, MotivoArchivo(archivo.error()));
}

}  // namespace calquin
