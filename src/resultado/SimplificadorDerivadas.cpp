/*
 * Adapts the general simplifier to higher-order derivatives: each text is parsed, simplified and
 * returned only if its expression did not grow.
 */
#include "resultado/SimplificadorDerivadas.h"

#include "editor/DerivacionOrden.h"
#include "resultado/Simplificador.h"
#include "syntax/Arbol.h"

namespace calquin {

DerivadaSuperior::Simplificador SimplificadorDerivadas(std::chrono::milliseconds plazo) {
    return [plazo](std::string_view texto) -> std::optional<std::string> {
        Arbol arbol;
        auto n = LeeArbol(arbol, texto);
        if (!n) return std::nullopt;
        // The deadline starts at each call, so plazo covers one expression, not a whole
        // derivation.
        auto s = Simplifica(arbol, *n, std::chrono::steady_clock::now() + plazo);
        if (!s || TamanoExpresion(*s) > TamanoExpresion(texto)) return std::nullopt;
        return s;
    };
}

void RegistraSimplificadorDerivadas() {
    PonSimplificadorDerivadas([](std::string_view texto) { return SimplificadorDerivadas()(texto); });
}

}  // namespace calquin
