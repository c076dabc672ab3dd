// Números para los mensajes y la recta tangente: pocas cifras y en la notación del lenguaje.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calquin {

// Con hasta cifras significativas, sin ceros de más; exponente como "1.5E-7".
std::string TextoValor(double v, int cifras = 6);

// Con decimales, el número con la regla de la derivada (FormatNum::TextoRedondeado); sin
// ellos, TextoValor.
std::string TextoValorRedondeado(double v, std::optional<int16_t> decimales);

// «y = -0.75*x + 6.25» (o «x = 5» si la pendiente no es finita); los números con
// TextoValorRedondeado.
std::string TextoRecta(double x0, double y0, double m, std::string_view dep, std::string_view ind,
                       std::optional<int16_t> decimales = std::nullopt);

}  // namespace calquin
