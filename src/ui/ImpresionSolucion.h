// La solución en papel: lo mismo que la página exportada, con las fórmulas dibujadas como en el panel y la gráfica.
#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

namespace calquin {

class Explicacion;

// El rótulo de un paso, con espacios alrededor de las sumas y restas de la u de la cadena: sin
// ellos una u larga no se puede partir y ensancha el panel o se sale del papel.
QString RotuloPartible(const QString& rotulo);

// Imprime la explicación en páginas con la cabecera de los guiones (el nombre es el del
// trabajo de la impresora); svg es la gráfica del panel, o vacío. "" si fue bien, o qué falló.
QString ImprimeSolucion(QPrinter& impresora, const Explicacion& e, const QByteArray& svg);

}  // namespace calquin
