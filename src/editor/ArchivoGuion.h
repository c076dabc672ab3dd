// Lectura y escritura de un archivo de guion en una pieza; la escritura nunca destruye el archivo anterior.
#pragma once

#include <string>
#include <string_view>

#include "editor/CodificacionGuion.h"

namespace calquin {

struct ResultadoArchivo {
    int error = 0;        // errno del fallo; 0 si todo fue bien
    std::string mensaje;  // Windows-1252: qué falló, con la ruta y la razón

    explicit operator bool() const { return error == 0; }
};

// Rutas en la forma del sistema de archivos (UTF-8 en Linux).
ResultadoArchivo LeeArchivoGuion(const std::string& ruta, GuionLeido& guion);

// Escribe en un temporal de la misma carpeta, lo vuelca al disco y sólo entonces lo pone en
// lugar del archivo; si algo falla, el archivo que había sigue como estaba. Conserva los
// permisos del anterior y, si la ruta es un enlace, escribe en su destino.
ResultadoArchivo EscribeArchivoGuion(const std::string& ruta, std::string_view texto, CodificacionGuion codificacion);

}  // namespace calquin
