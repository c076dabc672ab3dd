// Almacén de ajustes del modelo respaldado por QSettings (en Linux, ~/.config/Calquin.conf).
#pragma once

#include "editor/AlmacenAjustes.h"

#include <QSettings>

#include <memory>

namespace calquin {

class AlmacenQt : public AlmacenAjustes {
public:
    // El del usuario: aplicación "Calquin".
    AlmacenQt();
    // Un archivo INI concreto (las pruebas usan uno temporal).
    explicit AlmacenQt(const QString& archivo);

    std::string Lee(std::string_view seccion, std::string_view clave, std::string_view porDefecto) const override;
    void Escribe(std::string_view seccion, std::string_view clave, std::string_view valor) override;

private:
    std::unique_ptr<QSettings> ajustes_;
};

}  // namespace calquin
