/*
 * Shows the program's modal message boxes and turns the button pressed into an enum value. The
 * functions that callers use build a QMessageBox on the stack, run it through one helper that
 * blocks until it closes, and then read the result. A question that is closed or escaped counts as
 * cancelled.
 */
#include "ui/Mensajes.h"

#include "lexer/Aviso.h"
#include "ui/TextoQt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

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
    // The box runs a nested event loop in which the window may be destroyed; QPointer then turns
    // null and the check below skips it.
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
    // Escape and the close button arrive as Cancel through the escape button, so the default case
    // covers them.
    switch (Ejecuta(cuadro)) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        default: return Respuesta::Cancelar;
    }
}

RespuestaGuardarEncima PreguntaGuardarEncima(QWidget* padre, const QString& titulo, const QString& texto) {
    QMessageBox cuadro(QMessageBox::Warning, titulo, texto, QMessageBox::NoButton, padre);
    QPushButton* otro = cuadro.addButton(QStringLiteral("Guardar con &otro nombre..."), QMessageBox::AcceptRole);
    QPushButton* encima = cuadro.addButton(QStringLiteral("Guardar &encima"), QMessageBox::DestructiveRole);
    QPushButton* cancelar = cuadro.addButton(QMessageBox::Cancel);
    otro->setObjectName(QStringLiteral("GuardarComo"));
    encima->setObjectName(QStringLiteral("GuardarEncima"));
    cuadro.setDefaultButton(otro);
    cuadro.setEscapeButton(cancelar);
    // The returned code is ignored because two of the buttons are custom; clickedButton decides.
    // The pointers stay valid because cuadro owns the buttons until the return.
    Ejecuta(cuadro);
    if (cuadro.clickedButton() == encima) return RespuestaGuardarEncima::GuardarEncima;
    if (cuadro.clickedButton() == otro) return RespuestaGuardarEncima::GuardarComo;
    return RespuestaGuardarEncima::Cancelar;
}

}  // namespace calquin
