// Búsqueda de un texto con o sin mayúsculas y de palabras enteras, común al editor y a la derivación.
#pragma once

#include <cstddef>
#include <string_view>

namespace calquin {

// Caracteres de palabra: los de los identificadores (letras, cifras y "_").
bool EsPalabra(std::string_view texto);

// Primera aparición de buscado en texto desde la posición desde (desde 0), o npos.
std::size_t BuscaTexto(std::string_view texto, std::string_view buscado, std::size_t desde, bool sinMayusculas);

// Como BuscaTexto, pero sólo una aparición sin caracteres de palabra a los lados.
std::size_t BuscaPalabraEntera(std::string_view texto, std::string_view palabra, std::size_t desde,
                               bool sinMayusculas);

}  // namespace calquin
