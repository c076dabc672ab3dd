// Un cuadro de texto sólo vale como número si todo lo escrito lo es.
#include "ui/NumeroCompleto.h"

#include <gtest/gtest.h>

namespace calquin {
namespace {

TEST(ValorCompleto, AceptaSoloTextosQueSonUnNumeroEntero) {
    struct Caso {
        const char* texto;
        std::optional<double> valor;
    } casos[] = {
        {"5", 5},         {"  300 ", 300}, {"-1", -1},     {"2.5", 2.5},    {".5", 0.5},
        {"3.", 3},        {"+7", 7},       {"1e2", 100},   {"1E-1", 0.1},   {"", std::nullopt},
        {"abc", std::nullopt}, {"2,5", std::nullopt}, {"5x", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt}, {"1e", std::nullopt}, {"1 2", std::nullopt},
        // El exponente va con E, no con D; el punto final sí vale, también ante el exponente.
        {"1D2", std::nullopt}, {"1d2", std::nullopt}, {"3.e2", 300}, {"\t5\t", 5}, {"-.5", -0.5},
        {"1e+", std::nullopt}, {"+-1", std::nullopt}, {"\n5", std::nullopt}, {"1.5.", std::nullopt},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValorCompleto(c.texto), c.valor) << '"' << c.texto << '"';
    EXPECT_GT(ValorCompleto("1e999").value_or(0), 1e300);
}

}  // namespace
}  // namespace calquin
