// Pruebas de la búsqueda de palabras enteras, del plegado de mayúsculas y de la validación de nombres.
#include <gtest/gtest.h>

#include <string>

#include "base/BusquedaPalabra.h"
#include "base/Caracteres.h"
#include "base/NombreVariable.h"

using namespace calquin;

namespace {

constexpr std::size_t kNo = std::string_view::npos;

TEST(BusquedaPalabra, TextoYPalabraEntera) {
    const struct {
        const char* texto;
        const char* buscado;
        std::size_t desde;
        bool sinMayusculas;
        std::size_t texto_, palabra;  // posición con BuscaTexto y con BuscaPalabraEntera
    } casos[] = {
        {"y=x+xy", "x", 0, false, 2, 2},
        {"y=xy+x", "x", 0, false, 2, 5},
        {"y=xy+x_1", "x", 0, false, 2, kNo},
        {"x1+X", "x", 0, true, 0, 3},
        {"x1+X", "x", 0, false, 0, kNo},
        {"aaa aa", "aa", 0, false, 0, 4},
        {"Sin(dy_dx)", "DY_DX", 0, true, 4, 4},
        {"\xC1ngulo+\xE1ngulo", "\xE1NGULO", 1, true, 7, 7},
        {"\x8A+\x9A", "\x9A", 0, true, 0, 0},  // Š y š son la misma letra sin mayúsculas
        {"x", "x", 1, false, kNo, kNo},
        {"x", "x", 5, false, kNo, kNo},
        {"abc", "", 0, false, 0, kNo},
        {"abc", "", 2, true, 2, kNo},
        {"ab", "abc", 0, true, kNo, kNo},
        {"y=DY_Dx", "dy_dx", 1, true, 2, 2},   // al final del texto
        {"ddy_dx*dy_d", "dy_dx", 0, true, 1, kNo},
        // Tras una aparición pegada a otro nombre se sigue buscando detrás de ella.
        {"dy_dxx+dy_dx", "dy_dx", 0, true, 0, 7},
        {"a_dy_dx", "dy_dx", 0, true, 2, kNo},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(BuscaTexto(c.texto, c.buscado, c.desde, c.sinMayusculas), c.texto_) << c.texto << " / " << c.buscado;
        EXPECT_EQ(BuscaPalabraEntera(c.texto, c.buscado, c.desde, c.sinMayusculas), c.palabra)
            << c.texto << " / " << c.buscado;
    }
    EXPECT_TRUE(EsPalabra("x_1\xE1\xC9\xF1"));
    EXPECT_TRUE(EsPalabra("2x"));
    EXPECT_FALSE(EsPalabra("x+"));
    EXPECT_FALSE(EsPalabra("x y"));
    EXPECT_FALSE(EsPalabra("\xB7"));
    EXPECT_FALSE(EsPalabra(""));
}

// Un solo plegado: cada mayúscula de Windows-1252 con su minúscula, y nada más.
TEST(Caracteres, PlegadoDeWindows1252) {
    int pares = 0;
    for (int c = 0; c < 256; ++c) {
        const auto m = static_cast<unsigned char>(Minuscula(static_cast<char>(c)));
        if (m == c) continue;
        ++pares;
        // Folding twice must equal folding once; otherwise a letter's result would depend on how
        // often it had been folded.
        EXPECT_EQ(static_cast<unsigned char>(Minuscula(static_cast<char>(m))), m) << c;
    }
    // 26 ASCII letters, 30 from \xC0 to \xDE leaving out \xD7, and four below \xA0: Š, Œ, Ž and Ÿ.
    // That makes 60.
    EXPECT_EQ(pares, 26 + 30 + 4);
    EXPECT_EQ(Minuscula('\xD7'), '\xD7');  // ×
    EXPECT_EQ(Minuscula('\xDF'), '\xDF');  // ß
    EXPECT_EQ(Minuscula('\x9F'), '\xFF');  // Ÿ
}

// The second argument stays "dy_dx", the internal name, and is refused in any mix of case. The
// clash with the other variable ignores case too, so "Y" fails against "y", whereas an empty other
// name clashes with nothing.
TEST(NombreVariable, CasosEnSuOrden) {
    const struct {
        const char* nombre;
        const char* otra;
        FalloNombre fallo;
    } casos[] = {
        {"x", "y", FalloNombre::Ninguno},
        {"\xE1ngulo", "t", FalloNombre::Ninguno},
        {"", "y", FalloNombre::NoEsIdentificador},
        {"1x", "y", FalloNombre::NoEsIdentificador},
        {"x y", "y", FalloNombre::NoEsIdentificador},
        {"_x", "y", FalloNombre::NoEsIdentificador},
        {"DY_dX", "x", FalloNombre::Interna},
        {"Y", "y", FalloNombre::IgualALaOtra},
        {"y", "", FalloNombre::Ninguno},
    };
    for (const auto& c : casos) EXPECT_EQ(ValidaNombreVariable(c.nombre, "dy_dx", c.otra), c.fallo) << c.nombre;
}

}  // namespace
