// Contesta desde la prueba los cuadros de mensaje que la ventana abre de forma modal.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <deque>
#include <vector>

namespace calquin::prueba {

struct CuadroVisto {
    QString Titulo, Texto;
    QMessageBox::Icon Icono;
};

// Mientras vive, cada cuadro de mensaje modal que aparece se apunta y se contesta con la
// siguiente respuesta de la cola (Aceptar si está vacía).
class Cuadros {
public:
    Cuadros();
    ~Cuadros();

    void Responde(QMessageBox::StandardButton boton) { respuestas_.push_back(boton); }
    const std::vector<CuadroVisto>& Vistos() const { return vistos_; }
    QString UltimoTexto() const { return vistos_.empty() ? QString() : vistos_.back().Texto; }

private:
    void Mira();

    QTimer reloj_;
    std::deque<QMessageBox::StandardButton> respuestas_;
    std::vector<CuadroVisto> vistos_;
};

}  // namespace calquin::prueba
