// Lectura de un número escrito como expresión del lenguaje («Pi/4», «-1.5», «2^(1/3)»): el punto del panel y de --en.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calquin {

struct NumeroLeido {
    std::optional<double> valor;
    std::string error;  // Windows-1252; vacío si hay valor
};

// Como una línea del editor: más no es un número que alguien escriba, y acota el trabajo.
inline constexpr std::size_t kLargoMaximoNumero = 256;

// texto en Windows-1252. Pi es el verdadero y la cuenta lleva cota de error: Sin(Pi) es 0.
NumeroLeido LeeNumeroEscrito(std::string_view texto);

}  // namespace calquin
