// Calculador simbólico: simplifica texto de expresiones y despeja una variable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lexer/AnaLex.h"

namespace calquin {

class CalcSimbolic {
public:
    CalcSimbolic();

    // Informe de la última operación: ErrNumber es 0 si terminó bien.
    const std::string& ErrDesc() const { return errDesc_; }
    int32_t ErrNumber() const { return errNumber_; }

    // Con CalcExpNum se evalúan las funciones de un número y los cocientes de números.
    // Cambiarlo deja ResolveConst en true, sea cual sea el valor nuevo.
    bool CalcExpNum() const { return calcExpNum_; }
    void CalcExpNum(bool valor);
    // Con ResolveConst pi y e se sustituyen por su valor.
    bool ResolveConst() const { return resolveConst_; }
    void ResolveConst(bool valor) { resolveConst_ = valor; }
    // Sólo "." o ","; otro valor se rechaza con un aviso y no cambia nada.
    std::string PuntoDec() const { return std::string(1, puntoDec_); }
    void PuntoDec(std::string_view valor);

    // Forma canónica de la expresión; "" si falla.
    std::string Calc(std::string_view Exp);
    // Convierte la ecuación L = R en el texto canónico de L-(R). Si falla devuelve false y
    // Ecu queda con el lado izquierdo ya leído (canónico) o sin tocar si falló antes.
    bool IguCero(std::string& Ecu);
    // Despeja nombre en expresion = 0 cuando tiene la forma A*nombre^N + B; "" si no puede.
    std::string Desp_axNb(std::string_view expresion, std::string_view nombre);

    // Cifras del redondeo interno: se guarda y se devuelve, ninguna operación lo usa.
    int16_t CifRedInt() const { return cifRedInt_; }
    void CifRedInt(int16_t valor) { cifRedInt_ = valor; }

private:
    std::string Evalua(std::string_view exp);
    void CapturaError();

    AnaLex lexer1_;
    AnaLex lexer2_;
    int16_t token_ = 0;
    int32_t errNumber_ = 0;
    std::string errDesc_;
    std::string resultado_;
    bool calcExpNum_ = false;
    bool resolveConst_ = false;
    char puntoDec_ = '.';
    int16_t cifRedInt_ = 10;
};

}  // namespace calquin
