// Frontera del módulo que dibuja la gráfica de calquin-derivar: la herramienta lo carga sólo con --grafica.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resultado/Grafica.h"

namespace calquin {

// El módulo se busca junto al ejecutable y, instalado, en su carpeta bajo libdir.
inline constexpr std::string_view kArchivoModuloGrafica = "libcalquin-grafica.so";

// Única función visible del módulo. Los dos lados se construyen juntos y se pasan tipos de
// C++: si cambia la firma o Grafica, cambia el número y un módulo viejo no se confunde.
inline constexpr char kFuncionModuloGrafica[] = "calquin_escribe_grafica_2";

// Escribe la gráfica en PNG o SVG según la extensión; si no puede, false y el motivo en UTF-8.
using EscribeGraficaModulo = bool(const std::string& ruta, const VentanaGrafica& v, const Grafica& g,
                                  std::optional<Punto> elegido, std::string& error);

}  // namespace calquin
