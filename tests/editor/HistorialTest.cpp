// Pruebas del historial de deshacer: la secuencia de 32 pasos, las inversas, la fusión y las ayudas.
#include <string>

#include "EditorPrueba.h"
#include "editor/HistorialDeshacer.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;
// The help texts are read from the view and not from the history, so the tests check what the
// editor has passed on after each order.
class Historial : public EditorPrueba {
protected:
    std::string AyudaDeshacer() const { return vista.Ayuda(OrdenEditor::Deshacer); }
    std::string AyudaRehacer() const { return vista.Ayuda(OrdenEditor::Rehacer); }
};

// The row works as a label: with text and columns alike, FilaAntes tells which step has ended up
// in which slot.
AccionEdicion Paso(TipoAccion t, int32_t fila) {
    AccionEdicion a;
    a.Tipo = t;
    a.FilaAntes = a.FilaDespues = fila;
    a.TextoIns = "x";
    return a;
}
}  // namespace

TEST_F(Historial, AyudasTrasEscribirYDeshacer) {
    EXPECT_EQ(AyudaDeshacer(), "No se puede deshacer");
    EXPECT_EQ(AyudaRehacer(), "No se puede rehacer");
    Teclea("a");
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Deshacer));
    EXPECT_EQ(AyudaDeshacer(), "Deshacer escribir");
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Rehacer));
    EXPECT_EQ(AyudaRehacer(), "No se puede rehacer");
    // The only step is now undone, so the two orders swap state and the verb moves from the undo
    // help to the redo help.
    ed.Deshacer_Click();
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Deshacer));
    EXPECT_EQ(AyudaDeshacer(), "No se puede deshacer");
    EXPECT_TRUE(vista.Habilitada(OrdenEditor::Rehacer));
    EXPECT_EQ(AyudaRehacer(), "Rehacer escribir");
}

TEST_F(Historial, PasoNuevoTrasDeshacerEntraConSuInversa) {
    Carga("\r\n");
    Teclea("a");
    ed.Deshacer_Click();
    Cursor(1, 0);
    Teclea("b");
    // Lim is the index of the last slot, so 2 means three slots: typing "b", its inverse, and the
    // undone "a". The inverse lets redo remove "b" first and so reach the state in which "a" was
    // typed.
    EXPECT_EQ(ed.Historial().Lim(), 2);
    EXPECT_EQ(AyudaRehacer(), "Rehacer eliminar");
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), (V{"", ""}));
    EXPECT_EQ(AyudaRehacer(), "Rehacer escribir");
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), (V{"a", ""}));
    EXPECT_FALSE(ed.Historial().PuedeRehacer());
    // Y hacia atrás, cada estado intermedio vuelve.
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), (V{"", ""}));
    // This undoes the inverse, and undoing a removal brings "b" back. The next undo takes away the
    // typing itself.
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), (V{"", "b"}));
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), (V{"", ""}));
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

TEST_F(Historial, TrasDeshacerNoSeFunde) {
    Teclea("ab");
    ed.Deshacer_Click();
    Teclea("c");
    Teclea("d");
    // "c" no se funde con el paso deshecho de encima; "d" sí se funde con "c".
    EXPECT_EQ(Lineas(), V{"cd"});
    // The slots are "cd", its inverse and the undone "ab". The inverse has to grow together with
    // "cd": if it still held only "c", the first redo below could not leave the line empty.
    EXPECT_EQ(ed.Historial().Lim(), 2);
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), V{""});
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), V{"cd"});
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), V{""});
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), V{"ab"});
}

TEST_F(Historial, MoverElCursorEmpiezaOtroPaso) {
    Teclea("abc");
    // Nine undos are requested and one is counted, which proves that the three letters share a
    // single step.
    EXPECT_EQ(Deshaz(9), 1);
    EXPECT_EQ(Lineas(), V{""});
    Rehaz();
    Cursor(0, 1);
    Teclea("x");
    EXPECT_EQ(Lineas(), V{"axbc"});
    Deshaz();
    EXPECT_EQ(Lineas(), V{"abc"});
}

TEST_F(Historial, SoloCabenTreintaYDosPasos) {
    // Thirty-nine line breaks make forty lines. Typing on a different line each time keeps the
    // letters from fusing, so there are forty separate steps.
    Carga(std::string(39, '\n'));
    for (int f = 0; f < 40; ++f) {
        Cursor(f, 0);
        Teclea("x");
    }
    EXPECT_EQ(Deshaz(100), 32);
    EXPECT_FALSE(vista.Habilitada(OrdenEditor::Deshacer));
    for (int f = 0; f < 40; ++f) EXPECT_EQ(ed.GetTextFila(f), f < 8 ? "x" : "") << f;
    EXPECT_EQ(Rehaz(100), 32);
    for (int f = 0; f < 40; ++f) EXPECT_EQ(ed.GetTextFila(f), "x") << f;
}

TEST_F(Historial, CursorTrasDeshacerSuprimirYRetroceso) {
    Carga("abc");
    Cursor(0, 1);
    // Both halves of this test remove the same "b" and get it back. Only the cursor differs, so a
    // step has to remember where the cursor stood before the edit.
    Orden(ComandoEdicion::Suprimir);
    Deshaz();
    EXPECT_EQ(Cursor(), (Posicion{0, 1})) << "antes del carácter devuelto";
    Cursor(0, 2);
    Orden(ComandoEdicion::Retroceso);
    Deshaz();
    EXPECT_EQ(Cursor(), (Posicion{0, 2})) << "después del carácter devuelto";
}

TEST_F(Historial, RetrocesosYSupresionesSeFundenHastaUnSalto) {
    Carga("ab\r\ncd\r\nef");
    Cursor(1, 2);
    // The four presses remove "d", "c", the line break and "b". The first three fuse into one
    // step, and the jump to the line above makes the fourth start another.
    for (int i = 0; i < 4; ++i) Orden(ComandoEdicion::Retroceso);
    EXPECT_EQ(Lineas(), (V{"a", "ef"}));
    EXPECT_EQ(Deshaz(), 1);
    EXPECT_EQ(Lineas(), (V{"ab", "ef"})) << "el último retroceso quedó en otro paso";
    Deshaz();
    EXPECT_EQ(Lineas(), (V{"ab", "cd", "ef"}));
    Carga("ab\r\ncd\r\nef");
    Cursor(0, 0);
    // Going forward, the presses remove "a", "b", the line break and "c". Again the step closes
    // once a line break has been removed, so "c" comes back on its own.
    for (int i = 0; i < 4; ++i) Orden(ComandoEdicion::Suprimir);
    EXPECT_EQ(Lineas(), (V{"d", "ef"}));
    Deshaz();
    EXPECT_EQ(Lineas(), (V{"cd", "ef"}));
    Deshaz();
    EXPECT_EQ(Lineas(), (V{"ab", "cd", "ef"}));
    EXPECT_EQ(Cursor(), (Posicion{0, 0}));
}

TEST_F(Historial, DeshacerBorradoHaciaAtrasDejaCursorAlInicio) {
    Carga("uno\r\ndos");
    // The first position is the anchor and the second the moving end, so this selection runs
    // backwards. Undo must restore the direction as well as the text: the cursor returns to (0,1)
    // and the anchor to (1,2).
    Selecciona({1, 2}, {0, 1});
    Orden(ComandoEdicion::EliminarSel);
    Deshaz();
    EXPECT_EQ(ed.GetTextSel(), "no\r\ndo");
    EXPECT_EQ(Cursor(), (Posicion{0, 1}));
    EXPECT_EQ(E().Sel.Ancla(), (Posicion{1, 2}));
    Selecciona({0, 1}, {1, 2});
    Orden(ComandoEdicion::EliminarSel);
    Deshaz();
    EXPECT_EQ(Cursor(), (Posicion{1, 2}));
    EXPECT_EQ(E().Sel.Ancla(), (Posicion{0, 1}));
}

TEST_F(Historial, DeshacerYRehacerNoTocanModificado) {
    Carga("a");
    Teclea("b");
    ed.CargaDocumento("x.txt", "ab");
    EXPECT_FALSE(ed.Historial().PuedeDeshacer()) << "cargar limpia el historial";
    Teclea("c");
    EXPECT_TRUE(E().Modificado);
    // The text is again the one that was loaded, yet Modificado stays true: undo does not compare
    // the text with the loaded one.
    Deshaz();
    EXPECT_TRUE(E().Modificado);
}

TEST(HistorialDeshacer, HuecosConLaPilaLlena) {
    HistorialDeshacer h;
    // Steps of this type do not fuse, so 32 of them fill slots 0 to 31 exactly.
    for (int i = 0; i < 32; ++i) h.RegistraAccion(Paso(TipoAccion::EliminarSel, i));
    EXPECT_EQ(h.Lim(), 31);
    EXPECT_EQ(h.Tope(), 31);
    // Con el cursor arriba se pierde el más antiguo.
    h.RegistraAccion(Paso(TipoAccion::EliminarSel, 32));
    EXPECT_EQ(h.Paso(0).FilaAntes, 1);
    EXPECT_EQ(h.Paso(31).FilaAntes, 32);
    // Con pasos deshechos encima se pierde el extremo de rehacer.
    for (int i = 0; i < 5; ++i) h.Retrocede();
    // Five undos leave Tope at 26. The new step goes to slot 27 and its inverse to 28, so the
    // undone steps move up by two: row 28 passes from slot 27 to 29, and rows 31 and 32 fall off
    // the end.
    h.RegistraAccion(Paso(TipoAccion::Pegar, 99));
    EXPECT_EQ(h.Tope(), 27);
    EXPECT_EQ(h.Paso(27).Tipo, TipoAccion::Pegar);
    EXPECT_EQ(h.Paso(28).Tipo, TipoAccion::PegarInversa);
    EXPECT_EQ(h.Paso(29).FilaAntes, 28);
    EXPECT_EQ(h.Paso(31).FilaAntes, 30);
    EXPECT_EQ(h.Lim(), 31);
}

TEST(HistorialDeshacer, FusionTrasInversaActualizaLaInversa) {
    HistorialDeshacer h;
    h.RegistraAccion(Paso(TipoAccion::Escribir, 5));
    h.Retrocede();
    auto a = Paso(TipoAccion::Escribir, 0);
    a.ColDespues = 1;
    h.RegistraAccion(a);
    // Cualquier paso registrado restablece la fusión.
    auto b = Paso(TipoAccion::Escribir, 0);
    b.ColAntes = 1;
    b.ColDespues = 2;
    b.TextoIns = "y";
    // The step starts at column 1, where the previous one ended, so it fuses. The slots remain the
    // joined step, its inverse and the undone row 5, and the inverse must take over both the text
    // and the final column.
    h.RegistraAccion(b);
    EXPECT_EQ(h.Lim(), 2);
    EXPECT_EQ(h.Paso(0).TextoIns, "xy");
    EXPECT_EQ(h.Paso(1).Tipo, TipoAccion::EscribirInversa);
    EXPECT_EQ(h.Paso(1).TextoIns, "xy");
    EXPECT_EQ(h.Paso(1).ColDespues, 2);
}

TEST(HistorialDeshacer, VerbosDeCadaTipo) {
    // An inverse is named after what it does to the text, so undoing a removal reads "escribir"
    // and undoing a paste reads "eliminar". A replacement has the same verb in both directions.
    struct Caso {
        TipoAccion t;
        std::string_view verbo;
    } casos[] = {
        {TipoAccion::Escribir, "escribir"}, {TipoAccion::EscribirInversa, "eliminar"},
        {TipoAccion::EliminarSel, "eliminar"}, {TipoAccion::EliminarSelInversa, "escribir"},
        {TipoAccion::Retroceso, "eliminar"}, {TipoAccion::RetrocesoInversa, "escribir"},
        {TipoAccion::Suprimir, "eliminar"}, {TipoAccion::SuprimirInversa, "escribir"},
        {TipoAccion::Cortar, "cortar"}, {TipoAccion::CortarInversa, "escribir"},
        {TipoAccion::Pegar, "pegar"}, {TipoAccion::PegarInversa, "eliminar"},
        {TipoAccion::QuitaTab, "eliminar"}, {TipoAccion::QuitaTabInversa, "escribir"},
        {TipoAccion::Reemplazar, "reemplazar"}, {TipoAccion::ReemplazarInversa, "reemplazar"},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreAccion(c.t), c.verbo) << static_cast<int>(c.t);
}

TEST_F(Historial, TrasDeshacerNoSeFundeAunqueEncaje) {
    Carga("\r\n");
    Teclea("a");
    Cursor(1, 0);
    Teclea("b");
    Deshaz();
    Cursor(0, 1);
    // "c" starts exactly where "a" ended, so position alone would allow fusing them. The undo in
    // between must prevent it, because "c" needs a slot and an inverse of its own below the undone
    // "b".
    Teclea("c");
    EXPECT_EQ(Lineas(), (V{"ac", ""}));
    EXPECT_EQ(ed.Historial().Lim(), 3);
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), (V{"a", ""}));
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), (V{"a", "b"}));
    // All four slots are undone: "b", the inverse of "c", "c" and "a".
    EXPECT_EQ(Deshaz(9), 4);
    EXPECT_EQ(Lineas(), (V{"", ""}));
}
