// --simplificar solo: la derivada simplificada sin preparar lo que no se pidió (comprobación, programas numéricos).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/OpcionesDerivar.h"
#include "editor/TextoDerivacion.h"

namespace calquin {

// Sólo con --simplificar y nada más del panel. derivacion es la del documento, sin error.
bool SoloSimplificada(const OpcionesResultado& p);
// lugar: «ARCHIVO:LÍNEA: » para el aviso de la salida de errores.
int EscribeSimplificada(const OpcionesDerivar& o, const TextoDerivacion& derivacion, const std::string& lugar,
                        std::FILE* salida, std::FILE* errores);

}  // namespace calquin
