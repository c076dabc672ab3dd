// Pruebas de los ajustes de presentación en el editor: mensajes de límite, repintados y medidas que rehacen.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "VistaPrueba.h"

using namespace calquin;

using Presentar = VistaPrueba;

// Drives the display settings through the editor's setters and checks what reaches the fake view
// and the in-memory store. A value outside its range ends in one message and no change; an
// accepted one is stored and, depending on the setting, brings new measures or a repaint. The
// repaint and write counters keep growing while a test runs, so tests note them first and compare
// the difference. The start-up test builds its own view and editor, because the stored values have
// to be in place before Inicializa reads them.
TEST_F(Presentar, AlArrancarAplicaLoGuardadoYEscribeLasClavesQueFaltan) {
    AlmacenEnMemoria guardado;
    guardado.valores["Editor/TamFuente"] = "12";
    guardado.valores["Editor/ScrollBars"] = "0";
    VistaFalsa otra;
    Editor editor(otra, &guardado);
    editor.Inicializa();
    EXPECT_EQ(otra.TamFuente, 12);
    EXPECT_EQ(otra.BarrasVisibles, false);
    // The stored "0" hides the bars, so the right margin is 8 without the 16 a visible bar adds.
    EXPECT_EQ(editor.Estado().Geo.MargenDer, 8);
    // Two of the nine keys were already there, so start-up writes the other seven and leaves the
    // stored pair alone: 2 + 7 = 9.
    EXPECT_EQ(guardado.valores.size(), 9u);
    EXPECT_EQ(guardado.escrituras.size(), 7u);
    EXPECT_EQ(otra.Titulo, "SinNombre.txt");
    EXPECT_FALSE(editor.Estado().TieneArchivo);
}

// The limit applies to the value as given, before any rounding: 5.9 is refused although it would
// round to 6.
TEST_F(Presentar, FueraDeRangoAvisaConSuMensajeYNoCambiaNada) {
    struct Caso {
        std::function<void(Editor&)> ajuste;
        std::string mensaje;
    };
    const Caso casos[] = {
        {[](Editor& e) { e.SetEspTab(0); }, "Los espacios de tabulaci\xF3n deben estar comprendidos entre 1 y 32"},
        {[](Editor& e) { e.SetEspTab(33); }, "Los espacios de tabulaci\xF3n deben estar comprendidos entre 1 y 32"},
        {[](Editor& e) { e.SetTamFuente(5.9f); }, "El tama\xF1o de fuente debe estar comprendido entre 6 y 18"},
        {[](Editor& e) { e.SetTamFuente(18.5f); }, "El tama\xF1o de fuente debe estar comprendido entre 6 y 18"},
        {[](Editor& e) { e.SetColorLetra(16); }, "El color de letra debe ser un valor comprendido entre 0 y 15"},
        {[](Editor& e) { e.SetColorPC(-1); }, "El color de palabra clave debe ser un valor comprendido entre 0 y 15"},
        {[](Editor& e) { e.SetColorLetraSel(16); },
         "El color de letra seleccionada debe ser un valor comprendido entre 0 y 15"},
        {[](Editor& e) { e.SetColorFondoSel(-1); },
         "El color de fondo seleccionado debe ser un valor comprendido entre 0 y 15"},
        {[](Editor& e) { e.SetColorComment(99); }, "El color de comentario debe ser un valor comprendido entre 0 y 15"},
        {[](Editor& e) { e.SetColorFondoEditor(-7); }, "El color de fondo debe ser un valor comprendido entre 0 y 15"},
    };
    // Has to be a copy: E() returns a reference to the live state, and a reference would follow
    // the very changes being looked for.
    const Presentacion antes = E().Pres;
    const auto escrituras = almacen.escrituras.size();
    for (const auto& c : casos) {
        vista.Mensajes.clear();
        const int repintados = vista.Repintados;
        c.ajuste(ed);
        // Stops the test on a wrong count, because the next lines index the first message.
        ASSERT_EQ(vista.Mensajes.size(), 1u) << c.mensaje;
        EXPECT_EQ(vista.Mensajes[0].Texto, c.mensaje);
        EXPECT_EQ(vista.Mensajes[0].Titulo, "Calquin");
        EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
        EXPECT_EQ(vista.Repintados, repintados);
    }
    EXPECT_EQ(E().Pres.EspTab, antes.EspTab);
    EXPECT_EQ(E().Pres.TamFuente, antes.TamFuente);
    EXPECT_EQ(E().Pres.ColorFondoEditor, antes.ColorFondoEditor);
    EXPECT_EQ(almacen.escrituras.size(), escrituras);
}

TEST_F(Presentar, ElTamañoDeFuenteRehaceMedidasVistaYCursor) {
    Carga("abc\r\ndef");
    ed.MueveCursor(1, 2);
    // The fake view must hold the new cell size before the font changes, since the editor takes
    // its measures from the view during SetTamFuente.
    vista.MedidaA = {10, 20};
    const int repintados = vista.Repintados;
    ed.SetTamFuente(12);
    EXPECT_EQ(vista.TamFuente, 12);
    const auto& g = E().Geo;
    // The bars add 16 to the right and bottom margins: 10 + 16 = 26 and 20 + 16 = 36. The
    // parentheses stop the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ((std::array{g.AnchoCar, g.AltoFila, g.MargenIzq, g.MargenSup, g.MargenDer, g.MargenInf}),
              (std::array{10.f, 20.f, 10.f, 20.f, 26.f, 36.f}));
    EXPECT_EQ(g.FilasVista, 15);  // R((384 - 56) / 20) - 1
    EXPECT_EQ(g.ColsVista, 31);   // R((360 - 36) / 10) - 1
    EXPECT_EQ(g.XCursor, 10 + 2 * 10);
    EXPECT_EQ(g.YCursor, 20 + 20);
    EXPECT_EQ(vista.Repintados, repintados + 1);
    EXPECT_EQ(almacen.valores["Editor/TamFuente"], "12");

    // Both ends of the range are accepted.
    ed.SetTamFuente(6);
    ed.SetTamFuente(18);
    EXPECT_EQ(ed.GetTamFuente(), 18);
}

// Each cell keeps the letter colour it was typed with, so a new one leaves the existing text as it
// is and needs no repaint.
TEST_F(Presentar, QueColoresRepintanYCualesNo) {
    struct Caso {
        std::function<void(Editor&, int32_t)> ajuste;
        std::function<int32_t(const Editor&)> lee;
        std::string clave;
        bool repinta;
    };
    const Caso casos[] = {
        {&Editor::SetColorLetra, &Editor::GetColorLetra, "ColorLetra", false},
        {&Editor::SetColorPC, &Editor::GetColorPC, "ColorPC", true},
        {&Editor::SetColorLetraSel, &Editor::GetColorLetraSel, "ColorLetraSel", true},
        {&Editor::SetColorFondoSel, &Editor::GetColorFondoSel, "ColorFondoSel", true},
        {&Editor::SetColorComment, &Editor::GetColorComment, "ColorComment", true},
        {&Editor::SetColorFondoEditor, &Editor::GetColorFondoEditor, "ColorFondoEditor", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clave);
        int repintados = vista.Repintados;
        // Reading the present value makes the first call a true no-op whatever the default is. The
        // 9 set afterwards must differ from it, or the expected repaint would not come.
        const int32_t actual = c.lee(ed);
        c.ajuste(ed, actual);  // el mismo valor: nada
        EXPECT_EQ(vista.Repintados, repintados);
        c.ajuste(ed, 9);
        EXPECT_EQ(c.lee(ed), 9);
        EXPECT_EQ(vista.Repintados, repintados + (c.repinta ? 1 : 0));
        EXPECT_EQ(almacen.valores["Editor/" + c.clave], "9");
    }
    EXPECT_EQ(ed.Dibujo().FondoEditor, 9);
    Teclea("a");
    EXPECT_EQ(E().Filas.Celda(0, 0).Color, 9);  // lo nuevo sale en el color de letra
}

TEST_F(Presentar, SinBarrasCabenMasFilasYColumnasYSiempreSeGuarda) {
    const int repintados = vista.Repintados;
    ed.SetScrollBars(true);  // el mismo valor: también se aplica
    EXPECT_EQ(vista.Repintados, repintados + 1);
    // True is stored as -1 and false as 0. The write list holds the bare key, while the value map
    // prefixes it with "Editor/".
    EXPECT_EQ(almacen.escrituras.back(), (std::pair<std::string, std::string>{"ScrollBars", "-1"}));

    // Hiding the bars gives back their 16, so the right margin drops from 24 to 8 and the bottom
    // one from 32 to 16.
    ed.SetScrollBars(false);
    EXPECT_EQ(vista.BarrasVisibles, false);
    EXPECT_FALSE(ed.GetScrollBars());
    EXPECT_EQ(E().Geo.FilasVista, 21);  // R((384 - 32) / 16) - 1
    EXPECT_EQ(E().Geo.ColsVista, 42);   // R((360 - 16) / 8) - 1
    EXPECT_EQ(almacen.valores["Editor/ScrollBars"], "0");
}

TEST_F(Presentar, LaTabulacionCambiaLoQueInsertaTab) {
    ed.SetEspTab(2);
    EXPECT_EQ(ed.GetEspTab(), 2);
    EXPECT_EQ(almacen.valores["Editor/Tab"], "2");
    Pulsa(Tecla::Tab);
    EXPECT_EQ(ed.GetTextFila(0), "  ");
}
