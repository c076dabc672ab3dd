#include "ContadorReservas.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// Con malloc sustituido también se cuentan las reservas de GMP, FLINT y CLN, que no usan
// new. El programa mide en un solo hilo: los contadores no necesitan ser atómicos.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {
medida::Reservas cuenta;
}

extern "C" {

void* malloc(std::size_t n) noexcept {
    ++cuenta.bloques;
    cuenta.bytes += n;
    return __libc_malloc(n);
}

void* calloc(std::size_t n, std::size_t tam) noexcept {
    ++cuenta.bloques;
    cuenta.bytes += n * tam;
    return __libc_calloc(n, tam);
}

void* realloc(void* p, std::size_t n) noexcept {
    ++cuenta.bloques;
    cuenta.bytes += n;
    return __libc_realloc(p, n);
}

void free(void* p) noexcept { __libc_free(p); }

// El new alineado de la biblioteca estándar pasa por aquí.
void* aligned_alloc(std::size_t alineacion, std::size_t n) noexcept {
    ++cuenta.bloques;
    cuenta.bytes += n;
    return __libc_memalign(alineacion, n);
}

int posix_memalign(void** p, std::size_t alineacion, std::size_t n) noexcept {
    void* q = aligned_alloc(alineacion, n);
    if (!q) return ENOMEM;
    *p = q;
    return 0;
}

}  // extern "C"

void* operator new(std::size_t n) {
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace medida {

Reservas ReservasHastaAhora() { return cuenta; }

}  // namespace medida
