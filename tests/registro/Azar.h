// Sucesión seudoaleatoria propia (splitmix64): la misma en cualquier biblioteca y máquina.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace registro {

class Azar {
public:
    explicit Azar(uint64_t semilla) : estado_(semilla) {}

    uint64_t Siguiente() {
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Entero en [a, b]; el sesgo del resto no importa aquí y así no hay distribuciones.
    int Entre(int a, int b) { return a + static_cast<int>(Siguiente() % static_cast<uint64_t>(b - a + 1)); }

    // Cierto una vez de cada n.
    bool UnaDe(int n) { return Entre(1, n) == 1; }

    // Cierto con probabilidad porcentaje/100.
    bool Por100(int porcentaje) { return Entre(0, 99) < porcentaje; }

    template <typename T>
    const T& Uno(std::span<const T> lista) {
        return lista[static_cast<std::size_t>(Entre(0, static_cast<int>(lista.size()) - 1))];
    }

private:
    uint64_t estado_;
};

// Semilla propia de un caso: no depende del orden en que se generen los demás.
constexpr uint64_t SemillaDeCaso(uint64_t semilla, uint64_t caso) {
    uint64_t z = semilla ^ (caso * 0xD1B54A32D192ED03ull);
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

}  // namespace registro
