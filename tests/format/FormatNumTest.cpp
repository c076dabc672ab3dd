#include "format/FormatNum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/TextoNumero.h"

namespace calquin {
namespace {

struct CasoRedN {
    double valor;
    int16_t cifras;
    const char* esperado;  // texto compartido del resultado
};

TEST(FormatNumRedN, RedondeaMitadesLejosDelCero) {
    const CasoRedN casos[] = {
        {2.123456789, 5, "2.12346"},
        {-2.5, 0, "-3"},
        {2.5, 0, "3"},
        {-2.4, 0, "-2"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {0.124999, 2, "0.12"},
        {7, 3, "7"},          // sin parte fraccionaria: intacto
        {-1E+20, 300, "-1E+20"},
        {0.4, 0, "0"},
        {1.05, 1, "1.1"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoNumero(FormatNum::RedN(c.valor, c.cifras)), c.esperado) << c.valor << " " << c.cifras;
}

TEST(FormatNumRedN, MasDeCatorceCifrasSoloBajoLaUnidad) {
    // Por encima de 1 se limita a 14 cifras; por debajo se respetan las pedidas.
    EXPECT_EQ(FormatNum::RedN(1.123456789012345678, 20), FormatNum::RedN(1.123456789012345678, 14));
    EXPECT_NE(FormatNum::RedN(0.1234567890123456, 16), FormatNum::RedN(0.1234567890123456, 14));
    EXPECT_DOUBLE_EQ(FormatNum::RedN(0.1234567890123456, 16), 0.1234567890123456);
    EXPECT_EQ(TextoNumero(FormatNum::RedN(1E-200, 300)), "1E-200");
}

// Lo que el redondeo dejar�a sin ninguna de sus cifras guarda las primeras, tantas como
// decimales se piden (al menos una), en la forma exponencial que el lenguaje relee.
TEST(FormatNumTextoRedondeado, UnNumeroQueNoEsCeroNoSaleCero) {
    const CasoRedN casos[] = {
        {0.0004, 2, "4E-04"},
        {-0.0012, 2, "-1.2E-03"},
        {0.0015, 2, "1.5E-03"},
        {0.006, 2, "6E-03"},        // redondeado ser�a 0.01, una cifra que no es suya
        {0.00999, 2, "1E-02"},
        {0.00375, 2, "3.8E-03"},    // mitades lejos del cero, como el redondeo de siempre
        {-0.000995, 2, "-1E-03"},
        {0.01, 2, "0.01"},          // desde 10^-cifras, el redondeo de siempre
        {0.0149, 2, "0.01"},
        {0.125, 2, "0.13"},
        {2.25E-07, 6, "2.25E-07"},
        {2.25E-06, 6, "2E-06"},
        {1.23456789E-07, 6, "1.23457E-07"},
        {0.4, 0, "4E-01"},
        {2.5, 0, "3"},
        {1E-200, 300, "1E-200"},
        {3.3E-320, 2, "3.3E-320"},
        {0, 2, "0"},
    };
    for (const auto& c : casos) {
        const std::string texto = FormatNum::TextoRedondeado(c.valor, c.cifras);
        EXPECT_EQ(texto, c.esperado) << c.valor << " " << c.cifras;
        // El texto relee el n�mero, con el error de sus cifras.
        if (c.valor != 0 && std::fabs(c.valor) < std::pow(10.0, -c.cifras)) {
            const double error = 0.5 * std::fabs(c.valor) * std::pow(10.0, 1 - std::max<int>(c.cifras, 1));
            EXPECT_NEAR(*ValorNumero(texto), c.valor, error) << texto;
        }
    }
}

TEST(FormatNumCFr, FraccionesExactas) {
    const std::pair<double, const char*> casos[] = {
        {0.75, "(3/4)"}, {2.5, "(5/2)"},   {-0.5, "(-1/2)"}, {3, "3"},
        {0.1, "(1/10)"}, {1.25, "(5/4)"},  {-3, "-3"},       {0, "0"},
        {-1.75, "(-7/4)"}, {0.125, "(1/8)"}, {0.2, "(1/5)"}, {-0.333, "(-333/1000)"},
        {0.001, "(1/1000)"}, {1E-20, "(1/1E+20)"}, {123456.5, "(246913/2)"},
        // Con 15 cifras un tercio ya es 1/3: se elige la primera fracción que da el valor.
        {1.0 / 3, "(1/3)"}, {2.0 / 3, "(2/3)"}, {-5.0 / 6, "(-5/6)"}, {1.0 / 7, "(1/7)"},
        {0.333333333333333, "(1/3)"}, {22.0 / 7, "(22/7)"},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(FormatNum::CFr(valor), esperado) << valor;
}

TEST(FormatNumCFr, LaFraccionValeLoMismoQueElNumero) {
    // Valores de 15 cifras sin fracción corta: el texto, releído, da el mismo número.
    const double valores[] = {3.14159265358979, -2.71828182845905, 0.123456789012345, 1234.5678,
                              1.4142135623731, 0.3333, 98765.4321, 1.5E-7, -6.02E-3};
    for (double v : valores) {
        std::string t = FormatNum::CFr(v);
        ASSERT_GE(t.size(), 5u) << t;
        ASSERT_EQ(t.front(), '(');
        auto barra = t.find('/');
        double p = *ValorNumero(t.substr(1, barra - 1));
        double q = *ValorNumero(t.substr(barra + 1, t.size() - barra - 2));
        EXPECT_GT(q, 1) << t;
        EXPECT_NEAR(p / q, v, std::fabs(v) * 1E-14) << t;
    }
}

TEST(FormatNumCFr, MagnitudesExtremasTerminan) {
    // Por debajo de 1E-290 el denominador no cabe en un double: queda el número tal cual.
    EXPECT_EQ(FormatNum::CFr(1.23456789012345E-300), "1.23456789012345E-300");
    EXPECT_EQ(FormatNum::CFr(4.9E-324), TextoNumero(4.9E-324));
    EXPECT_EQ(FormatNum::CFr(1E+300), "1E+300");
}

TEST(FormatNumCifRed, FueraDeRangoSeIgnora) {
    FormatNum f;
    EXPECT_EQ(f.CifRed(), 5);
    EXPECT_FALSE(f.OutFracc());
    f.CifRed(301);
    EXPECT_EQ(f.CifRed(), 5);
    f.CifRed(-1);
    EXPECT_EQ(f.CifRed(), 5);
    f.CifRed(0);
    EXPECT_EQ(f.CifRed(), 0);
    f.CifRed(300);
    EXPECT_EQ(f.CifRed(), 300);
}

struct CasoFCoef {
    bool fracc;
    int16_t cifras;
    const char* entrada;
    const char* esperado;
};

TEST(FormatNumFCoef, ReescribeSoloLosNumeros) {
    const CasoFCoef casos[] = {
        {false, 5, "2.123456789 * x", "2.12346*x"},
        {true, 5, "0.75*x", "(3/4)*x"},
        {false, 0, "x^2.5", "x^3"},
        {false, 0, "0.4*x", "4E-01*x"},
        {false, 5, "2.5*x ' nota", "2.5*x"},
        {false, 5, "x + y", "x+y"},
        {false, 5, "a\r\nb", "a\r\nb"},                 // los saltos de línea quedan
        {true, 5, "-0.5*x", "-(1/2)*x"},                // el signo no es del número
        {true, 5, "x^-0.25", "x^-(1/4)"},
        {false, 2, "1.5E-3+x2e-3", "1.5E-03+x2e-3"},    // exponente sí, identificador no
        {true, 5, "(-2*x)/(2*y)", "(-2*x)/(2*y)"},
        {true, 5, "x\xB7" "0.5", "x\xB7(1/2)"},         // el punto medio se copia
        {false, 3, "Sin(0.12345)*dy_dx", "Sin(0.123)*dy_dx"},
        {false, 5, "1E+16*x", "1E+16*x"},
        {false, 5, "x $ \"a b\" ?", "x$\"a b\"?"},      // lo desconocido se copia
        {false, 5, "", ""},
    };
    for (const auto& c : casos) {
        FormatNum f;
        f.OutFracc(c.fracc);
        f.CifRed(c.cifras);
        EXPECT_EQ(f.FCoef(c.entrada), c.esperado) << c.entrada;
    }
}

// Un texto de enteros sale tal cual sin leerlo por piezas: lo que sí cambia (un número con
// decimales o exponente, aunque vaya pegado a un identificador, blancos, comentarios) no
// puede colarse por ese atajo. La salida de antes no deja restos.
TEST(FormatNumFCoef, SoloEnterosSaleIgual) {
    const CasoFCoef casos[] = {
        {true, 5, "12*x^2-3/y", "12*x^2-3/y"},
        {true, 5, "x2_3+_4*Sin(x)", "x2_3+_4*Sin(x)"},
        {true, 5, "3.*x", "3.*x"},                 // punto sin cifras detrás
        {true, 5, "2e+x", "2e+x"},                 // exponente sin cifras
        {true, 5, "2x3e5-1e", "2x3e5-1e"},         // la e es del identificador
        {true, 5, "x2.5*3", "x2(1/2)*3"},
        {true, 5, ".5+x", "(1/2)+x"},
        {true, 5, "2E3*x", "2000*x"},
        {true, 5, "2D-1", "(1/5)"},
        {true, 5, "x	+ 1", "x+1"},
        {true, 5, "a'1", "a"},
        {true, 5, "\"1.5\"+x", "\"1.5\"+x"},
        {false, 2, "7*x/3", "7*x/3"},
    };
    for (const auto& c : casos) {
        FormatNum f;
        f.OutFracc(c.fracc);
        f.CifRed(c.cifras);
        std::string salida = "de antes";
        f.FCoef(c.entrada, salida);
        EXPECT_EQ(salida, c.esperado) << c.entrada;
    }
}

// Con decimales, un cociente de números se calcula antes de redondear: redondeados por
// separado daban divisiones por cero o valores lejanos.
TEST(FormatNumFCoef, CocienteDeNumerosSeCalculaAntesDeRedondear) {
    const CasoFCoef casos[] = {
        {false, 0, "1/0.004", "250"},
        {false, 2, "1/0.004", "250"},
        {false, 0, "0.0625/0.00390625", "16"},
        {false, 1, "1/0.25", "4"},
        {false, 2, "2/0.333", "6.01"},
        {false, 1, "-1/0.25*x", "-4*x"},                 // el signo no es del cociente
        {false, 1, "x*1/0.25+2", "x*4+2"},               // (x*1)/0.25 = x*(1/0.25)
        {false, 1, "1/0.25/0.5", "8"},                   // cadena de izquierda a derecha
        {false, 1, "0.3/0.25", "1.2"},
        {false, 2, "1/0.25", "1/0.25"},                  // redondear no cambia nada: queda igual
        {false, 0, "3/9", "3/9"},
        // Divisores de algo que no es un número: el coeficiente se calcula junto.
        {false, 1, "x/2/0.25", "2*x"},
        {false, 1, "x^2/0.25", "4*x^2"},
        {false, 1, "x^-1/0.25", "4*x^-1"},
        {false, 1, "1/0.25^2", "16"},                    // el divisor es la potencia
        {false, 1, "1/0.25/0.5^2", "4/0.5^2"},
        {false, 1, "0.25/0", "0.3/0"},                   // sin valor: como antes
        {true, 5, "1/0.004", "1/(1/250)"},               // con fracciones no cambia
    };
    for (const auto& c : casos) {
        FormatNum f;
        f.OutFracc(c.fracc);
        f.CifRed(c.cifras);
        EXPECT_EQ(f.FCoef(c.entrada), c.esperado) << c.entrada << " con " << c.cifras << " decimales";
    }
}

TEST(FormatNumFCoef, LiteralQueDesbordaSeCopia) {
    FormatNum f;
    EXPECT_EQ(f.FCoef("1E400*x"), "1E400*x");
}

}  // namespace
}  // namespace calquin
