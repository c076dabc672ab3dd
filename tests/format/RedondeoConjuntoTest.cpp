// Con decimales, la derivada impresa, leída otra vez, vale lo que la exacta: ningún número
// redondeado por su lado divide por cero ni se aleja más que el redondeo pedido.
#include "format/FormatNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "derivative/Derivada.h"
#include "oraculo/Oraculo.h"

namespace calquin {
namespace {

std::string Derivada_(const std::string& ecuacion) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    std::string r = d.Derivar(ecuacion);
    EXPECT_EQ(d.ErrNumber(), 0) << ecuacion << ": " << d.ErrDesc();
    return r;
}

std::string ConDecimales(const std::string& derivada, int16_t cifras) {
    FormatNum f;
    f.OutFracc(false);
    f.CifRed(cifras);
    return f.FCoef(derivada);
}

// Coeficientes pequeños en cocientes, potencias, argumentos de función y divisores.
constexpr const char* kEcuaciones[] = {
    "0.004*y = x^2",
    "y = x^2/0.004",
    "0.25*y = x",
    "y = 0.0625*x^3/0.003",
    "y = Ln(x)/0.0015",
    "y = 1/(0.004*x)",
    "y = (x + 0.0029)/0.0021",
    "y = x/Ln(1.004)",
    "y = Ln(0.004)*x^2",
    "0.0015*y^2 = x",
    "y = x^3/0.004^2",
    "y = 0.3333^-1*x^2",
    "y = Sin(x)/0.007",
    "2.25E-06*y = x^3 + 0.0015*x",
    "y = 0.0625^x",
    "y = x*Ln(0.004*x)",
    "y = (x^2 + 1)/(0.003*x + 0.002)",
    "y = ArcTg(x/0.3)",
    "y = (0.5*x)^-2",
    "x^2 + 0.004*y^2 = 1",
    "y = Pi*x/0.0625",
    "y = Sin(0.004*x)",
    "y = 1/Sin(x/300)",
    "y = 1E-8*x^2 + x",
};

TEST(RedondeoConjunto, LaDerivadaImpresaValeLoQueLaExacta) {
    const int16_t decimales[] = {0, 1, 2, 3, 6};
    const double puntos[][2] = {{0.5, 0.7}, {1, 1.3}, {1.5, -0.4}, {2, 2.5}};
    for (const char* ecuacion : kEcuaciones) {
        const std::string exacta = Derivada_(ecuacion);
        for (int16_t cifras : decimales) {
            const std::string impresa = ConDecimales(exacta, cifras);
            const double media = 0.5 * std::pow(10.0, -cifras);
            int comparados = 0;
            for (const auto& p : puntos) {
                const oraculo::Valores v = {{"x", p[0]}, {"y", p[1]}};
                const double e = oraculo::Valor(exacta, v);
                if (!std::isfinite(e)) continue;
                ++comparados;
                const double i = oraculo::Valor(impresa, v);
                // Cada coeficiente queda a media unidad del exacto; sumas y argumentos
                // acumulan unos pocos.
                EXPECT_NEAR(i, e, 8 * media * (1 + std::fabs(e)))
                    << ecuacion << " con " << cifras << " decimales: " << impresa << " (exacta " << exacta
                    << ") en x=" << p[0] << " y=" << p[1];
            }
            EXPECT_GT(comparados, 0) << ecuacion;
        }
    }
}

// La forma de lo que se junta: un solo coeficiente, repartido en la suma que se divide.
TEST(RedondeoConjunto, FormaDeLoJuntado) {
    struct Caso {
        int16_t cifras;
        const char* derivada;
        const char* esperado;
    };
    const Caso casos[] = {
        {2, "2*x/0.004", "500*x"},
        {0, "x/0.004", "250*x"},
        {2, "(0.0029296875-0.017578125*x^-1.5)/0.002197265625", "(1.33-8*x^-1.5)"},
        {2, "(-0.004)/((0.004*x)^2)", "-250/(x^2)"},
        {2, "(-0.0015*y-x^2)/(-0.0015*x)", "(y+666.67*x^2)/x"},
        {2, "1E-05/(1E-10*(1+x^2)^(1/2))", "100000/((1+x^2)^(1/2))"},
        {2, "(0.1*x+1)/(2.25E-06-2.25E-06*x^2)", "(44444.44*x+444444.44)/(1-x^2)"},
        {2, "2*Ln(0.004)*x", "-11.04*x"},
        {2, "1+Ln(0.004*x)", "1+Ln(0.004*x)"},      // Ln(0*x) no tendría valor
        {2, "0.0015^x*Ln(0.0015)", "-6.5*0.0015^x"},  // ni 0^x con x < 0
        {2, "x-x^4*0.0625^-x*Ln(0.0625)", "x+2.77*x^4*0.06^-x"},
        // Un argumento o una base que al redondear dejaría de depender de x (y aquí dividiría
        // por cero) guarda su coeficiente entero.
        {2, "0.016*Cos(-0.004*x)/(16*Sin(-0.004*x)^2)", "0.02*Cos(-0.004*x)/(16*Sin(-0.004*x)^2)"},
        {2, "x/(0.04*(0.004/y)^9)", "x/(0.04*(0.004/y)^9)"},
        {6, "Sin(SinH(x)/6.02E+23)", "Sin(SinH(x)/6.02E+23)"},  // ya no es 0: queda igual
        // El coeficiente de un término es lo que se redondea de él, no Ln(10) con él.
        {2, "y/(-0.0045*Ln(10)+0.0015*Ln(10)*x)", "222.22*y/(-Ln(10)+0.33*Ln(10)*x)"},
        // Lo que redondeado por su lado ya queda a media unidad no cambia.
        {2, "2.5*Ln(20)*x", "2.5*Ln(20)*x"},
        {0, "x/2.7", "x/3"},
        {2, "0.125*Pi*x", "0.13*Pi*x"},
        {6, "2*x/0.004", "2*x/0.004"},
        // Lo que redondeado ser�a 0 guarda sus primeras cifras.
        {2, "0.0012*x^2", "1.2E-03*x^2"},
        {2, "0.0195/(14*Ra\xEDz(0.0015*x+0.0004))", "0.02/(14*Ra\xEDz(1.5E-03*x+4E-04))"},
        {2, "x-0.0008*y", "x-8E-04*y"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ConDecimales(c.derivada, c.cifras), c.esperado) << c.derivada;
}

}  // namespace
}  // namespace calquin
