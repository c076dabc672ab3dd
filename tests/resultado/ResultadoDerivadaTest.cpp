#include "resultado/ResultadoDerivada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/Codificacion.h"

namespace calquin {
namespace {

ResultadoDerivada R(std::string_view documento) { return ResultadoDerivada::Calcula(documento, AjustesDerivacion{}); }

TEST(ResultadoDerivada, DerivadaDelDocumentoSimplificadaYComprobada) {
    struct Caso {
        const char* ecuacion;
        const char* derivada;
        const char* simplificada;
        bool explicita;
    };
    const Caso casos[] = {
        {"x^2 + y^2 = 25", "(-2*x)/(2*y)", "-x/y", false},
        {"y = x/3", "3/9", "1/3", true},
        {"y = (x^2-1)/(x-1)", "(x^2-2*x+1)/((x-1)^2)", "1", true},
        {"y = Sin(x)/x", "(x*Cos(x)-Sin(x))/(x^2)", "(x*Cos(x)-Sin(x))/x^2", true},
        {"x*y = Sin(x+y)", "(-y+Cos(x+y))/(x-Cos(x+y))", "(Cos(x+y)-y)/(x-Cos(x+y))", false},
        {"x^3 = y", "3*x^2", "3*x^2", true},
    };
    for (const Caso& c : casos) {
        ResultadoDerivada r = R(c.ecuacion);
        ASSERT_TRUE(r.Valido()) << c.ecuacion << ": " << r.Error();
        EXPECT_EQ(r.Derivada(), c.derivada) << c.ecuacion;
        EXPECT_EQ(r.Simplificada(), std::optional<std::string>(c.simplificada)) << c.ecuacion;
        EXPECT_EQ(r.Explicita(), c.explicita) << c.ecuacion;
        EXPECT_TRUE(r.Comprobacion().comprobada) << c.ecuacion << ": " << r.Comprobacion().mensaje;
        EXPECT_EQ(r.Comprobacion().mensaje, "Comprobada en 5 puntos") << c.ecuacion;
        EXPECT_EQ(r.TextoPlano(false), c.derivada);
        EXPECT_EQ(r.TextoPlano(true), c.simplificada);
    }
}

TEST(ResultadoDerivada, ValorEnUnPuntoYTangente) {
    ResultadoDerivada circulo = R("x^2 + y^2 = 25");
    ValorEnPunto v = circulo.EnPunto(3, 4);
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_DOUBLE_EQ(v.pendiente, -0.75);
    EXPECT_EQ(v.tangente, "y = -0.75*x + 6.25");
    // Sin y: un punto de la curva con esa x (la rama de arriba).
    v = circulo.EnPunto(3, std::nullopt);
    ASSERT_TRUE(v.valido);
    EXPECT_NEAR(v.y, 4, 1e-12);
    // Tangente vertical en (5, 0).
    v = circulo.EnPunto(5, 0);
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_EQ(v.tangente, "x = 5");
    v = circulo.EnPunto(3, 5);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(Utf8DeAnsi(v.mensaje), "El punto (3, 5) no está en la curva; con x = 3 está en y = 4");
    v = circulo.EnPunto(6, std::nullopt);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(Utf8DeAnsi(v.mensaje), "La curva no tiene ningún punto con x = 6");

    ResultadoDerivada parabola = R("y = x^2 - 1");
    v = parabola.EnPunto(2, std::nullopt);
    ASSERT_TRUE(v.valido);
    EXPECT_EQ(v.y, 3);
    EXPECT_EQ(v.pendiente, 4);
    EXPECT_EQ(v.tangente, "y = 4*x - 5");
    EXPECT_EQ(parabola.EnPunto(0, std::nullopt).tangente, "y = -1");
    EXPECT_FALSE(parabola.EnPunto(NAN, std::nullopt).valido);
}

}  // namespace
}  // namespace calquin
