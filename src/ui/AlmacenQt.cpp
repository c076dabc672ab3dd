#include "ui/AlmacenQt.h"

#include "ui/TextoQt.h"

namespace calquin {

namespace {

QString Ruta(std::string_view seccion, std::string_view clave) {
    return QDeAnsi(seccion) + QLatin1Char('/') + QDeAnsi(clave);
}

}  // namespace

AlmacenQt::AlmacenQt()
    : ajustes_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Calquin"))) {}

AlmacenQt::AlmacenQt(const QString& archivo) : ajustes_(std::make_unique<QSettings>(archivo, QSettings::IniFormat)) {}

std::string AlmacenQt::Lee(std::string_view seccion, std::string_view clave, std::string_view porDefecto) const {
    return AnsiDeQ(ajustes_->value(Ruta(seccion, clave), QDeAnsi(porDefecto)).toString());
}

void AlmacenQt::Escribe(std::string_view seccion, std::string_view clave, std::string_view valor) {
    ajustes_->setValue(Ruta(seccion, clave), QDeAnsi(valor));
    // Cada cambio queda en el archivo en el acto, como si cada ajuste se guardase aparte.
    ajustes_->sync();
}

}  // namespace calquin
