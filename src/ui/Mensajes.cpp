#include "ui/Mensajes.h"

#include "lexer/Aviso.h"
#include "ui/TextoQt.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace calquin {

QString TituloEjecutable() { return QDeAnsi(kNombrePrograma); }

QString TituloAplicacion() {
    const QString nombre = QGuiApplication::applicationDisplayName();
    return nombre.isEmpty() ? TituloEjecutable() : nombre;
}

void MensajeExclamacion(QWidget* padre, const QString& titulo, const QString& texto) {
    QMessageBox cuadro(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, padre);
    cuadro.exec();
}

Respuesta PreguntaSiNoCancelar(QWidget* padre, const QString& titulo, const QString& texto) {
    QMessageBox cuadro(QMessageBox::Warning, titulo, texto,
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, padre);
    cuadro.setDefaultButton(QMessageBox::Yes);
    cuadro.setEscapeButton(QMessageBox::Cancel);
    switch (cuadro.exec()) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        default: return Respuesta::Cancelar;
    }
}

}  // namespace calquin
