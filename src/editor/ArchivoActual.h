// El archivo del documento: ruta completa, nombre que se muestra y forma con que se guarda.
#pragma once

#include <string>
#include <string_view>

#include "editor/ArchivoGuion.h"
#include "editor/CodificacionGuion.h"

namespace calquin {

inline constexpr std::string_view kSinNombre = "SinNombre.txt";

struct ArchivoActual {
    std::string Ruta;                     // forma del sistema de archivos; vacía sin archivo
    std::string Titulo{kSinNombre};       // Windows-1252: lo que muestra el título de la ventana
    // Uno nuevo se guarda como los demás archivos de texto de Linux: UTF-8, LF y salto final.
    CodificacionGuion Codificacion = CodificacionGuion::Utf8;
    SaltoLinea Salto = SaltoLinea::Lf;
    bool SaltoFinal = true;
    // Lo que se perdió al abrirlo: mientras no esté a cero, guardar encima pregunta antes.
    CambiosLectura Cambios;
    // El archivo como estaba al abrirlo o guardarlo; si en el disco ya es otro, guardar pregunta.
    FirmaArchivo Firma;
};

}  // namespace calquin
