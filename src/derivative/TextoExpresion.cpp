/*
 * Strips outer parentheses by counting depth, and leaves name comparison and search to the shared
 * helpers in base.
 */
#include "derivative/TextoExpresion.h"

#include "base/BusquedaPalabra.h"
#include "base/Caracteres.h"

namespace calquin {

namespace {

int Aporte(char c) { return c == '(' ? 1 : (c == ')' ? -1 : 0); }

}  // namespace

std::string_view QuitaParentesis(std::string_view texto) {
    while (texto.size() >= 2 && texto.front() == '(' && texto.back() == ')') {
        int nivel = 0;
        for (std::size_t i = 1; i + 1 < texto.size(); ++i) {
            nivel += Aporte(texto[i]);
            // In «(x)+(y)» the depth falls to -1 at the first «)», so the outer two are not a
            // pair.
            if (nivel < 0) return texto;
        }
        // An unclosed inner parenthesis, as in «((x)», ends at depth 1 and nothing more is
        // stripped.
        if (nivel != 0) return texto;
        texto = texto.substr(1, texto.size() - 2);
    }
    return texto;
}

bool IgualSinCaso(std::string_view a, std::string_view b) { return CoincideSinMayusculas(a, b); }

bool ContieneNombre(std::string_view texto, std::string_view nombre) {
    return BuscaPalabraEntera(texto, nombre, 0, true) != std::string_view::npos;
}

}  // namespace calquin
