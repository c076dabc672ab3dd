// Nombres en español de las reglas de derivación, para explicar cada paso.
#pragma once

#include <string_view>

#include "derivative/ReglasDerivada.h"

namespace calquin {

// «regla del producto», «derivada del seno»... (Windows-1252). Los de las funciones son los
// de la tabla del lenguaje.
std::string_view NombreRegla(TipoRegla tipo, Funcion funcion = Funcion::Log);
inline std::string_view NombreRegla(const ReglaAplicada& r) { return NombreRegla(r.tipo, r.funcion); }

// Se nombra aparte, con la función de dentro: «regla de la cadena con u = x^3».
inline constexpr std::string_view kReglaCadena = "regla de la cadena";

}  // namespace calquin
