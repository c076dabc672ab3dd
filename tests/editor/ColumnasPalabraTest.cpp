// Pruebas de las columnas de palabra: Ctrl+flechas, Inicio alterno y palabra del doble clic.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editor/ColumnasPalabra.h"
#include "base/Ansi.h"

using namespace calquin;

namespace {

// Columnas que se visitan aplicando el paso desde col hasta que deja de moverse.
std::vector<int> Recorrido(std::string_view linea, int col, int16_t (*paso)(const Documento&, int32_t, int32_t)) {
    Documento doc = Documento::TextoAFilas(linea, 0);
    std::vector<int> v;
    // The bound ends the loop if a step never settles; the longest route expected here has 5
    // stops.
    for (int i = 0; i < 10; ++i) {
        int sig = paso(doc, 0, col);
        if (sig == col) break;
        v.push_back(col = sig);
    }
    return v;
}

}  // namespace

TEST(ColumnasPalabra, CtrlDerechaParaEnPalabrasSignosYFinal) {
    EXPECT_EQ(Recorrido("a + bb", 0, PalabraSiguiente), (std::vector<int>{2, 4, 6}));
    // Going right, each sign is a stop of its own: = at 1, ( at 2, the word at 3, ) at 5 and the
    // end at 6.
    EXPECT_EQ(Recorrido("x=(ab)", 0, PalabraSiguiente), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(Recorrido("a\xF1o b_2", 0, PalabraSiguiente), (std::vector<int>{4, 7}));
    EXPECT_EQ(Recorrido("", 0, PalabraSiguiente), std::vector<int>{});
}

TEST(ColumnasPalabra, CtrlIzquierdaSoloMiraLosBlancos) {
    EXPECT_EQ(Recorrido("a  bb", 5, PalabraAnterior), (std::vector<int>{3, 0}));
    // Going left, signs do not stop the cursor: from 8 it jumps over "x=(a+b)" straight to 0. The
    // two directions are not symmetric.
    EXPECT_EQ(Recorrido("x=(a+b) c", 9, PalabraAnterior), (std::vector<int>{8, 0}));
    EXPECT_EQ(Recorrido("ab", 1, PalabraAnterior), (std::vector<int>{0}));
}

TEST(ColumnasPalabra, InicioAlternaEntreElTextoYLaColumnaCero) {
    Documento doc = Documento::TextoAFilas("   abc\r\n\r\n   \r\nx", 0);
    EXPECT_EQ(PrimeraColTexto(doc, 0, 6), 3);
    // From the first character of text it goes to 0, and from 0 back to 3. A line of blanks has no
    // text to stop at, so it gives 0.
    EXPECT_EQ(PrimeraColTexto(doc, 0, 3), 0);
    EXPECT_EQ(PrimeraColTexto(doc, 0, 0), 3);
    EXPECT_EQ(PrimeraColTexto(doc, 1, 0), 0);
    EXPECT_EQ(PrimeraColTexto(doc, 2, 3), 0);
    EXPECT_EQ(PrimeraColTexto(doc, 3, 0), 0);
}

TEST(ColumnasPalabra, LaPalabraQueContieneUnaColumna) {
    Documento doc = Documento::TextoAFilas("x = ab_1 + \xC1rea", 0);
    struct Caso {
        int col, inicio, fin;
    };
    // The end is the last column of the word, not the one after it: "ab_1" covers 4 to 7. A sign
    // or a blank gives its own column as both start and end.
    const Caso casos[] = {{5, 4, 7}, {4, 4, 7}, {7, 4, 7}, {9, 9, 9}, {3, 3, 3}, {12, 11, 14}, {0, 0, 0}};
    for (const auto& c : casos) {
        EXPECT_EQ(InicioPalabra(doc, 0, c.col), c.inicio) << c.col;
        EXPECT_EQ(FinPalabra(doc, 0, c.col), c.fin) << c.col;
    }
}
