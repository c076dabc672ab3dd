// Razón en castellano de un error del sistema (errno), para los mensajes de archivo.
#pragma once

#include <string>

namespace calquin {

// Texto propio en Windows-1252 y en minúscula, sin punto final: el del sistema puede no estar
// en castellano. Un número sin texto propio da "error del sistema número N".
std::string RazonSistema(int numero);

}  // namespace calquin
