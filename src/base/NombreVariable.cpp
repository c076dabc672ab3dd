/*
 * Checks a variable name in a fixed order and reports the first failure, so a non-identifier is
 * never compared with other names.
 */
#include "base/NombreVariable.h"

#include "base/Caracteres.h"

namespace calquin {

FalloNombre ValidaNombreVariable(std::string_view nombre, std::string_view interna, std::string_view otra) {
    if (!EsNombreValido(nombre)) return FalloNombre::NoEsIdentificador;
    if (CoincideSinMayusculas(nombre, interna)) return FalloNombre::Interna;
    if (!otra.empty() && CoincideSinMayusculas(nombre, otra)) return FalloNombre::IgualALaOtra;
    return FalloNombre::Ninguno;
}

}  // namespace calquin
