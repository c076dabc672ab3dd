// Tiempos de Calc y Desp_axNb con expresiones de guiones corrientes y con algunas pesadas.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

// Some entries contain terms that cancel: in x^(1/2)*x^(1/3)-x^(5/6) the exponents add up to
// 1/2+1/3 = 5/6, so the difference is zero.
const std::vector<std::string> kTipicas = {
    "x^2+3*x-5",
    "(x+1)*(x-1)",
    "2*x*y-3*y*x+x^2",
    "x/(x+1)+1/x",
    "Sin(x)^2+Cos(x)^2",
    "(x^2+y^2)^(1/2)",
    "3*x^2+2*x*y+y^2-25",
    "Ln(x)/x-e^(2*x)",
    "(2*x-3)^3/(x^2+1)",
    "x^(1/2)*x^(1/3)-x^(5/6)",
    "(x+y)*(x-y)*(x^2+y^2)",
    "ArcTg(y/x)+Ln(x^2+y^2)/2",
    "2*x+2*y*dy_dx-(3*y+3*x*dy_dx)",
    "(dy_dx*Cos(y)-(1))",
    "1/(x-1)-1/(x+1)",
};

// Una expresión de una línea cada una, de las que más crecen al simplificar.
const std::vector<std::pair<const char*, std::string>> kPesadas = {
    {"ocho_binomios", "(a+b)*(c+d)*(e1+f)*(g+h)*(i+j)*(k+l)*(m+n)*(o+p)"},
    {"cociente_de_ocho", "(a+b)*(c+d)*(e1+f)*(g+h)*(i+j)*(k+l)*(m+n)*(o+p)/((a-b)*(c-d)*(e1-f)*(g-h)*(i-j)*(k-l)*(m-n)*(o-p))"},
    {"ocho_trinomios_no_cabe", "(a+b+c)*(d+f+g)*(h+i+j)*(k+l+m)*(n+o+p)*(q+r+s)*(t+u+v)*(w+z+a1)"},
    {"polinomio_x", "(x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6)*(x+7)*(x+8)"},
    {"ocho_fracciones", "1/(a+b)+1/(c+d)+1/(e1+f)+1/(g+h)+1/(i+j)+1/(k+l)+1/(m+n)+1/(o+p)"},
    // Potencias enteras exactas de cientos de miles de cifras multiplicadas: antes, segundos y
    // cientos de megas; ahora el tope del entero exacto las para.
    {"enteros_enormes_no_cabe", [] {
         std::string e = "99^99^99^9";
         for (int i = 0; i < 22; ++i) e += "*99^99^99^9";
         return e;
     }()},
    {"entero_enorme_por_sumas", "99^99^99^9*x+99^99^99^9*x^2+99^99^99^9*(x+1)^3"},
};

// Each expression is linear in dy_dx, the name passed to Desp_axNb. Set to zero, 2*x+2*y*dy_dx
// gives dy_dx = -x/y.
const std::vector<std::string> kDespejes = {
    "(dy_dx-(2*x^(2-1)*1))",
    "(x*dy_dx+y*1)-(0)",
    "2*x+2*y*dy_dx",
    "(dy_dx*Cos(y)-(1))",
    "x*dy_dx+y*dy_dx+1",
    "3*x^2+3*y^2*dy_dx-3*(y+x*dy_dx)",
    "(2*x+2*y*dy_dx)*(x^2+y^2)^(-1/2)/2-1",
    "Cos(x*y)*(y+x*dy_dx)-dy_dx*e^y",
};

// Un calculador nuevo en cada vuelta, como en cada orden de derivar.
void CalcTipicas(benchmark::State& estado) {
    for (auto _ : estado) {
        // Built inside the timed loop, so its construction counts; the expressions of one pass
        // share it.
        CalcSimbolic calc;
        for (const auto& e : kTipicas) benchmark::DoNotOptimize(calc.Calc(e));
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(kTipicas.size()));
}
BENCHMARK(CalcTipicas)->Unit(benchmark::kMicrosecond);

// Has no BENCHMARK line of its own: kRegistradas registers it once for each entry of kPesadas.
void CalcPesada(benchmark::State& estado, const std::string& e) {
    for (auto _ : estado) {
        CalcSimbolic calc;
        benchmark::DoNotOptimize(calc.Calc(e));
    }
}

void DespejeTipicos(benchmark::State& estado) {
    for (auto _ : estado) {
        CalcSimbolic calc;
        for (const auto& e : kDespejes) benchmark::DoNotOptimize(calc.Desp_axNb(e, "dy_dx"));
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(kDespejes.size()));
}
BENCHMARK(DespejeTipicos)->Unit(benchmark::kMicrosecond);

void DespejePesado(benchmark::State& estado) {
    // Six binomials multiply dy_dx and six more form the independent term, so expanding would give
    // 2^6 = 64 products on each side.
    const std::string e = "(a+b)*(c+d)*(e1+f)*(g+h)*(i+j)*(k+l)*dy_dx+(m+n)*(o+p)*(a-b)*(c-d)*(e1-f)*(g-h)";
    for (auto _ : estado) {
        CalcSimbolic calc;
        benchmark::DoNotOptimize(calc.Desp_axNb(e, "dy_dx"));
    }
}
BENCHMARK(DespejePesado)->Unit(benchmark::kMillisecond);

// The lambda runs while the globals are being initialized, before main, so the benchmarks are
// registered by the time they are run. It must stay below kPesadas, because globals in one source
// file are initialized in order and the loop needs that list already built. The names come out as
// CalcPesada/ocho_binomios and so on.
const bool kRegistradas = [] {
    for (const auto& [nombre, e] : kPesadas)
        benchmark::RegisterBenchmark((std::string("CalcPesada/") + nombre).c_str(), CalcPesada, e)
            ->Unit(benchmark::kMillisecond);
    // The value has no use beyond giving the constant something to hold, which is what makes the
    // lambda run.
    return true;
}();

}  // namespace
