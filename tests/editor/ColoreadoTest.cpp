// Pruebas del coloreado de líneas: comentarios, tokens y blancos que guardan su color.
#include <gtest/gtest.h>

#include "VistaPrueba.h"
#include "editor/Coloreado.h"

using namespace calquin;

namespace {

// Un dígito hexadecimal por celda.
std::string Colores(const Documento& doc, int32_t fila) {
    std::string s;
    for (const auto& c : doc.Fila(fila).Celdas) s += "0123456789ABCDEF"[c.Color & 0x0F];
    return s;
}

}  // namespace

TEST(Coloreado, ComentarioEnSuColorTokensEnElDeLetraYBlancosSinTocar) {
    struct Caso {
        std::string_view linea, colores;
    };
    const Caso casos[] = {
        {"y = Sin(x) ' la curva", "090900000092222222222"},  // Sin es sólo un identificador
        {"\"a b\" 3.5", "000009000"},                          // la cadena entera, blanco incluido
        {"'", "2"},
        {"   ", "999"},
        {"\tx", "90"},
        {std::string_view("a\0\xFF", 3), "000"},               // bytes sin clase: de uno en uno
        {"x'y'z", "02222"},
    };
    AnaLex lex;
    ConfiguraLexEditor(lex);
    Presentacion pres;
    pres.ColorLetra = 0;
    pres.ColorComment = 2;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        Documento doc = Documento::TextoAFilas(c.linea, 9);
        ColoreaFila(lex, doc, 0, pres);
        EXPECT_EQ(Colores(doc, 0), c.colores);
    }
}

TEST(Coloreado, UnaLineaQueNoExisteNoHaceNada) {
    AnaLex lex;
    ConfiguraLexEditor(lex);
    Documento doc = Documento::TextoAFilas("x", 9);
    ColoreaFila(lex, doc, 5, Presentacion{});
    ColoreaFila(lex, doc, -1, Presentacion{});
    EXPECT_EQ(Colores(doc, 0), "9");
}

using ColoreadoEnVista = VistaPrueba;

TEST_F(ColoreadoEnVista, ElNuevoColorDeLetraLlegaEnElSiguienteRepintadoYLosBlancosNo) {
    Carga("a = b 'c");
    ed.SetColorComment(4);
    EXPECT_EQ(Colores(E().Filas, 0), "00000044");
    ed.SetColorLetra(12);
    EXPECT_EQ(Colores(E().Filas, 0), "00000044");  // sin repintado
    ed.ActView();
    EXPECT_EQ(Colores(E().Filas, 0), "C0C0C044");
}

TEST_F(ColoreadoEnVista, SoloSeColoreanLasLineasVisibles) {
    Carga(Numeradas(30) + "\r\n'fuera");
    ed.SetColorComment(4);
    EXPECT_EQ(Colores(E().Filas, 30), "000000");
    ed.MueveCursor(30, 0);
    EXPECT_EQ(Colores(E().Filas, 30), "444444");
}
