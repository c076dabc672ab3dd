#include "symbolic/FuncionesCalc.h"

#include <cmath>

#include "base/Caracteres.h"
#include "symbolic/NumeroSeguro.h"
#include "base/InformeError.h"

namespace calquin {

namespace {

[[noreturn]] void FueraDeDominio() { throw Fallo(kErrArgumento); }

bool IgualSinMayusculas(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

}  // namespace

double ValorConst(std::string_view nombre) {
    if (IgualSinMayusculas(nombre, "pi")) return kValorPi;
    if (IgualSinMayusculas(nombre, "e")) return kValorE;
    return 0;
}

double EvalFuncion(Tok codigo, double x) {
    const double q = 2 * std::atan(1.0);
    switch (codigo) {
        case Tok::Log:
            if (x <= 0) FueraDeDominio();
            return std::log10(x);
        case Tok::Ln:
            if (x <= 0) FueraDeDominio();
            return std::log(x);
        case Tok::Sin: return std::sin(x);
        case Tok::Cos: return std::cos(x);
        case Tok::Tg: return num::Finito(std::tan(x));
        case Tok::Sec: return num::Cociente(1, std::cos(x));
        case Tok::Cosec: return num::Cociente(1, std::sin(x));
        case Tok::Ctg: return num::Cociente(1, std::tan(x));
        // En ±1 la fórmula de arco divide por cero: se conserva ese fallo.
        case Tok::ArcSin:
        case Tok::ArcCos:
            if (std::fabs(x) > 1) FueraDeDominio();
            if (std::fabs(x) == 1) throw Fallo(kErrDivisionCero);
            return codigo == Tok::ArcSin ? std::asin(x) : std::acos(x);
        case Tok::ArcTg: return std::atan(x);
        // Valores principales: arcsec x = arccos(1/x), arccosec x = arcsen(1/x).
        case Tok::ArcSec:
        case Tok::ArcCosec: {
            double inversa = num::Cociente(1, x);
            if (std::fabs(inversa) > 1) FueraDeDominio();
            return codigo == Tok::ArcSec ? std::acos(inversa) : std::asin(inversa);
        }
        case Tok::ArcCtg: return q - std::atan(x);
        // Sólo desborda lo que no cabe en un double: TgH(800) es 1, no un error.
        case Tok::SinH: return num::Finito(std::sinh(x));
        case Tok::CosH: return num::Finito(std::cosh(x));
        case Tok::TgH: return std::tanh(x);
        case Tok::SecH: return 1 / std::cosh(x);
        case Tok::CosecH: return num::Cociente(1, std::sinh(x));
        case Tok::CtgH: return num::Cociente(1, std::tanh(x));
        // Las inversas hiperbólicas con las funciones de la biblioteca, que no pierden cifras
        // donde la fórmula resta números casi iguales; los dominios son los de la fórmula.
        case Tok::ArcSinH: return std::asinh(x);
        case Tok::ArcCosH:
            if (x < 1) FueraDeDominio();
            return std::acosh(x);
        case Tok::ArcTgH:
            if (x == 1) throw Fallo(kErrDivisionCero);
            if (x <= -1 || x > 1) FueraDeDominio();
            return std::atanh(x);
        case Tok::ArcSecH:
            if (x == 0) throw Fallo(kErrDivisionCero);
            if (x < 0 || x > 1) FueraDeDominio();
            return num::Finito(std::acosh(1 / x));
        case Tok::ArcCosecH:
            if (x == 0) throw Fallo(kErrDivisionCero);
            return num::Finito(std::asinh(1 / x));
        case Tok::ArcCtgH:
            if (x == 1) throw Fallo(kErrDivisionCero);
            if (x >= -1 && x < 1) FueraDeDominio();
            return std::atanh(1 / x);
        default:
            return 0;
    }
}

}  // namespace calquin
