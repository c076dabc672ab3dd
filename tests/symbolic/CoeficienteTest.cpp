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
        // Un decimal pasa la cuenta entera a double.
        {{"99999999999999999999", "0.5"}, "5E+19"},
        {{"6", "2.5"}, "15"},
    };
    for (const auto& c : casos) {
        ProductoCoeficientes p('.');
        for (const auto& k : c.coefs) p.Multiplica(k);
        EXPECT_EQ(p.Texto(), c.producto) << c.coefs.front();
    }
}

}  // namespace
