// Búsqueda de un texto dentro de una línea, con o sin mayúsculas y por palabra completa.
#pragma once

#include <cstddef>
#include <string_view>

#include "base/BusquedaPalabra.h"
#include "editor/DatosBusqueda.h"

namespace calquin {

// Cifras, letras, subrayado y las letras acentuadas y eñes de Latin-1.
bool EsCarPalabra(unsigned char c);

// Posición (desde 1) de texto en linea a partir de la posición inicio (desde 1), o 0.
// Con palabra completa sólo vale una aparición sin caracteres de palabra a los lados; si
// el texto no es una palabra, la opción no cuenta. Un texto vacío no se encuentra.
std::size_t BuscaEn(std::string_view linea, std::string_view texto, std::size_t inicio, bool palabra,
                    Comparacion cmp);

}  // namespace calquin
