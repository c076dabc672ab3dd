/*
 * Builds a status bar of four labels and drives it with two timers: a repeating one that refreshes
 * date and time, and a single-shot one that clears the notice. Each label's object name doubles as
 * the key by which Panel finds it.
 */
#include "ui/BarraEstado.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>

namespace calquin {

namespace {

QLabel* NuevoPanel(QWidget* padre, const char* clave, const char* ayuda) {
    auto* panel = new QLabel(padre);
    panel->setObjectName(QString::fromLatin1(clave));
    panel->setToolTip(QString::fromUtf8(ayuda));
    panel->setContentsMargins(4, 0, 4, 0);
    return panel;
}

}  // namespace

BarraEstado::BarraEstado(QWidget* padre)
    : QStatusBar(padre),
      posCursor_(NuevoPanel(this, "PosCursor", "Indica la posición actual del cursor")),
      aviso_(NuevoPanel(this, "Aviso", "")),
      fecha_(NuevoPanel(this, "Fecha", "Muestra la fecha actual del sistema")),
      hora_(NuevoPanel(this, "Hora", "Muestra la hora actual del sistema")) {
    setObjectName(QStringLiteral("BarraEstado"));
    setSizeGripEnabled(true);
    // Stretch factors 1 and 3 share out the spare width, a quarter to the cursor position and the
    // rest to the notice; date and time keep their natural size.
    addPermanentWidget(posCursor_, 1);
    addPermanentWidget(aviso_, 3);
    addPermanentWidget(fecha_);
    addPermanentWidget(hora_);
    // Without this first call both labels would stay blank until the timer's first tick.
    ActualizaReloj();
    // Cada segundo basta para que el minuto cambie a tiempo.
    reloj_.setInterval(1000);
    connect(&reloj_, &QTimer::timeout, this, &BarraEstado::ActualizaReloj);
    reloj_.start();
    borraAviso_.setSingleShot(true);
    borraAviso_.setInterval(kDuracionAvisoMs);
    connect(&borraAviso_, &QTimer::timeout, aviso_, &QLabel::clear);
}

void BarraEstado::Avisa(const QString& texto) {
    aviso_->setText(texto);
    // Starting a running timer restarts its count: a notice set 5 s after another stays its full 8
    // s, until second 13.
    borraAviso_.start();
}

QLabel* BarraEstado::Panel(const QString& clave) const {
    for (QLabel* panel : {posCursor_, aviso_, fecha_, hora_})
        if (panel->objectName() == clave) return panel;
    return nullptr;
}

void BarraEstado::ActualizaReloj() {
    const QDateTime ahora = QDateTime::currentDateTime();
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    fecha_->setText(es.toString(ahora.date(), QStringLiteral("dd/MM/yyyy")));
    hora_->setText(es.toString(ahora.time(), QStringLiteral("HH:mm")));
}

}  // namespace calquin
