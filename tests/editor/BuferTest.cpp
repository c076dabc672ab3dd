// Pruebas del almacén del editor: acceso al texto, selección y límites de las primitivas.
#include <string>

#include "EditorPrueba.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;
// A line of 256 characters, the most a line takes in these tests: inserting into it is refused,
// while overwriting one of its cells still works.
const std::string k256(256, 'a');

class Bufer : public EditorPrueba {};
}  // namespace

TEST_F(Bufer, CargaDocumentoDejaEstadoInicial) {
    Carga("uno\r\ndos\r\n");
    // The final line break opens one more empty line, so two terminated lines load as three rows,
    // and MaximoVertical below is 2, the index of the last row.
    EXPECT_EQ(Lineas(), (V{"uno", "dos", ""}));
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
    EXPECT_TRUE(E().ModoInsertar);
    EXPECT_FALSE(E().Modificado);
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_EQ(vista.Titulo, "prueba.txt");
    EXPECT_EQ(vista.MaximoVertical, 2);
    // \xED is í in Windows-1252. The status bar counts from 1, whereas Posicion counts from 0.
    EXPECT_EQ(vista.TextoEstado, "L\xEDn: 1, Col: 1");
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Deshacer));
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Cortar));
}

TEST_F(Bufer, SeleccionEnCualquierOrdenDaElMismoTexto) {
    Carga("hola\r\nmundo\r\nadios");
    Selecciona({2, 3}, {0, 1});
    EXPECT_EQ(ed.GetTextSel(), "ola\r\nmundo\r\nadi");
    // Each line break counts as two characters: 3 + 2 + 5 + 2 + 3 = 15.
    EXPECT_EQ(ed.LongSel(), 15);
    EXPECT_EQ(ed.GetTextSelFil1(), "ola");
    Selecciona({0, 1}, {2, 3});
    EXPECT_EQ(ed.GetTextSel(), "ola\r\nmundo\r\nadi");
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Cortar));
    ed.QuitaSel();
    EXPECT_EQ(ed.GetTextSel(), "");
    EXPECT_EQ(ed.GetTextSelFil1(), "");
    EXPECT_EQ(ed.LongSel(), 0);
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Copiar));
}

TEST_F(Bufer, PrimeraLineaDeLaSeleccion) {
    Carga("abcd\r\nx\r\ny\r\nz");
    Selecciona({0, 2}, {3, 0});
    // The first piece runs from the start column to the end of its line; when the selection stays
    // within one line, as in the next case, it stops at the end column instead.
    EXPECT_EQ(ed.GetTextSelFil1(), "cd");
    Selecciona({1, 0}, {1, 1});
    EXPECT_EQ(ed.GetTextSelFil1(), "x");
}

TEST_F(Bufer, SelectTextComprueba) {
    Carga("abcdef");
    // Column 2 plus 5 characters reaches 7 in a line of 6. The request is rejected whole instead
    // of being trimmed, and the cursor stays where it was.
    ed.SelectText(0, 2, 5);
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
    // A length of zero is valid: it moves the cursor and selects nothing.
    ed.SelectText(0, 1, 0);
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_EQ(Cursor(), (Posicion{0, 1}));
    ed.SelectText(0, 2, 3);
    EXPECT_TRUE(E().Sel.HaySel);
    EXPECT_EQ(ed.GetTextSel(), "cde");
    EXPECT_EQ(Cursor(), (Posicion{0, 5}));
    // Rows 1 and -1 do not exist, column -1 is before the line, column 7 is past its end and -2 is
    // not a length. Each call must leave the cursor at 5, where the last valid selection put it.
    for (auto [f, c, n] : {std::tuple{1, 0, 0}, {-1, 0, 0}, {0, -1, 1}, {0, 7, 0}, {0, 3, -2}}) {
        // Without this, the selection left by the earlier valid call would still be there and the
        // HaySel check would fail for the wrong reason.
        ed.QuitaSel();
        ed.SelectText(f, c, static_cast<int16_t>(n));
        EXPECT_EQ(Cursor(), (Posicion{0, 5})) << f << "," << c << "," << n;
        EXPECT_FALSE(E().Sel.HaySel);
    }
}

TEST_F(Bufer, SeleccionarTodo) {
    Carga("ab\r\ncde");
    ed.SeleccionarTodo_Click();
    EXPECT_EQ(ed.GetTextSel(), "ab\r\ncde");
    EXPECT_EQ(Cursor(), (Posicion{1, 3}));
    EXPECT_EQ(E().Sel.Movil(), Cursor());
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Eliminar));
}

// Lo tecleado que no entra lo dice la barra de estado: antes desaparecía sin más.
TEST_F(Bufer, LineaLlenaRechazaInsertarPeroDejaSobrescribir) {
    Carga(k256);
    Cursor(0, 10);
    Teclea("z");
    EXPECT_EQ(Lineas(), V{k256});
    EXPECT_EQ(Cursor(), (Posicion{0, 10}));
    EXPECT_EQ(vista.Avisos, V{std::string(kLineaLlena)});
    ed.PonModoInsertar(false);
    Teclea("z");
    // The overwritten cell is replaced in place: 10 + 1 + 245 is still 256.
    EXPECT_EQ(ed.GetTextFila(0), std::string(10, 'a') + "z" + std::string(245, 'a'));
    EXPECT_EQ(vista.Avisos.size(), 1u) << "sobrescribir sí escribe";
    // Past the last cell there is nothing to overwrite, so the character would lengthen the line.
    // It is refused even in overwrite mode, with a second notice.
    Cursor(0, 256);
    Teclea("q");
    EXPECT_EQ(ed.LongFila(0), 256);
    EXPECT_EQ(vista.Avisos.size(), 2u);
}

TEST_F(Bufer, PegarMasDeLoQueCabeEnLaLineaLoAvisa) {
    Carga(std::string(254, 'a') + "\r\nb");
    Cursor(0, 254);
    // 254 + 3 is 257, so the z is dropped, but the paste goes on: "uno" still gets its own line
    // and one notice covers the loss.
    ed.EscribeTexto("xyz\r\nuno");
    EXPECT_EQ(Lineas(), (V{std::string(254, 'a') + "xy", "uno", "b"}));
    EXPECT_EQ(vista.Avisos, V{std::string(kNoCupoLoPegado)});
    // Lo que cabe entero se pega sin aviso.
    vista.Avisos.clear();
    Cursor(2, 1);
    ed.EscribeTexto("cd\r\nef");
    EXPECT_EQ(Lineas(), (V{std::string(254, 'a') + "xy", "uno", "bcd", "ef"}));
    EXPECT_TRUE(vista.Avisos.empty());
}

TEST_F(Bufer, SobrescribirAlFinalAlargaLaLinea) {
    Carga("ab");
    ed.PonModoInsertar(false);
    Cursor(0, 1);
    // The x replaces the b; y and z find no cell under the cursor and are appended.
    Teclea("xyz");
    EXPECT_EQ(Lineas(), V{"axyz"});
}

TEST_F(Bufer, UnionQueNoCabeNoSeHace) {
    const std::string l100(100, 'p'), l200(200, 'q');
    Carga(l100 + "\r\n" + l200);
    Cursor(1, 0);
    // The joined line would need 100 + 200 = 300 cells. Retroceso, Suprimir and EliminarSel must
    // each refuse such a join without cutting text.
    Orden(ComandoEdicion::Retroceso);
    EXPECT_EQ(Lineas(), (V{l100, l200}));
    EXPECT_EQ(Cursor(), (Posicion{1, 0}));
    Cursor(0, 100);
    Orden(ComandoEdicion::Suprimir);
    EXPECT_EQ(Lineas(), (V{l100, l200}));
    // This selection holds nothing but the line break. As it cannot be removed the text stays the
    // same, yet the selection is still dropped.
    Selecciona({0, 100}, {1, 0});
    Orden(ComandoEdicion::EliminarSel);
    EXPECT_EQ(Lineas(), (V{l100, l200}));
    EXPECT_FALSE(E().Sel.HaySel);
}

TEST_F(Bufer, InsertarVariasLineas) {
    Carga("xy");
    Cursor(0, 1);
    ed.EscribeTexto("A\r\nB\r\nC");
    // The first piece joins what was before the cursor, and the last one takes what was after it.
    // The cursor ends between C and y.
    EXPECT_EQ(Lineas(), (V{"xA", "B", "Cy"}));
    EXPECT_EQ(Cursor(), (Posicion{2, 1}));
    EXPECT_EQ(vista.MaximoVertical, 2);
}

TEST_F(Bufer, InsertarCortaLoQuePasaDe256) {
    Carga(std::string(250, 'a') + "bb");
    Cursor(0, 250);
    // El resto "bb" pasa a la última línea antes de escribir: no quita sitio a la primera.
    ed.EscribeTexto("0123456789\r\n" + std::string(300, 'm') + "\r\nfin");
    // The first line has room for 6 of the 10 digits (250 + 6 = 256) and the second keeps 256 of
    // its 300 characters. The cursor stops after "fin", before the moved "bb".
    EXPECT_EQ(Lineas(), (V{std::string(250, 'a') + "012345", std::string(256, 'm'), "finbb"}));
    EXPECT_EQ(Cursor(), (Posicion{2, 3}));
}

TEST_F(Bufer, DeshacerBorradoQueLlenabaLaLineaNoPierdeNada) {
    const std::string a(200, 'a'), b(200, 'b');
    Carga(a + "\r\n" + b);
    Selecciona({0, 0}, {1, 100});
    Orden(ComandoEdicion::EliminarSel);
    EXPECT_EQ(Lineas(), V{b.substr(100)});
    Deshaz();
    // Putting the 200 a's back in front of the remaining 100 b's would need 300 cells on one line,
    // so undo must not pass through that state or text would be cut.
    EXPECT_EQ(Lineas(), (V{a, b}));
}

TEST_F(Bufer, BorrarRangoEntreLineas) {
    // Here a and b are the two ends as selected, in either order. The text before the earlier end
    // is joined to the text after the later one: "a" and "i" give "ai", with the cursor at the
    // earlier end.
    struct Caso {
        std::string texto;
        Posicion a, b;
        V queda;
        Posicion cursor;
    } casos[] = {
        {"abc\r\ndef\r\nghi", {0, 1}, {2, 2}, {"ai"}, {0, 1}},
        {"abc\r\ndef\r\nghi", {2, 2}, {0, 1}, {"ai"}, {0, 1}},
        {"abc\r\ndef", {0, 0}, {1, 1}, {"ef"}, {0, 0}},
        {"abc\r\ndef", {0, 2}, {1, 3}, {"ab"}, {0, 2}},
        {"abc\r\ndef", {0, 3}, {1, 0}, {"abcdef"}, {0, 3}},
        {"abc\r\n\r\ndef", {0, 3}, {2, 0}, {"abcdef"}, {0, 3}},
        {"abc", {0, 2}, {0, 0}, {"c"}, {0, 0}},
    };
    for (const auto& c : casos) {
        Carga(c.texto);
        Selecciona(c.a, c.b);
        Orden(ComandoEdicion::EliminarSel);
        EXPECT_EQ(Lineas(), c.queda) << c.texto;
        EXPECT_EQ(Cursor(), c.cursor) << c.texto;
    }
}

TEST_F(Bufer, PartirYUnirLineas) {
    Carga("abcd");
    Cursor(0, 2);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(Lineas(), (V{"ab", "cd"}));
    EXPECT_EQ(Cursor(), (Posicion{1, 0}));
    Orden(ComandoEdicion::Retroceso);
    EXPECT_EQ(Lineas(), V{"abcd"});
    EXPECT_EQ(Cursor(), (Posicion{0, 2}));
    Cursor(0, 4);
    Orden(ComandoEdicion::NuevaLinea);
    // Intro left the cursor on the new empty line; Suprimir has to run from the end of the line
    // above to join the two.
    Cursor(0, 4);
    Orden(ComandoEdicion::Suprimir);
    EXPECT_EQ(Lineas(), V{"abcd"});
    EXPECT_EQ(Cursor(), (Posicion{0, 4}));
}

TEST_F(Bufer, IntroEnElLimiteLoAvisa) {
    // A text with n line breaks loads as n + 1 rows, hence the - 1 to land exactly on the limit.
    Carga("ab" + std::string(kMaxFilasPartir - 1, '\n'));
    ASSERT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    Cursor(0, 1);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(vista.Avisos, std::vector<std::string>{std::string(kSinLineaNueva)});
    EXPECT_EQ(ed.GetTextFila(0), "ab");
    // A refused Intro must not leave an undo step that would revert nothing.
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());

    // Una línea menos: Intro parte sin avisar.
    Carga("ab" + std::string(kMaxFilasPartir - 2, '\n'));
    vista.Avisos.clear();
    Cursor(0, 1);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    EXPECT_TRUE(vista.Avisos.empty());
}

TEST_F(Bufer, LimiteDeLineasAlPartir) {
    Carga(std::string(kMaxFilasPartir - 1, '\n'));
    ASSERT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    // At the limit the order is turned down before the document is marked as modified.
    EXPECT_FALSE(E().Modificado);
    // Un pegado de varias líneas ya no parte: sólo entra su primera línea, en orden.
    Cursor(5, 0);
    ed.EscribeTexto("uno\r\ndos\r\ntres");
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    EXPECT_EQ(ed.GetTextFila(5), "uno");
    // Row 6 is still empty, so "dos" and "tres" were discarded and did not spill into the
    // following lines.
    EXPECT_EQ(ed.GetTextFila(6), "");
    // Cargar un archivo no tiene límite.
    Carga(std::string(kMaxFilasPartir + 10, '\n'));
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir + 11);
}

TEST_F(Bufer, LongFilaFueraDelDocumento) {
    Carga("abc");
    // Rows outside the document read as empty, with length 0 and no text.
    EXPECT_EQ(ed.LongFila(1), 0);
    EXPECT_EQ(ed.LongFila(-3), 0);
    EXPECT_EQ(ed.GetTextFila(1), "");
}
