/*
 * Adapts the zero-based searches of base to the editor's one-based columns.
 */
#include "editor/BusquedaTexto.h"

#include "base/BusquedaPalabra.h"
#include "base/Caracteres.h"

namespace calquin {

bool EsCarPalabra(unsigned char c) { return SigueIdentificador(static_cast<char>(c)); }

std::size_t BuscaEn(std::string_view linea, std::string_view texto, std::size_t inicio, bool palabra,
                    Comparacion cmp) {
    if (texto.empty() || inicio < 1) return 0;
    const bool sinMayusculas = cmp != Comparacion::Exacta;
    // The whole-word search runs only when the text is itself a word.
    const std::size_t p = palabra && EsPalabra(texto) ? BuscaPalabraEntera(linea, texto, inicio - 1, sinMayusculas)
                                                      : BuscaTexto(linea, texto, inicio - 1, sinMayusculas);
    // A hit at offset 4 comes back as 5, which leaves 0 free for no match.
    return p == std::string_view::npos ? 0 : p + 1;
}

}  // namespace calquin
