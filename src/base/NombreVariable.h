// Validación única de los nombres de las variables dependiente e independiente.
#pragma once

#include <cstdint>
#include <string_view>

namespace calquin {

// Cada sitio que pide un nombre da su propio mensaje para cada caso.
enum class FalloNombre : uint8_t { Ninguno, NoEsIdentificador, Interna, IgualALaOtra };

// El nombre ha de ser un identificador, distinto (sin mayúsculas) del nombre interno del
// diferencial y de la otra variable; con otra vacía no se compara con ella.
FalloNombre ValidaNombreVariable(std::string_view nombre, std::string_view interna, std::string_view otra);

}  // namespace calquin
