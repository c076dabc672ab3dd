// Mediciones del modelo del editor: escribir un carácter en un documento grande y
// "Reemplazar todo" sobre 4096 líneas.
#include <benchmark/benchmark.h>

#include <string>

#include "VistaFalsa.h"
#include "editor/Editor.h"

using namespace calquin;

namespace {

constexpr int kLineas = 4096;

std::string Documento(std::string_view linea) {
    std::string s;
    for (int i = 0; i < kLineas; ++i) {
        if (i > 0) s += "\r\n";
        s += linea;
    }
    return s;
}

const std::string kGuion = Documento("y = 3*x^2 + Sin(x)/(x - 1) - 5*x*y  ' comentario de x");

void EscribirCaracter(benchmark::State& estado) {
    VistaFalsa vista;
    Editor ed(vista);
    ed.CargaDocumento("medida.txt", kGuion);
    int32_t fila = kLineas / 2;
    ed.MueveCursor(fila, 20);
    for (auto _ : estado) {
        ed.EjecutaComando(ComandoEdicion::Escribir, 'q');
        if (ed.Estado().LongFilaCursor() >= 250) {
            estado.PauseTiming();
            fila = fila + 1 < kLineas ? fila + 1 : 0;
            ed.MueveCursor(fila, 20);
            estado.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(ed.LongTexto());
}
BENCHMARK(EscribirCaracter)->Unit(benchmark::kMicrosecond);

// De un carácter por otro: unas 20 000 apariciones en el guion; 1 048 576 en el documento lleno.
void ReemplazarTodo(benchmark::State& estado, const std::string& texto, std::string_view nuevo) {
    VistaFalsa vista;
    Editor ed(vista);
    for (auto _ : estado) {
        estado.PauseTiming();
        ed.CargaDocumento("medida.txt", texto);
        estado.ResumeTiming();
        ed.Reemp("x", nuevo, false, false, Comparacion::Exacta);
    }
    benchmark::DoNotOptimize(ed.LongTexto());
}
BENCHMARK_CAPTURE(ReemplazarTodo, Guion, kGuion, "z")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReemplazarTodo, GuionPorDos, kGuion, "zz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReemplazarTodo, LineasLlenas, Documento(std::string(256, 'x')), "z")
    ->Unit(benchmark::kMillisecond);

}  // namespace
