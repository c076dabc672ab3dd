// Los cortes que las cuentas anotan al hacer un valor son los que da leer su texto.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PiezasCalc.h"

using namespace calquin;

namespace {

// Cada valor del almacén de las cuentas, leído de nuevo en un almacén limpio.
void ComparaConLeidos(PiezasCalc& hechos) {
    PiezasCalc leidos;
    for (Val v = 0; v < hechos.valores.Cuantos(); ++v) {
        const std::string texto = hechos.T(v);
        SCOPED_TRACE(texto);
        Val w = leidos.V(texto);
        EXPECT_EQ(hechos.Textos(hechos.valores.Sumandos(v)), leidos.Textos(leidos.valores.Sumandos(w)));
        EXPECT_EQ(hechos.valores.EsFraccion(v), leidos.valores.EsFraccion(w));
        if (hechos.valores.EsFraccion(v)) {
            auto f1 = hechos.valores.SeparaFraccion(v);
            auto f2 = leidos.valores.SeparaFraccion(w);
            EXPECT_EQ(hechos.T(f1.num), leidos.T(f2.num));
            EXPECT_EQ(hechos.T(f1.den), leidos.T(f2.den));
        }
        if (texto.empty()) continue;
        EXPECT_EQ(hechos.Textos(hechos.valores.Factores(v)), leidos.Textos(leidos.valores.Factores(w)));
        auto c1 = hechos.valores.Coef(v);
        auto c2 = leidos.valores.Coef(w);
        EXPECT_EQ(hechos.T(c1.coef), leidos.T(c2.coef));
        EXPECT_EQ(hechos.T(c1.resto), leidos.T(c2.resto));
        auto p1 = hechos.valores.Potencia(v);
        auto p2 = leidos.valores.Potencia(w);
        EXPECT_EQ(hechos.T(p1.base), leidos.T(p2.base));
        EXPECT_EQ(hechos.T(p1.exp), leidos.T(p2.exp));
    }
}

TEST(CortesAnotados, IgualesALosLeidos) {
    PiezasCalc p;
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
    for (const auto& c : cuentas) {
        Val a = p.V(c.a), b = p.V(c.b);
        switch (c.op) {
            case '*': p.arit.Multiplicar(a, b); break;
            case '+': p.arit.Sumar(a, b); break;
            case '-': p.arit.Restar(a, b); break;
            case '/': p.arit.Dividir(a, b); break;
            default: p.arit.Elevar(a, b); break;
        }
    }
    // Una suma encadenada, como la de un analizador que lee x^2 - 3*x + x*y - x^2.
    auto cadena = p.arit.EmpiezaCadena(p.V("x^2"));
    p.arit.Encadena(cadena, p.V("3*x"), true);
    p.arit.Encadena(cadena, p.V("x*y"), false);
    p.arit.Encadena(cadena, p.V("x^2"), true);
    p.arit.TerminaCadena(cadena);
    ComparaConLeidos(p);
}

}  // namespace
