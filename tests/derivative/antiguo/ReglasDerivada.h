// Paso de regla de la derivación: el contenido de una marca @(...)@ y el texto que lo sustituye.
#pragma once

#include <string>
#include <string_view>

namespace calquin::antiguo {

// Marcas de derivada pendiente.
inline constexpr std::string_view kAbreMarca = "@(";
inline constexpr std::string_view kCierraMarca = ")@";

// Nombre interno de la derivada: "d" + dependiente + "_d" + independiente ("dy_dx").
std::string NombreDiferencial(std::string_view varDep, std::string_view varInd);

class ReglasDerivada {
public:
    ReglasDerivada(std::string_view varDep, std::string_view varInd);

    // Sustituto del contenido de una marca, en el que las derivadas de los operandos quedan
    // otra vez como marcas. Nunca falla: toda entrada da algún texto.
    std::string Aplica(std::string_view contenido) const;

    // El texto con su primera marca sustituida por el paso de regla de su contenido.
    std::string ExpandePrimera(std::string_view texto) const;

    // Cierto si el texto nombra la variable dependiente o la independiente.
    bool Depende(std::string_view texto) const;

private:
    std::string DeOperador(std::string_view s) const;
    std::string DeFuncion(std::string_view s) const;

    std::string varDep_;
    std::string varInd_;
};

}  // namespace calquin::antiguo
