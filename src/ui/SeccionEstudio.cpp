#include "ui/SeccionEstudio.h"

#include "resultado/EstudioResultado.h"
#include "ui/TextoQt.h"

#include <QLabel>
#include <QVBoxLayout>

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
    lista_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    columna->addWidget(lista_);
}

void SeccionEstudio::Pon(const EstudioCurva& e, std::string_view varInd, std::string_view varDep, double a, double b) {
    // El intervalo es el de la gráfica: al desplazarla o ampliarla, el estudio la sigue.
    titulo_->setText(QStringLiteral("Estudio de la curva en [%1, %2]").arg(Numero(a), Numero(b)));
    QStringList lineas;
    if (!e.error.empty()) lineas << QDeAnsi(e.error);
    for (const PuntoNotable& p : e.puntos) lineas << QDeAnsi(LineaPunto(p, varInd, varDep));
    if (!e.aviso.empty()) lineas << QDeAnsi(e.aviso);
    if (lineas.isEmpty()) lineas << QStringLiteral("Ningún máximo, mínimo, punto de inflexión ni punto sin derivada.");
    lista_->setText(lineas.join(QLatin1Char('\n')));
}

QString SeccionEstudio::Texto() const { return lista_->text(); }

GraficaResultado::Calculo SeccionEstudio::Calculo(const ResultadoDerivada& r) {
    setVisible(r.Explicita());
    return [this, r](const VentanaGrafica& vista, std::optional<Punto> elegido) {
        Grafica g = r.Dibuja(vista, elegido);
        if (r.Explicita() && vista.xmin < vista.xmax) {
            const EstudioCurva e = EstudiaResultado(r, vista.xmin, vista.xmax);
            MarcaEstudio(g, e);
            Pon(e, r.VarInd(), r.VarDep(), vista.xmin, vista.xmax);
        }
        return g;
    };
}

}  // namespace calquin
