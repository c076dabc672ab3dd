// Paso del texto de un byte del modelo a QString y vuelta: sólo aquí se cruza esa frontera.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace calquin {

QString QDeAnsi(std::string_view ansi);
std::string AnsiDeQ(const QString& texto);
// Los caracteres del texto que AnsiDeQ cambiaría por "?", en su orden.
QString SinFormaDeUnByte(const QString& texto);

}  // namespace calquin
