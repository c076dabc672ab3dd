#include "editor/AccionEdicion.h"

#include <array>

namespace calquin {

namespace {
// Verbo por tipo, de 0 a 17; 14 y 15 nunca se registran.
constexpr std::array<std::string_view, 18> kVerbos = {
    "escribir", "eliminar", "eliminar", "escribir", "eliminar", "escribir",
    "eliminar", "escribir", "cortar",   "escribir", "pegar",    "eliminar",
    "eliminar", "escribir", "",         "",         "reemplazar", "reemplazar"};
}  // namespace

std::string_view NombreAccion(TipoAccion t) {
    auto i = static_cast<std::size_t>(t);
    return i < kVerbos.size() ? kVerbos[i] : std::string_view{};
}

}  // namespace calquin
