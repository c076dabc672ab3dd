#include "Cuadros.h"

#include <QAbstractButton>
#include <QApplication>

namespace calquin::prueba {

Cuadros::Cuadros() {
    reloj_.setInterval(5);
    QObject::connect(&reloj_, &QTimer::timeout, [this] { Mira(); });
    reloj_.start();
}

Cuadros::~Cuadros() { reloj_.stop(); }

void Cuadros::Mira() {
    auto* cuadro = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (cuadro == nullptr || !cuadro->isVisible()) return;
    vistos_.push_back({cuadro->windowTitle(), cuadro->text(), cuadro->icon()});
    QMessageBox::StandardButton boton = QMessageBox::Ok;
    if (!respuestas_.empty()) {
        boton = respuestas_.front();
        respuestas_.pop_front();
    }
    if (QAbstractButton* b = cuadro->button(boton)) b->click();
    else cuadro->reject();
}

}  // namespace calquin::prueba
