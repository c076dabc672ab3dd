// Pruebas de las órdenes de derivar: dónde se escribe, en cuántos pasos y cómo se informa un error.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "VistaFalsa.h"
#include "base/Ansi.h"
#include "editor/Editor.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;

// El cálculo se sustituye por un resultado preparado; se apunta lo que se le pidió.
class Derivacion : public ::testing::Test {
protected:
    // Declared before the editor because members are initialised in order and the editor's
    // constructor receives it.
    VistaFalsa vista;
    // What the substitute calculation returns. A test fills in the pieces or the error before
    // giving the order, and since a copy is returned, the same value serves for several orders.
    TextoDerivacion resultado;
    // A copy of the text handed to the calculation, kept because the argument is only a
    // string_view and the test looks at it after the call has ended.
    std::string documento;
    bool pasoAPaso = false;
    std::optional<int16_t> cols;
    Editor ed{vista, [this](std::string_view doc, const AjustesDerivacion&, bool pp, std::optional<int16_t> c) {
                  documento = doc;
                  pasoAPaso = pp;
                  cols = c;
                  return resultado;
              }};
    AjustesDerivacion ajustes;

    V Lineas() const {
        V v;
        for (int32_t f = 0; f < ed.Estado().Filas.NumFilas(); ++f) v.push_back(ed.GetTextFila(f));
        return v;
    }
    // Undoes until the history is empty and returns how many steps that took, so a result of 1
    // means the whole order was a single step.
    int Deshaz() {
        int n = 0;
        for (; ed.Historial().PuedeDeshacer(); ++n) ed.Deshacer_Click();
        return n;
    }
    void Error(int32_t lin, int32_t col, int32_t largo) {
        // The explicit cast is needed: the constant does not fit in int32_t, and braces reject a
        // narrowing conversion.
        resultado.Error = {static_cast<int32_t>(0x80040003u), lin, col, largo, "No se pudo derivar"};
    }
};
}  // namespace

TEST_F(Derivacion, EscribeLasPiezasAlFinalEnUnSoloPaso) {
    ed.CargaDocumento("a.txt", "y = x^2\r\n'nota");
    // The selection is there to show that it plays no part: the calculation still receives the
    // whole document, and the result goes to the end instead of replacing "y =".
    ed.SeleccionaRango({0, 0}, {0, 3});
    // The first piece only ends the last line of the document; without it the heading would be
    // stuck to 'nota. The pieces add two breaks, hence two new lines, and the cursor ends after
    // the 12 characters of the last one.
    resultado.Piezas = {"\r\n", "'Derivada hallada:\r\n", "'dy/dx = 2*x"};
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(documento, "y = x^2\r\n'nota");
    EXPECT_FALSE(pasoAPaso);
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'nota", "'Derivada hallada:", "'dy/dx = 2*x"}));
    EXPECT_EQ(ed.Estado().Cursor(), (Posicion{3, 12}));
    EXPECT_TRUE(ed.Estado().Modificado);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer pegar");
    EXPECT_EQ(vista.Punteros, (std::vector{PunteroRaton::Espera, PunteroRaton::Normal}));
    EXPECT_EQ(Deshaz(), 1);
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'nota"}));
}

TEST_F(Derivacion, PasoAPasoYAnchoDeLaVista) {
    ed.CargaDocumento("a.txt", "y = x");
    resultado.Piezas = {"\r\n", "'paso 1", "\r\n", "'paso 2"};
    ed.DerivarPP_Click(ajustes);
    EXPECT_TRUE(pasoAPaso);
    // The calculation is given the width of the view in columns, which the editor takes from its
    // own geometry.
    EXPECT_EQ(cols, ed.Estado().Geo.ColsVista);
    EXPECT_EQ(Lineas(), (V{"y = x", "'paso 1", "'paso 2"}));
    EXPECT_EQ(Deshaz(), 1);
}

TEST_F(Derivacion, ErrorSeleccionaElTramoYAvisa) {
    ed.CargaDocumento("a.txt", "y = x\r\n+* 2");
    Error(1, 0, 2);
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(Lineas(), (V{"y = x", "+* 2"}));
    EXPECT_EQ(ed.GetTextSel(), "+*");
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto, "No se pudo derivar");
    EXPECT_EQ(vista.Mensajes[0].Titulo, "Calquin");
    EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    EXPECT_EQ(vista.Punteros.back(), PunteroRaton::Normal);
}

TEST_F(Derivacion, ErrorSinPosicionOFueraSoloAvisa) {
    // No position at all, a line that does not exist in a two-line document, and a stretch from 3
    // to 12 on a line of 5 characters. None can be selected, but the message must still appear.
    for (auto [lin, col, largo] : {std::tuple{-1, 0, 0}, {5, 0, 1}, {0, 3, 9}}) {
        ed.CargaDocumento("a.txt", "y = x\r\nz");
        vista.Mensajes.clear();
        Error(lin, col, largo);
        ed.Derivar_Click(ajustes);
        EXPECT_EQ(vista.Mensajes.size(), 1u);
        EXPECT_FALSE(ed.Estado().Sel.HaySel) << lin;
        EXPECT_EQ(ed.Estado().Cursor(), (Posicion{1, 1})) << "el cursor queda al final";
    }
}

TEST_F(Derivacion, LoQueNoCabeEnElDocumentoNoSeEscribe) {
    resultado.Piezas = {"\r\n", "'Derivada hallada:\r\n", "'dy/dx = 2*x"};  // dos líneas más
    // Con 4094 líneas aún caben; con 4095 ya no, y antes se pegaba todo en la última.
    for (int32_t lineas : {kMaxFilasPartir - 2, kMaxFilasPartir - 1, kMaxFilasPartir}) {
        // A document of n lines needs n - 1 breaks. The result adds two more lines, so 4094
        // reaches exactly 4096 and is written, while 4095 would give 4097.
        ed.CargaDocumento("a.txt", "y = x^2" + std::string(static_cast<std::size_t>(lineas - 1), '\n'));
        ASSERT_EQ(ed.Estado().Filas.NumFilas(), lineas);
        vista.Mensajes.clear();
        ed.Derivar_Click(ajustes);
        if (lineas + 2 <= kMaxFilasPartir) {
            EXPECT_EQ(ed.Estado().Filas.NumFilas(), lineas + 2);
            EXPECT_EQ(ed.GetTextFila(lineas + 1), "'dy/dx = 2*x");
            EXPECT_TRUE(vista.Mensajes.empty());
            continue;
        }
        EXPECT_EQ(ed.Estado().Filas.NumFilas(), lineas) << lineas;
        // The last line must still be empty: a result that does not fit is dropped whole, without
        // leaving its first pieces behind.
        EXPECT_EQ(ed.GetTextFila(lineas - 1), "") << lineas;
        EXPECT_FALSE(ed.Estado().Modificado);
        EXPECT_FALSE(ed.Historial().PuedeDeshacer());
        ASSERT_EQ(vista.Mensajes.size(), 1u);
        EXPECT_EQ(vista.Mensajes[0].Texto, kDocumentoLleno);
        EXPECT_EQ(vista.Mensajes[0].Icono, IconoMensaje::Exclamacion);
        EXPECT_EQ(vista.Punteros.back(), PunteroRaton::Normal);
    }
}

// Con el cálculo de verdad, en una vista de cols columnas (letra 8 × 16, barras de 16).
class DerivacionReal : public ::testing::Test {
protected:
    VistaFalsa vista;
    Editor ed{vista};
    AjustesDerivacion ajustes;

    // Leaves the editor with a view of the requested width and a freshly loaded document, so a
    // test can call it again to start over. The width is 8 per column plus 32: 80 columns give 672
    // and 24 give 224.
    void Prepara(std::string_view texto, int cols = 80) {
        ed.PonMedidasBarras(16, 16);
        ed.Inicializa();
        ed.picEdit_Resize(static_cast<float>(8 * cols + 32), 16 * 20 + 48);
        ed.CargaDocumento("a.txt", texto);
    }
    V Lineas() const {
        V v;
        for (int32_t f = 0; f < ed.Estado().Filas.NumFilas(); ++f) v.push_back(ed.GetTextFila(f));
        return v;
    }
};

TEST_F(DerivacionReal, ExplicitaEnTresLineasQueSeDeshacenDeUnaVez) {
    Prepara("y = x^2");
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'Derivada hallada:", "'dy/dx = 2*x"}));
    EXPECT_EQ(ed.Estado().Cursor(), (Posicion{2, 12}));
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), V{"y = x^2"});
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
    ed.Rehacer_Click();
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'Derivada hallada:", "'dy/dx = 2*x"}));
}

// Muchas líneas de pasos siguen siendo una orden: un Deshacer las quita todas, y el
// historial guarda 32 órdenes, no 32 trozos de ellas.
TEST_F(DerivacionReal, CadaOrdenEsUnPasoDelHistorial) {
    const std::string guion = "y = Sin(x^2)*Cos(x)^3/(x+1)^2 + Ln(x)*e^x";
    Prepara(guion);
    ed.DerivarPP_Click(ajustes);
    EXPECT_GT(Lineas().size(), 40u);
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(), V{guion});
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());

    Prepara("y = x^2");
    // Each order adds its result at the end, so the later ones work on a document that already
    // holds the earlier results as comments and must still derive the same equation.
    for (int i = 0; i < 32; ++i) {
        if (i % 2 == 0) ed.Derivar_Click(ajustes);
        else ed.DerivarPP_Click(ajustes);
    }
    // The message is read only if the assertion fails, which is when the list has a first element.
    ASSERT_TRUE(vista.Mensajes.empty()) << vista.Mensajes[0].Texto;
    int n = 0;
    for (; ed.Historial().PuedeDeshacer(); ++n) ed.Deshacer_Click();
    EXPECT_EQ(n, 32);
    // Getting the original text back proves that no order was split: with more than one step per
    // order, 32 places would not reach back to the beginning.
    EXPECT_EQ(Lineas(), V{"y = x^2"});
}

TEST_F(DerivacionReal, ImplicitaYOtrasVariables) {
    Prepara("x^2 + y^2 = 25");
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(ed.GetTextFila(2), "'dy/dx = (-2*x)/(2*y)");
    Prepara("f = t^3");
    // The settings are changed only after the first derivation, which therefore runs with the
    // default variables. Row 2 is the derivative in both cases, after the equation and the
    // heading.
    ajustes.VarDep = "f";
    ajustes.VarInd = "t";
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(ed.GetTextFila(2).substr(0, 9), "'df/dt = ");
}

TEST_F(DerivacionReal, ResultadoLargoSePartePorElAnchoDeLaVista) {
    const std::string guion = "y = x^7*Sin(x) + x^5*Cos(x) + x^3*Tg(x) + x^2*Ln(x)";
    // The wide view serves as the reference: there the derivative fits in one line, so any extra
    // line at 24 columns comes from splitting and not from the result itself.
    const V ancha = [&] {
        Prepara(guion, 400);
        ed.Derivar_Click(ajustes);
        return Lineas();
    }();
    ASSERT_EQ(ancha.size(), 3u);
    Prepara(guion, 24);
    ed.Derivar_Click(ajustes);
    const V lineas = Lineas();
    ASSERT_GT(lineas.size(), 3u);
    EXPECT_EQ(lineas[2].substr(0, 9), "'dy/dx = ");
    for (std::size_t i = 2; i < lineas.size(); ++i) {
        EXPECT_EQ(lineas[i].substr(0, 1), "'") << i;
        if (i + 1 < lineas.size()) {
            // Guards the subtraction below: size() is unsigned, and with a shorter line size() - 2
            // would wrap round and substr would throw.
            ASSERT_GE(lineas[i].size(), 2u);
            EXPECT_EQ(lineas[i].substr(lineas[i].size() - 2), " _") << i;
        }
    }
    EXPECT_EQ(ed.Historial().Lim(), 0) << "también partido es un solo paso";
}

TEST_F(DerivacionReal, PasoAPasoEscribeComentarios) {
    Prepara("y = x^2 + x");
    ed.DerivarPP_Click(ajustes);
    const V lineas = Lineas();
    // Without this check the loop could pass with nothing written, since it starts after the
    // equation.
    ASSERT_GE(lineas.size(), 3u);
    for (std::size_t i = 1; i < lineas.size(); ++i) EXPECT_EQ(lineas[i].substr(0, 1), "'") << i;
}

// El aviso lleva, tras el mensaje de siempre, la pista en su propia línea.
TEST_F(DerivacionReal, ElAvisoLlevaLaPista) {
    Prepara("y = 2x");
    ed.Derivar_Click(ajustes);
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto, "Se esperaba fin de archivo\r\n¿Quería decir 2*x? Cada producto lleva *"_ansi);
    // The 2 is accepted as a complete expression, so the selection marks the x, where the end was
    // expected.
    EXPECT_EQ(ed.GetTextSel(), "x");
}

// Runs a real syntax error through the same path as the prepared ones. It asks only that there be
// a message and a selection, without fixing the wording or the exact stretch.
TEST_F(DerivacionReal, ErrorDeSintaxisSeSeleccionaYSeAvisa) {
    Prepara("y = x +* 2");
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(ed.GetTexto(), "y = x +* 2");
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_FALSE(vista.Mensajes[0].Texto.empty());
    EXPECT_TRUE(ed.Estado().Sel.HaySel);
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}
