// Comprobación de una derivada frente al cociente de diferencias de la ecuación original.
#pragma once

#include "resultado/MuestreoCurva.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

// y = f(x); la derivada d se evalúa en (x, f(x)).
Verificacion CompruebaExplicita(const FuncionX& f, const FuncionXY& d);

// h(x, y) = 0 con puntos de la curva hallados por Newton; el cociente es -hx/hy. Si h es una
// resta, lados da el mayor valor absoluto de sus términos, para medir bien el redondeo de h.
Verificacion CompruebaImplicita(const FuncionXY& h, const FuncionXY& d, const FuncionXY& lados = {});

}  // namespace calquin
