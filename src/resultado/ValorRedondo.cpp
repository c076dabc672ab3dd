#include "resultado/ValorRedondo.h"

#include <cmath>

namespace calquin {

double ValorRedondo(double v, double margen) {
    if (!std::isfinite(v) || !(margen > 0) || !std::isfinite(margen)) return v;
    const int desde = static_cast<int>(std::ceil(std::log10(std::fabs(v) + margen))) + 1;
    const int hasta = static_cast<int>(std::floor(std::log10(margen))) - 1;
    for (int k = desde; k >= hasta; --k) {
        // Con k negativo se divide por una potencia de diez exacta: sale el double más
        // cercano al decimal, no el producto por 0.01 con su error.
        const double c = k >= 0 ? std::round(v / std::pow(10.0, k)) * std::pow(10.0, k)
                                : std::round(v * std::pow(10.0, -k)) / std::pow(10.0, -k);
        if (std::fabs(c - v) <= margen) return c == 0 ? 0.0 : c;
    }
    return v;
}

}  // namespace calquin
