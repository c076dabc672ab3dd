/*
 * Converts between the model's one-byte text and QString by way of UTF-8, and picks out the
 * characters that do not survive the trip.
 */
#include "ui/TextoQt.h"

#include "editor/Codificacion.h"

#include <QList>

namespace calquin {

QString QDeAnsi(std::string_view ansi) { return QString::fromUtf8(Utf8DeAnsi(ansi)); }

std::string AnsiDeQ(const QString& texto) { return AnsiDeUtf8(texto.toUtf8().toStdString()); }

QString SinFormaDeUnByte(const QString& texto) {
    QString sinForma;
    for (char32_t c : texto.toUcs4()) {
        const QString uno = QString::fromUcs4(&c, 1);
        // A real "?" also converts to "?", so it is ruled out first.
        if (c != U'?' && AnsiDeQ(uno) == "?") sinForma += uno;
    }
    return sinForma;
}

}  // namespace calquin
