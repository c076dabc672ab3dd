// Pruebas de buscar y reemplazar: búsqueda en una línea, diálogo Buscar y reemplazos deshacibles.
#include <string>

#include "EditorPrueba.h"
#include "editor/BusquedaTexto.h"
#include "base/Ansi.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;
// The literal is converted to Windows-1252, so that it can be compared byte by byte with the
// messages held by the view.
constexpr std::string_view kNoEncontradoAnsi = "No se encontró el texto de búsqueda"_ansi;
const std::string kNoEncontrado(kNoEncontradoAnsi);

class Busqueda : public EditorPrueba {
protected:
    // Pulsa "Aceptar" del diálogo Buscar y devuelve la columna seleccionada, o -1.
    int Aceptar(std::string_view texto) {
        // Messages pile up in the view, so a new one, and not the presence of one, tells that this
        // search failed.
        const auto avisos = vista.Mensajes.size();
        ed.frmBuscar_Aceptar(texto);
        if (vista.Mensajes.size() != avisos) return -1;
        // The row is not returned: a test that crosses lines has to check it apart.
        return E().Sel.Inicio().Col;
    }
};
}  // namespace

TEST(BuscaEn, Casos) {
    // Both inicio and pos count columns from 1, and a pos of 0 means not found. With palabra, "x_1
    // x" skips the first x because the underscore continues the word, and matches at 5. In "ax+b"
    // the text "x+" is not a word itself, so the a before it does not prevent the match at 2.
    struct Caso {
        std::string linea, texto;
        std::size_t inicio;
        bool palabra;
        Comparacion cmp;
        std::size_t pos;
    } casos[] = {
        {"aaaa", "aa", 2, false, Comparacion::Exacta, 2},
        {"aaaa", "aa", 4, false, Comparacion::Exacta, 0},
        {"2*x+1", "x", 1, true, Comparacion::Exacta, 3},
        {"xy", "x", 1, true, Comparacion::Exacta, 0},
        {"x_1", "x", 1, true, Comparacion::Exacta, 0},
        {"x_1 x", "x", 1, true, Comparacion::Exacta, 5},
        {"\xF1x x", "x", 1, true, Comparacion::Exacta, 4},
        {"ax+b", "x+", 1, true, Comparacion::Exacta, 2},
        {"sen", "SEN", 1, false, Comparacion::SinMayusculas, 1},
        {"sen", "SEN", 1, false, Comparacion::Exacta, 0},
        {"A\xD1O", "a\xF1o", 1, false, Comparacion::SinMayusculas, 1},
        {"abab", "abab", 1, true, Comparacion::Exacta, 1},
        {"abc", "", 1, false, Comparacion::Exacta, 0},
        {"abc", "c", 9, false, Comparacion::Exacta, 0},
    };
    // An empty text and a start past the end of the line give 0 as well.
    for (const auto& c : casos)
        EXPECT_EQ(BuscaEn(c.linea, c.texto, c.inicio, c.palabra, c.cmp), c.pos) << c.linea << " / " << c.texto;
}

TEST(BuscaEn, CaracteresDePalabra) {
    // Underscore, digits and the accented letters á, É and ñ count as part of a word. An empty
    // text is not a word.
    EXPECT_TRUE(EsPalabra("x_1\xE1\xC9\xF1"));
    EXPECT_FALSE(EsPalabra(""));
    EXPECT_FALSE(EsPalabra("x+"));
    EXPECT_FALSE(EsPalabra("\xE0"));  // à no es letra de palabra
}

TEST_F(Busqueda, AceptarRecorreLasAparicionesYVuelveArriba) {
    Carga("ababab");
    ed.frmBuscar_Load();
    EXPECT_EQ(Aceptar("ab"), 0);
    EXPECT_EQ(Aceptar("ab"), 2);
    EXPECT_EQ(Aceptar("ab"), 4);
    EXPECT_EQ(Aceptar("ab"), -1);
    EXPECT_EQ(vista.Mensajes.back().Texto, kNoEncontrado);
    EXPECT_EQ(vista.Mensajes.back().Titulo, "Calquin");
    EXPECT_EQ(vista.Mensajes.back().Icono, IconoMensaje::Exclamacion);
    // The failed search put the starting point back at the top, so the same text is found again at
    // column 0.
    EXPECT_EQ(Aceptar("ab"), 0);
}

TEST_F(Busqueda, AparicionesSolapadasYSiguienteLinea) {
    Carga("aaaa\r\nxaa");
    ed.frmBuscar_Load();
    EXPECT_EQ(Aceptar("aa"), 0);
    // Each search resumes one column after the start of the previous match, not after its end, so
    // overlapping matches at 0, 1 and 2 are found before moving to the next line.
    EXPECT_EQ(Aceptar("aa"), 1);
    EXPECT_EQ(Aceptar("aa"), 2);
    EXPECT_EQ(Aceptar("aa"), 1);
    EXPECT_EQ(E().Sel.Inicio().Fila, 1);
    // The cursor is left at the end of the match: 1 + 2 = 3.
    EXPECT_EQ(Cursor(), (Posicion{1, 3}));
}

TEST_F(Busqueda, CambiarElTextoVuelveAEmpezar) {
    Carga("ab ab");
    ed.frmBuscar_Load();
    Aceptar("ab");
    // Without this reset the search would go on to the second "ab", at column 3.
    ed.frmBuscar_CambiaTexto();
    EXPECT_EQ(Aceptar("ab"), 0);
}

TEST_F(Busqueda, CargaDelDialogoTomaLaPrimeraLineaDeLaSeleccion) {
    Carga("hola mundo\r\notra");
    ed.Buscar().TextoBusq = "previo";
    // With no selection the dialog offers the saved text. With one, it offers the selected part of
    // its first line and moves the search row to where the selection begins.
    EXPECT_EQ(ed.frmBuscar_Load(), "previo");
    Selecciona({0, 5}, {1, 2});
    ed.Buscar().FilaBusq = 1;
    EXPECT_EQ(ed.frmBuscar_Load(), "mundo");
    EXPECT_EQ(ed.Buscar().FilaBusq, 0);
    // Closing the dialog saves the text, which BuscarSiguiente_Click reads later.
    ed.frmBuscar_Cierra("mundo");
    EXPECT_EQ(ed.Buscar().TextoBusq, "mundo");
}

TEST_F(Busqueda, BuscarSiguienteUsaLoGuardado) {
    Carga("Sen x\r\nsen y");
    ed.BuscarSiguiente_Click();
    EXPECT_FALSE(E().Sel.HaySel) << "sin texto guardado no hace nada";
    EXPECT_TRUE(vista.Mensajes.empty());
    ed.Buscar().TextoBusq = "sen";
    // Set to true, the comparison is exact: "Sen" in the first line is skipped and "sen" in the
    // second matches.
    ed.Buscar().MayusMinus = true;
    ed.BuscarSiguiente_Click();
    EXPECT_EQ(E().Sel.Inicio(), (Posicion{1, 0}));
    // ColBusq counts from 1, so a match at column 0 of the selection leaves a 1 here.
    EXPECT_EQ(ed.Buscar().ColBusq, 1);
    ed.Buscar().MayusMinus = false;
    // Row 0 and column 0 restart the search at the top; otherwise it would continue after the
    // match in the second line.
    ed.Buscar().FilaBusq = 0;
    ed.Buscar().ColBusq = 0;
    ed.BuscarSiguiente_Click();
    EXPECT_EQ(E().Sel.Inicio(), (Posicion{0, 0}));
}

TEST_F(Busqueda, ArgumentosFueraDelDocumento) {
    Carga("abc");
    for (auto [f, c] : {std::pair{-1, 0}, {1, 0}, {0, -1}}) {
        int32_t fila = f;
        int16_t col = static_cast<int16_t>(c);
        // Row and column are passed by reference, and the row comes back as -1 to signal the
        // invalid arguments.
        ed.Search("a", fila, col, false, Comparacion::Exacta);
        EXPECT_EQ(fila, -1);
        EXPECT_EQ(vista.Mensajes.back().Texto, std::string("Argumentos de b\xFAsqueda no v\xE1lidos"));
    }
    ed.Buscar().FilaBusq = 7;
    // The saved row 7 is outside this one-line document; the dialog recovers by going back to the
    // start.
    ed.frmBuscar_Aceptar("a");
    EXPECT_EQ(ed.Buscar().FilaBusq, 0);
    EXPECT_EQ(ed.Buscar().ColBusq, 0);
}

TEST_F(Busqueda, ReemplazarTodoEsUnPaso) {
    Carga("x x\r\nxx");
    Cursor(1, 2);
    ed.Reemp("x", "xx", false, true, Comparacion::Exacta);
    // The inserted "xx" is not searched again, and the whole-word option leaves the second line
    // alone. Both replacements are undone together.
    EXPECT_EQ(Lineas(), (V{"xx xx", "xx"}));
    EXPECT_TRUE(E().Modificado);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer reemplazar");
    Deshaz();
    EXPECT_EQ(Lineas(), (V{"x x", "xx"}));
    Rehaz();
    EXPECT_EQ(Lineas(), (V{"xx xx", "xx"}));
}

TEST_F(Busqueda, ReemplazarSinMayusculasGuardaElTextoOriginal) {
    Carga("Sen sEN");
    ed.Reemp("sen", "cos", false, false, Comparacion::SinMayusculas);
    EXPECT_EQ(Lineas(), V{"cos cos"});
    // Undo needs the text each match really had, "Sen" and "sEN"; putting back the searched "sen"
    // would lose the capitals.
    Deshaz();
    EXPECT_EQ(Lineas(), V{"Sen sEN"});
}

TEST_F(Busqueda, ReemplazarEmpiezaSiempreArribaYAcortaElCursor) {
    Carga("abcabc\r\nabc");
    Cursor(0, 6);
    ed.Reemp("abc", "", false, false, Comparacion::Exacta);
    EXPECT_EQ(Lineas(), (V{"", ""}));
    // The search starts at the top although the cursor was at the end of the line, and as that
    // line is now empty the cursor is cut from column 6 to 0.
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
}

TEST_F(Busqueda, VerificarPreguntaPorCadaAparicion) {
    Carga("a a a");
    // One answer is consumed per question, in order.
    vista.Respuestas = {RespuestaMensaje::No, RespuestaMensaje::No, RespuestaMensaje::No};
    ed.Reemp("a", "", true, false, Comparacion::Exacta);
    EXPECT_EQ(Lineas(), V{"a a a"});
    EXPECT_FALSE(E().Modificado);
    EXPECT_EQ(vista.Mensajes.size(), 3u);
    EXPECT_EQ(vista.Mensajes[0].Texto, std::string("\xBFReemplazar la cadena buscada?"));
    EXPECT_TRUE(vista.Mensajes[0].EsPregunta);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer reemplazar") << "también sin reemplazos";
    Deshaz();
    EXPECT_EQ(Lineas(), V{"a a a"});

    vista.Mensajes.clear();
    // Yes replaces the first match, No skips the second and Cancelar stops at the third while
    // keeping what was already replaced.
    vista.Respuestas = {RespuestaMensaje::Si, RespuestaMensaje::No, RespuestaMensaje::Cancelar};
    ed.Reemp("a", "bb", true, false, Comparacion::Exacta);
    EXPECT_EQ(Lineas(), V{"bb a a"});
    EXPECT_EQ(vista.Mensajes.size(), 3u);
    Deshaz();
    EXPECT_EQ(Lineas(), V{"a a a"});
}

TEST_F(Busqueda, ReemplazarSinAparicionesNoRegistra) {
    Carga("abc");
    ed.Reemp("z", "y", false, false, Comparacion::Exacta);
    EXPECT_EQ(vista.Mensajes.back().Texto, kNoEncontrado);
    // With no match no step is recorded, unlike the case where matches were found and each was
    // declined.
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

// La línea se corta en 256, pero deshacer la deja entera.
TEST_F(Busqueda, ReemplazoQuePasaDe256) {
    const std::string original = std::string(200, 'x') + "fin";
    Carga(original);
    ed.Reemp("x", "xy", false, false, Comparacion::Exacta);
    // The full result would take 400 + 3 = 403 characters. The cut at 256 leaves 128 pairs, so
    // undo has to bring back 72 x's and "fin", which are no longer in the line.
    ASSERT_EQ(ed.LongFila(0), 256);
    std::string esperado;
    for (int i = 0; i < 128; ++i) esperado += "xy";
    EXPECT_EQ(ed.GetTextFila(0), esperado);
    Deshaz();
    EXPECT_EQ(ed.GetTextFila(0), original);
    Rehaz();
    EXPECT_EQ(ed.GetTextFila(0), esperado);
}

TEST_F(Busqueda, DeshacerReemplazoQuitaLaSeleccion) {
    Carga("ab ab");
    vista.Respuestas = {RespuestaMensaje::Si, RespuestaMensaje::No};
    ed.Reemp("ab", "abcd", true, false, Comparacion::Exacta);
    ASSERT_TRUE(E().Sel.HaySel);
    // After the first replacement the line is "abcd ab", and the declined match stays selected
    // from column 5 to 7.
    EXPECT_EQ(E().Sel.Fin(), (Posicion{0, 7}));
    Deshaz();
    EXPECT_EQ(Lineas(), V{"ab ab"});
    // The restored line has 5 characters, so a selection reaching column 7 would fall outside it.
    EXPECT_FALSE(E().Sel.HaySel);
    EXPECT_LE(E().ColCursor, 5);
}
