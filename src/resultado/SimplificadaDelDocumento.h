// La forma simplificada que acompaña a la derivada del documento: del mismo valor exacto y con su regla de números.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "editor/AjustesDerivacion.h"
#include "syntax/Arbol.h"

namespace calquin {

// Sólo la red de una máquina parada: lo que sale lo deciden los límites de trabajo del
// simplificador, que en una máquina cualquiera acaban muy antes.
inline constexpr auto kPlazoSimplificar = std::chrono::milliseconds(3000);

struct SimplificadaDelDocumento {
    std::optional<std::string> texto;  // sin valor si no salió; la del documento si no acorta
    std::string motivo;                // por qué no salió: «el resultado tiene más de N términos»...
    std::string aviso;                 // para el panel: el motivo, o que el documento redondea (Windows-1252)
};

// bruta es la derivada exacta, formateada la que escribe el documento y ecuacion la del guion
// (sin comentarios).
// Con decimales los coeficientes exactos se redondean como en el documento; sin ellos, si el
// documento leyó números con más cifras de las que guarda, los enteros largos se escriben como él.
SimplificadaDelDocumento SimplificaDelDocumento(std::string_view ecuacion, const std::string& bruta,
                                                const std::string& formateada, const AjustesDerivacion& ajustes,
                                                std::chrono::steady_clock::time_point limite);

}  // namespace calquin
