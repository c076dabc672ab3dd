// Coeficientes por lo que imprime el calculador: enteros exactos de cualquier tamaño al
// multiplicar, sumar y elevar, fracciones exactas, decimales en double y los errores de las
// cuentas que no caben o dividen por cero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComprobacionCalc.h"
#include "base/InformeError.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;
using prueba::CompruebaCalc;
using prueba::ConComa;

namespace {

constexpr int32_t kDividirPorCero = -2147221498;
constexpr int32_t kDivisionPorCero = 11;

// El producto pasa de 64 bits a un entero sin tope fijo sin perder cifras; un decimal lo
// lleva a double.
TEST(CoeficientesExactos, ProductoFueraDeSesentaYCuatroBits) {
    CompruebaCalc({
        {"999999999999999999*999999999999999999*x", "999999999999999998000000000000000001*x"},
        {"-9223372036854775807*2*x", "-18446744073709551614*x"},
        // Justo por encima de 2^63 - 1.
        {"3037000500*x*3037000500", "9223372037000250000*x"},
        // -2^63 cabe en 64 bits; su opuesto ya no.
        {"-4611686018427387904*2*x", "-9223372036854775808*x"},
        {"-4611686018427387904*2*x*-1", "9223372036854775808*x"},
        {"123456789012*1000000000*-7*x", "-864197523084000000000*x"},
        {"1234567890123456789012*-1*x", "-1234567890123456789012*x"},
        {"(123456789012345678*x+1)*(123456789012345678*x-1)", "15241578753238836527968299765279684*x^2-1"},
        {"-0*5*x", "0"},
        {"99999999999999999999*0.5*x", "5E+19*x"},
        {"0.5*x*99999999999999999999", "5E+19*x"},
        {"6*2.5*x", "15*x"},
        {"2*x*0.5", "x"},
        {"x*0.0", "0"},
    });
}

// Los coeficientes de términos semejantes se suman exactos con enteros, quepan o no en
// 64 bits; con un decimal, en double.
TEST(CoeficientesExactos, SumaDeSemejantes) {
    CompruebaCalc({
        {"2*x+3*x", "5*x"},
        {"-7*x+7*x", "0"},
        {"-0*x+0*x", "0"},
        {"007*x-x", "6*x"},
        {"999999999999999*x+x", "1000000000000000*x"},
        {"9999999999999999*x+x", "10000000000000000*x"},
        {"99999999999999999*x+x", "100000000000000000*x"},
        {"-99999999999999999*x-9999999999999999*x", "-109999999999999998*x"},
        {"4611686018427387904*x+4611686018427387904*x", "9223372036854775808*x"},
        {"9223372036854775807*x+x", "9223372036854775808*x"},
        {"-9223372036854775808*x-x", "-9223372036854775809*x"},
        {"2.5*x+x", "3.5*x"},
        {"-2.5*x+x", "-1.5*x"},
        {"-0.25*x+0.25*x", "0"},
        {"0.1*x+0.2*x", "0.3*x"},
        {"1E+16*x+x", "1E+16*x"},
        {"1E+16*x-1E+16*x", "0"},
        {"1.5E308*x-1E308*x", "5E+307*x"},
        {"1E-300*1E-300*x", "0"},
    });
}

// La potencia de enteros es exacta dentro y fuera de 64 bits; 0 y 1 se quedan como están.
TEST(CoeficientesExactos, PotenciaEntera) {
    CompruebaCalc({
        {"2^62", "4611686018427387904"},
        {"2^63", "9223372036854775808"},
        {"3^40", "12157665459056928801"},
        {"10^18", "1000000000000000000"},
        {"7^0", "1"},
        {"007^2", "49"},
        {"0^0", "1"},
        {"0^5", "0"},
        {"1^123456789012345678901", "1"},
        {"9223372036854775807^1", "9223372036854775807"},
        {"2^64*x-18446744073709551616*x", "0"},
        {"3^40*x-12157665459056928801*x", "0"},
        {"2.5^2", "6.25"},
        {"x^2^62", "x^124"},
        // Lo que no es entero positivo elevado a natural queda escrito.
        {"(-2)^3", "(-2)^3"},
        {"2^-3", "2^-3"},
        {"(-x)^3", "(-x)^3"},
        {"(2*x)^63", "(2*x)^63"},
        {"4^(1/2)", "4^(1/2)", "2"},
        {"8^(1/3)*x", "8^(1/3)*x", "2*x"},
    });
}

// Los cocientes de enteros quedan exactos, también con enteros grandes; con evaluación
// numérica pasan a double.
TEST(CoeficientesExactos, Fracciones) {
    CompruebaCalc({
        {"1/99999999999999999+1/3", "100000000000000002/299999999999999997", "0.333333333333333"},
        {"1/3+1/6", "9/18", "0.5"},
        {"x/3+x/6", "9*x/18", "0.5*x"},
        {"(2/3)*(3/4)*x", "6*x/12", "0.5*x"},
        {"2/3*x+1/3*x", "3*x/3", "x"},
        {"x/99999999999999999999-x/99999999999999999999", "0"},
        {"99999999999999999999/3*x", "99999999999999999999*x/3", "3.33333333333333E+19*x"},
        {"18446744073709551616*x/2", "18446744073709551616*x/2", "9.22337203685478E+18*x"},
        {"(x/2)^2", "(x/2)^2", "(0.5*x)^2"},
        {"(1/2)^-1", "(1/2)^-1", "0.5^-1"},
    });
}

// Lo que no cabe en un double desborda y dividir por algo que se anula es un error, con
// punto y con coma y con y sin evaluación numérica.
TEST(CoeficientesExactos, DesbordamientoYDivisionPorCero) {
    const struct {
        const char* entrada;
        int32_t numero;
    } casos[] = {
        {"2^1000001", kErrDesbordamiento},
        {"2^1000001*x", kErrDesbordamiento},
        {"1E308*10", kErrDesbordamiento},
        {"1E308*x*10", kErrDesbordamiento},
        {"1E200*x*1E200", kErrDesbordamiento},
        {"-1E308*x-1E308*x", kErrDesbordamiento},
        {"x/(x-X)", kDividirPorCero},
        {"1/(2*x*y-2*Y*X)", kDividirPorCero},
        {"x/(x^-1*x-1)", kDividirPorCero},
        {"(x+1)/(1E-05-0.00001)", kDividirPorCero},
        {"x/(1/y-1/y)", kDividirPorCero},
        {"0^-1", kDivisionPorCero},
        {"(x-X)^-1", kDivisionPorCero},
    };
    for (bool evalua : {false, true}) {
        CalcSimbolic punto, coma;
        coma.PuntoDec(",");
        punto.CalcExpNum(evalua);
        coma.CalcExpNum(evalua);
        for (const auto& c : casos) {
            EXPECT_EQ(punto.Calc(c.entrada), "") << c.entrada;
            EXPECT_EQ(punto.ErrNumber(), c.numero) << c.entrada;
            EXPECT_EQ(coma.Calc(ConComa(c.entrada)), "") << c.entrada;
            EXPECT_EQ(coma.ErrNumber(), c.numero) << c.entrada;
        }
    }
}

}  // namespace
