// --grafica de calquin-derivar: la misma imagen que la gráfica del panel, escrita sin ventana.
#pragma once

#include <string>
#include <string_view>

#include "cli/OpcionesResultado.h"
#include "editor/AjustesDerivacion.h"

namespace calquin {

// Cierto si la ruta acaba en .png o .svg (sin distinguir mayúsculas).
bool EsArchivoGrafica(std::string_view ruta);

// Dibuja la curva del documento en su vista inicial de 800 x 600 píxeles y la escribe en ruta.
// Devuelve el motivo en UTF-8 si no pudo; vacío si la escribió.
// Lleva lo que mostraría el panel: los valores de --parametros, el punto de --en con su tangente
// y su normal, y los puntos del estudio de la ventana o del intervalo de --estudio.
std::string EscribeGrafica(const std::string& ruta, std::string_view documento, const AjustesDerivacion& ajustes,
                           const OpcionesResultado& pedido = {});

}  // namespace calquin
