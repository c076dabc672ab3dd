// Tiempo real de calquin-derivar --lineas con 3000 ecuaciones. Objetivo: menos de 1 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "EcuacionesContraste.h"

namespace {

constexpr int kEcuaciones = 3000;

// Las ecuaciones del contraste, repetidas hasta 3000 líneas.
std::string EscribeEntrada() {
    // mkstemp writes the final name over the X's, so this must be a writable array; the descriptor
    // is closed at once because the stream reopens the file by name.
    char ruta[] = "/tmp/calquin-lineas-XXXXXX";
    int fd = ::mkstemp(ruta);
    if (fd < 0) std::abort();
    ::close(fd);
    std::ofstream f(ruta, std::ios::binary);
    const auto& tabla = calquin::prueba::kEcuaciones;
    // The index wraps round the table, and the last line also ends in CR LF.
    for (int i = 0; i < kEcuaciones; ++i) f << tabla[static_cast<std::size_t>(i) % tabla.size()] << "\r\n";
    return ruta;
}

void Lineas3000(benchmark::State& state) {
    std::string entrada = EscribeEntrada();
    std::string orden = std::string("'") + CALQUIN_DERIVAR + "' --lineas '" + entrada + "' >/dev/null";
    for (auto _ : state)
        if (std::system(orden.c_str()) != 0) state.SkipWithError("calquin-derivar falló");
    std::remove(entrada.c_str());
}
// The work happens in a child process, whose CPU time is not charged to this one, hence the wall
// clock.
BENCHMARK(Lineas3000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5)->Repetitions(3);

}  // namespace
