// Copia del motor de texto anterior, sólo para contrastar byte a byte el de los nodos.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/CalcSimbolic.h"
#include "base/InformeError.h"
#include "syntax/SintaxExp.h"

namespace calquin::antiguo {

// Errores propios: el número es kBaseErrores + el valor.
enum class ErrorDerivada : int32_t {
    VariableInterna = 1,
    IdentificadorNoValido = 2,
    NoSeDespejo = 3,
    VariablesIguales = 4,
};

class Derivada {
public:
    Derivada() = default;

    // Al asignar se valida el nombre; si no vale queda el anterior y el informe lo dice.
    const std::string& VarDep() const { return varDep_; }
    void VarDep(std::string_view nombre);
    const std::string& VarInd() const { return varInd_; }
    void VarInd(std::string_view nombre);

    bool PasToPas() const { return pasToPas_; }
    void PasToPas(bool valor) { pasToPas_ = valor; }

    // Pasos del último Derivar (sólo con PasToPas); Paso cuenta desde 1 y fuera de
    // 1..Pasos da "".
    int16_t Pasos() const;
    std::string Paso(int16_t indice) const;

    // La derivada como texto del calculador; "" si falla, con el motivo en el informe.
    // El texto puede ocupar varias líneas (CR LF) con comentarios alrededor de la ecuación.
    std::string Derivar(std::string_view texto);

    int32_t ErrNumber() const { return informe_.ErrNumber; }
    int32_t ErrLin() const { return informe_.ErrLin; }
    int32_t ErrCol() const { return informe_.ErrCol; }
    int32_t ErrLen() const { return informe_.ErrLen; }
    const std::string& ErrDesc() const { return informe_.ErrDesc; }
    const InformeError& Informe() const { return informe_; }

    // Texto de un error propio (Windows-1252).
    static std::string_view Mensaje(ErrorDerivada e);

private:
    bool ValidaNombre(std::string_view nombre, std::string_view otro);
    std::string Calcula(std::string_view texto);
    void Anota(std::string paso);
    void Falla(int32_t numero, std::string descripcion);

    std::string varDep_ = "Y";
    std::string varInd_ = "X";
    bool pasToPas_ = false;
    std::vector<std::string> pasos_;
    std::string trabajo_;
    InformeError informe_{0, 0, 0, 0, {}};
    SintaxExp sintax_;
    CalcSimbolic calc_;
};

}  // namespace calquin::antiguo
