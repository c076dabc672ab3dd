// La sucesión seudoaleatoria común, con las preguntas que hace el generador de casos.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/Azar.h"

namespace registro {

class Azar : public calquin::Azar {
public:
    using calquin::Azar::Azar;

    // Cierto una vez de cada n.
    bool UnaDe(int n) { return Entre(1, n) == 1; }

    // Cierto con probabilidad porcentaje/100.
    bool Por100(int porcentaje) { return Entre(0, 99) < porcentaje; }
};

// Semilla propia de un caso: no depende del orden en que se generen los demás.
constexpr uint64_t SemillaDeCaso(uint64_t semilla, uint64_t caso) {
    uint64_t z = semilla ^ (caso * 0xD1B54A32D192ED03ull);
    z = (z ^ (z >> 33)) * 0xFF51AFD7ED558CCDull;
    z = (z ^ (z >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return z ^ (z >> 33);
}

}  // namespace registro
