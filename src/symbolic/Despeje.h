// Descomposición de una expresión como A*v^N + B.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/Valores.h"

namespace calquin {

// Suma de términos con signo, cada uno su coeficiente y sus factores: coef*f1*f2...
struct LadoAxNb {
    std::vector<Val> piezas;      // coeficiente y factores de cada término, seguidos
    std::vector<uint32_t> fines;  // dónde acaba cada término en piezas

    bool Vacio() const { return fines.empty(); }
};

struct DescomposicionAxNb {
    bool ok = false;
    LadoAxNb A;
    LadoAxNb B;
    Val N = kSinValor;
    std::vector<Val> trozos;  // de paso: las piezas del término que se está mirando
};

// E ya simplificada y sin denominador. Falla si la variable falta, está en un exponente o
// dentro de otro factor, o aparece con dos exponentes distintos. Se escribe en d, que se
// vacía antes y conserva su memoria de una llamada a otra.
void DescomponeAxNb(Valores& valores, Val E, std::string_view var, DescomposicionAxNb& d);

}  // namespace calquin
