// Medición de la solución explicada: cada ecuación de una línea se explica en < 5 ms (p99),
// breve y detallada, sobre las ecuaciones del contraste y unas miles al azar.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "EcuacionesContraste.h"
#include "oraculo/EcuacionesAlAzar.h"
#include "resultado/Explicacion.h"

namespace {

using namespace calquin;

struct Ecuacion {
    std::string texto;
    AjustesDerivacion ajustes;
};

const std::vector<Ecuacion>& Corpus() {
    static const std::vector<Ecuacion> corpus = [] {
        std::vector<Ecuacion> c;
        for (const char* e : prueba::kEcuaciones) c.push_back({e, {}});
        oraculo::EcuacionesAlAzar azar(7);
        for (int i = 0; i < 3000; ++i) {
            const auto e = azar.Siguiente();
            AjustesDerivacion a;
            a.VarDep = e.dep;
            a.VarInd = e.ind;
            c.push_back({e.texto, a});
        }
        return c;
    }();
    return corpus;
}

// Una pasada por el corpus en cada vuelta; los percentiles salen del tiempo de cada ecuación
// en su vuelta más rápida.
void Explica(benchmark::State& state, NivelExplicacion nivel) {
    const auto& corpus = Corpus();
    std::vector<double> mejor(corpus.size(), 1e300);
    for (auto _ : state) {
        for (std::size_t i = 0; i < corpus.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const Explicacion e = Explicacion::Calcula(corpus[i].texto, corpus[i].ajustes, nivel);
            benchmark::DoNotOptimize(e.Pasos().size());
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            mejor[i] = std::min(mejor[i], us);
        }
    }
    std::vector<double> orden = mejor;
    std::sort(orden.begin(), orden.end());
    auto percentil = [&](double p) { return orden[static_cast<std::size_t>(p * static_cast<double>(orden.size() - 1))]; };
    state.counters["ecuaciones"] = static_cast<double>(corpus.size());
    state.counters["p50_us"] = percentil(0.5);
    state.counters["p99_us"] = percentil(0.99);
    state.counters["max_us"] = orden.back();
    state.SetItemsProcessed(state.iterations() * static_cast<long>(corpus.size()));
}
BENCHMARK_CAPTURE(Explica, breve, NivelExplicacion::Breve)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Explica, detallada, NivelExplicacion::Detallada)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
