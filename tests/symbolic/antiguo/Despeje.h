// Descomposición de una expresión como A*v^N + B y búsqueda de palabras completas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "antiguo/ComparaTexto.h"
#include "antiguo/ModeloTexto.h"

namespace calquin::antiguo {

// Letras (con las del castellano), cifras y "_"; no vacío.
bool EsIdentificador(std::string_view t);

// Posición (desde 1) de la primera aparición de w en s en o tras inicio, 0 si no hay. Con
// completa, se rechaza la que tenga un carácter de nombre justo delante o detrás (salvo
// que w no sea un nombre). Con textual no se distinguen mayúsculas.
int32_t BuscaPalabra(std::string_view s, std::string_view w, int32_t inicio, bool completa, bool textual);

struct DescomposicionAxNb {
    bool ok = false;
    std::string A;  // sumas de términos con signo, sin limpiar: "+1*x+-3"
    std::string B;
    std::string N;
};

// E ya simplificada y sin denominador. Falla si la variable falta, está en un exponente o
// dentro de otro factor, o aparece con dos exponentes distintos.
DescomposicionAxNb DescomponeAxNb(ModeloTexto& modelo, ComparaTexto& compara, std::string_view E,
                                  std::string_view var);

}  // namespace calquin::antiguo
