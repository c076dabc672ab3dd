// Comprobación de una derivada de orden superior: el cociente de diferencias de la anterior a lo largo de la curva.
#pragma once

#include "resultado/MuestreoCurva.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

// h(x, y) = 0; anterior es la derivada de un orden menos y d la que se comprueba, las dos en
// x e y. Cerca de cada punto la curva se sigue por Newton en y, así que anterior se deriva
// como función de x sola, con y sustituida.
Verificacion CompruebaSuperiorImplicita(const FuncionXY& h, const FuncionXY& anterior, const FuncionXY& d);

}  // namespace calquin
