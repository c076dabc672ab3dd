#include "FuncionesOraculo.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace oraculo {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// En ±1 la derivada del arco divide por cero y el lenguaje no da valor: tampoco aquí.
double ArcoSeno(double u) { return std::fabs(u) < 1 ? std::asin(u) : kNaN; }
double ArcoCoseno(double u) { return std::fabs(u) < 1 ? std::acos(u) : kNaN; }

// Los recíprocos toman el valor principal del arco de 1/u, que en ±1 sí existe.
double ArcoSecante(double u) { return std::fabs(u) >= 1 ? std::acos(1 / u) : kNaN; }
double ArcoCosecante(double u) { return std::fabs(u) >= 1 ? std::asin(1 / u) : kNaN; }

// ArcCtg va de 0 a pi, no de -pi/2 a pi/2: continua en 0.
double ArcoCotangente(double u) { return std::numbers::pi / 2 - std::atan(u); }

double ArgTangente(double u) { return std::fabs(u) < 1 ? std::atanh(u) : kNaN; }
double ArgSecante(double u) { return u > 0 && u <= 1 ? std::acosh(1 / u) : kNaN; }
double ArgCosecante(double u) { return u != 0 ? std::asinh(1 / u) : kNaN; }
double ArgCotangente(double u) { return std::fabs(u) > 1 ? std::atanh(1 / u) : kNaN; }

// Los cocientes por cero dan infinito: el evaluador lo toma por falta de valor.
constexpr std::array<std::pair<std::string_view, FuncionReal>, 32> kFunciones = {{
    {"log", [](double u) { return u > 0 ? std::log10(u) : kNaN; }},
    {"ln", [](double u) { return u > 0 ? std::log(u) : kNaN; }},
    {"sin", [](double u) { return std::sin(u); }},
    {"sen", [](double u) { return std::sin(u); }},
    {"cos", [](double u) { return std::cos(u); }},
    {"tg", [](double u) { return std::tan(u); }},
    {"sec", [](double u) { return 1 / std::cos(u); }},
    {"cosec", [](double u) { return 1 / std::sin(u); }},
    {"ctg", [](double u) { return 1 / std::tan(u); }},
    {"arcsin", ArcoSeno},
    {"arcsen", ArcoSeno},
    {"arccos", ArcoCoseno},
    {"arctg", [](double u) { return std::atan(u); }},
    {"arcsec", ArcoSecante},
    {"arccosec", ArcoCosecante},
    {"arcctg", ArcoCotangente},
    {"sinh", [](double u) { return std::sinh(u); }},
    {"senh", [](double u) { return std::sinh(u); }},
    {"cosh", [](double u) { return std::cosh(u); }},
    {"tgh", [](double u) { return std::tanh(u); }},
    {"sech", [](double u) { return 1 / std::cosh(u); }},
    {"cosech", [](double u) { return 1 / std::sinh(u); }},
    {"ctgh", [](double u) { return 1 / std::tanh(u); }},
    {"arcsinh", [](double u) { return std::asinh(u); }},
    {"arcsenh", [](double u) { return std::asinh(u); }},
    {"arccosh", [](double u) { return u >= 1 ? std::acosh(u) : kNaN; }},
    {"arctgh", ArgTangente},
    {"arcsech", ArgSecante},
    {"arccosech", ArgCosecante},
    {"arcctgh", ArgCotangente},
    {"abs", [](double u) { return std::fabs(u); }},
    {"ra\xEDz", [](double u) { return u >= 0 ? std::sqrt(u) : kNaN; }},
}};

}  // namespace

FuncionReal BuscaFuncion(std::string_view minusculas) {
    // Raíz también se escribe sin tilde.
    if (minusculas == "raiz") minusculas = "ra\xEDz";
    for (const auto& [nombre, f] : kFunciones)
        if (nombre == minusculas) return f;
    return nullptr;
}

}  // namespace oraculo
