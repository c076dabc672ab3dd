// Comprobación de una derivada frente al cociente de diferencias de la ecuación original.
#pragma once

#include "resultado/EvaluacionCertificada.h"
#include "resultado/MuestreoCurva.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

// La función (f o h) y la derivada de la ecuación en bolas, de x e y. Con ellas un punto sólo
// cuenta si las dos cotas son pequeñas, la pendiente de la función sale de su derivada
// automática y «No coincide» sólo se dice si la diferencia es cierta.
struct Certificadas {
    const EvaluacionCertificada* funcion;
    const EvaluacionCertificada* derivada;
};

// y = f(x); la derivada d se evalúa en (x, f(x)). Con doubles, frente a un cociente de diferencias.
Verificacion CompruebaExplicita(const FuncionX& f, const FuncionXY& d, const Certificadas* certificadas = nullptr);

// h(x, y) = 0 con puntos de la curva hallados por Newton; la pendiente es -hx/hy. Si h es una
// resta, lados da el mayor valor absoluto de sus términos, para medir bien el redondeo de h.
Verificacion CompruebaImplicita(const FuncionXY& h, const FuncionXY& d, const FuncionXY& lados = {},
                                const Certificadas* certificadas = nullptr);

}  // namespace calquin
