// Pruebas de las clases de caracteres compartidas.
#include <gtest/gtest.h>

#include <set>

#include "base/Caracteres.h"

using namespace calquin;

TEST(Caracteres, LetrasSonAsciiYLasDoceDelCastellano) {
    std::set<int> letras;
    for (int c = 'A'; c <= 'Z'; ++c) letras.insert(c);
    for (int c = 'a'; c <= 'z'; ++c) letras.insert(c);
    for (int c : {193, 201, 205, 211, 218, 209, 225, 233, 237, 243, 250, 241}) letras.insert(c);
    for (int c = 0; c < 256; ++c) {
        auto b = static_cast<unsigned char>(c);
        bool letra = letras.count(c) > 0;
        EXPECT_EQ(EsLetra(b), letra) << c;
        EXPECT_EQ(EsAlfaNum(b), letra || (c >= '0' && c <= '9')) << c;
        EXPECT_EQ(EsLetra(static_cast<char>(b)), letra) << c;  // también con char con signo
    }
    // ü, à, ç, ª y º no son letras del lenguaje.
    for (int c : {252, 224, 231, 170, 186}) EXPECT_FALSE(EsLetra(static_cast<unsigned char>(c))) << c;
}
