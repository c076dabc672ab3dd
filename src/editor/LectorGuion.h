// Lectura de un guion por trozos: junta en memoria sólo lo que cabe en el documento.
#pragma once

#include <string_view>

#include "editor/CodificacionGuion.h"
#include "editor/CortadorLineas.h"

namespace calquin {

class LectorGuion {
public:
    LectorGuion();

    void Añade(std::string_view bytes) { cortador_.Añade(bytes, lineas_); }
    // Decide la codificación con todo lo leído y deja el texto del documento.
    GuionLeido Termina();

private:
    CortadorLineas cortador_;
    LoteLineas lineas_;
};

}  // namespace calquin
