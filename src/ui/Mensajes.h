// Cuadros de mensaje del programa: aviso con exclamación y pregunta Sí/No/Cancelar.
#pragma once

#include <QString>

class QWidget;

namespace calquin {

enum class Respuesta { Si, No, Cancelar };

// Título "del ejecutable" y título "de la aplicación"; en este programa coinciden, pero
// cada mensaje pide el suyo.
QString TituloEjecutable();
QString TituloAplicacion();

void MensajeExclamacion(QWidget* padre, const QString& titulo, const QString& texto);
Respuesta PreguntaSiNoCancelar(QWidget* padre, const QString& titulo, const QString& texto);

}  // namespace calquin
