// Producto de coeficientes: exacto al pasar de 64 bits a un entero de cualquier tamaño.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbolic/Coeficiente.h"

using namespace calquin;

namespace {

TEST(ProductoCoeficientes, ExactoAlSalirDeSesentaYCuatroBits) {
    struct Caso {
        std::vector<std::string> coefs;
        std::string producto;
    };
    const std::vector<Caso> casos = {
        {{"999999999999999999", "999999999999999999"}, "999999999999999998000000000000000001"},
        {{"-9223372036854775807", "2"}, "-18446744073709551614"},
        {{"3037000500", "3037000500"}, "9223372037000250000"},  // justo por encima de 2^63 - 1
        // -2^63 cabe; su opuesto ya no.
        {{"-4611686018427387904", "2"}, "-9223372036854775808"},
        {{"-4611686018427387904", "2", "-1"}, "9223372036854775808"},
        {{"123456789012", "1000000000", "-7"}, "-864197523084000000000"},
        {{"1234567890123456789012", "-1"}, "-1234567890123456789012"},
        {{"-0", "5"}, "0"},
        // Alrededor de 128 bits: lo que cabe y lo que ya va a GMP escriben lo mismo.
        {{"9223372036854775807", "9223372036854775807", "2"}, "170141183460469231694793815568465002498"},
        {{"9223372036854775807", "9223372036854775807", "4"}, "340282366920938463389587631136930004996"},
        {{"-85070591730234615865843651857942052864", "2"}, "-170141183460469231731687303715884105728"},
        {{"99999999999999999999999999999999999999", "3"}, "299999999999999999999999999999999999997"},
        {{"-99999999999999999999999999999999999999", "-1"}, "99999999999999999999999999999999999999"},
        {{"100000000000000000000000000000000000000", "-1"}, "-100000000000000000000000000000000000000"},
        {{"18446744073709551616", "-1"}, "-18446744073709551616"},
        // Un decimal pasa la cuenta entera a double.
        {{"99999999999999999999", "0.5"}, "5E+19"},
        {{"99999999999999999999999999999999999999", "0.5"}, "5E+37"},
        {{"6", "2.5"}, "15"},
    };
    for (const auto& c : casos) {
        ProductoCoeficientes p('.');
        for (const auto& k : c.coefs) p.Multiplica(k);
        EXPECT_EQ(p.Texto(), c.producto) << c.coefs.front();
    }
}

// Dos enteros se suman exactos, quepan o no en 64 bits; con un decimal, en double.
TEST(SumaCoeficientes, ExactaConEnterosYEnDoubleConDecimales) {
    struct Caso {
        const char* a;
        const char* b;
        const char* suma;
    };
    const std::vector<Caso> casos = {
        {"2", "3", "5"},
        {"-7", "7", "0"},
        {"-0", "0", "0"},
        {"007", "-1", "6"},
        {"9999999999999999", "1", "10000000000000000"},  // 16 cifras: aún sin GMP
        {"99999999999999999", "1", "100000000000000000"},
        {"-99999999999999999", "-9999999999999999", "-109999999999999998"},
        {"99999999999999999999999999999999999999", "1", "100000000000000000000000000000000000000"},
        {"90000000000000000000000000000000000000", "90000000000000000000000000000000000000",
         "180000000000000000000000000000000000000"},
        {"-170141183460469231731687303715884105727", "-170141183460469231731687303715884105727",
         "-340282366920938463463374607431768211454"},
        {"18446744073709551616", "-18446744073709551617", "-1"},
        {"-000000000000000000000000000000000000000007", "7", "0"},
        {"2.5", "1", "3.5"},
        {"-0.25", "0.25", "0"},
    };
    for (const auto& c : casos) EXPECT_EQ(SumaCoeficientes(c.a, c.b, '.'), c.suma) << c.a << " + " << c.b;
}

// La potencia exacta da lo mismo quepa o no en 64 bits; si no se deja hacer, queda vacía.
TEST(PotenciaEntera, ExactaDentroYFueraDeSesentaYCuatroBits) {
    struct Caso {
        const char* base;
        const char* exp;
        const char* potencia;
    };
    const std::vector<Caso> casos = {
        {"2", "62", "4611686018427387904"},
        {"2", "63", "9223372036854775808"},  // el primero que no cabe
        {"3", "40", "12157665459056928801"},
        {"10", "18", "1000000000000000000"},
        {"7", "0", "1"},
        {"007", "2", "49"},
        // 0 y 1 se quedan como están, también con exponente 0.
        {"0", "0", "0"},
        {"1", "123456789012345678901", "1"},
        {"0", "5", "0"},
        {"9223372036854775807", "1", "9223372036854775807"},
        {"2", "1000001", ""},  // más de un millón de bits
        {"-2", "3", ""},
        {"2", "-3", ""},
        {"2.5", "2", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(PotenciaEntera(c.base, c.exp), c.potencia) << c.base << "^" << c.exp;
}

}  // namespace
