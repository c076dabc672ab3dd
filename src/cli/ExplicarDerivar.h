// --explicar y --exportar-solucion de calquin-derivar: la solución paso a paso con el nombre de cada regla.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/OpcionesDerivar.h"

namespace calquin {

// Lee --explicar[=breve|detallada] o --exportar-solucion ARCHIVO; "" o el error.
std::string AplicaExplicar(OpcionesDerivar& o, std::string_view arg, const std::optional<std::string>& valor);
// Lo que no va con ellas, ya leídas todas las opciones; "" o el error.
std::string ValidaExplicar(const OpcionesDerivar& o);

// documento ya se derivó sin error: escribe su explicación en UTF-8, una línea por paso.
void EscribeExplicacion(std::string_view documento, const OpcionesDerivar& o, std::string& salida);

// Escribe la página de la solución de documento (ya derivado sin error) en ruta; "" o el
// motivo en UTF-8 si no se pudo escribir.
std::string ExportaSolucion(const std::string& ruta, std::string_view documento, const OpcionesDerivar& o);

}  // namespace calquin
