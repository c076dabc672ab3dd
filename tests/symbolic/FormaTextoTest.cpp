// Composición de términos a partir de sus piezas de texto.
#include "symbolic/FormaTexto.h"

#include <gtest/gtest.h>

namespace calquin {
namespace {

TEST(FormaTexto, ComposicionYSignos) {
    EXPECT_EQ(FormaTermino("-1", "x*y"), "-x*y");
    // A zero coefficient absorbs the factors, so the term is "0", not "0*x".
    EXPECT_EQ(FormaTermino("0", "x"), "0");
    // With no factors the 1 has to be written, though it is dropped before "x".
    EXPECT_EQ(FormaTermino("1", ""), "1");
    EXPECT_EQ(FormaTermino("1", "x"), "x");
    EXPECT_EQ(FormaTermino("-1", ""), "-1");
    EXPECT_EQ(FormaTermino("2.5", "x"), "2.5*x");
    EXPECT_EQ(FormaTermino("3", ""), "3");
    EXPECT_EQ(AplicaSigno('+', "x"), "+x");
    EXPECT_EQ(AplicaSigno('+', "-x"), "-x");
    EXPECT_EQ(AplicaSigno('-', "+x"), "-x");
    // Minus flips a sign already there and keeps the resulting plus; LimpiaSigno is what drops a
    // leading one.
    EXPECT_EQ(AplicaSigno('-', "-x"), "+x");
    EXPECT_EQ(AplicaSigno('-', "x"), "-x");
    EXPECT_EQ(LimpiaSigno("+x-y"), "x-y");
    // Zero loses its minus too, unlike "-x" below.
    EXPECT_EQ(LimpiaSigno("-0"), "0");
    EXPECT_EQ(LimpiaSigno("-x"), "-x");
}

}  // namespace
}  // namespace calquin
