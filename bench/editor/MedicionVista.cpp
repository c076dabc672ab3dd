// Mediciones de la vista y los archivos: abrir un guion de 20 MB y 500 000 líneas, y el
// repintado (coloreado, filas de pantalla y tramos) de una vista de 60 filas en 4096 líneas.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "VistaFalsa.h"
#include "editor/Editor.h"

using namespace calquin;
namespace fs = std::filesystem;

namespace {

// 38 caracteres y CR LF: 40 bytes por línea, 20 000 000 en total.
std::string GuionGrande(bool utf8) {
    // Both texts take the same number of bytes, since "a\xC3\xB1os" is five like "curva", so the
    // two throughputs can be compared directly.
    const std::string linea =
        utf8 ? "y = 3*x^2 + Sin(x) - 5 ' a\xC3\xB1os de x  " : "y = 3*x^2 + Sin(x) - 5 ' curva de x  ";
    std::string s;
    // The 2 is for CR LF; reserving it all avoids regrowing the string while it is filled.
    s.reserve(500000 * (linea.size() + 2));
    for (int i = 0; i < 500000; ++i) {
        if (i > 0) s += "\r\n";
        s += linea;
    }
    return s;
}

// The file lives as long as the object. The process number in its name keeps simultaneous runs
// apart, but two objects alive in one process would share the same file.
class ArchivoTemporal {
public:
    explicit ArchivoTemporal(const std::string& bytes)
        : ruta_((fs::temp_directory_path() / ("calquin-medicion-" + std::to_string(::getpid()) + ".txt")).string()) {
        // The stream is a temporary that dies at the end of this statement, so the file is flushed
        // and closed before anyone opens it.
        std::ofstream(ruta_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ArchivoTemporal() { std::remove(ruta_.c_str()); }
    const std::string& Ruta() const { return ruta_; }

private:
    std::string ruta_;
};

void AbrirGuionGrande(benchmark::State& estado, bool utf8) {
    const std::string bytes = GuionGrande(utf8);
    ArchivoTemporal archivo(bytes);
    VistaFalsa vista;
    Editor ed(vista);
    ed.PonMedidasBarras(16, 16);
    ed.Inicializa();
    ed.picEdit_Resize(808, 1008);
    for (auto _ : estado) {
        // The editor is reused, so from the second iteration on the time includes replacing the
        // document opened before.
        if (!ed.AbreArchivo(archivo.Ruta())) estado.SkipWithError("no se pudo abrir");
        benchmark::DoNotOptimize(ed.Estado().Filas.NumFilas());
    }
    estado.counters["lineas"] = ed.Estado().Filas.NumFilas();
    // The size of the text times the iterations lets the library report bytes per second.
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * bytes.size()));
}
BENCHMARK_CAPTURE(AbrirGuionGrande, Ansi, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AbrirGuionGrande, Utf8, true)->Unit(benchmark::kMillisecond);

// Letra de 8 × 16: 60 filas (FilasVista = 59) y 100 columnas.
struct VistaDe60 {
    // The editor is built on this view, so the view must be declared first: members are built in
    // this order and destroyed in reverse.
    VistaFalsa vista;
    Editor ed{vista};

    explicit VistaDe60(bool conSeleccion) {
        std::string texto;
        for (int i = 0; i < 4096; ++i) {
            if (i > 0) texto += "\r\n";
            // The number at the end makes each line different from the others.
            texto += "y = 3*x^2 + Sin(x)/(x - 1) - 5*x*y  ' comentario de la l\xEDnea " + std::to_string(i);
        }
        ed.PonMedidasBarras(16, 16);
        ed.Inicializa();
        // That is 832 by 1008: 800 for the columns and 960 for the rows, the rest being allowance
        // around the text.
        ed.picEdit_Resize(8 + 100 * 8 + 24, 16 + 60 * 16 + 32);
        ed.CargaDocumento("medida.txt", texto);
        ed.MueveCursor(2000, 10);
        // The selection ends where the cursor has just been placed and starts 30 rows above.
        if (conSeleccion) ed.SeleccionaRango({1970, 5}, {2000, 10});
    }
};

// The counters tell how much was drawn, so that a change in time can be told from a change in the
// amount of work. The spans are those of the last iteration.
void RepintarVista(benchmark::State& estado, bool conSeleccion) {
    VistaDe60 v(conSeleccion);
    std::size_t tramos = 0;
    for (auto _ : estado) {
        v.ed.ActView();
        DibujoTexto d = v.ed.Dibujo();
        tramos = d.Tramos.size();
        benchmark::DoNotOptimize(d);
    }
    estado.counters["filas"] = static_cast<double>(v.ed.FilasVisibles().size());
    estado.counters["tramos"] = static_cast<double>(tramos);
}
BENCHMARK_CAPTURE(RepintarVista, SinSeleccion, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RepintarVista, ConSeleccion, true)->Unit(benchmark::kMicrosecond);

// Sólo las filas y los tramos, sin recolorear: lo que la ventana pide en cada pintado.
void FilasYTramos(benchmark::State& estado) {
    // The view is prepared once, with a selection, outside the timed loop.
    VistaDe60 v(true);
    for (auto _ : estado) benchmark::DoNotOptimize(v.ed.Dibujo());
}
BENCHMARK(FilasYTramos)->Unit(benchmark::kMicrosecond);

}  // namespace
