// Pruebas del coloreado de líneas: comentarios, tokens y blancos que guardan su color.
#include <gtest/gtest.h>

#include <functional>

#include "ColoresAlDia.h"
#include "VistaPrueba.h"
#include "editor/Coloreado.h"

using namespace calquin;

namespace {

// Un dígito hexadecimal por celda.
std::string Colores(const Documento& doc, int32_t fila) {
    std::string s;
    // The mask keeps the index within the 16 digits; colour 12, for instance, shows as C.
    for (const auto& c : doc.Fila(fila).Celdas) s += "0123456789ABCDEF"[c.Color & 0x0F];
    return s;
}

}  // namespace

TEST(Coloreado, ComentarioEnSuColorTokensEnElDeLetraYBlancosSinTocar) {
    // In colores, 0 is the letter colour, 2 the comment colour and 9 the one each cell was loaded
    // with. A 9 thus marks a blank left alone, except inside a string or a comment, where blanks
    // are coloured too. The case with a null byte gives its length because the literal would
    // otherwise end there.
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
        // Loading with 9, which is neither of the two configured colours, makes untouched cells
        // visible.
        Documento doc = Documento::TextoAFilas(c.linea, 9);
        ColoreaFila(lex, doc, 0, pres);
        EXPECT_EQ(Colores(doc, 0), c.colores);
    }
}

TEST(Coloreado, UnaLineaQueNoExisteNoHaceNada) {
    AnaLex lex;
    ConfiguraLexEditor(lex);
    Documento doc = Documento::TextoAFilas("x", 9);
    // Rows past the end and negative ones are ignored, and the existing line keeps its colour.
    ColoreaFila(lex, doc, 5, Presentacion{});
    ColoreaFila(lex, doc, -1, Presentacion{});
    EXPECT_EQ(Colores(doc, 0), "9");
}

using ColoreadoEnVista = VistaPrueba;

TEST_F(ColoreadoEnVista, ElNuevoColorDeLetraLlegaEnElSiguienteRepintadoYLosBlancosNo) {
    Carga("a = b 'c");
    ed.SetColorComment(4);
    EXPECT_EQ(Colores(E().Filas, 0), "00000044");
    // Changing the letter colour does not repaint by itself, so the cells keep their old value
    // until ActView. Even then the blanks outside the comment stay at 0.
    ed.SetColorLetra(12);
    EXPECT_EQ(Colores(E().Filas, 0), "00000044");  // sin repintado
    ed.ActView();
    EXPECT_EQ(Colores(E().Filas, 0), "C0C0C044");
}

TEST_F(ColoreadoEnVista, SoloSeColoreanLasLineasVisibles) {
    Carga(Numeradas(30) + "\r\n'fuera");
    ed.SetColorComment(4);
    // Row 30 is below the visible area, so its comment keeps the loaded colour until moving the
    // cursor there brings it into view.
    EXPECT_EQ(Colores(E().Filas, 30), "000000");
    ed.MueveCursor(30, 0);
    EXPECT_EQ(Colores(E().Filas, 30), "444444");
}

TEST(ColoreadoFilas, SoloVuelveAAnalizarLoQueCambioDesdeQueSeColoreo) {
    AnaLex lex;
    // The analyser is shared with the test, so Buffer() reveals which line was analysed last.
    ColoreadoFilas coloreado(lex);
    coloreado.ConfiguraLex();
    Presentacion pres;
    pres.ColorLetra = 0;
    pres.ColorComment = 2;
    Documento doc = Documento::TextoAFilas("a = b\r\nc", 9);
    coloreado.Colorea(doc, 0, pres);
    coloreado.Colorea(doc, 1, pres);
    EXPECT_EQ(Colores(doc, 0), "09090");
    // Sin cambios la línea ni se carga en el analizador.
    coloreado.Colorea(doc, 0, pres);
    // Row 1 was the last one analysed. Had row 0 been analysed again, the buffer would hold its
    // text.
    EXPECT_EQ(lex.Buffer(), "c");
    // Cambiada, sí.
    doc.PonCelda(0, 2, {'\'', 9});
    coloreado.Colorea(doc, 0, pres);
    EXPECT_EQ(Colores(doc, 0), "09222");
    // Con otro color también, aunque el texto no cambie.
    pres.ColorLetra = 12;
    coloreado.Colorea(doc, 0, pres);
    EXPECT_EQ(Colores(doc, 0), "C9222");
    coloreado.Colorea(doc, 1, pres);
    EXPECT_EQ(Colores(doc, 1), "C");
    // Y tras configurar de nuevo el analizador.
    coloreado.ConfiguraLex();
    coloreado.Colorea(doc, 0, pres);
    // Neither text nor colours changed since the last pass over row 0: the new configuration alone
    // forces the analysis.
    EXPECT_EQ(lex.Buffer(), "a ' b");
    coloreado.Colorea(doc, 7, pres);  // una línea que no existe no hace nada
    EXPECT_EQ(lex.Buffer(), "a ' b");
}

TEST_F(ColoreadoEnVista, DeshacerYRehacerRecoloreanLaLineaYLosBlancosGuardanSuColor) {
    Carga("a = b");
    ed.SetColorComment(4);
    ed.MueveCursor(0, 2);
    ed.EjecutaComando(ComandoEdicion::Escribir, '\'');
    // The line is now "a '= b": the blank before the apostrophe keeps 0 and the rest is comment.
    EXPECT_EQ(Colores(E().Filas, 0), "004444");
    ed.Deshacer_Click();
    EXPECT_EQ(Colores(E().Filas, 0), "00040");  // el blanco tras "=" se quedó del comentario
    ed.Rehacer_Click();
    EXPECT_EQ(Colores(E().Filas, 0), "004444");
}

// Un recorrido por las órdenes que cambian líneas o colores; tras cada una, las líneas visibles
// deben tener los colores que les daría colorearlas de nuevo.
TEST_F(ColoreadoEnVista, TrasCadaOrdenLasLineasVisiblesTienenSusColores) {
    using Orden = std::function<void(Editor&, VistaFalsa&)>;
    // The returned function keeps copies of the command and character, since it runs long after
    // this call ends.
    auto tecla = [](ComandoEdicion c, unsigned char car = 0) -> Orden {
        return [=](Editor& e, VistaFalsa&) { e.EjecutaComando(c, car); };
    };
    // Places the cursor before running the given order, for orders that must not depend on where
    // the previous one left it.
    auto en = [](int32_t fila, int16_t col, Orden luego) -> Orden {
        return [=](Editor& e, VistaFalsa& v) {
            e.MueveCursor(fila, col);
            luego(e, v);
        };
    };
    auto deshacer = [](Editor& e, VistaFalsa&) { e.Deshacer_Click(); };
    auto rehacer = [](Editor& e, VistaFalsa&) { e.Rehacer_Click(); };
    // The order of the list matters: each entry acts on the document and history left by the one
    // before, so that "deshacer" reverts the deletion just made. Inserting or moving an entry
    // changes what the later ones exercise.
    const std::pair<const char*, Orden> ordenes[] = {
        {"escribir un apóstrofo", en(0, 2, tecla(ComandoEdicion::Escribir, '\''))},
        {"borrarlo", tecla(ComandoEdicion::Retroceso)},
        {"deshacer", deshacer},
        {"rehacer", rehacer},
        {"deshacer otra vez", deshacer},
        {"suprimir el apóstrofo de la línea 1", en(1, 4, tecla(ComandoEdicion::Suprimir))},
        {"sobrescribir con otro", [](Editor& e, VistaFalsa&) {
             e.PonModoInsertar(false);
             e.MueveCursor(1, 0);
             e.EjecutaComando(ComandoEdicion::Escribir, '\'');
             // Insert mode is restored because the following entries share this editor.
             e.PonModoInsertar(true);
         }},
        {"partir un comentario", en(0, 7, tecla(ComandoEdicion::NuevaLinea))},
        {"unir las líneas", tecla(ComandoEdicion::Retroceso)},
        {"tabulador", en(2, 0, tecla(ComandoEdicion::Tab))},
        {"pegar varias líneas", [](Editor& e, VistaFalsa& v) {
             // The clipboard is filled here directly, without going through a copy that would
             // alter the sequence.
             v.Portapapeles = "'uno\r\ndos 'tres\r\n";
             e.MueveCursor(0, 1);
             e.Pegar_Click();
         }},
        {"cortar de una línea a otra", [](Editor& e, VistaFalsa&) {
             e.SeleccionaRango({0, 0}, {1, 2});
             e.Cortar_Click();
         }},
        {"reemplazar todo", [](Editor& e, VistaFalsa&) { e.Reemp("'", "x", false, false, Comparacion::Exacta); }},
        {"deshacer el reemplazo", deshacer},
        {"rehacer el reemplazo", rehacer},
        {"color de comentario", [](Editor& e, VistaFalsa&) { e.SetColorComment(5); }},
        {"color de letra", [](Editor& e, VistaFalsa&) { e.SetColorLetra(12); }},
        {"color de palabra clave", [](Editor& e, VistaFalsa&) { e.SetColorPC(3); }},
        {"cargar otro documento", [](Editor& e, VistaFalsa&) { e.CargaDocumento("otro.txt", "b 'c\r\n 'd e\r\nf"); }},
        {"volver a colores ya usados", [](Editor& e, VistaFalsa&) {
             e.SetColorLetra(0);
             e.SetColorComment(2);
         }},
        {"escribir tras cargar", en(1, 0, tecla(ComandoEdicion::Escribir, 'z'))},
    };
    Carga("a = b 'c\r\nx = 'y z\r\nw 1.5\r\n'fin");
    // The starting state must already be right, or the failures below could not be attributed to
    // an order.
    ASSERT_TRUE(ColoresAlDia(ed));
    for (const auto& [nombre, orden] : ordenes) {
        SCOPED_TRACE(nombre);
        orden(ed, vista);
        // The check repaints, then recolours a copy of each visible line with a new analyser and
        // compares cells. The copy starts from the current colours, so a blank that keeps an old
        // colour is not reported as a difference.
        EXPECT_TRUE(ColoresAlDia(ed));
    }
}
