// Ejecución de calquin-derivar: lee los guiones, los deriva y escribe el resultado en UTF-8.
#pragma once

#include <cstdio>

#include "cli/OpcionesDerivar.h"

namespace calquin {

// Códigos de salida.
inline constexpr int kSalidaBien = 0;
inline constexpr int kSalidaErrorDerivacion = 1;
inline constexpr int kSalidaErrorUso = 2;

int EjecutaDerivar(const OpcionesDerivar& opciones, std::FILE* salida, std::FILE* errores);

// Texto de --help en UTF-8.
const char* AyudaDerivar();

}  // namespace calquin
