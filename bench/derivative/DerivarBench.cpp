// Tiempo de Derivar sobre las ecuaciones del contraste, con un Derivada nuevo cada vez como
// hacen las órdenes del editor. Objetivo: mediana por ecuación de 200 µs como mucho.
#include <benchmark/benchmark.h>

#include <string>

#include "EcuacionesContraste.h"
#include "derivative/Derivada.h"
#include "format/FormatNum.h"

namespace {

using calquin::Derivada;
using calquin::prueba::kEcuaciones;

std::string Deriva(const char* ecuacion) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    return d.Derivar(ecuacion);
}

// Una medición por ecuación: la mediana de la tabla sale de estas filas.
void PorEcuacion(benchmark::State& state, const char* ecuacion) {
    for (auto _ : state) benchmark::DoNotOptimize(Deriva(ecuacion));
}

// La tabla entera, con el tiempo medio por ecuación como contador.
void TablaEntera(benchmark::State& state) {
    calquin::FormatNum formato;
    formato.OutFracc(true);
    for (auto _ : state)
        for (const char* e : kEcuaciones) benchmark::DoNotOptimize(formato.FCoef(Deriva(e)));
    state.counters["us_por_ecuacion"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kEcuaciones.size()) / 1E6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TablaEntera)->Unit(benchmark::kMillisecond);

const bool kRegistradas = [] {
    for (const char* e : kEcuaciones) benchmark::RegisterBenchmark(e, PorEcuacion, e)->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
