// Pruebas de la vista en el editor: desplazamiento anclado al cursor, barras, cursor y barra de estado.
#include <gtest/gtest.h>

#include "VistaPrueba.h"

using namespace calquin;

using EditorVista = VistaPrueba;

// Checks how the view follows the cursor and what the editor sends to be drawn. A cursor move that
// stays in view costs only two cursor strokes, an erase and a paint; one that leaves it shifts the
// first visible line or column, updates the bars and repaints. The scroll bars do the reverse:
// they move the view and leave the cursor where it was in the text. The fake view records strokes
// and repaints from its creation on, so tests compare against an earlier count or clear the list
// first.
TEST_F(EditorVista, LaSuperficieDaLasFilasYColumnasDeLaVista) {
    // FilasVista is the last row offset, not the number of rows: (384 - 48) / 16 = 21, minus 1
    // gives 20, so offsets 0 to 20 show 21 lines.
    EXPECT_EQ(E().Geo.FilasVista, 20);
    EXPECT_EQ(E().Geo.ColsVista, 40);
    EXPECT_EQ(E().Geo.MargenDer, 24);
    EXPECT_EQ(E().Geo.MargenInf, 32);
    int antes = vista.Repintados;
    ed.picEdit_Resize(kAncho + 80, kAlto - 32);
    EXPECT_EQ(E().Geo.FilasVista, 18);
    EXPECT_EQ(E().Geo.ColsVista, 50);
    EXPECT_EQ(vista.Repintados, antes + 1);
}

TEST_F(EditorVista, ElCursorQueSaleDeLaVistaLaDesplazaLoJusto) {
    Carga(Numeradas(50));
    ed.MueveCursor(20, 0);
    EXPECT_EQ(PrimeraVisible(), 0);
    EXPECT_EQ(E().Geo.FilaPant, 20);

    Pulsa(Tecla::Abajo);
    EXPECT_EQ(PrimeraVisible(), 1);
    EXPECT_EQ(E().Geo.FilaPant, 20);
    EXPECT_EQ(vista.ValorVertical, 1);
    // The bar runs over line indexes, so 50 lines give a maximum of 49.
    EXPECT_EQ(vista.MaximoVertical, 49);

    ed.MueveCursor(5, 0);  // sube dentro de la vista
    EXPECT_EQ(PrimeraVisible(), 1);
    ed.MueveCursor(0, 0);
    EXPECT_EQ(PrimeraVisible(), 0);
    EXPECT_EQ(E().Geo.FilaPant, 0);
    EXPECT_EQ(vista.ValorVertical, 0);
}

TEST_F(EditorVista, LasColumnasSeDesplazanIgual) {
    Carga(std::string(100, 'x'));
    // The cursor goes behind the last character, to column 100, and 100 - 40 = 60 becomes the
    // first visible column.
    Pulsa(Tecla::Fin);
    EXPECT_EQ(E().Geo.ColPant, 40);
    EXPECT_EQ(PrimeraColVisible(), 60);
    EXPECT_EQ(vista.ValorHorizontal, 60);
    Pulsa(Tecla::Inicio);
    EXPECT_EQ(PrimeraColVisible(), 0);
    EXPECT_EQ(vista.ValorHorizontal, 0);
}

TEST_F(EditorVista, DentroDeLaVistaSoloSeRedibujaElCursor) {
    Carga("abc\r\ndef");
    const int repintados = vista.Repintados;
    const auto cursores = vista.Cursores.size();
    ed.MueveCursor(1, 2);
    EXPECT_EQ(vista.Repintados, repintados);
    // The order matters: the erase must use the old position, so it comes before the stroke at the
    // new one.
    ASSERT_EQ(vista.Cursores.size(), cursores + 2);  // borrado en el sitio viejo y pintado en el nuevo
    EXPECT_EQ(vista.Cursores[cursores].X, 8);
    EXPECT_EQ(vista.Cursores[cursores + 1].X, 8 + 2 * 8);
    EXPECT_EQ(vista.Cursores[cursores + 1].Y, 16 + 16);
    EXPECT_EQ(vista.TextoEstado, "L\xEDn: 2, Col: 3");
}

TEST_F(EditorVista, LaBarraDeEstadoEmpiezaEnLinUnoColUno) {
    EXPECT_EQ(vista.TextoEstado, "L\xEDn: 1, Col: 1");
    EXPECT_EQ(vista.Titulo, "SinNombre.txt");
}

TEST_F(EditorVista, LaBarraVerticalMueveLaVistaYUnaTeclaTraeElCursor) {
    // More lines than a 16-bit signed number can hold, so line numbers and bar values have to be
    // wider than the int16_t used for columns.
    Carga(Numeradas(40000));
    Pulsa(Tecla::Fin, kCtrl);
    EXPECT_EQ(PrimeraVisible(), 39999 - 20);
    const auto cursores = vista.Cursores.size();

    ed.Vsy_Change(0);  // la línea del cursor queda 39 999 filas más abajo
    EXPECT_EQ(PrimeraVisible(), 0);
    EXPECT_EQ(E().Geo.FilaPant, 39999);
    EXPECT_EQ(vista.Cursores.size(), cursores);  // fuera de la vista no se pinta
    EXPECT_EQ(ed.FilasVisibles().size(), 21u);

    Pulsa(Tecla::Izquierda);
    EXPECT_EQ(Cursor(), (Posicion{39999, 5}));
    // From this far away the view is not moved by the minimum: the cursor's own line and column
    // become the top left corner, even though column 5 was already in sight.
    EXPECT_EQ(PrimeraVisible(), 39999);
    EXPECT_EQ(PrimeraColVisible(), 5);
    EXPECT_EQ(vista.ValorVertical, 39999);
    EXPECT_EQ(vista.ValorHorizontal, 5);
}

TEST_F(EditorVista, LaBarraHorizontalYElMismoValorNoRepinta) {
    Carga(std::string(100, 'x'));
    int repintados = vista.Repintados;
    ed.HsX_Change(0);
    EXPECT_EQ(vista.Repintados, repintados);
    ed.HsX_Scroll(30);
    EXPECT_EQ(PrimeraColVisible(), 30);
    // The cursor stays at column 0 of the text, so its position becomes negative, 8 - 240 = -232,
    // left of the view.
    EXPECT_EQ(E().Geo.XCursor, 8 - 30 * 8);
    EXPECT_EQ(vista.Repintados, repintados + 1);
}

TEST_F(EditorVista, ColoresDelCursorSegunDondeEsteYElModo) {
    Carga("ab 'c");
    // Set after loading, so the text already in place must show the new colours.
    ed.SetColorLetraSel(14);
    ed.SetColorFondoSel(4);
    ed.SetColorComment(2);
    struct Caso {
        const char* donde;
        Posicion cursor;
        bool seleccion, insertar;
        uint8_t forma, car, formaBorrar, carBorrar;
        bool conCar;
    };
    const Caso casos[] = {
        {"letra, insertar", {0, 1}, false, true, 0, 0, 15, 0, true},
        {"letra, sobrescribir", {0, 1}, false, false, 0, 15, 15, 0, true},
        {"comentario", {0, 4}, false, true, 2, 2, 15, 2, true},
        {"final de linea", {0, 5}, false, true, 0, 0, 15, 0, false},
        {"seleccion, insertar", {0, 0}, true, true, 14, 14, 4, 14, true},
        {"seleccion, sobrescribir", {0, 0}, true, false, 14, 4, 4, 14, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.donde);
        // The range is given backwards so that the cursor, its moving end, rests on the selected
        // "a"; at column 2 it would be just past the selection.
        if (c.seleccion)
            ed.SeleccionaRango({0, 2}, c.cursor);
        else {
            ed.QuitaSel();
            ed.MueveCursor(c.cursor.Fila, c.cursor.Col);
        }
        ed.PonModoInsertar(c.insertar);
        // False asks for the stroke that paints the cursor and true for the one that erases it.
        // Erasing fills with the background, 15 or the selection's 4, and gives the character back
        // its own colour.
        TrazoCursor t = ed.TrazoDelCursor(false), b = ed.TrazoDelCursor(true);
        // Only overwrite mode draws a block, and the character on it takes the background colour
        // to stay readable.
        EXPECT_EQ(t.Bloque, !c.insertar);
        EXPECT_EQ(t.Color, c.forma);
        EXPECT_EQ(t.ConCaracter, c.conCar);
        if (c.conCar) {
            EXPECT_EQ(t.ColorCar, c.car);
            // Without the cast to unsigned char, a byte above 127 could turn negative and not
            // match.
            EXPECT_EQ(t.Car, static_cast<unsigned char>(ed.GetTextFila(0)[static_cast<std::size_t>(c.cursor.Col)]));
            EXPECT_EQ(b.ColorCar, c.carBorrar);
        }
        EXPECT_EQ(b.Color, c.formaBorrar);
        EXPECT_EQ(t.Ancho, 8);
        EXPECT_EQ(t.Alto, 16);
    }
}

TEST_F(EditorVista, ElParpadeoAlternaBorrarYPintar) {
    Carga("x");
    vista.Cursores.clear();
    // Loading left the cursor painted, so the first tick erases and the second paints.
    ed.RelojCursor_Timer();
    ed.RelojCursor_Timer();
    ASSERT_EQ(vista.Cursores.size(), 2u);
    EXPECT_EQ(vista.Cursores[0].Color, 15);  // borrado: color del fondo
    EXPECT_EQ(vista.Cursores[1].Color, 0);
}

TEST_F(EditorVista, InsertarBorraElCursorConLaFormaVieja) {
    Carga("x");
    vista.Cursores.clear();
    // The stroke must come before the mode changes; erasing with the new block shape would not
    // match the thin cursor on screen.
    Pulsa(Tecla::Insertar);
    ASSERT_EQ(vista.Cursores.size(), 1u);
    EXPECT_FALSE(vista.Cursores[0].Bloque);
    EXPECT_EQ(vista.Cursores[0].Color, 15);
    EXPECT_FALSE(E().ModoInsertar);
    Teclea("y");
    EXPECT_EQ(ed.GetTextFila(0), "y");
    Pulsa(Tecla::Insertar);
    EXPECT_TRUE(E().ModoInsertar);
}

TEST_F(EditorVista, CadaRepintadoVuelveAPintarElCursor) {
    Carga("x");
    const auto cursores = vista.Cursores.size();
    const int repintados = vista.Repintados;
    // A repaint covers the cursor, so it has to be painted again afterwards or it would vanish
    // until the next tick.
    ed.ActView();
    EXPECT_EQ(vista.Repintados, repintados + 1);
    ASSERT_EQ(vista.Cursores.size(), cursores + 1);
    EXPECT_EQ(vista.Cursores.back().Color, 0);
}

TEST_F(EditorVista, UnCambioDeVariosPasosSeRepintaUnaSolaVezAlFinal) {
    Carga(Numeradas(30));
    const int repintados = vista.Repintados;
    const auto cursores = vista.Cursores.size();
    ed.EscribeTexto(Numeradas(25));  // el cursor sale de la vista a mitad de la inserción
    EXPECT_EQ(vista.Repintados, repintados + 1);
    EXPECT_EQ(Cursor(), (Posicion{24, 3}));
    EXPECT_EQ(PrimeraVisible(), 4);
    ASSERT_GT(vista.Cursores.size(), cursores);
    EXPECT_EQ(vista.Cursores.back().Y, 16 + 20 * 16);
}
