// Mediciones del estudio de la curva y de los parámetros. Objetivos: el estudio en la ventana
// de 800 píxeles (x de -10 a 10) en < 20 ms; mover un deslizador (nuevos valores, gráfica y
// estudio) en < 16 ms con ecuaciones de una línea.
#include <benchmark/benchmark.h>

#include "resultado/EstudioResultado.h"
#include "resultado/ResultadoDerivada.h"

namespace {

using namespace calquin;

void Estudio(benchmark::State& state, const char* ecuacion) {
    ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
    VentanaGrafica v = r.VentanaInicial(800, 600);
    for (auto _ : state) benchmark::DoNotOptimize(EstudiaResultado(r, v.xmin, v.xmax));
}
BENCHMARK_CAPTURE(Estudio, cubica, "y = x^3 - 3*x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, seno, "y = Sen(x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, campana, "y = e^(-x^2)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, racional, "y = x/(x^2+1)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, tangente_con_polos, "y = Tg(x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, valor_absoluto, "y = Abs(x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, seno_entre_x, "y = Sen(x)/x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, producto_y_cadena, "y = x^2*e^(-x)*Cos(2*x)")->Unit(benchmark::kMillisecond);
// El peor caso conocido: la segunda derivada se cancela y el trabajo se agota.
BENCHMARK_CAPTURE(Estudio, abs_cuadratica_agota, "y = Abs(x^2-4)")->Unit(benchmark::kMillisecond);

// Lo que hace el panel al mover un deslizador: valores nuevos sin derivar otra vez, la gráfica
// de 800x600 y, con el estudio a la vista, el estudio.
void Deslizador(benchmark::State& state, const char* ecuacion, bool conEstudio) {
    ResultadoDerivada base = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
    VentanaGrafica v = base.VentanaInicial(800, 600);
    double a = 1;
    for (auto _ : state) {
        a = a > 3 ? 0.5 : a + 0.01;
        ResultadoDerivada r = base.ConParametros({{"a", a}, {"b", 0.5}});
        benchmark::DoNotOptimize(r.Dibuja(v, Punto{1, 0}));
        if (conEstudio) benchmark::DoNotOptimize(EstudiaResultado(r, v.xmin, v.xmax));
    }
}
BENCHMARK_CAPTURE(Deslizador, seno, "y = a*Sen(b*x)", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Deslizador, seno_con_estudio, "y = a*Sen(b*x)", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Deslizador, cubica_con_estudio, "y = a*x^3 - b*x + 1", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Deslizador, implicita, "x^2/a + y^2/b = 4", false)->Unit(benchmark::kMillisecond);

}  // namespace
