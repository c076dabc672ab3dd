// Sucesión seudoaleatoria propia (splitmix64): la misma con cualquier biblioteca y en cualquier máquina.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace calquin {

class Azar {
public:
    explicit Azar(uint64_t semilla) : estado_(semilla) {}

    uint64_t Siguiente() {
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Entero en [a, b]; el leve sesgo del resto no importa aquí y así no hay distribuciones.
    int Entre(int a, int b) { return a + static_cast<int>(Siguiente() % static_cast<uint64_t>(b - a + 1)); }

    template <typename T>
    const T& Uno(std::span<const T> lista) {
        return lista[static_cast<std::size_t>(Entre(0, static_cast<int>(lista.size()) - 1))];
    }
    template <typename T, std::size_t N>
    const T& Uno(const std::array<T, N>& lista) {
        return Uno(std::span<const T>(lista));
    }

private:
    uint64_t estado_;
};

}  // namespace calquin
