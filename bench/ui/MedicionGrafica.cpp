// Dibujo de la gráfica del panel: una imagen suelta, un paso de arrastre completo (calcular y
// pintar) y un movimiento de un deslizador de parámetro (valores nuevos, gráfica, estudio y pintar).
#include "resultado/ResultadoDerivada.h"
#include "ui/DibujoGrafica.h"
#include "ui/GraficaResultado.h"
#include "ui/SeccionEstudio.h"
#include "ui/TransformacionGrafica.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace calquin {
namespace {

QApplication& Aplicacion() {
    static int argc = 1;
    static char nombre[] = "medicion_grafica";
    static char* argv[] = {nombre, nullptr};
    static std::unique_ptr<QApplication> app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

const VentanaGrafica kVista = VistaInicial(800, 600);

// Como la muestrea el núcleo: dos puntos por píxel de la curva y de su derivada.
Grafica Explicita(const VentanaGrafica& v) {
    Grafica g;
    Trazo curva, derivada;
    for (int i = 0; i <= 2 * v.anchoPx; ++i) {
        const double x = v.xmin + (v.xmax - v.xmin) * i / (2.0 * v.anchoPx);
        curva.puntos.push_back({x, x == 0 ? 1 : std::sin(x) / x});
        derivada.puntos.push_back({x, x == 0 ? 0 : (x * std::cos(x) - std::sin(x)) / (x * x)});
    }
    g.curva.push_back(std::move(curva));
    g.derivada.push_back(std::move(derivada));
    for (int i = -8; i <= 8; ++i) g.marcasX.push_back({double(i), std::to_string(i)});
    for (int i = -6; i <= 6; ++i) g.marcasY.push_back({double(i), std::to_string(i)});
    return g;
}

// Un contorno en segmentos sueltos, como sale de los cuadrados de una malla: el peor caso.
Grafica Implicita() {
    Grafica g;
    for (double r : {2.0, 4.0, 5.0}) {
        constexpr int kSegmentos = 1500;
        for (int i = 0; i < kSegmentos; ++i) {
            const double a = 2 * M_PI * i / kSegmentos, b = 2 * M_PI * (i + 1) / kSegmentos;
            g.curva.push_back({{{r * std::cos(a), r * std::sin(a)}, {r * std::cos(b), r * std::sin(b)}}});
        }
    }
    for (int i = -8; i <= 8; ++i) g.marcasX.push_back({double(i), std::to_string(i)});
    for (int i = -6; i <= 6; ++i) g.marcasY.push_back({double(i), std::to_string(i)});
    return g;
}

void PintaImagen(benchmark::State& estado, const Grafica& g) {
    Aplicacion();
    QImage imagen(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : estado) {
        QPainter p(&imagen);
        DibujaGrafica(p, kVista, g, Punto{1, std::sin(1.0)});
        p.end();
        benchmark::DoNotOptimize(imagen.constBits());
    }
}

// Sólo el fondo, la cuadrícula, los ejes y sus rótulos.
void BM_PintaEjes(benchmark::State& estado) {
    Grafica g = Explicita(kVista);
    g.curva.clear();
    g.derivada.clear();
    PintaImagen(estado, g);
}
BENCHMARK(BM_PintaEjes)->Unit(benchmark::kMillisecond);
void BM_PintaExplicita(benchmark::State& estado) { PintaImagen(estado, Explicita(kVista)); }
void BM_PintaImplicita(benchmark::State& estado) { PintaImagen(estado, Implicita()); }
BENCHMARK(BM_PintaExplicita)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PintaImplicita)->Unit(benchmark::kMillisecond);

// Un paso de arrastre en el control: el movimiento del ratón, el cálculo si toca y el repintado.
void Arrastre(benchmark::State& estado, const GraficaResultado::Calculo& calculo) {
    Aplicacion();
    GraficaResultado grafica;
    grafica.resize(800, 600);
    grafica.Pon(calculo, nullptr);
    QImage imagen(800, 600, QImage::Format_ARGB32_Premultiplied);
    QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(400, 300), QPointF(400, 300), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grafica, &pulsa);
    int paso = 0;
    for (auto _ : estado) {
        // Ida y vuelta para no salir nunca de la zona de la curva.
        const double dx = 40 * std::sin(++paso * 0.1) + 10;
        QMouseEvent mueve(QEvent::MouseMove, QPointF(400 + dx, 300), QPointF(400 + dx, 300), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&grafica, &mueve);
        grafica.render(&imagen);
    }
}

void BM_ArrastreExplicitaSintetica(benchmark::State& estado) { Arrastre(estado, [](const VentanaGrafica& v, auto) { return Explicita(v); }); }
BENCHMARK(BM_ArrastreExplicitaSintetica)->Unit(benchmark::kMillisecond);

// Con el núcleo de verdad: lo que cuesta una imagen al arrastrar en el panel.
void ArrastreNucleo(benchmark::State& estado, const char* guion) {
    const ResultadoDerivada r = ResultadoDerivada::Calcula(guion, AjustesDerivacion{});
    Arrastre(estado, [r](const VentanaGrafica& v, std::optional<Punto> elegido) { return r.Dibuja(v, elegido); });
}
void BM_ArrastreSinXPorX(benchmark::State& estado) { ArrastreNucleo(estado, "y = Sin(x)/x"); }
void BM_ArrastreCircunferencia(benchmark::State& estado) { ArrastreNucleo(estado, "x^2 + y^2 = 25"); }
BENCHMARK(BM_ArrastreSinXPorX)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrastreCircunferencia)->Unit(benchmark::kMillisecond);

// Con el estudio de la curva, como lo calcula el panel para cada vista de una explícita.
void ArrastreConEstudio(benchmark::State& estado, const char* guion) {
    Aplicacion();  // antes de la sección, que es un QWidget
    const ResultadoDerivada r = ResultadoDerivada::Calcula(guion, AjustesDerivacion{});
    SeccionEstudio estudio;
    Arrastre(estado, estudio.Calculo(r));
}
void BM_ArrastreConEstudioCubica(benchmark::State& estado) { ArrastreConEstudio(estado, "y = x^3 - 3*x"); }
void BM_ArrastreConEstudioSinXPorX(benchmark::State& estado) { ArrastreConEstudio(estado, "y = Sin(x)/x"); }
BENCHMARK(BM_ArrastreConEstudioCubica)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrastreConEstudioSinXPorX)->Unit(benchmark::kMillisecond);

// Mover un deslizador: el resultado con el valor nuevo, sin derivar otra vez, y la gráfica
// con su estudio vuelta a calcular y pintada en la misma vista.
void Deslizador(benchmark::State& estado, const char* guion) {
    Aplicacion();
    const ResultadoDerivada base = ResultadoDerivada::Calcula(guion, AjustesDerivacion{});
    SeccionEstudio estudio;
    GraficaResultado grafica;
    grafica.resize(800, 600);
    grafica.Pon(estudio.Calculo(base.ConParametros({{"a", 1}, {"b", 1}})), nullptr);
    QImage imagen(800, 600, QImage::Format_ARGB32_Premultiplied);
    double a = 1;
    for (auto _ : estado) {
        a = a > 3 ? 0.5 : a + 0.1;
        const ResultadoDerivada r = base.ConParametros({{"a", a}, {"b", 0.5}});
        grafica.Cambia(estudio.Calculo(r), [r](double x, double y, double t) { return r.PuntoDeLaCurva(x, y, t); });
        grafica.render(&imagen);
    }
}
void BM_DeslizadorSeno(benchmark::State& estado) { Deslizador(estado, "y = a*Sen(b*x)"); }
void BM_DeslizadorCubica(benchmark::State& estado) { Deslizador(estado, "y = a*x^3 - b*x + 1"); }
void BM_DeslizadorImplicita(benchmark::State& estado) { Deslizador(estado, "x^2/a + y^2/b = 4"); }
BENCHMARK(BM_DeslizadorSeno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeslizadorCubica)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeslizadorImplicita)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calquin
