// Números para los mensajes y la recta tangente: pocas cifras y en la notación del lenguaje.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

// Con hasta cifras significativas, sin ceros de más; exponente como "1.5E-7".
std::string TextoValor(double v, int cifras = 6);

// «y = -0.75*x + 6.25» (o «x = 5» si la pendiente no es finita).
std::string TextoRecta(double x0, double y0, double m, std::string_view dep, std::string_view ind);

}  // namespace calquin
