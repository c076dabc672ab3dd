#include "ui/TextoQt.h"

#include "editor/Codificacion.h"

namespace calquin {

QString QDeAnsi(std::string_view ansi) { return QString::fromUtf8(Utf8DeAnsi(ansi)); }

std::string AnsiDeQ(const QString& texto) { return AnsiDeUtf8(texto.toUtf8().toStdString()); }

}  // namespace calquin
