// Si el núcleo contrasta sus atajos con el camino largo: sólo en la construcción con sanitizadores.
#pragma once

namespace calquin {

// La define CMake para todo lo que enlaza el núcleo; los contrastes cuestan tiempo y no van
// en lo que se distribuye.
inline constexpr bool kVerifica = CALQUIN_VERIFICA != 0;

}  // namespace calquin
