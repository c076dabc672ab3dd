// Las formas más caras que admite el editor: cada una debe acabar en menos de 1 s y 256 MB,
// bien o con un error propio. Contadores: memoria pico reservada (MB) y error del final.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "derivative/Derivada.h"

namespace {

std::atomic<std::size_t> gEnUso{0};
std::atomic<std::size_t> gPico{0};

// Counts what malloc really granted, not what was asked for, so that Libera can subtract the same
// figure without storing sizes. A request of 0 becomes 1 because malloc(0) may return null, which
// would be taken here for lack of memory.
void* Reserva(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    // fetch_add returns the total before the addition, so the block size is added once more to get
    // the current one.
    std::size_t ahora = gEnUso.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t pico = gPico.load(std::memory_order_relaxed);
    // When the exchange fails, pico is reloaded with the stored peak, and the loop ends as soon as
    // that is no lower than ours.
    while (ahora > pico && !gPico.compare_exchange_weak(pico, ahora, std::memory_order_relaxed)) {
    }
    return p;
}

void Libera(void* p) noexcept {
    if (p == nullptr) return;
    // The size has to be read before the block is freed.
    gEnUso.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

// Anidada("TgH", 2) gives "TgH(TgH(x))".
std::string Anidada(const char* funcion, int niveles, const char* dentro = "x") {
    std::string s;
    for (int i = 0; i < niveles; ++i) (s += funcion) += '(';
    s += dentro;
    s.append(static_cast<std::size_t>(niveles), ')');
    return s;
}

// Repetida("x", "+", 3) gives "x+x+x"; the first piece is there even when veces is below 2.
std::string Repetida(const char* pieza, const char* union_, int veces) {
    std::string s = pieza;
    for (int i = 1; i < veces; ++i) (s += union_) += pieza;
    return s;
}

// Una suma continuada con " _" en líneas de menos de 256 caracteres, hasta bytes.
std::string Continuada(std::size_t bytes) {
    std::string s = "y = x";
    std::size_t linea = s.size();
    for (int i = 1; s.size() < bytes; ++i) {
        std::string t = "+" + std::to_string(i % 9 + 1) + "*x^" + std::to_string(i % 7 + 2);
        // The break goes before the term that would pass 240, so no term is split and " _" still
        // fits on the line.
        if (linea + t.size() > 240) {
            s += " _\r\n";
            linea = 0;
        }
        s += t;
        linea += t.size();
    }
    return s;
}

// 255 caracteres de productos de sumas cortas.
std::string ProductoDeSumas() {
    const char* piezas[] = {"(z+x)", "(z+b)", "(z+x^2)", "(z+b)"};
    std::string s;
    // A round adds 8 characters at most, '*' and "(z+x^2)", and starts only with 240 or fewer.
    for (int i = 0; s.size() + 10 < 251; ++i) {
        if (i > 0) s += '*';
        s += piezas[i % 4];
    }
    return s + " = 1";
}

void Deriva(benchmark::State& state, std::string ecuacion, bool pasos) {
    int32_t error = 0;
    std::size_t pico = 0;
    for (auto _ : state) {
        // The peak restarts from the memory now in use, and that base is subtracted later, so only
        // what this derivation adds is measured.
        gPico.store(gEnUso.load());
        const std::size_t base = gEnUso.load();
        calquin::Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        d.PasToPas(pasos);
        benchmark::DoNotOptimize(d.Derivar(ecuacion));
        // Shown relative to kBaseErrores; 0 is kept apart because it means no error.
        error = d.ErrNumber() == 0 ? 0 : d.ErrNumber() - calquin::kBaseErrores;
        pico = std::max(pico, gPico.load() - base);
    }
    state.counters["MB_pico"] = static_cast<double>(pico) / (1 << 20);
    state.counters["error"] = error;
}

const bool kRegistradas = [] {
    struct Forma {
        const char* nombre;
        std::string ecuacion;
    };
    const Forma formas[] = {
        {"ProductoDeSumas255", ProductoDeSumas()},
        {"Producto31xyz", Repetida("(x+y+z)", "*", 31) + " = 1"},
        {"TgH12", "y = " + Anidada("TgH", 12)},
        {"TgH15", "y = " + Anidada("TgH", 15)},
        {"CtgH12", "y = " + Anidada("CtgH", 12)},
        {"TgH4xy", Anidada("TgH", 4, "x*y") + " = 1"},
        {"ArcTg9", "y = " + Anidada("ArcTg", 9)},
        {"Anidada250", "y = " + Anidada("Sin", 250)},
        {"Factores377", "y = " + Repetida("x", "*", 377)},
        {"Terminos500", "y = " + Repetida("x", "+", 500)},
        {"Continuada2K", Continuada(2048)},
        {"Continuada4K", Continuada(4096)},
        {"Continuada16K", Continuada(16384)},
        {"Continuada1M", Continuada(1000000)},
    };
    // Each form is registered twice, without and with steps: 14 forms give 28 rows, each run once.
    // This happens while the constant is initialised, before main.
    for (const Forma& f : formas)
        for (bool pasos : {false, true})
            benchmark::RegisterBenchmark((std::string(f.nombre) + (pasos ? "/pasos" : "")).c_str(), Deriva, f.ecuacion,
                                         pasos)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    return true;
}();

}  // namespace

// Replacing the global operators sends the library's own uses of new through the counters too. The
// new and delete forms must be replaced together, since Libera subtracts what Reserva added.
void* operator new(std::size_t n) { return Reserva(n); }
void* operator new[](std::size_t n) { return Reserva(n); }
void operator delete(void* p) noexcept { Libera(p); }
void operator delete[](void* p) noexcept { Libera(p); }
void operator delete(void* p, std::size_t) noexcept { Libera(p); }
void operator delete[](void* p, std::size_t) noexcept { Libera(p); }
