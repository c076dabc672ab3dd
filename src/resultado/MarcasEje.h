// Marcas de un eje con pasos 1-2-5 y sus rótulos.
#pragma once

#include <vector>

#include "resultado/Grafica.h"

namespace calquin {

// Una marca cada pxPorMarca píxeles como mucho; vacío si el intervalo no vale (no finito,
// vacío o tan estrecho frente a sus valores que los rótulos serían iguales).
std::vector<Marca> MarcasEje(double min, double max, int px, int pxPorMarca = 80);

}  // namespace calquin
