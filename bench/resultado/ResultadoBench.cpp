// Mediciones del panel de resultado. Objetivos: evaluador >= 20 millones de evaluaciones por
// segundo con una expresión de 40 caracteres; f y f' para 800 px en < 5 ms; una implícita en
// 800x600 en < 50 ms; comprobación < 5 ms y simplificación < 50 ms por ecuación.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "EcuacionesContraste.h"
#include "GeneradorPrueba.h"
#include "editor/TextoDerivacion.h"
#include "resultado/Comprobador.h"
#include "resultado/EvaluacionCertificada.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/ResultadoDerivada.h"
#include "resultado/SimplificadaDelDocumento.h"
#include "resultado/Simplificador.h"
#include "syntax/SintaxExp.h"

namespace {

using namespace calquin;

// The order sets the index of each variable, 0 for x and 1 for y. The programs compiled below take
// their values in that order, so v[0] and vars[0] carry x, and Usa(1) in Prepara asks about y.
// Reordering it would silently swap the coordinates.
constexpr std::string_view kVars[] = {"x", "y"};

void Evaluador(benchmark::State& state, const char* texto) {
    Arbol a;
    // The tree and the program are dereferenced directly, so a text given to BENCHMARK_CAPTURE
    // must parse and compile with x and y as its variables.
    auto n = LeeArbol(a, texto);
    auto p = ProgramaNumerico::Compila(a, *n, kVars);
    double v[2] = {0.37, 1.21}, suma = 0;
    for (auto _ : state) {
        // A moving x keeps the argument from being a constant of the loop. The step is tiny, so a
        // million rounds shift it by only 0.001 and the cost measured stays that of the same
        // region.
        v[0] += 1e-9;
        suma += p->Evalua(v);
    }
    // Each result ends up in the sum, so keeping the sum alive once is enough to stop the
    // evaluations from being dropped, without paying for a barrier in every round.
    benchmark::DoNotOptimize(suma);
    state.SetItemsProcessed(state.iterations());
    state.counters["caracteres"] = static_cast<double>(std::string_view(texto).size());
}
// Puntos de 800 en 800, como al muestrear una gráfica o una fila del contorno.
void EvaluadorLote(benchmark::State& state, const char* texto) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    auto p = ProgramaNumerico::Compila(a, *n, kVars);
    constexpr std::size_t kN = 800;
    std::vector<double> xs(kN), ys(kN, 1.21), salida(kN);
    // One array per variable: x runs from 0.37 to 8.36 (0.37 + 0.01*799) while y stays at 1.21, as
    // along a row of pixels.
    for (std::size_t i = 0; i < kN; ++i) xs[i] = 0.37 + 0.01 * i;
    const double* vars[2] = {xs.data(), ys.data()};
    for (auto _ : state) {
        p->EvaluaLote(vars, kN, salida.data());
        benchmark::DoNotOptimize(salida.data());
    }
    // Counts points and not batches, 800 per round, so the rate can be compared with that of
    // Evaluador.
    state.SetItemsProcessed(state.iterations() * kN);
}
// Con bolas: un valor con cota 1E-12 (sube la precisión si hace falta), la derivada automática
// y una caja, como en la comprobación y al aislar raíces.
void Certificada(benchmark::State& state, const char* texto) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    auto c = EvaluacionCertificada::Compila(a, *n, kVars);
    double v[2] = {0.37, 1.21}, suma = 0;
    // DenseRange(0, 2) runs each expression three times: 0 asks for the value, 1 for the
    // derivative with index 0 and 2 for the box.
    const int modo = static_cast<int>(state.range(0));
    for (auto _ : state) {
        v[0] += 1e-9;
        // The box is built in the three modes, though only mode 2 reads it, so the loop around the
        // call is the same for all of them.
        const Intervalo caja[2] = {{v[0], 1e-3}, {v[1], 1e-3}};
        ValorCertificado r = modo == 0 ? c->En(v) : modo == 1 ? c->DerivadaEn(v, 0) : c->EnIntervalo(caja);
        suma += r.valor;
    }
    benchmark::DoNotOptimize(suma);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(modo == 0 ? "valor" : modo == 1 ? "derivada" : "caja");
}
BENCHMARK_CAPTURE(Certificada, racional, "(-2*x*y+3*x^2-y^3)/(x^2-2*x*y+3*y^2+1)")->DenseRange(0, 2);
BENCHMARK_CAPTURE(Certificada, con_funciones, "(x*Cos(x)-Sin(x))/(x^2)+Ln(x^2+1)*e^y")->DenseRange(0, 2);
// At x = 0.37 each term is about 6.25e8 and their difference is just x^3, about 0.05. Doubles of
// that size are some 1.2e-7 apart, so plain double arithmetic cannot reach a bound of 1E-12 here.
BENCHMARK_CAPTURE(Certificada, cancelacion, "12345678901*x^3-12345678900*x^3")->DenseRange(0, 2);

BENCHMARK_CAPTURE(EvaluadorLote, racional, "(-2*x*y+3*x^2-y^3)/(x^2-2*x*y+3*y^2+1)");
BENCHMARK_CAPTURE(EvaluadorLote, con_funciones, "(x*Cos(x)-Sin(x))/(x^2)+Ln(x^2+1)*e^y");
BENCHMARK_CAPTURE(Evaluador, racional, "(-2*x*y+3*x^2-y^3)/(x^2-2*x*y+3*y^2+1)");
BENCHMARK_CAPTURE(Evaluador, con_funciones, "(x*Cos(x)-Sin(x))/(x^2)+Ln(x^2+1)*e^y");

void Grafica(benchmark::State& state, const char* ecuacion) {
    // Deriving and choosing the window stay outside the loop, so only Dibuja is timed.
    ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
    VentanaGrafica v = r.VentanaInicial(800, 600);
    for (auto _ : state) benchmark::DoNotOptimize(r.Dibuja(v, Punto{1, 0}));
}
// Explícitas: la curva y su derivada; implícitas: el contorno.
BENCHMARK_CAPTURE(Grafica, seno_entre_x, "y = Sin(x)/x")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grafica, tangente_con_polos, "y = Tg(x)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grafica, raiz_con_hueco, "y = (x^2-4)^0.5*Ln(x+9)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grafica, circunferencia, "x^2 + y^2 = 25")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grafica, implicita_con_funciones, "x*y = Sin(x+y)")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Grafica, implicita_con_polos, "Tg(y) = x*y^0.5")->Unit(benchmark::kMillisecond);

// Programas de cada ecuación del contraste, preparados fuera de la medición.
struct Preparada {
    // The nodes read for an equation live in this tree, and derivadaDoc means something only
    // together with it.
    Arbol arbol;
    std::optional<ProgramaNumerico> izquierda, derecha, derivada;
    // True when y is given as a function of x alone; it decides which check Comprobacion runs.
    bool explicita = false;
    Nodo derivadaDoc = 0;
    bool valida = false;
};

// Donde los valores fijos de x no dan puntos y se busca más: curvas estrechas, lejanas o sin
// ningún punto real.
constexpr const char* kDificiles[] = {
    "y = ArcSin(x*40)", "y = (0.01-x^2)^0.5", "(x-0.3)^2 + (y-0.2)^2 = 0.0001", "(x-100)^2 + y^2 = 1",
    "y^2 = x - 40", "x = y^2 + 60", "x^2 + y^2 = -1", "y = (-1-x^2)^0.5", "Sin(x*y) = 2"};

// Takes each equation from text to compiled programs and leaves out those that fail at some step,
// so the result can be shorter than the input; the "ecuaciones" counters show how many remained.
// With unique_ptr, growing the vector moves pointers and leaves each tree and its programs where
// they were built.
std::vector<std::unique_ptr<Preparada>> Prepara(std::span<const char* const> ecuaciones = calquin::prueba::kEcuaciones) {
    std::vector<std::unique_ptr<Preparada>> todas;
    for (const char* e : ecuaciones) {
        auto p = std::make_unique<Preparada>();
        TextoDerivacion t = DerivaDocumento(e, AjustesDerivacion{}, false, std::nullopt);
        SintaxExp s;
        // SintaxEcu has to run before Expr, which gives the text that is split at the equals sign.
        if (t.Error.ErrNumber != 0 || !s.SintaxEcu(e)) continue;
        std::string expr = s.Expr();
        auto igual = expr.find('=');
        auto izq = LeeArbol(p->arbol, expr.substr(0, igual)), der = LeeArbol(p->arbol, expr.substr(igual + 1));
        // The derivative is read in two forms: Derivada is compiled for the numeric check, while
        // Formateada stays as a tree, the input of Simplificacion.
        auto d = LeeArbol(p->arbol, t.Derivada);
        auto doc = LeeArbol(p->arbol, t.Formateada);
        if (!izq || !der || !d || !doc) continue;
        p->izquierda = ProgramaNumerico::Compila(p->arbol, *izq, kVars);
        p->derecha = ProgramaNumerico::Compila(p->arbol, *der, kVars);
        p->derivada = ProgramaNumerico::Compila(p->arbol, *d, kVars);
        if (!p->izquierda || !p->derecha || !p->derivada) continue;
        // A lone variable on the left is not enough: "x = y^2 + 60" has one, but its right side
        // uses y, so it is treated as implicit. "y = (0.01-x^2)^0.5" passes both tests.
        p->explicita = p->arbol.Tipo(*izq) == TipoNodo::Variable && !p->derecha->Usa(1);
        p->derivadaDoc = *doc;
        p->valida = true;
        todas.push_back(std::move(p));
    }
    return todas;
}

// Each equation keeps its slowest time over all the rounds, so ms_max is the worst single check
// and ms_mediana the median of those worst times.
void Comprobacion(benchmark::State& state, std::span<const char* const> ecuaciones) {
    auto todas = Prepara(ecuaciones);
    std::vector<double> tiempos(todas.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < todas.size(); ++i) {
            const Preparada& p = *todas[i];
            auto inicio = std::chrono::steady_clock::now();
            FuncionXY d = [&p](double x, double y) { return (*p.derivada)(x, y); };
            // An explicit right side does not use y, so the 0.0 passed for it has no effect on the
            // value.
            Verificacion v = p.explicita ? CompruebaExplicita([&p](double x) { return (*p.derecha)(x, 0.0); }, d)
                                         : CompruebaImplicita([&p](double x, double y) {
                                               // The curve is where left minus right is zero: "x^2
                                               // + y^2 = -1" becomes x^2 + y^2 + 1, which no real
                                               // point cancels.
                                               return (*p.izquierda)(x, y) - (*p.derecha)(x, y);
                                           }, d);
            benchmark::DoNotOptimize(v);
            tiempos[i] = std::max(tiempos[i], std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        }
    }
    state.counters["ecuaciones"] = static_cast<double>(todas.size());
    state.counters["ms_max"] = *std::max_element(tiempos.begin(), tiempos.end());
    std::sort(tiempos.begin(), tiempos.end());
    // The middle element needs the sort just above, and with an even count it is the upper of the
    // two central ones.
    state.counters["ms_mediana"] = tiempos[tiempos.size() / 2];
}
BENCHMARK_CAPTURE(Comprobacion, contraste, std::span<const char* const>(calquin::prueba::kEcuaciones))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Comprobacion, dificiles, std::span<const char* const>(kDificiles))->Unit(benchmark::kMillisecond);


void Simplificacion(benchmark::State& state) {
    auto todas = Prepara();
    std::vector<double> tiempos(todas.size());
    int rendidas = 0;
    for (auto _ : state) {
        // Starting again in each round makes the counter describe one pass over the equations,
        // however many rounds the library decides to run.
        rendidas = 0;
        for (std::size_t i = 0; i < todas.size(); ++i) {
            auto inicio = std::chrono::steady_clock::now();
            // The deadline counts from the start of each equation, so a slow one does not eat into
            // the time of the next. An empty result counts as given up.
            auto s = Simplifica(todas[i]->arbol, todas[i]->derivadaDoc, inicio + calquin::kPlazoSimplificar);
            if (!s) ++rendidas;
            benchmark::DoNotOptimize(s);
            tiempos[i] = std::max(tiempos[i], std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        }
    }
    state.counters["ecuaciones"] = static_cast<double>(todas.size());
    state.counters["rendidas"] = rendidas;
    state.counters["ms_max"] = *std::max_element(tiempos.begin(), tiempos.end());
    std::sort(tiempos.begin(), tiempos.end());
    state.counters["ms_mediana"] = tiempos[tiempos.size() / 2];
}
BENCHMARK(Simplificacion)->Unit(benchmark::kMillisecond);

// Ecuaciones de una línea al azar con toda la gramática: cada una se simplifica o dice qué
// límite la cortó. ms_max es la peor; rendidas_tiempo debe quedar en 0 (el reloj es sólo la red).
void SimplificacionAlAzar(benchmark::State& state) {
    // Keeps the node beside the tree it belongs to.
    struct Caso {
        Arbol arbol;
        Nodo nodo = 0;
    };
    std::vector<std::unique_ptr<Caso>> casos;
    ::prueba::Generador g(20270104, true);
    for (int i = 0; i < 3000; ++i) {
        // Odd turns give "y = ..." and even ones an equation with an expression on each side, 1500
        // of each before the failures are left out.
        std::string e = i % 2 ? "y = " + g.Expresion(2) : g.Expresion(2) + " = " + g.Expresion(1);
        TextoDerivacion t = DerivaDocumento(e, AjustesDerivacion{}, false, std::nullopt);
        if (t.Error.ErrNumber != 0) continue;
        auto c = std::make_unique<Caso>();
        auto n = LeeArbol(c->arbol, t.Derivada);
        if (!n) continue;
        c->nodo = *n;
        casos.push_back(std::move(c));
    }
    std::vector<double> tiempos(casos.size());
    // Indexed by the numeric value of MotivoRendicion, so its values must stay between 0 and 5; a
    // larger one would write past the end.
    int porMotivo[6] = {};
    for (auto _ : state) {
        std::fill(std::begin(porMotivo), std::end(porMotivo), 0);
        for (std::size_t i = 0; i < casos.size(); ++i) {
            auto inicio = std::chrono::steady_clock::now();
            // The qualifier is needed: inside this namespace, plain Simplificacion names the
            // benchmark function above and not the type.
            calquin::Simplificacion s = SimplificaDetallado(casos[i]->arbol, casos[i]->nodo, inicio + calquin::kPlazoSimplificar);
            ++porMotivo[static_cast<int>(s.motivo)];
            benchmark::DoNotOptimize(s);
            tiempos[i] = std::max(tiempos[i], std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        }
    }
    state.counters["ecuaciones"] = static_cast<double>(casos.size());
    state.counters["rendidas_terminos"] = porMotivo[static_cast<int>(MotivoRendicion::Terminos)];
    state.counters["rendidas_grado"] = porMotivo[static_cast<int>(MotivoRendicion::Grado)];
    state.counters["rendidas_tiempo"] = porMotivo[static_cast<int>(MotivoRendicion::Tiempo)];
    state.counters["rendidas_trabajo"] = porMotivo[static_cast<int>(MotivoRendicion::Trabajo)];
    state.counters["rendidas_cifras"] = porMotivo[static_cast<int>(MotivoRendicion::Cifras)];
    std::vector<double> orden = tiempos;
    std::sort(orden.begin(), orden.end());
    state.counters["ms_max"] = orden.back();
    // If all 3000 cases survive, this is index 2970, with 29 times after it in the order.
    state.counters["ms_p99"] = orden[orden.size() * 99 / 100];
    state.counters["ms_mediana"] = orden[orden.size() / 2];
}
// A single pass, so each time is one measurement and not the worst of several.
BENCHMARK(SimplificacionAlAzar)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

// Todo lo que el panel prepara tras "Derivar": derivada, simplificada y comprobación.
void CalculaPanel(benchmark::State& state) {
    double peor = 0;
    for (auto _ : state) {
        for (const char* e : calquin::prueba::kEcuaciones) {
            auto inicio = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(calquin::ResultadoDerivada::Calcula(e, calquin::AjustesDerivacion{}));
            peor = std::max(peor, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
        }
    }
    state.counters["ms_peor"] = peor;
    // Counts equations, so the rate is in equations per second and not in passes.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(calquin::prueba::kEcuaciones.size()));
}
BENCHMARK(CalculaPanel)->Unit(benchmark::kMillisecond);

}  // namespace
