// Almacén de ajustes por usuario, por sección y clave; la ventana lo respalda con el de la plataforma.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

inline constexpr std::string_view kSeccionEditor = "Editor";

// Los valores son texto ASCII ("4", "-1"); el nombre de la aplicación lo fija quien lo respalda.
class AlmacenAjustes {
public:
    virtual ~AlmacenAjustes() = default;

    virtual std::string Lee(std::string_view seccion, std::string_view clave, std::string_view porDefecto) const = 0;
    virtual void Escribe(std::string_view seccion, std::string_view clave, std::string_view valor) = 0;
};

}  // namespace calquin
