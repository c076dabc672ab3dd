// Lo que calquin-derivar escribe con --simplificar, --latex, --en y --comprobar.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/OpcionesDerivar.h"
#include "editor/TextoDerivacion.h"

namespace calquin {

// Sale con este código cuando la comprobación no coincide.
inline constexpr int kSalidaNoCoincide = 3;
// Y con éste si no pudo comprobarla en ningún punto: un 0 haría creer que se comprobó.
inline constexpr int kSalidaSinComprobar = 4;

// El código de varias ecuaciones: el más grave, y el 4 sólo por encima de bien.
constexpr int PeorSalida(int a, int b) {
    auto grado = [](int c) { return c == kSalidaSinComprobar ? 1 : c == 0 ? 0 : c + 1; };
    return grado(a) >= grado(b) ? a : b;
}

// documento ya se derivó sin error. fila: la línea de la ecuación con --lineas (todo en una
// línea, separado por tabuladores) o -1 (una línea por cosa pedida). Devuelve el código de salida.
// Con derivacion (la de documento) no se deriva otra vez.
int EscribeResultado(std::string_view documento, const OpcionesDerivar& o, const std::string& ruta, int32_t fila,
                     std::FILE* salida, std::FILE* errores, const TextoDerivacion* derivacion = nullptr);

}  // namespace calquin
