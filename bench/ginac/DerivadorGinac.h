// El lado de GiNaC en la comparación: y' = -(F-G)'x / (F-G)'y de una línea "F = G".
#pragma once

#include <ginac/ginac.h>

#include <optional>
#include <string>

namespace medida {

class DerivadorGinac {
public:
    DerivadorGinac();

    // Nada si GiNaC no la lee: nombres desconocidos incluidos.
    std::optional<GiNaC::ex> Derivada(const std::string& linea);
    // Añade a salida la derivada escrita en texto, con su salto. Falso si no la lee.
    bool Deriva(const std::string& linea, std::string& salida);

    const GiNaC::symbol& X() const { return x_; }
    const GiNaC::symbol& Y() const { return y_; }

private:
    GiNaC::symbol x_{"x"}, y_{"y"};
    GiNaC::parser lee_;
};

}  // namespace medida
