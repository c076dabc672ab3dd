// Pruebas del teclado y el ratón: movimientos, selección alrededor de ellos, doble clic y arrastre.
#include <gtest/gtest.h>

#include "VistaPrueba.h"

using namespace calquin;

using Teclado = VistaPrueba;

// Feeds key and mouse events to the editor and checks the cursor, the selected text and the
// commands the view has enabled. Plain movements drop the selection; with Shift, or while the left
// button drags, the anchor stays put and the cursor is the moving end, so coming back to the
// anchor leaves nothing selected. Mouse tests must press before they move, double-click or
// release, since those steps build on the pressed position. Dragging outside the view makes
// picEdit_MouseMove return true, and AutoDespl then advances the selection step by step.
TEST_F(Teclado, DerechaEIzquierdaCruzanLineasSalvoEnLosExtremos) {
    Carga("0123456789\r\nab");
    ed.MueveCursor(0, 10);
    Pulsa(Tecla::Derecha);
    EXPECT_EQ(Cursor(), (Posicion{1, 0}));
    Pulsa(Tecla::Izquierda);
    EXPECT_EQ(Cursor(), (Posicion{0, 10}));
    Pulsa(Tecla::Fin, kCtrl);
    Pulsa(Tecla::Derecha);
    EXPECT_EQ(Cursor(), (Posicion{1, 2}));
    Pulsa(Tecla::Inicio, kCtrl);
    Pulsa(Tecla::Izquierda);
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
}

TEST_F(Teclado, ArribaYAbajoNoRecuerdanLaColumna) {
    Carga("abcdef\r\nx\r\nabcdef");
    ed.MueveCursor(0, 5);
    Pulsa(Tecla::Abajo);
    EXPECT_EQ(Cursor(), (Posicion{1, 1}));
    Pulsa(Tecla::Abajo);
    EXPECT_EQ(Cursor(), (Posicion{2, 1}));
    Pulsa(Tecla::Abajo);
    EXPECT_EQ(Cursor(), (Posicion{2, 1}));
    Pulsa(Tecla::Arriba, 0, 3);
    EXPECT_EQ(Cursor(), (Posicion{0, 1}));
}

TEST_F(Teclado, LasPaginasNecesitanUnaPaginaYUnaLineaPorDelante) {
    Carga(Numeradas(100));
    ed.MueveCursor(95, 2);
    Pulsa(Tecla::AvPag);
    EXPECT_EQ(Cursor(), (Posicion{95, 2}));
    ed.MueveCursor(10, 2);
    Pulsa(Tecla::AvPag);
    EXPECT_EQ(Cursor(), (Posicion{31, 2}));
    Pulsa(Tecla::RePag);
    EXPECT_EQ(Cursor(), (Posicion{10, 2}));
    Pulsa(Tecla::RePag);
    EXPECT_EQ(Cursor(), (Posicion{10, 2}));
}

TEST_F(Teclado, CtrlFlechasEInicioRecorrenLasColumnasDePalabra) {
    Carga("a + bb\r\na  bb\r\n   abc");
    std::vector<int16_t> columnas;
    for (int i = 0; i < 3; ++i) {
        // Stops at the start of each word or sign and then at the end of the line: "+" is at 2,
        // "bb" at 4 and the end at 6.
        Pulsa(Tecla::Derecha, kCtrl);
        columnas.push_back(Cursor().Col);
    }
    EXPECT_EQ(columnas, (std::vector<int16_t>{2, 4, 6}));

    ed.MueveCursor(1, 5);
    columnas.clear();
    for (int i = 0; i < 2; ++i) {
        Pulsa(Tecla::Izquierda, kCtrl);
        columnas.push_back(Cursor().Col);
    }
    EXPECT_EQ(columnas, (std::vector<int16_t>{3, 0}));

    ed.MueveCursor(2, 6);
    columnas.clear();
    for (int i = 0; i < 3; ++i) {
        // Home goes to the first non-blank column, 3, and from there switches between 0 and 3.
        Pulsa(Tecla::Inicio);
        columnas.push_back(Cursor().Col);
    }
    EXPECT_EQ(columnas, (std::vector<int16_t>{3, 0, 3}));
}

TEST_F(Teclado, MayusculasConFlechasSeleccionaYVolverAlAnclaLaQuita) {
    Carga("abcdef\r\nghijkl\r\nmnop");
    ed.MueveCursor(0, 1);
    Pulsa(Tecla::Derecha, kMayus);
    EXPECT_TRUE(E().Sel.HaySel);
    EXPECT_EQ(ed.GetTextSel(), "b");
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Copiar));
    Pulsa(Tecla::Izquierda, kMayus);
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Copiar));

    // The anchor is still at column 1. With no further word on the line, Ctrl+Right runs to its
    // end at column 6.
    Pulsa(Tecla::Derecha, kMayus | kCtrl);
    EXPECT_EQ(ed.GetTextSel(), "bcdef");
    Pulsa(Tecla::Abajo, kMayus);
    EXPECT_EQ(ed.GetTextSel(), "bcdef\r\nghijkl");
    Pulsa(Tecla::Izquierda);  // sin mayúsculas: quita la selección y se mueve
    EXPECT_FALSE(E().Sel.HaySel);
    // The cursor moves one column from the moving end, (1, 6), and does not jump to the start of
    // the old selection.
    EXPECT_EQ(Cursor(), (Posicion{1, 5}));
}

TEST_F(Teclado, LaSeleccionVerticalSoloComparaLineas) {
    Carga("abcdef\r\nxy\r\nabcdef");
    ed.MueveCursor(0, 4);
    // Column 4 does not exist in "xy", so the cursor lands on column 2, and that is the column it
    // takes back up.
    Pulsa(Tecla::Abajo, kMayus);
    EXPECT_EQ(ed.GetTextSel(), "ef\r\nxy");
    Pulsa(Tecla::Arriba, kMayus);  // de vuelta en la línea 0, columna 2: sin selección
    EXPECT_EQ(Cursor(), (Posicion{0, 2}));
    EXPECT_FALSE(E().Sel.HaySel);

    Pulsa(Tecla::Abajo, kMayus | kCtrl);
    EXPECT_FALSE(E().Sel.HaySel);
    Pulsa(Tecla::AvPag, kMayus);  // sin página por delante: no se mueve ni selecciona
    EXPECT_FALSE(E().Sel.HaySel);
}

TEST_F(Teclado, LasTeclasDeEdicionVanAlDespachador) {
    Carga("");
    Teclea("ab");
    ed.picEdit_KeyPress(7);  // control: se ignora
    Pulsa(Tecla::Intro);
    Pulsa(Tecla::Tab);
    Teclea("c");
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"ab", "    c"}));
    // Leaves the cursor at column 4, right after the indent, where Shift+Tab can take the four
    // spaces away.
    Pulsa(Tecla::Izquierda);
    Pulsa(Tecla::Tab, kMayus);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"ab", "c"}));
    Pulsa(Tecla::Suprimir);
    // The line is empty by now and the cursor is at column 0, so Backspace joins it to the one
    // above.
    Pulsa(Tecla::Retroceso);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"ab"}));
    // Codes above 127 are text, not control characters, and go into the cell as a single byte.
    ed.picEdit_KeyPress(0xF1);
    EXPECT_EQ(ed.GetTextFila(0), "ab\xF1");
    EXPECT_TRUE(E().Modificado);
}

TEST_F(Teclado, ClicPoneElCursorYArrastrarSelecciona) {
    Carga("abcdef\r\nghij");
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, X(1), Y(0));
    EXPECT_EQ(Cursor(), (Posicion{0, 1}));
    EXPECT_TRUE(E().Geo.ArrastreRaton);
    // False means that the pointer is still inside and no automatic scrolling is needed.
    EXPECT_FALSE(ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(2), Y(1)));
    EXPECT_EQ(ed.GetTextSel(), "bcdef\r\ngh");
    ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(1), Y(0));
    EXPECT_FALSE(E().Sel.HaySel);  // de vuelta en el ancla
    ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(3), Y(0));
    EXPECT_EQ(ed.GetTextSel(), "bc");
    ed.picEdit_MouseUp(kBotonIzquierdo);
    EXPECT_FALSE(E().Geo.ArrastreRaton);

    // Mayúsculas con clic no amplía: vuelve a empezar donde se pulsa.
    ed.picEdit_MouseDown(kBotonIzquierdo, kMayus, X(5), Y(0));
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_EQ(E().Sel.Ancla(), (Posicion{0, 5}));
    // Mover con otro botón no selecciona.
    ed.picEdit_MouseMove(kBotonDerecho, 0, X(0), Y(1));
    EXPECT_EQ(Cursor(), (Posicion{0, 5}));
}

TEST_F(Teclado, DobleClicSeleccionaLaPalabraOElSigno) {
    Carga("y = ab_1 + c");
    struct Caso {
        int col;
        std::string seleccion;
    };
    // Column 3 is a blank and column 20 lies past the end of the line, so neither selects
    // anything.
    const Caso casos[] = {{5, "ab_1"}, {9, "+"}, {0, "y"}, {3, ""}, {20, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.col);
        // picEdit_DblClick takes no coordinates; it works on the spot of the last press.
        ed.picEdit_MouseDown(kBotonIzquierdo, 0, X(c.col), Y(0));
        ed.picEdit_DblClick();
        ed.picEdit_MouseUp(kBotonIzquierdo);
        EXPECT_EQ(ed.GetTextSel(), c.seleccion);
    }
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, X(6), Y(0));
    ed.picEdit_DblClick();
    // Wherever the word is clicked, the cursor ends up behind it: "ab_1" covers columns 4 to 7.
    EXPECT_EQ(Cursor(), (Posicion{0, 8}));
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Cortar));
}

TEST_F(Teclado, ArrastrarFueraDeLaVistaDesplazaHastaSoltar) {
    Carga(Numeradas(40));
    // Ventana con 56 de barra de herramientas y de estado: hay que bajar más que el texto.
    ed.PonTamañoVentana(kAncho, kAlto + 56);
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, X(0), Y(0));
    EXPECT_FALSE(ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(1), kAlto));  // bajo el texto, aún dentro
    ASSERT_TRUE(ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(1), kAlto + 40));
    // Noted after the move, which already placed the cursor; from here each AutoDespl goes down
    // one line.
    const Posicion antes = Cursor();
    EXPECT_TRUE(ed.AutoDespl());
    EXPECT_EQ(Cursor(), (Posicion{antes.Fila + 1, 1}));
    EXPECT_EQ(ed.GetTextSel(), ed.Estado().Filas.TextoEntre({0, 0}, Cursor()));
    ed.picEdit_MouseMove(kBotonIzquierdo, 0, X(1), kAlto + 41);  // sólo renueva la coordenada
    ed.AutoDespl();
    EXPECT_EQ(Cursor().Fila, antes.Fila + 2);

    ed.picEdit_MouseUp(kBotonIzquierdo);
    EXPECT_FALSE(ed.AutoDespl());
    EXPECT_EQ(Cursor().Fila, antes.Fila + 2);
}

TEST_F(Teclado, ElArrastreHaciaLaIzquierdaSeAcabaEnLaColumnaCero) {
    Carga(std::string(60, 'x'));
    Pulsa(Tecla::Fin);  // la vista empieza en la columna 20
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, X(10), Y(0));
    ASSERT_TRUE(ed.picEdit_MouseMove(kBotonIzquierdo, 0, 0, Y(0)));  // a la izquierda del margen
    // The first move only reaches the left edge of the view, column 20; going further is left to
    // AutoDespl.
    EXPECT_EQ(Cursor(), (Posicion{0, 20}));
    // Counts calls, including the last one, which reaches column 0 and returns false: 19 true
    // results plus that one cover the 20 columns. The limit of 100 keeps a failure from looping
    // forever.
    int pasos = 1;
    while (ed.AutoDespl() && pasos < 100) ++pasos;
    EXPECT_EQ(pasos, 20);
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
    EXPECT_EQ(PrimeraColVisible(), 0);
    // The press at view column 10 fell on text column 20 + 10 = 30, which remains the anchor.
    EXPECT_EQ(ed.GetTextSel(), std::string(30, 'x'));
}
