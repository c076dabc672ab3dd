// Tiempo del veredicto sobre la respuesta del alumno: el del panel (con la derivada ya hecha) y
// el de --respuesta (derivar, simplificar y juzgar). Objetivo: p99 por debajo de 50 ms y nunca
// más de 1 s. Respuestas buenas y malas, explícitas, implícitas y de orden 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "EcuacionesContraste.h"
#include "editor/Codificacion.h"
#include "resultado/JuicioRespuesta.h"
#include "resultado/SimplificadorDerivadas.h"

namespace {

using Reloj = std::chrono::steady_clock;

struct Caso {
    const char* ecuacion;
    int orden;
    const char* respuesta;
};

constexpr Caso kCasos[] = {
    {"y = x^2", 1, "2*x"},
    {"y = x^2", 1, "-2*x"},
    {"y = x^2", 1, "x^2"},
    {"y = Sin(x^2)", 1, "Cos(x^2)"},
    {"y = Sin(x^2)", 1, "2*x*Cos(x^2)"},
    {"y = (x^2+1)^3", 1, "3*(x^2+1)^2"},
    {"y = Tg(x)", 1, "1+Tg(x)^2"},
    {"y = Ln(x^2+1)*e^x", 1, "2*x*e^x/(x^2+1)+Ln(x^2+1)*e^x"},
    {"y = a*Sin(b*x)", 1, "a*Cos(b*x)"},
    {"x^2 + y^2 = 25", 1, "-x/y"},
    {"x^2 + y^2 = 25", 1, "-x/Raíz(25-x^2)"},
    {"x^2 + y^2 = 25", 1, "x/y"},
    {"x^3 + y^3 = 6*x*y", 1, "(2*y-x^2)/(y^2-2*x)"},
    {"x^3 + y^3 = 6*x*y", 1, "(2*x-y^2)/(y^2-2*x)"},
    {"Sin(x*y) = x", 1, "(1-y*Cos(x*y))/(x*Cos(x*y))"},
    {"y = x^3*e^x", 2, "x*e^x*(x^2+6*x+6)"},
    {"x^2 + y^2 = 25", 2, "-25/y^3"},
    {"x^2 + y^2 = 25", 2, "-1/y^3"},
};

calquin::ResultadoDerivada Resultado(const Caso& c) {
    calquin::AjustesDerivacion a;
    a.Orden = static_cast<int16_t>(c.orden);
    return calquin::ResultadoDerivada::Calcula(c.ecuacion, a);
}

void Cuenta(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    auto p = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = p(0.5);
    state.counters["p99_ms"] = p(0.99);
    state.counters["max_ms"] = ms.back();
}

void Panel(benchmark::State& state) {
    calquin::RegistraSimplificadorDerivadas();
    std::vector<calquin::ResultadoDerivada> rs;
    for (const Caso& c : kCasos) rs.push_back(Resultado(c));
    std::vector<double> ms;
    for (auto _ : state)
        for (std::size_t i = 0; i < std::size(kCasos); ++i) {
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(calquin::JuzgaRespuesta(rs[i], calquin::AnsiDeUtf8(kCasos[i].respuesta)));
            ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
        }
    Cuenta(state, ms);
}
BENCHMARK(Panel)->Unit(benchmark::kMillisecond)->Iterations(5);

void Herramienta(benchmark::State& state) {
    calquin::RegistraSimplificadorDerivadas();
    std::vector<double> ms;
    for (auto _ : state)
        for (const Caso& c : kCasos) {
            const auto t0 = Reloj::now();
            benchmark::DoNotOptimize(calquin::JuzgaRespuesta(Resultado(c), calquin::AnsiDeUtf8(c.respuesta)));
            ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
        }
    Cuenta(state, ms);
}
BENCHMARK(Herramienta)->Unit(benchmark::kMillisecond)->Iterations(5);

// Todas las ecuaciones del contraste con una respuesta mala (la derivada más 1): obliga a
// buscar puntos y a clasificar el error en cada una.
void ContrasteConRespuestaMala(benchmark::State& state) {
    calquin::RegistraSimplificadorDerivadas();
    std::vector<calquin::ResultadoDerivada> rs;
    std::vector<std::string> malas;
    for (const char* e : calquin::prueba::kEcuaciones) {
        rs.push_back(calquin::ResultadoDerivada::Calcula(e, calquin::AjustesDerivacion{}));
        malas.push_back("(" + rs.back().Derivada() + ")+1");
    }
    std::vector<double> ms;
    int noIncorrectas = 0, juzgadas = 0;
    for (auto _ : state)
        for (std::size_t i = 0; i < rs.size(); ++i) {
            if (!rs[i].Valido()) continue;
            const auto t0 = Reloj::now();
            const calquin::JuicioRespuesta j = calquin::JuzgaRespuesta(rs[i], malas[i]);
            ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            ++juzgadas;
            if (!j.Incorrecta()) ++noIncorrectas;
        }
    Cuenta(state, ms);
    // Cuántas veces una respuesta mala no salió «Incorrecta» (sin puntos donde comparar, o un fallo).
    state.counters["juzgadas"] = juzgadas;
    state.counters["no_incorrectas"] = noIncorrectas;
}
BENCHMARK(ContrasteConRespuestaMala)->Unit(benchmark::kMillisecond)->Iterations(3);

// Las mismas con la respuesta buena escrita de otra forma (la del documento por dos, entre dos).
void ContrasteConRespuestaBuena(benchmark::State& state) {
    calquin::RegistraSimplificadorDerivadas();
    std::vector<calquin::ResultadoDerivada> rs;
    std::vector<std::string> buenas;
    for (const char* e : calquin::prueba::kEcuaciones) {
        rs.push_back(calquin::ResultadoDerivada::Calcula(e, calquin::AjustesDerivacion{}));
        buenas.push_back("2*(" + rs.back().Derivada() + ")/2");
    }
    std::vector<double> ms;
    int noCorrectas = 0, juzgadas = 0;
    for (auto _ : state)
        for (std::size_t i = 0; i < rs.size(); ++i) {
            if (!rs[i].Valido()) continue;
            const auto t0 = Reloj::now();
            const calquin::JuicioRespuesta j = calquin::JuzgaRespuesta(rs[i], buenas[i]);
            ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            ++juzgadas;
            if (!j.Correcta()) ++noCorrectas;
        }
    Cuenta(state, ms);
    state.counters["juzgadas"] = juzgadas;
    state.counters["no_correctas"] = noCorrectas;
}
BENCHMARK(ContrasteConRespuestaBuena)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
