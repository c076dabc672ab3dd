// Calquin frente a GiNaC ecuación a ecuación, en un hilo: tiempos, su reparto y las reservas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "CargaEcuaciones.h"
#include "ContadorReservas.h"
#include "ContrasteDerivadas.h"
#include "DerivadorCalquin.h"
#include "DerivadorGinac.h"
#include "editor/Codificacion.h"

namespace {

using medida::EcuacionPar;
using Reloj = std::chrono::steady_clock;

// The times gain one sample per equation on each pass, while the allocation counts are filled only
// once.
struct Muestras {
    std::vector<std::vector<double>> us;  // por ecuación, una por pasada
    std::vector<medida::Reservas> reservas;  // por ecuación, de la primera pasada
};

// Position i means the same equation in ecuaciones, calquinUtf8 and the samples of both sides, so
// none may be reordered on its own; the reports sort separate index vectors instead.
struct Carga {
    std::vector<EcuacionPar> ecuaciones;
    std::vector<std::string> calquinUtf8;
    Muestras calquin, ginac;
};

template <typename Lado>
void Pasa(Lado& lado, const std::vector<std::string>& entradas, Muestras& m) {
    // Decided before the loop because the loop itself fills reservas: tested inside it, only the
    // first equation would be recorded.
    const bool primera = m.reservas.empty();
    if (m.us.empty()) m.us.resize(entradas.size());
    // Como el texto de un lote de --lineas, la salida guarda su capacidad.
    std::string salida;
    for (std::size_t i = 0; i < entradas.size(); ++i) {
        salida.clear();
        // The counters are read outside the two clock readings, and the samples are stored after
        // the second count, so this bookkeeping is charged to the equation neither as time nor as
        // allocations.
        const medida::Reservas antes = medida::ReservasHastaAhora();
        const auto t0 = Reloj::now();
        const bool bien = lado.Deriva(entradas[i], salida);
        benchmark::DoNotOptimize(bien);
        benchmark::DoNotOptimize(salida.data());
        const auto t1 = Reloj::now();
        const medida::Reservas despues = medida::ReservasHastaAhora();
        m.us[i].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (primera) m.reservas.push_back({despues.bloques - antes.bloques, despues.bytes - antes.bytes});
    }
}

// With the single iteration set in main, each repetition enters here again: a pass starts with a
// new Lado, built outside the timed loop, and keeps it for the whole load.
template <typename Lado>
void Mide(benchmark::State& state, const std::vector<std::string>* entradas, Muestras* m) {
    Lado lado;
    for (auto _ : state) Pasa(lado, *entradas, *m);
    // As an inverted rate this gives seconds per equation: 2920 equations (73 models by 40
    // variants) in 0.0584 s come out as 0.00002 s, that is 20 µs.
    state.counters["us_ecuacion"] = benchmark::Counter(static_cast<double>(entradas->size()) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Mediana de las pasadas de cada ecuación: una pasada interrumpida por otro proceso no cuenta.
std::vector<double> PorEcuacion(const Muestras& m) {
    std::vector<double> r;
    r.reserve(m.us.size());
    // A copy, because nth_element reorders it. With 5 passes the median is index 2; with an even
    // number it is the upper of the two middle values.
    for (std::vector<double> v : m.us) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        r.push_back(v[v.size() / 2]);
    }
    return r;
}

double Cuantil(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

struct Resumen {
    double media, mediana, p99, maxima, bloques, bytes;
};

// The times summarise the medians of each equation, so maxima is the slowest median, not the
// slowest single run; blocks and bytes are means over the first pass.
Resumen Resume(const std::vector<double>& us, const Muestras& m) {
    Resumen r{};
    r.media = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(us.size());
    r.mediana = Cuantil(us, 0.5);
    r.p99 = Cuantil(us, 0.99);
    r.maxima = *std::max_element(us.begin(), us.end());
    for (const medida::Reservas& x : m.reservas) {
        r.bloques += static_cast<double>(x.bloques);
        r.bytes += static_cast<double>(x.bytes);
    }
    r.bloques /= static_cast<double>(m.reservas.size());
    r.bytes /= static_cast<double>(m.reservas.size());
    return r;
}

// A side has no samples if its benchmark did not run, for instance when --benchmark_filter leaves
// it out. The first equation is enough to tell, since Pasa walks the whole load.
bool Medido(const Muestras& m) { return !m.us.empty() && !m.us[0].empty(); }

void Informa(const Carga& c) {
    const bool conCalquin = Medido(c.calquin), conGinac = Medido(c.ginac);
    if (!conCalquin && !conGinac) return;
    const std::vector<double> tc = conCalquin ? PorEcuacion(c.calquin) : std::vector<double>();
    const std::vector<double> tg = conGinac ? PorEcuacion(c.ginac) : std::vector<double>();

    std::printf("\n%zu ecuaciones; µs por ecuación (mediana de las pasadas)\n", c.ecuaciones.size());
    std::printf("%-10s %10s %10s %10s %10s %14s %14s\n", "", "media", "mediana", "p99", "máxima", "reservas/ec.",
                "bytes/ec.");
    std::optional<Resumen> rc, rg;
    if (conCalquin) rc = Resume(tc, c.calquin);
    if (conGinac) rg = Resume(tg, c.ginac);
    for (auto [nombre, r] : {std::pair{"Calquin", rc}, std::pair{"GiNaC", rg}})
        if (r)
            std::printf("%-10s %10.2f %10.2f %10.2f %10.2f %14.1f %14.0f\n", nombre, r->media, r->mediana, r->p99,
                        r->maxima, r->bloques, r->bytes);
    if (rc && rg) {
        // The median of the ratios is not the ratio of the medians: times 1, 2, 9 against 2, 4, 1
        // have medians 2 and 2, ratio 1, but their ratios are 0.5, 0.5 and 9, with median 0.5.
        std::vector<double> cocientes(tc.size());
        for (std::size_t i = 0; i < tc.size(); ++i) cocientes[i] = tc[i] / tg[i];
        std::printf("Calquin/GiNaC: media %.3f, mediana %.3f, p99 %.3f, máxima %.3f; mediana de los cocientes por "
                    "ecuación %.3f\n",
                    rc->media / rg->media, rc->mediana / rg->mediana, rc->p99 / rg->p99, rc->maxima / rg->maxima,
                    Cuantil(cocientes, 0.5));
        // Con un margen del 10 %, además: una ecuación que empata cambia de lado con el ruido.
        const auto lentas = [&](double margen) {
            const auto n = std::count_if(cocientes.begin(), cocientes.end(), [&](double q) { return q > margen; });
            return 100.0 * static_cast<double>(n) / static_cast<double>(cocientes.size());
        };
        std::printf("Más lentas en Calquin que en GiNaC: %.2f %% de las ecuaciones (%.2f %% más de 1,1 veces)\n",
                    lentas(1.0), lentas(1.1));
    }
    if (!conCalquin) return;

    // Positions are sorted, not times, so each i still leads to its equation, its allocations and
    // the GiNaC time, and is itself the place in the pass.
    std::vector<std::size_t> orden(tc.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    const auto diez = std::min<std::size_t>(10, orden.size());
    std::partial_sort(orden.begin(), orden.begin() + static_cast<std::ptrdiff_t>(diez), orden.end(),
                      [&](std::size_t a, std::size_t b) { return tc[a] > tc[b]; });
    // El puesto en la pasada: una lenta sólo en un orden paga lo que dejaron las anteriores.
    std::printf("\nLas diez más lentas en Calquin (µs Calquin, µs GiNaC, reservas Calquin, puesto):\n");
    for (std::size_t k = 0; k < diez; ++k) {
        const std::size_t i = orden[k];
        std::printf("%10.1f %10.1f %8llu %6zu  %s\n", tc[i], conGinac ? tg[i] : 0.0,
                    static_cast<unsigned long long>(c.calquin.reservas[i].bloques), i, c.calquinUtf8[i].c_str());
    }
}

// Las 40 variantes de cada modelo juntas, de la más lenta en Calquin a la más rápida.
void InformaPorModelo(const Carga& c) {
    if (!Medido(c.calquin) || !Medido(c.ginac)) return;
    const std::vector<double> tc = PorEcuacion(c.calquin), tg = PorEcuacion(c.ginac);
    struct Suma {
        double calquin = 0, ginac = 0, reservas = 0;
        int n = 0;
    };
    // The shuffle scatters the variants of a model, so they are gathered by the index each
    // equation carries in modelo.
    std::vector<Suma> sumas(medida::Modelos().size());
    for (std::size_t i = 0; i < tc.size(); ++i) {
        Suma& s = sumas[c.ecuaciones[i].modelo];
        s.calquin += tc[i];
        s.ginac += tg[i];
        s.reservas += static_cast<double>(c.calquin.reservas[i].bloques);
        ++s.n;
    }
    std::vector<std::size_t> orden(sumas.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    std::sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        // The max avoids dividing by zero for a model without variants: its mean is 0, and the
        // loop below skips it.
        return sumas[a].calquin / std::max(1, sumas[a].n) > sumas[b].calquin / std::max(1, sumas[b].n);
    });
    std::printf("\nPor modelo, media de sus variantes (µs Calquin, µs GiNaC, cociente, reservas Calquin):\n");
    for (std::size_t m : orden) {
        const Suma& s = sumas[m];
        if (s.n == 0) continue;
        std::printf("%10.1f %10.1f %7.2f %8.0f  %s\n", s.calquin / s.n, s.ginac / s.n, s.calquin / s.ginac,
                    s.reservas / s.n, calquin::Utf8DeAnsi(medida::Modelos()[m]).c_str());
    }
}

// Una fila por ecuación, para comparar dos versiones ecuación a ecuación.
bool EscribeCsv(const Carga& c, const char* ruta) {
    std::FILE* f = std::fopen(ruta, "w");
    if (!f) return false;
    const std::vector<double> tc = Medido(c.calquin) ? PorEcuacion(c.calquin) : std::vector<double>();
    const std::vector<double> tg = Medido(c.ginac) ? PorEcuacion(c.ginac) : std::vector<double>();
    std::fprintf(f, "modelo,desplazamiento,us_calquin,us_ginac,reservas_calquin,reservas_ginac,ecuacion\n");
    for (std::size_t i = 0; i < c.ecuaciones.size(); ++i) {
        const EcuacionPar& e = c.ecuaciones[i];
        std::fprintf(f, "%zu,%d,%.3f,%.3f,%llu,%llu,\"%s\"\n", e.modelo, e.desplazamiento, tc.empty() ? 0.0 : tc[i],
                     tg.empty() ? 0.0 : tg[i],
                     static_cast<unsigned long long>(tc.empty() ? 0 : c.calquin.reservas[i].bloques),
                     static_cast<unsigned long long>(tg.empty() ? 0 : c.ginac.reservas[i].bloques),
                     c.calquinUtf8[i].c_str());
    }
    // fclose writes out what is still buffered, so a full disk may only show up here.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {

    bool soloComprobar = false, porModelo = false;
    const char* csv = nullptr;
    // Raised to at least 1 when read: --pasadas=0, or a value atoi cannot read, gives one pass.
    int pasadas = 5;
    uint64_t semilla = medida::kSemilla;
    // Collects what this program does not recognise, for the benchmark library, which expects the
    // program name in the first place.
    std::vector<char*> resto{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--comprueba") == 0) soloComprobar = true;
        else if (std::strcmp(argv[i], "--por-modelo") == 0) porModelo = true;
        else if (std::strncmp(argv[i], "--pasadas=", 10) == 0) pasadas = std::max(1, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--csv=", 6) == 0) csv = argv[i] + 6;
        else if (std::strncmp(argv[i], "--semilla=", 10) == 0) semilla = std::strtoull(argv[i] + 10, nullptr, 10);
        else resto.push_back(argv[i]);
    }
    Carga c;
    c.ecuaciones = medida::GeneraCarga(semilla);
    for (const EcuacionPar& e : c.ecuaciones) c.calquinUtf8.push_back(calquin::Utf8DeAnsi(e.calquin));
    // También calienta las dos antes de medir.
    const std::vector<std::string> fallos = medida::ContrastaCarga(c.ecuaciones);
    for (const std::string& f : fallos) std::printf("%s\n", f.c_str());
    // A single rejected equation ends the run before measuring, with code 1; --comprueba also ends
    // it here, with 0 if there are no failures.
    if (!fallos.empty() || soloComprobar) {
        std::printf("%zu ecuaciones, %zu no valen para comparar\n", c.ecuaciones.size(), fallos.size());
        return fallos.empty() ? 0 : 1;
    }

    // The benchmarks registered below keep pointers to this vector and to members of c, so both
    // must stay alive and unchanged in order until RunSpecifiedBenchmarks returns.
    std::vector<std::string> ginac;
    for (const EcuacionPar& e : c.ecuaciones) ginac.push_back(e.ginac);
    // Una repetición es una pasada; las de los dos lados se intercalan, así que la máquina
    // cambie de ritmo mueve poco el cociente.
    for (auto* b : {benchmark::RegisterBenchmark("Calquin/todas", Mide<medida::DerivadorCalquin>, &c.calquinUtf8,
                                                 &c.calquin),
                    benchmark::RegisterBenchmark("GiNaC/todas", Mide<medida::DerivadorGinac>, &ginac, &c.ginac)})
        b->Iterations(1)->Repetitions(pasadas)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
    // Interleaving is added only if the command line does not mention it, so an explicit =false is
    // respected. The text is a local array because Initialize takes char** and resto only points
    // to it.
    bool intercalado = false;
    for (char* a : resto) intercalado |= std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
    char intercala[] = "--benchmark_enable_random_interleaving=true";
    if (!intercalado) resto.push_back(intercala);

    int n = static_cast<int>(resto.size());
    // Initialize removes the options it knows and lowers n; anything left after the program name
    // was understood by neither side and ends the run with code 2.
    benchmark::Initialize(&n, resto.data());
    if (benchmark::ReportUnrecognizedArguments(n, resto.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Informa(c);
    if (porModelo) InformaPorModelo(c);
    if (csv && !EscribeCsv(c, csv)) {
        std::fprintf(stderr, "medicion_ginac: no se pudo escribir %s\n", csv);
        return 1;
    }
    return 0;
}
