// Pruebas de las órdenes de edición: precondiciones, sangría automática, tabuladores y portapapeles.
#include <string>

#include "EditorPrueba.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;
// Drives the editor through its commands and checks what is left in the text, the cursor, the
// selection, the modified flag and the undo history. A test usually loads a document, places the
// cursor or a selection, runs a command and compares; undoing and redoing afterwards shows that
// the history holds enough to go back and forth. Loading also starts a clean history, which the
// table-driven tests depend on because their cases share one editor. Two limits recur: 256
// characters in a line and kMaxFilasPartir lines in a document.
class Comandos : public EditorPrueba {};
}  // namespace

// The line break joins the step of the text typed before it, and the next character opens a new
// one. The first undo therefore takes away only "c" and leaves the empty second line; the second
// removes "ab" together with the break.
TEST_F(Comandos, EscribirYSaltoSeFundenHastaLaLineaSiguiente) {
    Teclea("ab\nc");
    EXPECT_EQ(Lineas(), (V{"ab", "c"}));
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer escribir");
    Deshaz();
    EXPECT_EQ(Lineas(), (V{"ab", ""}));
    Deshaz();
    EXPECT_EQ(Lineas(), V{""});
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

TEST_F(Comandos, RetrocesoEnSangriaQuitaUnTabulador) {
    struct Caso {
        int16_t col;
        std::string queda;
        // At column 4 the four blanks before the cursor go at once; at column 3 there are fewer
        // than four, so a single blank goes and the cursor stops at 2; at column 5 the character
        // before the cursor is the x, and only it is erased.
        Posicion cursor;
    } casos[] = {{4, "x", {0, 0}}, {3, "   x", {0, 2}}, {5, "    ", {0, 4}}};
    for (const auto& c : casos) {
        Carga("    x");
        Cursor(0, c.col);
        Orden(ComandoEdicion::Retroceso);
        EXPECT_EQ(ed.GetTextFila(0), c.queda) << c.col;
        EXPECT_EQ(Cursor(), c.cursor) << c.col;
        Deshaz();
        EXPECT_EQ(ed.GetTextFila(0), "    x") << "un solo paso";
        EXPECT_EQ(Cursor(), (Posicion{0, c.col}));
    }
}

// La sangría es parte de lo que escribe Intro: se deshace con el salto, de una vez.
TEST_F(Comandos, IntroCopiaLaSangriaEnUnSoloPaso) {
    Carga("    abc");
    Cursor(0, 7);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(Lineas(), (V{"    abc", "    "}));
    EXPECT_EQ(Cursor(), (Posicion{1, 4}));
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer escribir");
    Deshaz();
    EXPECT_EQ(Lineas(), V{"    abc"});
    EXPECT_EQ(Cursor(), (Posicion{0, 7}));
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    Rehaz();
    EXPECT_EQ(Lineas(), (V{"    abc", "    "}));
    // Partiendo una línea, lo que pasa a la siguiente va tras la sangría.
    Carga("  ab");
    // Column 3 falls between a and b: the new line gets the two blanks of indentation and then the
    // "b" that was cut off.
    Cursor(0, 3);
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(Lineas(), (V{"  a", "  b"}));
    Deshaz();
    EXPECT_EQ(Lineas(), V{"  ab"});
}

TEST_F(Comandos, IntroConSeleccionLaSustituye) {
    Carga("abcdef");
    // The anchor is at 4 and the cursor at 2, so this also checks that undo restores the direction
    // of the selection and not just its range.
    Selecciona({0, 4}, {0, 2});
    Orden(ComandoEdicion::NuevaLinea);
    EXPECT_EQ(Lineas(), (V{"ab", "ef"}));
    Deshaz();
    EXPECT_EQ(Lineas(), V{"abcdef"});
    EXPECT_EQ(ed.GetTextSel(), "cd");
    EXPECT_EQ(Cursor(), (Posicion{0, 2})) << "seleccionada hacia atrás: cursor al inicio";
}

TEST_F(Comandos, TabInsertaHastaLlenarLaLinea) {
    struct Caso {
        int largo;
        int espacios;
        // False when the line is already full: a Tab that inserts nothing must not leave an empty
        // step in the history. With 254 characters only 2 of the 4 blanks fit, and that shorter
        // insertion is still recorded.
        bool registra;
    } casos[] = {{0, 4, true}, {254, 2, true}, {256, 0, false}};
    for (const auto& c : casos) {
        Carga(std::string(static_cast<std::size_t>(c.largo), 'a'));
        Cursor(0, static_cast<int16_t>(c.largo));
        Orden(ComandoEdicion::Tab);
        EXPECT_EQ(ed.LongFila(0), c.largo + c.espacios) << c.largo;
        EXPECT_EQ(ed.Historial().PuedeDeshacer(), c.registra) << c.largo;
    }
}

TEST_F(Comandos, TabSiempreInsertaTambienSobrescribiendo) {
    Carga("abc");
    ed.PonModoInsertar(false);
    Cursor(0, 1);
    Orden(ComandoEdicion::Tab);
    // Four blanks go in even from column 1, so Tab does not align to multiples of four, and "bc"
    // is pushed along instead of being overwritten.
    EXPECT_EQ(ed.GetTextFila(0), "a    bc");
    EXPECT_FALSE(E().ModoInsertar);
}

// At most four blanks are removed, counted backwards from the cursor and stopping at the first
// other character. From column 6 of six blanks two remain; in "ab  x" at column 4 only two can go;
// at column 5 the x is in the way and nothing changes.
TEST_F(Comandos, QuitaTabQuitaLosBlancosAntesDelCursor) {
    struct Caso {
        std::string linea;
        int16_t col;
        std::string queda;
        bool registra;
    } casos[] = {
        {"      x", 6, "  x", true},
        {"ab  x", 4, "abx", true},
        {"ab  x", 5, "ab  x", false},
        {"x", 0, "x", false},
    };
    for (const auto& c : casos) {
        Carga(c.linea);
        Cursor(0, c.col);
        Orden(ComandoEdicion::QuitaTab);
        EXPECT_EQ(ed.GetTextFila(0), c.queda) << c.linea;
        EXPECT_EQ(ed.Historial().PuedeDeshacer(), c.registra) << c.linea;
    }
    Carga("        x");
    Cursor(0, 8);
    Orden(ComandoEdicion::QuitaTab);
    Orden(ComandoEdicion::QuitaTab);
    EXPECT_EQ(ed.GetTextFila(0), "x");
    // Up to five undos are requested and only one is found, which is what proves the merge.
    EXPECT_EQ(Deshaz(5), 1) << "los dos pasos se funden";
    EXPECT_EQ(ed.GetTextFila(0), "        x");
}

// With no selection there is nothing after the cursor to delete, so neither the flag nor the
// history may change. Deleting the whole selection still leaves one empty line, since the document
// does not drop to zero lines.
TEST_F(Comandos, SuprimirAlFinalSoloBorraLaSeleccion) {
    Carga("ab\r\ncd");
    Cursor(1, 2);
    Orden(ComandoEdicion::Suprimir);
    EXPECT_EQ(Lineas(), (V{"ab", "cd"}));
    EXPECT_FALSE(E().Modificado);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    ed.SeleccionarTodo_Click();
    Orden(ComandoEdicion::Suprimir);
    EXPECT_EQ(Lineas(), V{""});
    EXPECT_TRUE(E().Modificado);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer eliminar");
}

// Relies on loading leaving the cursor at the start; from the end, the b would be erased.
TEST_F(Comandos, RetrocesoAlPrincipioNoHaceNada) {
    Carga("ab");
    Orden(ComandoEdicion::Retroceso);
    EXPECT_FALSE(E().Modificado);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

// Joining the lines would need 100 + 200 = 300 characters, over the 256 limit, so the break stays.
// Unlike a backspace at the very start of the document, this refused attempt does set the modified
// flag, though it records no step.
TEST_F(Comandos, RechazadaPorElProcedimientoMarcaModificado) {
    const std::string l100(100, 'p'), l200(200, 'q');
    Carga(l100 + "\r\n" + l200);
    Cursor(1, 0);
    Orden(ComandoEdicion::Retroceso);
    EXPECT_TRUE(E().Modificado);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

TEST_F(Comandos, OrdenDesconocidaNoHaceNada) {
    ed.EjecutaComando(static_cast<ComandoEdicion>(3), 'x');
    ed.EjecutaComando(static_cast<ComandoEdicion>(16), 'x');
    EXPECT_FALSE(E().Modificado);
}

TEST_F(Comandos, CopiarCortarYPegar) {
    Carga("uno\r\ndos\r\ntres");
    Selecciona({0, 1}, {2, 2});
    ed.Copiar_Click();
    // The copied text carries CR LF between lines. Cutting the same range joins what remains, "u"
    // and "es", into "ues".
    EXPECT_EQ(vista.Portapapeles, "no\r\ndos\r\ntr");
    EXPECT_FALSE(E().Modificado);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    ed.Cortar_Click();
    EXPECT_EQ(Lineas(), V{"ues"});
    EXPECT_EQ(vista.Portapapeles, "no\r\ndos\r\ntr");
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer cortar");
    Cursor(0, 3);
    ed.Pegar_Click();
    EXPECT_EQ(Lineas(), (V{"uesno", "dos", "tr"}));
    EXPECT_EQ(Cursor(), (Posicion{2, 2}));
    // One undo for the paste and one for the cut; the second also brings back the selection that
    // was cut.
    Deshaz(2);
    EXPECT_EQ(Lineas(), (V{"uno", "dos", "tres"}));
    EXPECT_EQ(ed.GetTextSel(), "no\r\ndos\r\ntr");
    EXPECT_EQ(vista.Portapapeles, "no\r\ndos\r\ntr") << "deshacer no toca el portapapeles";
}

TEST_F(Comandos, PegarSinTextoNoHaceNada) {
    Carga("ab");
    ed.Pegar_Click();
    vista.Portapapeles = "";
    ed.Pegar_Click();
    EXPECT_EQ(Lineas(), V{"ab"});
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

// Text written through EscribeTexto goes into the history under the paste label, so it can be
// undone, yet it leaves the modified flag alone.
TEST_F(Comandos, EscribeTextoNoMarcaModificado) {
    ed.EscribeTexto("hola\r\n");
    EXPECT_EQ(Lineas(), (V{"hola", ""}));
    EXPECT_FALSE(E().Modificado);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer pegar");
}

TEST_F(Comandos, SobrescribirSeDeshaceDevolviendoLoTapado) {
    Carga("abcd");
    ed.PonModoInsertar(false);
    Cursor(0, 2);
    // x and y cover c and d, while z falls past the end and lengthens the line. The step has to
    // keep the covered "cd", or undo could not bring it back.
    Teclea("xyz");
    EXPECT_EQ(ed.GetTextFila(0), "abxyz");
    Deshaz();
    EXPECT_EQ(ed.GetTextFila(0), "abcd");
    Rehaz();
    EXPECT_EQ(ed.GetTextFila(0), "abxyz");
}

TEST_F(Comandos, MenuEdicionHabilitaSeleccionarTodoConTexto) {
    ed.Edicion_Click();
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::SeleccionarTodo));
    Teclea("a");
    // The menu handler runs again after typing because the expectation is about the state it sets
    // when the menu opens.
    ed.Edicion_Click();
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::SeleccionarTodo));
}

// Al borrar la selección el cursor puede quedar al final de una línea llena.
TEST_F(Comandos, EscribirSobreSeleccionQueDejaLineaLlena) {
    const std::string llena(256, 'a');
    Carga(llena + "\r\nbc");
    // The selection holds just the line break and "bc". Deleting it leaves the cursor at column
    // 256, where z has no room.
    Selecciona({0, 256}, {1, 2});
    Teclea("z");
    EXPECT_EQ(Lineas(), V{llena});
    // The step must record the deletion with no inserted text; if it claimed the z, undo would
    // remove a character that never got in.
    EXPECT_EQ(ed.Historial().PasoDeshacer().TextoIns, "") << "no se escribió nada";
    Deshaz();
    EXPECT_EQ(Lineas(), (V{llena, "bc"}));
    Rehaz();
    EXPECT_EQ(Lineas(), V{llena});
    Carga(llena + "\r\nbc");
    Selecciona({1, 2}, {0, 256});
    Orden(ComandoEdicion::Tab);
    Deshaz();
    EXPECT_EQ(Lineas(), (V{llena, "bc"}));
    EXPECT_EQ(ed.GetTextSel(), "\r\nbc");
}

// Si las dos mitades no caben en una línea, el salto queda; deshacer no debe añadir otro.
TEST_F(Comandos, BorrarSeleccionSinPoderUnirSeDeshaceBien) {
    const std::string a(200, 'a'), b(200, 'b');
    for (auto orden : {ComandoEdicion::EliminarSel, ComandoEdicion::Cortar, ComandoEdicion::Escribir,
                       ComandoEdicion::QuitaTab}) {
        Carga(a + "\r\nmedio\r\n" + b);
        // What remains is 150 a's and 190 b's, 340 characters together, so two lines are left
        // instead of one.
        Selecciona({2, 10}, {0, 150});
        ed.EjecutaComando(orden, 'z');
        EXPECT_EQ(E().Filas.NumFilas(), 2);
        Deshaz();
        EXPECT_EQ(Lineas(), (V{a, "medio", b})) << static_cast<int>(orden);
        EXPECT_EQ(ed.GetTextSel(), a.substr(150) + "\r\nmedio\r\n" + b.substr(0, 10));
        Rehaz();
        EXPECT_EQ(E().Filas.NumFilas(), 2);
        // The second undo checks that redo leaves the step in a state that can be undone again
        // with the same result.
        Deshaz();
        EXPECT_EQ(Lineas(), (V{a, "medio", b}));
    }
}

// Pegar lo que no cabe no se hace a medias sin decirlo: se rechaza y se dice por qué, y el
// documento nunca queda más grande de lo que el editor puede volver a abrir.
struct CasoPegar {
    const char* nombre;
    std::string documento;
    Posicion ancla, cursor;  // ancla == cursor: sin selección
    std::string pegado;
    // When false, the paste must change nothing: text, history, modified flag and selection stay
    // as they were, and one message gives the reason.
    bool cabe;
    const char* motivo;  // parte del mensaje
};

TEST_F(Comandos, PegarLoQueNoCabeSeRechazaDiciendoPorQue) {
    const std::string l256(256, 'a'), l255(255, 'a');
    const std::string lleno4095 = [] {
        std::string s = "y = x";
        // The first line already counts, so kMaxFilasPartir - 2 breaks give kMaxFilasPartir - 1
        // lines, one below the limit.
        for (int i = 1; i < kMaxFilasPartir - 1; ++i) s += "\r\n";
        return s;
    }();
    // Lengths are measured on the resulting lines, not on the pasted text: 3 + 254 = 257 is
    // refused, and in "x\nyy" the last piece takes the 255 characters after the cursor, also 257.
    // A selection is discounted first: 256 - 10 + 10 fits. Lines work the same way: 4095 + 251 =
    // 4346 is refused, CR LF adds one and reaches 4096, two lone CRs reach 4097, and a selection
    // spanning 3 breaks leaves 4092, to which 4 can be added.
    const CasoPegar casos[] = {
        {"línea de 373", "", {0, 0}, {0, 0}, std::string(373, 'b'), false, "373 caracteres"},
        {"línea de 256 justa", "", {0, 0}, {0, 0}, l256, true, ""},
        {"al lado de otra", "abc", {0, 1}, {0, 1}, std::string(254, 'b'), false, "257 caracteres"},
        {"línea del medio larga", "ab", {0, 1}, {0, 1}, "x\r\n" + std::string(300, 'm') + "\r\nz", false,
         "300 caracteres"},
        {"lo que sigue al cursor va a la última", "a" + l255, {0, 1}, {0, 1}, "x\nyy", false, "257 caracteres"},
        {"sustituye la selección", l256, {0, 3}, {0, 13}, "0123456789", true, ""},
        {"251 saltos en 4095 líneas", lleno4095, {0, 0}, {0, 0}, std::string(251, '\n'), false, "con 4346 l"},
        {"CR LF cuenta uno", lleno4095, {0, 0}, {0, 0}, "\r\n", true, ""},
        {"dos saltos ya no", lleno4095, {0, 0}, {0, 0}, "\r\r", false, "con 4097 l"},
        {"quitando la selección sí", lleno4095, {0, 5}, {3, 0}, "\n\n\n\n", true, ""},
    };
    for (const CasoPegar& c : casos) {
        Carga(c.documento);
        if (c.ancla != c.cursor) Selecciona(c.ancla, c.cursor);
        else Cursor(c.cursor.Fila, static_cast<int16_t>(c.cursor.Col));
        // The view is shared by the cases, so messages left by an earlier one would spoil the
        // counts below.
        vista.Mensajes.clear();
        vista.Avisos.clear();
        vista.Portapapeles = c.pegado;
        const std::string antes = ed.GetTexto();
        ed.Pegar_Click();
        EXPECT_LE(E().Filas.NumFilas(), kMaxFilasPartir) << c.nombre;
        if (c.cabe) {
            EXPECT_NE(ed.GetTexto(), antes) << c.nombre;
            EXPECT_TRUE(vista.Mensajes.empty()) << c.nombre;
            EXPECT_TRUE(vista.Avisos.empty()) << c.nombre;
            continue;
        }
        EXPECT_EQ(ed.GetTexto(), antes) << c.nombre;
        EXPECT_FALSE(ed.Historial().PuedeDeshacer()) << c.nombre;
        EXPECT_FALSE(E().Modificado) << c.nombre;
        ASSERT_EQ(vista.Mensajes.size(), 1u) << c.nombre;
        EXPECT_NE(vista.Mensajes[0].Texto.find(c.motivo), std::string::npos) << c.nombre << ": " << vista.Mensajes[0].Texto;
        EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
        EXPECT_EQ(E().Sel.HaySel, c.ancla != c.cursor) << c.nombre << ": la selección sigue";
    }
}

// Lo que escribe el programa (EscribeTexto) tampoco pasa de las líneas que se pueden abrir.
TEST_F(Comandos, EscribirTextoNoPasaDeLasLineasDelDocumento) {
    std::string s = "y = x";
    for (int i = 1; i < kMaxFilasPartir - 1; ++i) s += "\r\n";
    Carga(s);
    ed.EscribeTexto(std::string(251, '\n'));
    // Unlike a paste, which is refused whole, this writes what fits: one of the 251 breaks brings
    // 4095 lines to the limit, and the rest is reported in a single notice.
    EXPECT_EQ(E().Filas.NumFilas(), kMaxFilasPartir);
    EXPECT_EQ(vista.Avisos.size(), 1u) << "lo que no entró se dice";
}
