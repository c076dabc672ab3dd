// Contesta desde la prueba los cuadros y diálogos que la ventana abre de forma modal.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace calquin::prueba {

struct CuadroVisto {
    QString Titulo, Texto;
    QMessageBox::Icon Icono;
};

// Mientras vive, cada cuadro de mensaje modal que aparece se apunta y se contesta con la
// siguiente respuesta de la cola (Aceptar si está vacía); los demás diálogos modales se
// entregan al manejador registrado con su nombre de objeto.
class Cuadros {
public:
    Cuadros();
    ~Cuadros();

    void Responde(QMessageBox::StandardButton boton) { respuestas_.push_back(boton); }
    void AlAbrirse(const QString& nombreDialogo, std::function<void(QWidget*)> manejador) {
        manejadores_[nombreDialogo] = std::move(manejador);
    }
    const std::vector<CuadroVisto>& Vistos() const { return vistos_; }
    QString UltimoTexto() const { return vistos_.empty() ? QString() : vistos_.back().Texto; }

private:
    void Mira();

    QTimer reloj_;
    std::deque<QMessageBox::StandardButton> respuestas_;
    std::vector<CuadroVisto> vistos_;
    std::map<QString, std::function<void(QWidget*)>> manejadores_;
    QWidget* atendido_ = nullptr;
};

}  // namespace calquin::prueba
