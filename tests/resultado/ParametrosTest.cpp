/*
 * Checks the parameters of an equation, the names in it that are not its variables: how they are
 * found, how their values are read from text such as a=2,b=0.5, and how a result uses them. Values
 * can be given when calculating or added afterwards with ConParametros, and both ways must agree.
 * The derivative keeps the names, while evaluating at a point needs the numbers.
 */
#include "resultado/Parametros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>

#include "resultado/ResultadoDerivada.h"

namespace calquin {
namespace {

TEST(Parametros, NombresDeLaEcuacionEnOrdenYSinRepetir) {
    // The final A is the same parameter as a, since case is ignored, and the first spelling stays.
    // Sen is a function, so it is not listed.
    EXPECT_EQ(ParametrosDeEcuacion("y = a*Sen(b*x) + A", "x", "y"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ParametrosDeEcuacion("k*x^2 + y^2 = r^2", "x", "y"), (std::vector<std::string>{"k", "r"}));
    EXPECT_TRUE(ParametrosDeEcuacion("y = Sen(x) + Pi", "x", "y").empty());
    // An equation that cannot be read gives an empty list, not an error.
    EXPECT_TRUE(ParametrosDeEcuacion("y = (", "x", "y").empty());
}

TEST(Parametros, Lectura) {
    Parametros p;
    EXPECT_EQ(LeeParametros("a=2,b=0.5", "x", "y", p), "");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].nombre, "b");
    EXPECT_EQ(p[1].valor, 0.5);
    EXPECT_EQ(LeeParametros(" a = -1.5E2 ", "x", "y", p), "");
    // p still held a and b from the first reading; finding -150 in first place shows that a new
    // reading replaces the old values.
    EXPECT_EQ(p[0].valor, -150);
    struct Malo {
        const char* texto;
        const char* error;
    };
    // Messages are compared whole, so rewording one means changing this table. 1E999 does not fit
    // in a double and is reported as not being a number.
    const Malo malos[] = {
        {"a", "--parametros: falta el valor de «a»"},
        {"a=", "--parametros: falta el valor de «a»"},
        {"a=2,b", "--parametros: falta el valor de «b»"},
        {"a=dos", "--parametros: el valor de «a» no es un número"},
        {"a=1E999", "--parametros: el valor de «a» no es un número"},
        {"a=1,A=2", "--parametros: «A» aparece dos veces"},
        {"x=1", "--parametros: «x» es una de las variables, no un parámetro"},
        {"2a=1", "--parametros: «2a» no es un nombre válido"},
        {"", "--parametros: se esperaba NOMBRE=NÚMERO, separados por comas (a=2,b=0.5)"},
        {"a=1,,b=2", "--parametros: se esperaba NOMBRE=NÚMERO, separados por comas (a=2,b=0.5)"},
    };
    for (const Malo& m : malos) EXPECT_EQ(LeeParametros(m.texto, "x", "y", p), m.error) << m.texto;
    EXPECT_NE(LeeParametros(std::string(kMaxTextoParametros + 1, 'a'), "x", "y", p), "");
}

// El valor es un número del lenguaje entero, con signo si se quiere.
TEST(Parametros, FormasDelValor) {
    // An empty optional means the text must be rejected. Too small is accepted and too large is
    // not: 1e-999 becomes 0, 1e400 fails. D works as an exponent letter like E, so 1D2 is 100, and
    // only one sign is allowed.
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"+2", 2},       {"-.5", -0.5},   {"3.", 3},       {"1D2", 100},        {"2.5e-1", 0.25},
        {"-0", -0.0},    {"1e-999", 0},   {"+-1", {}},     {"--1", {}},         {"1e", {}},
        {".", {}},       {"-", {}},       {"2x", {}},      {"1 000", {}},       {"0x10", {}},
        {"inf", {}},     {"1,5", {}},     {"3.e2", 300},   {"0.1E3083333", 0},  {"1e400", {}},
        {"5e500-", {}},  // lo que sobra tras un número que no cabe tampoco vale
    };
    for (const auto& [texto, valor] : casos) {
        Parametros p;
        const std::string error = LeeParametros(std::string("a=") + texto, "x", "y", p);
        SCOPED_TRACE(texto);
        if (!valor) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_EQ(error, "");
        EXPECT_EQ(p[0].valor, *valor);
        // -0.0 == 0.0 is true, so the sign is compared separately: "-0" must stay negative.
        EXPECT_EQ(std::signbit(p[0].valor), std::signbit(*valor));
    }
}

// Con valores, la ecuación se comprueba, evalúa y dibuja; la derivada sigue con sus nombres.
TEST(Parametros, ElResultadoLosUsaSinCambiarLaDerivada) {
    ResultadoDerivada sin = ResultadoDerivada::Calcula("y = a*Sen(b*x)", AjustesDerivacion{});
    EXPECT_EQ(sin.NombresParametros(), (std::vector<std::string>{"a", "b"}));
    // Without numbers for a and b there is no slope to give.
    EXPECT_FALSE(sin.EnPunto(1, std::nullopt).valido);

    ResultadoDerivada con = sin.ConParametros({{"a", 2}, {"b", 0.5}});
    EXPECT_EQ(con.Derivada(), sin.Derivada());
    EXPECT_EQ(con.Simplificada(), sin.Simplificada());
    EXPECT_TRUE(con.Explicita());
    EXPECT_TRUE(con.Comprobacion().comprobada) << con.Comprobacion().mensaje;
    // The derivative is a*b*Cos(b*x), which at 0 gives 2*0.5*1 = 1. No y is passed because the
    // equation is explicit.
    ValorEnPunto v = con.EnPunto(0, std::nullopt);
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_DOUBLE_EQ(v.pendiente, 1);  // a*b*Cos(0)
    EXPECT_FALSE(con.Dibuja(con.VentanaInicial(800, 600), std::nullopt).curva.empty());

    // Lo mismo que calcularlo todo con esos valores.
    ResultadoDerivada directo = ResultadoDerivada::Calcula("y = a*Sen(b*x)", AjustesDerivacion{}, nullptr, {{"a", 2}, {"b", 0.5}});
    // At 1.3 the cosine is not 1, so b also counts inside it.
    EXPECT_DOUBLE_EQ(directo.EnPunto(1.3, std::nullopt).pendiente, con.EnPunto(1.3, std::nullopt).pendiente);

    // Implícita con parámetro: un radio negativo también vale.
    ResultadoDerivada circulo = ResultadoDerivada::Calcula("x^2 + y^2 = r^2", AjustesDerivacion{}, nullptr, {{"r", -5}});
    // r appears squared, so -5 gives the circle of radius 5. The point is on it, 9 + 16 = 25, and
    // the slope is -x/y = -3/4; y is passed because x = 3 also meets the curve at -4.
    ValorEnPunto p = circulo.EnPunto(3, 4);
    ASSERT_TRUE(p.valido) << p.mensaje;
    EXPECT_DOUBLE_EQ(p.pendiente, -0.75);
}

}  // namespace
}  // namespace calquin
