// --grafica de calquin-derivar: la misma imagen que la gráfica del panel, escrita sin ventana.
#pragma once

#include <string>
#include <string_view>

#include "editor/AjustesDerivacion.h"
#include "resultado/Parametros.h"

namespace calquin {

// Cierto si la ruta acaba en .png o .svg (sin distinguir mayúsculas).
bool EsArchivoGrafica(std::string_view ruta);

// Dibuja la curva del documento en su vista inicial de 800 x 600 píxeles y la escribe en ruta.
// Devuelve el motivo en UTF-8 si no pudo; vacío si la escribió.
// Con parámetros, la curva se dibuja con sus valores (los de --parametros).
std::string EscribeGrafica(const std::string& ruta, std::string_view documento, const AjustesDerivacion& ajustes,
                           const Parametros& parametros = {});

}  // namespace calquin
