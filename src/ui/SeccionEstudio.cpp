#include "ui/SeccionEstudio.h"

#include "resultado/EstudioResultado.h"
#include "ui/TextoQt.h"

#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace calquin {

namespace {

QString Numero(double v) {
    QString t = QString::number(v, 'g', 6);
    t.replace(QLatin1Char('-'), QChar(0x2212));
    return t;
}

}  // namespace

SeccionEstudio::SeccionEstudio(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("Estudio"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    titulo_ = new QLabel(this);
    QFont f = titulo_->font();
    f.setBold(true);
    titulo_->setFont(f);
    columna->addWidget(titulo_);
    lista_ = new QLabel(this);
    lista_->setObjectName(QStringLiteral("ListaEstudio"));
    lista_->setWordWrap(true);
    lista_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lista_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columna->addWidget(lista_);
}

SeccionEstudio::~SeccionEstudio() {
    // Lo que el hilo deje en cola para esta sección se descarta al destruirla.
    if (hilo_.joinable()) hilo_.join();
}

void SeccionEstudio::Pon(const EstudioCurva& e, std::string_view varInd, std::string_view varDep, double a, double b) {
    // El intervalo es el de la gráfica: al desplazarla o ampliarla, el estudio la sigue.
    Titulo(a, b);
    lista_->setMinimumHeight(0);
    QStringList lineas;
    if (!e.error.empty()) lineas << QDeAnsi(e.error);
    for (const PuntoNotable& p : e.puntos) lineas << QDeAnsi(LineaPunto(p, varInd, varDep));
    if (!e.aviso.empty()) lineas << QDeAnsi(e.aviso);
    if (lineas.isEmpty()) lineas << QStringLiteral("Ningún máximo, mínimo, punto de inflexión ni punto sin derivada.");
    lista_->setText(lineas.join(QLatin1Char('\n')));
}

QString SeccionEstudio::Texto() const { return lista_->text(); }

void SeccionEstudio::Titulo(double a, double b) {
    titulo_->setText(QStringLiteral("Estudio de la curva en [%1, %2]").arg(Numero(a), Numero(b)));
}

namespace {

// Más que esto no cabe en un fotograma junto con la gráfica.
constexpr qint64 kFotogramaNs = 8'000'000;
constexpr int kEsperaMs = 150;

}  // namespace

const EstudioCurva* SeccionEstudio::Busca(uint64_t generacion, double a, double b) const {
    if (hecho_ && hecho_->generacion == generacion && hecho_->a == a && hecho_->b == b) return &hecho_->estudio;
    return nullptr;
}

void SeccionEstudio::Estudia(const ResultadoDerivada& r, uint64_t generacion, double a, double b) {
    ++vista_;
    QElapsedTimer reloj;
    reloj.start();
    hecho_ = Hecho{generacion, a, b, EstudiaResultado(r, a, b)};
    ultimoNs_ = reloj.nsecsElapsed();
    Pon(hecho_->estudio, r.VarInd(), r.VarDep(), a, b);
}

void SeccionEstudio::Pendiente() {
    if (!pedido_) return;
    Pedido p = std::move(*pedido_);
    pedido_.reset();
    // Sólo si es aún lo que se ve: otra curva u otra vista ya habrán pedido lo suyo.
    if (p.generacion != generacion_) return;
    // Una exportación pudo hacerlo ya.
    if (Busca(p.generacion, p.a, p.b)) {
        if (p.grafica) p.grafica->Recalcula();
        return;
    }
    Lanza(std::move(p));
}

void SeccionEstudio::Lanza(Pedido p) {
    if (hilo_.joinable()) {
        siguiente_ = std::move(p);
        return;
    }
    enCurso_ = p;
    // El hilo sólo lee su copia del resultado, cuyo estado compartido no cambia nunca.
    hilo_ = std::thread([this, r = std::move(p.r), a = p.a, b = p.b] {
        QElapsedTimer reloj;
        reloj.start();
        EstudioCurva e;
        try {
            e = EstudiaResultado(r, a, b);
        } catch (const std::exception&) {
            // Sin memoria: sin puntos, como una curva que no se puede estudiar.
            e = {};
            e.error = "No se puede estudiar esta curva";
        }
        const qint64 ns = reloj.nsecsElapsed();
        QMetaObject::invokeMethod(
            this, [this, e = std::move(e), ns]() mutable { Recibe(std::move(e), ns); }, Qt::QueuedConnection);
    });
}

void SeccionEstudio::Recibe(EstudioCurva e, qint64 ns) {
    hilo_.join();
    ultimoNs_ = ns;
    Pedido p = std::move(*enCurso_);
    enCurso_.reset();
    // Otra curva u otra vista ya pidieron lo suyo: éste no se muestra.
    if (p.generacion == generacion_ && p.vista == vista_ && !pedido_ && !siguiente_) {
        hecho_ = Hecho{p.generacion, p.a, p.b, std::move(e)};
        Pon(hecho_->estudio, p.r.VarInd(), p.r.VarDep(), p.a, p.b);
        if (p.grafica) p.grafica->Recalcula();
    }
    if (siguiente_) {
        Pedido q = std::move(*siguiente_);
        siguiente_.reset();
        if (q.generacion == generacion_ && q.vista == vista_) Lanza(std::move(q));
    }
}

void SeccionEstudio::Marca(const ResultadoDerivada& r, const VentanaGrafica& vista, Grafica& g) {
    if (!r.Explicita() || !(vista.xmin < vista.xmax)) return;
    if (!Busca(generacion_, vista.xmin, vista.xmax)) Estudia(r, generacion_, vista.xmin, vista.xmax);
    MarcaEstudio(g, *Busca(generacion_, vista.xmin, vista.xmax));
}

GraficaResultado::Calculo SeccionEstudio::Calculo(const ResultadoDerivada& r, GraficaResultado* grafica) {
    setVisible(r.Explicita());
    if (!espera_.isSingleShot()) {
        espera_.setSingleShot(true);
        espera_.setInterval(kEsperaMs);
        connect(&espera_, &QTimer::timeout, this, &SeccionEstudio::Pendiente);
    }
    const uint64_t generacion = ++generacion_;
    pedido_.reset();
    siguiente_.reset();
    return [this, r, generacion, grafica](const VentanaGrafica& vista, std::optional<Punto> elegido) {
        Grafica g = r.Dibuja(vista, elegido);
        if (!r.Explicita() || !(vista.xmin < vista.xmax)) return g;
        if (!Busca(generacion, vista.xmin, vista.xmax)) {
            if (grafica && ultimoNs_ > kFotogramaNs) {
                pedido_ = Pedido{r, generacion, vista.xmin, vista.xmax, grafica, ++vista_};
                siguiente_.reset();
                espera_.start();
                // El intervalo que se estudia ya es el nuevo: el de antes no se da por actual.
                Titulo(vista.xmin, vista.xmax);
                // Con el alto de la lista de antes: si encoge, el panel se desplaza y la gráfica
                // que se está arrastrando se mueve bajo el ratón.
                lista_->setMinimumHeight(lista_->height());
                lista_->setText(QStringLiteral("Estudiando la curva..."));
                return g;
            }
            Estudia(r, generacion, vista.xmin, vista.xmax);
        }
        MarcaEstudio(g, *Busca(generacion, vista.xmin, vista.xmax));
        return g;
    };
}
}  // namespace calquin
