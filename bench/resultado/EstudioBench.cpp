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
    long trabajo = 0;
    for (auto _ : state) {
        EstudioCurva e = EstudiaResultado(r, v.xmin, v.xmax);
        trabajo = e.trabajo;
        benchmark::DoNotOptimize(e);
    }
    state.counters["trabajo"] = static_cast<double>(trabajo);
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
// Ecuaciones de una línea entera (256 caracteres): muchos términos hacen cara cada evaluación
// y el trabajo se agota por su coste, no por el número de trozos. Objetivo: < 0,5 s.
BENCHMARK_CAPTURE(Estudio, suma_de_todo, "y = Sen(x)^3*Cos(2*x)/(1+x^2) + Ln(x^2+1)*e^(-x^2/4) + Abs(x-1)^(3/2)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, suma_larga_de_cocientes,
                  "y = x + Sen(1*x^2+1)*Cos(x^1)/(x^3+1) + Sen(2*x^2+2)*Cos(x^2)/(x^3+2) + Sen(3*x^2+3)*Cos(x^3)/(x^3+3) + "
                  "Sen(4*x^2+4)*Cos(x^4)/(x^3+4) + Sen(5*x^2+5)*Cos(x^5)/(x^3+5) + Sen(6*x^2+6)*Cos(x^6)/(x^3+6)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, anidada_larga, "y = Sen(x+Cos(x+Sen(x+Cos(x+Sen(x+Cos(x+Sen(x+Cos(x+x))))))))")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, suma_larga_de_raices,
                  "y = x + (x^2+1)^(1/3) + (x^2+2)^(1/4) + (x^2+3)^(1/5) + (x^2+4)^(1/6) + (x^2+5)^(1/7) + (x^2+6)^(1/8) + "
                  "(x^2+7)^(1/9) + (x^2+8)^(1/10) + (x^2+9)^(1/11) + (x^2+10)^(1/12) + (x^2+11)^(1/13)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, suma_larga_de_arcos,
                  "y = x + ArcTg(Sen(1*x)) + ArcTg(Sen(2*x)) + ArcTg(Sen(3*x)) + ArcTg(Sen(4*x)) + ArcTg(Sen(5*x)) + "
                  "ArcTg(Sen(6*x)) + ArcTg(Sen(7*x)) + ArcTg(Sen(8*x)) + ArcTg(Sen(9*x)) + ArcTg(Sen(10*x))")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, producto_largo,
                  "y = Cos(x)*Sen(1*x)*Sen(2*x)*Sen(3*x)*Sen(4*x)*Sen(5*x)*Sen(6*x)*Sen(7*x)*Sen(8*x)*Sen(9*x)*Sen(10*x)*"
                  "Sen(11*x)*Sen(12*x)*Sen(13*x)*Sen(14*x)*Sen(15*x)*Sen(16*x)*Sen(17*x)*Sen(18*x)*Sen(19*x)*Sen(20*x)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Estudio, suma_larga_de_exponenciales,
                  "y = x + e^(Sen(1*x)) + e^(Sen(2*x)) + e^(Sen(3*x)) + e^(Sen(4*x)) + e^(Sen(5*x)) + e^(Sen(6*x)) + "
                  "e^(Sen(7*x)) + e^(Sen(8*x)) + e^(Sen(9*x)) + e^(Sen(10*x)) + e^(Sen(11*x)) + e^(Sen(12*x)) + "
                  "e^(Sen(13*x))")
    ->Unit(benchmark::kMillisecond);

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
