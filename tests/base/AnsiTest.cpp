// Pruebas de los literales "..."_ansi: bytes de Windows-1252 y usos que clang 14 no compilaba.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/Ansi.h"

using namespace calquin;

namespace {

constexpr std::array<std::string_view, 2> kTabla = {"año"_ansi, "€ y …"_ansi};

TEST(Ansi, LiteralesEnUnByte) {
    EXPECT_EQ("sólo"_ansi, std::string_view("s\xF3lo"));
    EXPECT_EQ(kTabla[0], "a\xF1o");
    EXPECT_EQ(kTabla[1], "\x80 y \x85");
    // Un std::string hecho directamente del literal: clang 14 se rompía al compilarlo.
    const std::string s("Se esperaba expresión"_ansi);
    std::string t = std::string("Ñ"_ansi);
    t += "·"_ansi;
    EXPECT_EQ(s, "Se esperaba expresi\xF3n");
    EXPECT_EQ(t, "\xD1\xB7");
    EXPECT_EQ(&"x"_ansi, &"x"_ansi);  // una sola vista por literal
}

}  // namespace
