// Aviso de a^b^c sin paréntesis: el lenguaje lo lee (a^b)^c, que no es lo que muchos esperan.
#pragma once

#include <optional>
#include <string_view>

#include "base/Ansi.h"
#include "editor/Posicion.h"

namespace calquin {

inline constexpr std::string_view kAvisoCadenaPotencias =
    "a^b^c se lee (a^b)^c; escriba a^(b^c) para elevar a a la potencia b^c"_ansi;

// Dónde está el segundo ^ de la primera cadena a^b^c sin paréntesis del texto (fuera de los
// comentarios); nada si no hay ninguna. Un signo tras ^ (e^-x^2) no corta la cadena.
std::optional<Posicion> CadenaDePotencias(std::string_view texto);

}  // namespace calquin
