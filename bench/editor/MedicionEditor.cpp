// Mediciones del modelo del editor en un documento de 4096 líneas: escribir un carácter y
// repintar una vista de 60 filas, y "Reemplazar todo".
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

// Con la letra de 8 × 16 de la vista falsa y barras de 16: tantas filas y 80 columnas.
void PreparaVista(Editor& ed, int filas) {
    ed.PonMedidasBarras(16, 16);
    ed.Inicializa();
    ed.picEdit_Resize(8 * 80 + 32, static_cast<float>(16 * filas + 48));
}

// Escribir ya recolorea las filas visibles; con repintar, además se construyen las filas y
// tramos de pantalla que dibuja la ventana. Con una sola fila queda casi sólo la orden.
void EscribirCaracter(benchmark::State& estado, int filas, bool repintar) {
    VistaFalsa vista;
    Editor ed(vista);
    PreparaVista(ed, filas);
    ed.CargaDocumento("medida.txt", kGuion);
    int32_t fila = kLineas / 2;
    ed.MueveCursor(fila, 20);
    if (ed.Estado().Geo.FilasVista != filas - 1 || ed.Estado().Geo.ColsVista != 79)
        estado.SkipWithError("vista mal medida");
    for (auto _ : estado) {
        ed.EjecutaComando(ComandoEdicion::Escribir, 'q');
        if (repintar) benchmark::DoNotOptimize(ed.Dibujo());
        if (ed.Estado().LongFilaCursor() >= 250) {
            estado.PauseTiming();
            fila = fila + 1 < kLineas ? fila + 1 : 0;
            ed.MueveCursor(fila, 20);
            estado.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(ed.LongTexto());
}
BENCHMARK_CAPTURE(EscribirCaracter, VistaDe1Fila, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EscribirCaracter, VistaDe60Filas, 60, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(EscribirCaracter, VistaDe60FilasYDibujo, 60, true)->Unit(benchmark::kMicrosecond);

// Sólo el repintado de 60 filas: colorear las visibles y construir lo que se dibuja.
void Repintar60Filas(benchmark::State& estado) {
    VistaFalsa vista;
    Editor ed(vista);
    PreparaVista(ed, 60);
    ed.CargaDocumento("medida.txt", kGuion);
    ed.MueveCursor(kLineas / 2, 20);
    for (auto _ : estado) {
        ed.ActView();
        benchmark::DoNotOptimize(ed.Dibujo());
    }
}
BENCHMARK(Repintar60Filas)->Unit(benchmark::kMicrosecond);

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
