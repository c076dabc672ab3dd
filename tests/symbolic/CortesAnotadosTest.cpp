// Lo que el calculador guarda de una cuenta para las siguientes no cambia sus resultados.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PiezasCalc.h"
#include "base/Verificacion.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

// Un resultado vuelve a entrar en otra cuenta con los cortes que se le anotaron al hacerlo;
// un calculador recién hecho los saca de leer su texto. Los dos deben dar lo mismo.
TEST(CortesAnotados, UnResultadoReusadoDaLoMismoQueLeido) {
    struct Cuenta {
        char op;
        const char* a;
        const char* b;
    };
    const std::vector<Cuenta> cuentas = {
        {'*', "x+2*y", "x-3"},
        {'*', "-x+1", "-y-1"},
        {'*', "2*x^2-x", "3*x^-1+y"},
        {'*', "x*y", "x^-1"},
        // Bases numéricas que se juntan con exponente 1: el número queda delante del resto.
        {'*', "12.75^x*y", "12.75^(1-x)"},
        {'*', "3*2^x", "2^(1-x)*z"},
        {'*', "x+1", "x+1"},
        {'+', "x^2+2*x", "-x^2+3"},
        {'+', "2*x", "-2*x"},
        {'-', "x*y+1", "y*x"},
        {'+', "(x+1)^2", "Sin(x)*2"},
        {'/', "x+1", "x-1"},
        {'/', "2*x", "4*y"},
        {'/', "(x+1)", "-y"},
        {'/', "-x", "(y+1)^2"},
        {'^', "x+1", "2"},
        {'^', "x^2", "1/2"},
        {'^', "2^x", "y"},
        {'*', "1.5*x", "-2*x^2"},
        {'+', "x/y", "2"},
        {'*', "x/2+1", "y"},
        // Negar con coeficientes, con el primer término negativo y con un resto que empieza
        // por un número ("2^x"): cada término conserva su resto.
        {'-', "0", "-2*x+y-3"},
        {'-', "x", "2^x-1.5*x^2"},
        {'*', "-1", "x-y/2"},
        // Un producto de un término por otro, con y sin coeficiente.
        {'*', "3*x", "y^2"},
        {'*', "-x", "2*y"},
        // Potencias armadas de base y exponente: con exponente negativo, base función o suma.
        {'^', "x", "-1"},
        {'^', "Sin(x)", "2"},
        {'^', "2", "x-1"},
        {'*', "x^-1", "(x+1)^(1/2)*x"},
    };
    CalcSimbolic conHistoria;
    std::vector<std::string> resultados;
    for (const auto& c : cuentas) {
        const std::string e = std::string("(") + c.a + ")" + c.op + "(" + c.b + ")";
        resultados.push_back(conHistoria.Calc(e));
        EXPECT_EQ(resultados.back(), CalcSimbolic().Calc(e)) << e;
    }
    // Cada resultado con el siguiente, y la resta que lo anula.
    for (std::size_t i = 0; i + 1 < resultados.size(); ++i) {
        const std::string& a = resultados[i];
        const std::string& b = resultados[i + 1];
        for (const char* op : {"*", "+", "/", "^"}) {
            const std::string e = "(" + a + ")" + op + "(" + b + ")";
            EXPECT_EQ(conHistoria.Calc(e), CalcSimbolic().Calc(e)) << e;
        }
        EXPECT_EQ(conHistoria.Calc("(" + a + ")-(" + a + ")"), "0") << a;
    }
}

// En la construcción con sanitizadores cada corte anotado se contrasta con el leído: uno
// falso para el programa.
TEST(CortesAnotadosDeathTest, UnCorteFalsoSeDetecta) {
    if constexpr (!kVerifica) GTEST_SKIP() << "sólo con los contrastes activos";
    EXPECT_DEATH(
        {
            PiezasCalc p;
            const Val s = p.V("x+y");
            const Val falsos[] = {p.V("x+y")};
            p.valores.AnotaSumandos(s, falsos);
        },
        "corte anotado distinto");
}

}  // namespace
