// Tiempo de SintaxEcu sobre una ecuación de 256 caracteres y sobre ecuaciones cortas, de leer
// y escribir su árbol y de crear un comprobador.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// Términos variados hasta llenar 256 caracteres; blancos al final para el largo exacto.
std::string Ecuacion() {
    const std::string terminos[] = {" + 3*x^2", " - Sin(x)/2.5E-3", " + ArcTgH(y*x)", " - (x + 1)^-2",
                                    " + Ln(Pi*x)", " - e^(2*y)", " + CosecH(x)\xB7y"};
    std::string texto = "y^2 + x*y";
    for (std::size_t i = 0;; ++i) {
        const std::string& t = terminos[i % std::size(terminos)];
        if (texto.size() + t.size() + 4 > 256) break;
        texto += t;
    }
    texto += " = 1";
    texto.resize(256, ' ');
    return texto;
}

void SintaxEcu256(benchmark::State& estado) {
    SintaxExp s;
    const std::string texto = Ecuacion();
    if (!s.SintaxEcu(texto)) throw std::logic_error("la ecuación de la medición no es válida");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(s.SintaxEcu(texto));
        benchmark::DoNotOptimize(s.Expr().data());
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(texto.size()));
}

// Ecuaciones cortas como las que se derivan una tras otra: lo que pesa es lo fijo de cada
// una (cargar el texto, vaciar el árbol) y el trabajo por token.
void SintaxEcuCortas(benchmark::State& estado) {
    static constexpr const char* kEcuaciones[] = {
        "y = CosecH(x)", "x^33/40 + y^33/35 = 32", "y = (x-8)^10/(x+9)^9", "(x+14)/(y-14) = (x-14)/-(y+15)",
        "y = (x^32-31)/((x+32)*(x-35))", "y = Sin(x)", "y = 31/(31/x + 31/(x+31))", "y = Sec(x)",
        "y = (Sin(x)+Cos(x))^34", "y = (x+33)^-34", "y = -(x-39)^40*(x+39)", "y = 41^(-x)",
        "y = ArcCos(x^25/39)", "y = 27/-(x^26+25)", "y = Ln(x)*x", "y = ArcCosH(x^12+11)", "y = x^29",
        "y = ArcTg(36*x)", "y = x\xB7Sin(x)", "ArcTg(y/x) = Ln(x^22+y^22)",
    };
    SintaxExp s;
    for (const char* e : kEcuaciones)
        if (!s.SintaxEcu(e)) throw std::logic_error("una ecuación de la medición no es válida");
    for (auto _ : estado)
        for (const char* e : kEcuaciones) benchmark::DoNotOptimize(s.SintaxEcu(e));
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(std::size(kEcuaciones)));
}

// Lectura de la forma normal del lado izquierdo en un árbol vacío, como la de un texto nuevo.
void LeeArbol256(benchmark::State& estado) {
    SintaxExp s;
    if (!s.SintaxEcu(Ecuacion())) throw std::logic_error("la ecuación de la medición no es válida");
    const std::string lado = s.Expr().substr(0, s.Expr().find('='));
    Arbol arbol;
    for (auto _ : estado) {
        arbol.Vacia();
        benchmark::DoNotOptimize(LeeArbol(arbol, lado));
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(lado.size()));
}

void Escribe256(benchmark::State& estado) {
    SintaxExp s;
    if (!s.SintaxEcu(Ecuacion())) throw std::logic_error("la ecuación de la medición no es válida");
    std::string texto;
    for (auto _ : estado) {
        texto.clear();
        s.Arbol().Escribe(s.Izquierdo(), texto);
        benchmark::DoNotOptimize(texto.data());
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(texto.size()));
}

// Un comprobador nuevo y una ecuación corta, como en cada orden del editor: su analizador es
// copia del configurado y no debe rehacer listas ni tablas.
void NuevoComprobador(benchmark::State& estado) {
    for (auto _ : estado) {
        SintaxExp s;
        benchmark::DoNotOptimize(s.SintaxEcu("y = x^2"));
    }
}

}  // namespace

BENCHMARK(NuevoComprobador);
BENCHMARK(SintaxEcu256);
BENCHMARK(SintaxEcuCortas);
BENCHMARK(LeeArbol256);
BENCHMARK(Escribe256);
