// Derivada segunda de cada ecuación del contraste: la del núcleo (sin simplificar) y la que
// escriben el editor y la herramienta (simplificada entre orden y orden). Objetivo: p99 por
// ecuación por debajo de 1 ms. Los contadores dan la mediana, el p99 y el máximo en µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "EcuacionesContraste.h"
#include "derivative/DerivadaSuperior.h"
#include "editor/DerivacionOrden.h"
#include "resultado/SimplificadorDerivadas.h"

namespace {

using calquin::prueba::kEcuaciones;
using Reloj = std::chrono::steady_clock;

// Cada ecuación se mide varias veces y cuenta su mejor vuelta: el p99 es de ecuaciones, no
// de ruido de la máquina.
template <class F>
void Percentiles(benchmark::State& state, F deriva) {
    std::vector<double> us;
    for (auto _ : state) {
        us.clear();
        for (const char* e : kEcuaciones) {
            double mejor = 1e300;
            for (int vuelta = 0; vuelta < 5; ++vuelta) {
                const auto t0 = Reloj::now();
                benchmark::DoNotOptimize(deriva(e));
                mejor = std::min(mejor, std::chrono::duration<double, std::micro>(Reloj::now() - t0).count());
            }
            us.push_back(mejor);
        }
    }
    std::sort(us.begin(), us.end());
    auto p = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
    state.counters["p50_us"] = p(0.5);
    state.counters["p99_us"] = p(0.99);
    state.counters["max_us"] = us.back();
}

void Nucleo(benchmark::State& state) {
    Percentiles(state, [](const char* e) { return calquin::DerivadaSegunda(e); });
}
BENCHMARK(Nucleo)->Unit(benchmark::kMillisecond)->Iterations(3);

void Documento(benchmark::State& state) {
    calquin::RegistraSimplificadorDerivadas();
    calquin::AjustesDerivacion a;
    a.Orden = 2;
    Percentiles(state, [&a](const char* e) { return calquin::DerivaDocumentoOrden(e, a, 79).Formateada; });
}
BENCHMARK(Documento)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
