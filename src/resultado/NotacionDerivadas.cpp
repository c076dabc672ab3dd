/*
 * Makes the variable names that stand for pending derivatives and reads them back, from prefix
 * plus decimal index to an entry of partes.
 */
#include "resultado/NotacionDerivadas.h"

#include <charconv>

#include "base/Caracteres.h"

namespace calquin {

std::string NombrePendiente(std::string_view prefijo, std::size_t i) { return std::string(prefijo) + std::to_string(i); }

std::optional<Nodo> NotacionDerivadas::Parte(std::string_view variable) const {
    if (prefijo.empty() || variable.size() <= prefijo.size() || !CoincideSinMayusculas(variable.substr(0, prefijo.size()), prefijo))
        return std::nullopt;
    // With prefix "D_" and two parts, "D_1" gives partes[1], while "D_2" is out of range and
    // "D_1x" is refused because the digits must reach the end.
    const std::string_view cifras = variable.substr(prefijo.size());
    std::size_t i = 0;
    const auto [fin, error] = std::from_chars(cifras.data(), cifras.data() + cifras.size(), i);
    if (error != std::errc{} || fin != cifras.data() + cifras.size() || i >= partes.size()) return std::nullopt;
    return partes[i];
}

bool NotacionDerivadas::EsDiferencial(std::string_view variable) const {
    return !diferencial.empty() && CoincideSinMayusculas(variable, diferencial);
}

}  // namespace calquin
