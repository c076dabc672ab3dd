/*
 * A switch turns three platform error numbers into fixed text; accented messages go through _ansi,
 * while the plain ASCII one needs no conversion.
 */
#include "base/InformeError.h"

#include "base/Ansi.h"

namespace calquin {

std::string DescripcionEstandar(int32_t numero) {
    switch (numero) {
        case kErrArgumento: return std::string("Argumento o llamada a procedimiento no válida"_ansi);
        case kErrDesbordamiento: return "Desbordamiento";
        case kErrDivisionCero: return std::string("División por cero"_ansi);
        default: return {};
    }
}

}  // namespace calquin
