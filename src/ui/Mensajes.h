// Cuadros de mensaje del programa: aviso con exclamación, pregunta Sí/No/Cancelar y la de
// guardar encima de un archivo.
#pragma once

#include "editor/VistaEditor.h"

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
// Lo que se ofrece primero, y lo que hace Intro, es guardar con otro nombre: no se pierde nada.
RespuestaGuardarEncima PreguntaGuardarEncima(QWidget* padre, const QString& titulo, const QString& texto);

}  // namespace calquin
