/*
 * Attends modal windows while a test is blocked waiting for them. A 5 ms timer calls Mira, which
 * looks at the active modal widget. A message box is recorded and closed with the next queued
 * answer, or with Ok when none is left; another dialog goes to the handler stored under its
 * objectName.
 */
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
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) {
        // Forgetting the dialog once no modal is visible lets the same object be attended again
        // when it reopens.
        atendido_ = nullptr;
        return;
    }
    if (auto* cuadro = qobject_cast<QMessageBox*>(modal)) {
        vistos_.push_back({cuadro->windowTitle(), cuadro->text(), cuadro->icon()});
        QMessageBox::StandardButton boton = QMessageBox::Ok;
        if (!respuestas_.empty()) {
            boton = respuestas_.front();
            respuestas_.pop_front();
        }
        // A box without the wanted button is rejected, so it does not stay open and block the
        // test.
        if (QAbstractButton* b = cuadro->button(boton)) b->click();
        else cuadro->reject();
        return;
    }
    // Un diálogo se atiende una vez por apertura, aunque el manejador lo deje abierto.
    if (modal == atendido_) return;
    auto it = manejadores_.find(modal->objectName());
    if (it == manejadores_.end()) return;
    atendido_ = modal;
    it->second(modal);
}

}  // namespace calquin::prueba
