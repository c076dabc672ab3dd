// Cuenta las reservas de memoria del proceso entero: malloc y operator new sustituidos.
#pragma once

#include <cstdint>

namespace medida {

struct Reservas {
    uint64_t bloques = 0;  // malloc, calloc, realloc y operator new (que pasa por malloc)
    uint64_t bytes = 0;
};

// Lo reservado desde que empezó el proceso; se resta antes y después de lo que se mide.
Reservas ReservasHastaAhora();

}  // namespace medida
