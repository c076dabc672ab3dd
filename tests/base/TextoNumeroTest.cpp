// Pruebas de la conversión entre números y texto.
#include <gtest/gtest.h>

#include <cmath>

#include "base/TextoNumero.h"

using namespace calquin;

TEST(TextoNumero, FormasLlanaYExponencial) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {
        {0.5, "0.5"},          {3, "3"},
        {-1.25, "-1.25"},      {0.1 * 3, "0.3"},
        {1e16, "1E+16"},       {1.5e-7, "1.5E-07"},
        {1e15, "1E+15"},       {999999999999999, "999999999999999"},
        {1e-4, "0.0001"},      {0.00012345, "0.00012345"},
        {-0.0, "0"},           {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"}, {123456.789, "123456.789"},
        {9.9999999999999999e14, "1E+15"}, {1e300, "1E+300"},
        {-2.5e-300, "-2.5E-300"},
        // Empates exactos en la cifra 16: al par, como el redondeo de la biblioteca C.
        {1000000000000005, "1E+15"}, {1000000000000015, "1.00000000000002E+15"},
        {0.99999999999999989, "1"}, {9.99999999999995e-5, "9.99999999999995E-05"},
        {1.23456789012345e-100, "1.23456789012345E-100"}, {4.9406564584124654e-324, "4.94065645841247E-324"},
        // Subnormal: su forma más corta tiene menos cifras que el redondeo a 15.
        {7.3713030335399493e-311, "7.37130303353995E-311"}, {0.1 + 0.2, "0.3"}, {1.0 / 7e300, "1.42857142857143E-301"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoNumero(c.valor), c.texto) << c.valor;
    EXPECT_EQ(TextoNumero(1.5, ','), "1,5");
}

TEST(TextoNumero, LecturaDeLiterales) {
    EXPECT_EQ(ValorNumero("2.5E-3"), 2.5e-3);
    EXPECT_EQ(ValorNumero("2.5d3"), 2500);
    EXPECT_EQ(ValorNumero(".5"), 0.5);
    EXPECT_EQ(ValorNumero("007"), 7);
    EXPECT_EQ(ValorNumero("1,5", ','), 1.5);
    EXPECT_FALSE(ValorNumero("1e400").has_value());
    EXPECT_EQ(ValorNumero("1e-400"), 0.0);
}

// Los enteros cortos se suman cifra a cifra; los demás pasan por la lectura general: las dos
// han de dar el mismo double, también en el borde entre ellas y con textos largos.
TEST(TextoNumero, LecturaDeEnterosYTextosLargos) {
    EXPECT_EQ(ValorNumero("999999999999999"), 999999999999999.0);
    EXPECT_EQ(ValorNumero("9007199254740993"), 9007199254740992.0);  // 2^53 + 1 redondea al par
    EXPECT_EQ(ValorNumero("-12"), -12.0);
    EXPECT_TRUE(std::signbit(*ValorNumero("-0")));
    EXPECT_FALSE(ValorNumero("").has_value());
    EXPECT_FALSE(ValorNumero("-").has_value());
    EXPECT_FALSE(ValorNumero("+1").has_value());
    EXPECT_FALSE(ValorNumero("1 2").has_value());
    const std::string muchasCifras = "0." + std::string(80, '0') + "25";
    EXPECT_EQ(ValorNumero(muchasCifras), 25e-82);
    EXPECT_EQ(ValorNumero(std::string(400, '9') + "e-400"), 1.0);
}

TEST(TextoNumero, IdaYVueltaConservaQuinceCifras) {
    for (double v : {M_PI, -M_E, 1e-5 / 7, 6.02214076e23, 1.0 / 7, 123.456}) {
        double r = *ValorNumero(TextoNumero(v));
        EXPECT_NEAR(r, v, std::fabs(v) * 1e-14);
    }
}

// La misma gramática que el analizador léxico: lo que sigue a la última cifra aceptada no
// es del número.
TEST(LargoLiteralNumero, Gramatica) {
    const struct {
        const char* texto;
        std::size_t largo;
    } casos[] = {
        {"12", 2},     {"1.5", 3},      {".5", 2},     {"1.", 1},      {".", 0},     {"x1", 0},
        {"1E5", 3},    {"1e-5", 4},     {"2D+10", 5},  {"1E", 1},      {"1E+", 1},   {"1.5E-3x", 6},
        {"3.25.1", 4}, {"1d2e3", 3},    {"", 0},       {"7^2", 1},
    };
    for (const auto& c : casos) EXPECT_EQ(LargoLiteralNumero(c.texto, 0), c.largo) << c.texto;
    EXPECT_EQ(LargoLiteralNumero("x+2,5", 2, ','), 3u);
    EXPECT_EQ(LargoLiteralNumero("2.5", 0, ','), 1u);
}

// Cada lector elige sus formas; lo que no cumple la forma elegida no es del número.
TEST(LeeLiteralNumero, FormasQueEligeCadaLector) {
    constexpr FormaNumero kLenguaje{};
    constexpr FormaNumero kCuadro{.signo = SignoNumero::MasYMenos, .exponenteD = false, .puntoFinal = true};
    constexpr FormaNumero kMenos{.signo = SignoNumero::Menos};
    constexpr FormaNumero kComa{.puntoDec = ','};
    const struct {
        const char* texto;
        FormaNumero forma;
        std::size_t largo;
    } casos[] = {
        {"3.", kLenguaje, 1},  {"3.", kCuadro, 2},     {"3.e2", kCuadro, 4},  {"3.e2", kLenguaje, 1},
        {".", kCuadro, 0},     {".e2", kCuadro, 0},    {"-1", kLenguaje, 0},  {"-1", kMenos, 2},
        {"+1", kMenos, 0},     {"+1", kCuadro, 2},     {"-.5", kCuadro, 3},   {"-", kCuadro, 0},
        {"+-1", kCuadro, 0},   {"1D2", kLenguaje, 3},  {"1D2", kCuadro, 1},   {"1e2", kCuadro, 3},
        {"1,5", kComa, 3},     {"1.5", kComa, 1},      {"1e+", kCuadro, 1},   {"2E-07x", kLenguaje, 5},
    };
    for (const auto& c : casos) EXPECT_EQ(LeeLiteralNumero(c.texto, 0, c.forma).largo, c.largo) << c.texto;

    const LiteralNumero n = LeeLiteralNumero("x=-12.50E-3;", 2, kMenos);
    EXPECT_EQ(n.largo, 9u);
    EXPECT_TRUE(n.negativo);
    EXPECT_EQ(n.enteras, "12");
    EXPECT_EQ(n.decimales, "50");
    EXPECT_EQ(n.signoExponente, '-');
    EXPECT_EQ(n.exponente, "3");
    EXPECT_EQ(ValorExponente(n), -3);
    // Un exponente de mil cifras no desborda la cuenta.
    EXPECT_GT(ValorExponente(LeeLiteralNumero("1e" + std::string(1000, '9'), 0)), 100000000L);
}

TEST(ConvierteLiteral, FueraDeRangoSegunDondeCaeLaPrimeraCifra) {
    const struct {
        std::string texto;
        RangoNumero rango;
        double valor;
    } casos[] = {
        {"2.5e3", RangoNumero::Dentro, 2500},
        {"-1e400", RangoNumero::Desborda, -HUGE_VAL},
        {"1e-400", RangoNumero::Diminuto, 0.0},
        {"0.001e400", RangoNumero::Desborda, HUGE_VAL},
        {"1" + std::string(400, '0') + "e-1", RangoNumero::Desborda, HUGE_VAL},
        {"0." + std::string(400, '0') + "1", RangoNumero::Diminuto, 0.0},
        {"0e99999", RangoNumero::Dentro, 0.0},
    };
    constexpr FormaNumero kForma{.signo = SignoNumero::Menos};
    for (const auto& c : casos) {
        const NumeroConvertido v = ConvierteLiteral(LeeLiteralNumero(c.texto, 0, kForma));
        EXPECT_EQ(v.rango, c.rango) << c.texto;
        EXPECT_EQ(v.valor, c.valor) << c.texto;
    }
    EXPECT_TRUE(std::signbit(ConvierteLiteral(LeeLiteralNumero("-1e-400", 0, kForma)).valor));
}

// Los guiones guardados leen como 0 una mantisa bajo 1 o un exponente negativo que no caben.
TEST(TextoNumero, LoQueNoCabeSeLeeComoSiempre) {
    EXPECT_EQ(ValorNumero("0.1E3083333"), 0.0);
    EXPECT_EQ(ValorNumero("1" + std::string(400, '0') + "e-1"), 0.0);
    EXPECT_FALSE(ValorNumero("10e400").has_value());
    EXPECT_FALSE(ValorNumero("5e500-").has_value());  // antes, 0: sobraba algo y no se miraba
    EXPECT_FALSE(ValorNumero("1.5", ',').has_value());  // el separador es el que se pide
    EXPECT_EQ(ValorNumero("5."), 5.0);
    EXPECT_EQ(ValorNumero("-5.e1"), -50.0);
}
