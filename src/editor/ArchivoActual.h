// El archivo del documento: ruta completa, nombre que se muestra y codificación con que se guarda.
#pragma once

#include <string>
#include <string_view>

#include "editor/CodificacionGuion.h"

namespace calquin {

inline constexpr std::string_view kSinNombre = "SinNombre.txt";

struct ArchivoActual {
    std::string Ruta;                     // forma del sistema de archivos; vacía sin archivo
    std::string Titulo{kSinNombre};       // Windows-1252: lo que muestra el título de la ventana
    CodificacionGuion Codificacion = CodificacionGuion::Ansi;
};

}  // namespace calquin
