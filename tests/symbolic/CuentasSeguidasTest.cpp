// Un calculador que ya hizo muchas cuentas, alguna enorme, da lo mismo que uno recién hecho:
// lo que guarda de una operación para las siguientes no se confunde con lo nuevo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneradorPrueba.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

struct Salida {
    std::string texto;
    int32_t numero;
    bool operator==(const Salida&) const = default;
};

Salida Calcula(CalcSimbolic& c, const std::string& e) {
    std::string r = c.Calc(e);
    return {r, c.ErrNumber()};
}

// Cuentas pequeñas con sumas, productos, cocientes y potencias cuyos trozos se repiten.
const std::vector<std::string>& Pequenas() {
    static const std::vector<std::string> cuentas = {
        "x+5*y",          "5*Y+X-(x+5*y)", "(x+5*y)*(x-5*y)", "(x+1)/(x-1)+1", "(x^-1-2)*y",
        "1E-05-x+x",      "2^x*3+3*2^x",   "x^(1/2)*x^(1/2)", "(x+y)^2-(y+x)^2", "Sin(x+1)-SIN(1+x)",
        "x/(x-X)",        "2x",            "123456789012345678*x*10", "x_1*y_2-y_2*x_1", "1/2+1/3",
    };
    return cuentas;
}

// Una suma, ya en forma canónica, de más términos distintos de los que el calculador guarda
// entre operaciones.
std::string SumaEnorme(int vuelta) {
    std::string s;
    for (int i = 0; i < 6000; ++i) s += (i ? "+" : "") + std::to_string(i + 2 + vuelta) + "*a" + std::to_string(i);
    return s;
}

// n*x escrito como lo escribe el calculador.
std::string PorX(long long n) { return n == 0 ? "0" : n == 1 ? "x" : std::to_string(n) + "*x"; }

TEST(CuentasSeguidas, TrasUnaOperacionEnormeComoRecienHecho) {
    CalcSimbolic conHistoria;
    std::vector<Salida> primeras;
    for (const auto& e : Pequenas()) {
        CalcSimbolic nuevo;
        primeras.push_back(Calcula(nuevo, e));
        EXPECT_EQ(Calcula(conHistoria, e), primeras.back()) << e;
    }
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        const std::string enorme = SumaEnorme(vuelta);
        // Sin EXPECT_EQ: un fallo no debe volcar megas.
        EXPECT_TRUE(conHistoria.Calc(enorme) == enorme) << "vuelta " << vuelta;
        EXPECT_TRUE(conHistoria.Calc(enorme) == enorme) << "vuelta " << vuelta;
        EXPECT_EQ(conHistoria.Calc("a0*" + std::to_string(vuelta + 2) + "-(" + enorme + ")+(" + enorme + ")"),
                  std::to_string(vuelta + 2) + "*a0");
        // En otro orden cada vuelta: con el mismo, los valores nuevos podrían caer por azar
        // donde estaban los viejos.
        const std::size_t n = Pequenas().size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (n - 1 - k + static_cast<std::size_t>(vuelta)) % n;
            EXPECT_EQ(Calcula(conHistoria, Pequenas()[i]), primeras[i]) << Pequenas()[i] << " vuelta " << vuelta;
        }
    }
}

// Cuentas al azar y resultados que vuelven a entrar en otras: lo guardado se llena y se vacía
// varias veces por el camino, sin una operación enorme que lo fuerce.
TEST(CuentasSeguidas, MuchasCuentasComoRecienHecho) {
#ifdef CALQUIN_PASADA_CORTA
    constexpr int kCuentas = 300;
#else
    constexpr int kCuentas = 1500;
#endif
    prueba::Generador g(31, true);
    CalcSimbolic conHistoria, evaluando;
    evaluando.CalcExpNum(true);
    std::vector<std::string> hechos;
    int distintas = 0;
    auto compara = [&](const std::string& e) {
        CalcSimbolic nuevo, nuevoEvaluando;
        nuevoEvaluando.CalcExpNum(true);
        const Salida esperada = Calcula(nuevo, e);
        const bool igual = Calcula(conHistoria, e) == esperada && Calcula(evaluando, e) == Calcula(nuevoEvaluando, e);
        if (!igual && ++distintas <= 5) ADD_FAILURE() << e;
        if (!esperada.texto.empty() && esperada.texto.size() < 400) hechos.push_back(esperada.texto);
    };
    for (int i = 0; i < kCuentas; ++i) {
        compara(g.Expresion(1 + i % 3));
        if (hechos.size() >= 2) {
            const std::string a = hechos[hechos.size() - 1];
            const std::string b = hechos[static_cast<std::size_t>(i) * 7919 % hechos.size()];
            for (const char* op : {"*", "+", "/", "^"}) compara("(" + a + ")" + op + "(" + b + ")");
        }
    }
    EXPECT_EQ(distintas, 0);
}

// Números y nombres cortos que se repiten a cada paso, con textos de largo parecido y
// mayúsculas distintas: cada uno sigue siendo él mismo antes y después de vaciar.
TEST(CuentasSeguidas, TextosCortosSiempreElMismoValor) {
    std::vector<std::string> numeros = {"12345678", "123456789", "1234567", "87654321"};
    for (int i = 0; i < 300; ++i) numeros.push_back(std::to_string(i * 7919));
    CalcSimbolic calc;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (int repaso = 0; repaso < 2; ++repaso) {
            // Al revés en la segunda vuelta, tras vaciar: un valor viejo que quedara en la
            // tabla de los cortos ya no coincidiría con el nuevo.
            for (std::size_t k = 0; k < numeros.size(); ++k) {
                const std::string& n = numeros[vuelta ? numeros.size() - 1 - k : k];
                const long long v = std::stoll(n);
                EXPECT_EQ(calc.Calc(n + "+1"), std::to_string(v + 1)) << n;
                EXPECT_EQ(calc.Calc(n + "*x+x"), PorX(v + 1)) << n;
                EXPECT_EQ(calc.Calc("x*" + n + "-" + n + "*X"), "0") << n;
                EXPECT_EQ(calc.Calc("-" + n + "*y"), v ? "-" + n + "*y" : "0") << n;
            }
            EXPECT_EQ(calc.Calc("x+X+x1+X1"), "2*x1+2*x");
            EXPECT_EQ(calc.Calc("-1*x+1"), "-x+1");
            // Un byte nulo no es parte de ningún nombre.
            EXPECT_EQ(calc.Calc(std::string("x\0", 2)), "");
            EXPECT_NE(calc.ErrNumber(), 0);
        }
        calc.Calc(SumaEnorme(vuelta));
    }
}

}  // namespace
