// Suelta al acabar cada hilo la memoria que FLINT guarda por hilo.
#pragma once

#include <flint/flint.h>

namespace calquin {

// FLINT reparte los enteros grandes desde reservas propias de cada hilo que sólo libera
// flint_cleanup; un hilo de trabajo que termina sin llamarla las pierde.
inline void LimpiaFlintAlAcabarElHilo() {
    struct Limpieza {
        ~Limpieza() { flint_cleanup(); }
    };
    thread_local Limpieza limpieza;
    (void)limpieza;
}

}  // namespace calquin
