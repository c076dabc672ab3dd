#include "ui/Mensajes.h"

#include "lexer/Aviso.h"
#include "ui/TextoQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace calquin {

QString TituloEjecutable() { return QDeAnsi(kNombrePrograma); }

QString TituloAplicacion() {
    const QString nombre = QApplication::applicationDisplayName();
    return nombre.isEmpty() ? TituloEjecutable() : nombre;
}

namespace {

// Muestra el cuadro y devuelve la actividad a la ventana que la tenía: sin gestor de
// ventanas, el teclado se quedaría sin destino al cerrarse el cuadro.
int Ejecuta(QMessageBox& cuadro) {
    const QPointer<QWidget> activa = QApplication::activeWindow();
    const int resultado = cuadro.exec();
    if (activa && activa->isVisible()) activa->activateWindow();
    return resultado;
}

}  // namespace

void MensajeExclamacion(QWidget* padre, const QString& titulo, const QString& texto) {
    QMessageBox cuadro(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, padre);
    Ejecuta(cuadro);
}

Respuesta PreguntaSiNoCancelar(QWidget* padre, const QString& titulo, const QString& texto) {
    QMessageBox cuadro(QMessageBox::Warning, titulo, texto,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, padre);
    cuadro.setDefaultButton(QMessageBox::Yes);
    cuadro.setEscapeButton(QMessageBox::Cancel);
    switch (Ejecuta(cuadro)) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        default: return Respuesta::Cancelar;
    }
}

}  // namespace calquin
