/*
 * Decides whether two texts have the same value by evaluating both with the oracle at eight sample
 * points. Compara joins the variables of both, skips the points where the input gives no reliable
 * value and stops at the first mismatch, which it describes in the result. MismoValor turns that
 * result into a gtest assertion.
 */
#include "Comparacion.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace oraculo {

bool Cerca(double a, double b, double rel, double suelo) {
    // Two equal infinities are not close either.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::fabs(a - b) <= rel * std::max({std::fabs(a), std::fabs(b), suelo});
}

std::vector<Valores> Muestras(const std::vector<std::string>& nombres) {
    static constexpr double kBase[] = {0.73, 1.37, 2.21, -0.61, -1.83, 0.29, 1.91, -2.47};
    std::vector<Valores> puntos;
    for (std::size_t p = 0; p < std::size(kBase); ++p) {
        Valores v;
        // As 3 and 8 share no factor, each variable goes through all eight base values. At the
        // first point the second variable gets -0.61 * 1.137 = -0.69357.
        for (std::size_t k = 0; k < nombres.size(); ++k)
            v[nombres[k]] = kBase[(p + 3 * k) % std::size(kBase)] * (1 + 0.137 * static_cast<double>(k));
        puntos.push_back(std::move(v));
    }
    return puntos;
}

Cruce Compara(std::string_view entrada, std::string_view salida) {
    // A variable found only in the output needs a value too.
    auto nombres = Variables(entrada);
    for (const auto& n : Variables(salida))
        if (std::find(nombres.begin(), nombres.end(), n) == nombres.end()) nombres.push_back(n);
    Cruce cruce;
    for (const auto& punto : Muestras(nombres)) {
        auto a = Evalua(entrada, punto);
        auto b = Evalua(salida, punto);
        if (!a) return {cruce.comparados, "no se lee la entrada «" + std::string(entrada) + "»"};
        if (!b) return {cruce.comparados, "no se lee la salida «" + std::string(salida) + "»"};
        if (!std::isfinite(*a)) continue;
        double sensibilidad = 0;
        for (int sentido : {1, -1}) {
            auto movido = EvaluaMovido(entrada, punto, sentido);
            // A shifted evaluation that fails or is not finite counts as infinite sensitivity, so
            // the check below skips the point.
            sensibilidad = std::max(sensibilidad, movido && std::isfinite(*movido) ? std::fabs(*movido - *a) : HUGE_VAL);
        }
        if (sensibilidad > 1e-6 * (1 + std::fabs(*a))) continue;
        ++cruce.comparados;
        // With *a = 1 and a sensitivity of 1e-7 this allows 2e-9 + 1e-6.
        const double tolerancia = 1e-9 * (1 + std::fabs(*a)) + 10 * sensibilidad;
        if (!std::isfinite(*b) || std::fabs(*a - *b) > tolerancia) {
            std::ostringstream f;
            f.precision(17);
            f << "«" << entrada << "» = " << *a << " pero «" << salida << "» = " << *b << " en";
            for (const auto& [n, v] : punto) f << " " << n << "=" << v;
            cruce.fallo = f.str();
            return cruce;
        }
    }
    return cruce;
}

::testing::AssertionResult MismoValor(std::string_view entrada, std::string_view salida) {
    auto c = Compara(entrada, salida);
    if (!c.fallo.empty()) return ::testing::AssertionFailure() << c.fallo;
    if (c.comparados == 0)
        return ::testing::AssertionFailure() << "«" << entrada << "» no tiene valor fiable en ningún punto de muestra";
    return ::testing::AssertionSuccess();
}

}  // namespace oraculo
