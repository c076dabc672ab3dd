// Los ajustes de derivación de una sesión a la siguiente: variables, fracciones y cifras.
#pragma once

#include <string_view>

#include "editor/AjustesDerivacion.h"
#include "editor/AlmacenAjustes.h"

namespace calquin {

inline constexpr std::string_view kSeccionDerivacion = "Derivacion";

// Lo que no pasaría el diálogo de configuración (un nombre no válido, las dos variables
// iguales, cifras fuera de 0 a 300) se lee como el valor por omisión.
AjustesDerivacion LeeAjustesDerivacion(const AlmacenAjustes& almacen);
void GuardaAjustesDerivacion(AlmacenAjustes& almacen, const AjustesDerivacion& ajustes);

}  // namespace calquin
