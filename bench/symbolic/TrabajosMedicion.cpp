// Calc y Desp_axNb sobre los textos de trabajo del derivador, con las reservas de memoria
// contadas.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "derivative/DesarrolloDerivada.h"
#include "symbolic/CalcSimbolic.h"
#include "syntax/SintaxExp.h"

namespace {
std::atomic<long long> reservas{0};
}

void* operator new(std::size_t n) {
    reservas.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC no ve que el new de arriba también reserva con malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace calquin;

namespace {

// Ecuaciones de guiones corrientes; cada una se desplaza con 0..kVariantes-1 en su constante.
const std::vector<std::string> kEcuaciones = {
    "y=x^2+3*x-K",
    "y=(x+K)*(x-1)",
    "y=Sin(x)^2+Cos(K*x)",
    "y=Ln(x)/x+K",
    "y=e^(K*x)*Sin(x)",
    "y=(x^2+K)^(1/2)",
    "y=x/(x+K)",
    "y=ArcTg(x/K)",
    "y=(2*x-K)^3/(x^2+1)",
    "y=x^(1/2)*x^(1/3)+K",
    "y=Tg(K*x)/x",
    "y=Log(x^2+K)",
    "x^2+y^2=K",
    "x*y=K",
    "x^2-x*y+y^2=K",
    "Sin(x*y)=x+K",
    "e^y=x*y+K",
    "x^3+y^3=K*x*y",
    "Ln(x*y)=x-K",
    "y^2=x^3+K*x",
    "x/y+y/x=K",
    "Cos(x+y)=K*x",
    "(x+y)^2=K*x*y",
    "ArcTg(y/x)=Ln(x^2+y^2)/K",
    "y*Sin(x)+x*Cos(y)=K",
    "x^2*y^2-K=x+y",
    "y=(x+K)/(x-K)",
    "y=SinH(x)*CosH(K*x)",
    "y=(x^3-K*x)/(x^2+1)",
    "y=K*x^4-3*x^2+x",
};
constexpr int kVariantes = 20;

std::vector<std::string> Ecuaciones() {
    std::vector<std::string> r;
    for (const auto& e : kEcuaciones)
        for (int k = 0; k < kVariantes; ++k) {
            std::string s = e;
            for (std::size_t p; (p = s.find('K')) != std::string::npos;) s.replace(p, 1, std::to_string(k + 2));
            r.push_back(s);
        }
    return r;
}

// El texto que el derivador de hoy da a Desp_axNb para cada ecuación.
const std::vector<std::string>& Trabajos() {
    static const std::vector<std::string> trabajos = [] {
        SintaxExp sintax;
        std::vector<std::string> r;
        for (const auto& ecu : Ecuaciones()) {
            if (!sintax.SintaxEcu(ecu)) std::abort();
            r.push_back(DesarrollaEcuacion(sintax.Expr(), "y", "x").value());
        }
        return r;
    }();
    return trabajos;
}

void Cuenta(benchmark::State& estado, long long antes, std::size_t textos) {
    auto n = static_cast<double>(estado.iterations()) * static_cast<double>(textos);
    estado.SetItemsProcessed(static_cast<int64_t>(n));
    estado.counters["reservas_por_texto"] = static_cast<double>(reservas.load() - antes) / n;
}

// Guion: un calculador recorre todas las ecuaciones, como al derivar un archivo línea a línea.
// Suelto: un calculador nuevo para cada texto, sin nada guardado de antes.
template <class Calc, bool kDespeje, bool kSuelto>
void Mide(benchmark::State& estado) {
    const auto& trabajos = Trabajos();
    long long antes = reservas.load();
    for (auto _ : estado) {
        Calc guion;
        for (const auto& t : trabajos) {
            Calc suelto;
            Calc& c = kSuelto ? suelto : guion;
            benchmark::DoNotOptimize(kDespeje ? c.Desp_axNb(t, "dy_dx") : c.Calc(t));
        }
    }
    Cuenta(estado, antes, trabajos.size());
}

BENCHMARK(Mide<CalcSimbolic, true, false>)->Name("Despeje/guion")->Unit(benchmark::kMillisecond);
BENCHMARK(Mide<CalcSimbolic, true, true>)->Name("Despeje/suelto")->Unit(benchmark::kMillisecond);
BENCHMARK(Mide<CalcSimbolic, false, false>)->Name("Calc/guion")->Unit(benchmark::kMillisecond);
// Tiempo desde que otro hilo levanta la bandera hasta que Calc vuelve, en un cálculo que
// sin ella seguiría hasta su límite de trabajo.
void LatenciaCancelacion(benchmark::State& estado) {
    std::string producto;
    for (int i = 0; i < 30; ++i) producto += std::string(i ? "*(a" : "(a") + std::to_string(i) + "+1)";
    for (auto _ : estado) {
        CalcSimbolic calc;
        std::atomic<bool> cancelar{false};
        calc.Cancelacion(&cancelar);
        std::chrono::steady_clock::time_point levantada;
        std::thread otro([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            levantada = std::chrono::steady_clock::now();
            cancelar = true;
        });
        calc.Calc(producto);
        auto vuelta = std::chrono::steady_clock::now();
        otro.join();
        if (calc.ErrNumber() != -2147221494) estado.SkipWithError("el cálculo acabó antes de la bandera");
        estado.SetIterationTime(std::chrono::duration<double>(vuelta - levantada).count());
    }
}
BENCHMARK(LatenciaCancelacion)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
