#include "symbolic/CalcSimbolic.h"

#include "syntax/InformeError.h"

namespace calquin {

CalcSimbolic::CalcSimbolic() = default;

void CalcSimbolic::CalcExpNum(bool valor) {
    calcExpNum_ = valor;
    resolveConst_ = true;
}

void CalcSimbolic::PuntoDec(std::string_view valor) {
    if (valor == "." || valor == ",") puntoDec_ = valor[0];
}

// Provisional: todavía no calcula.
std::string CalcSimbolic::Evalua(std::string_view) { throw Fallo(kBaseErrores + 3); }

void CalcSimbolic::CapturaError() {
    errNumber_ = kBaseErrores + 3;
    errDesc_ = "Se esperaba expresión.";
}

std::string CalcSimbolic::Calc(std::string_view Exp) {
    errNumber_ = 0;
    try {
        return Evalua(Exp);
    } catch (const Fallo&) {
        CapturaError();
        return {};
    }
}

bool CalcSimbolic::IguCero(std::string& Ecu) {
    errNumber_ = 0;
    try {
        Ecu = Evalua(Ecu);
        return true;
    } catch (const Fallo&) {
        CapturaError();
        return false;
    }
}

std::string CalcSimbolic::Desp_axNb(std::string_view expresion, std::string_view) {
    errNumber_ = 0;
    try {
        return Evalua(expresion);
    } catch (const Fallo&) {
        CapturaError();
        return {};
    }
}

}  // namespace calquin
