// Pruebas de la conversión en la frontera entre UTF-8 y Windows-1252.
#include <gtest/gtest.h>

#include "editor/Codificacion.h"
#include "base/Ansi.h"

using namespace calquin;

TEST(Codificacion, IdaYVuelta) {
    // These three characters take one byte each in Windows-1252; € is 0x80 there.
    EXPECT_EQ(AnsiDeUtf8("año · €"), "a\xF1o \xB7 \x80");
    EXPECT_EQ(Utf8DeAnsi("a\xF1o \xB7 \x80"), "año · €");
    EXPECT_EQ("Derivación"_ansi, "Derivaci\xF3n");
}

TEST(Codificacion, SinFormaDeUnByteOInvalidoDaInterrogacion) {
    EXPECT_EQ(AnsiDeUtf8("π≠"), "??");
    // The literal is split so that the b is not read as another hexadecimal digit of \xFF.
    EXPECT_EQ(AnsiDeUtf8("a\xFF" "b"), "a?b");
    EXPECT_EQ(AnsiDeUtf8("\xC3"), "?");
}

TEST(Codificacion, ReconoceUtf8ConNoAscii) {
    EXPECT_TRUE(EsUtf8NoAscii("año"));
    EXPECT_FALSE(EsUtf8NoAscii("ano"));
    EXPECT_FALSE(EsUtf8NoAscii("a\xF1o"));
    // A truncated sequence does not count as UTF-8.
    EXPECT_FALSE(EsUtf8NoAscii("\xC3"));
}
