// Suelta al acabar cada hilo de trabajo la memoria que FLINT guarda por hilo.
#pragma once

#include <flint/flint.h>
#include <unistd.h>

namespace calquin {

// FLINT reparte los enteros grandes desde reservas propias de cada hilo que sólo libera
// flint_cleanup; un hilo de trabajo que termina sin llamarla las pierde. El hilo principal no
// la necesita (su memoria sigue alcanzable hasta el final) y, desde un módulo abierto con
// dlopen, limpiar a la salida del proceso choca con ThreadSanitizer.
inline void LimpiaFlintAlAcabarElHilo() {
    struct Limpieza {
        ~Limpieza() { flint_cleanup(); }
    };
    static thread_local const bool trabajo = gettid() != getpid();
    if (trabajo) {
        thread_local Limpieza limpieza;
        (void)limpieza;
    }
}

}  // namespace calquin
