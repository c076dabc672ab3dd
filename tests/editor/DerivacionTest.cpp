// Pruebas de las órdenes de derivar: dónde se escribe, en cuántos pasos y cómo se informa un error.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "VistaFalsa.h"
#include "editor/Editor.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;

// El cálculo se sustituye por un resultado preparado; se apunta lo que se le pidió.
class Derivacion : public ::testing::Test {
protected:
    VistaFalsa vista;
    TextoDerivacion resultado;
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
    int Deshaz() {
        int n = 0;
        for (; ed.Historial().PuedeDeshacer(); ++n) ed.Deshacer_Click();
        return n;
    }
    void Error(int32_t lin, int32_t col, int32_t largo) {
        resultado.Error = {static_cast<int32_t>(0x80040003u), lin, col, largo, "No se pudo derivar"};
    }
};
}  // namespace

TEST_F(Derivacion, EscribeCadaPiezaAlFinalComoUnPaso) {
    ed.CargaDocumento("a.txt", "y = x^2\r\n'nota");
    ed.SeleccionaRango({0, 0}, {0, 3});
    resultado.Piezas = {"\r\n", "'Derivada hallada:\r\n", "'dy/dx = 2*x"};
    ed.Derivar_Click(ajustes);
    EXPECT_EQ(documento, "y = x^2\r\n'nota");
    EXPECT_FALSE(pasoAPaso);
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'nota", "'Derivada hallada:", "'dy/dx = 2*x"}));
    EXPECT_EQ(ed.Estado().Cursor(), (Posicion{3, 12}));
    EXPECT_FALSE(ed.Estado().Modificado);
    EXPECT_EQ(vista.Ayuda(OrdenEditor::Deshacer), "Deshacer pegar");
    EXPECT_EQ(vista.Punteros, (std::vector{PunteroRaton::Espera, PunteroRaton::Normal}));
    EXPECT_EQ(Deshaz(), 3);
    EXPECT_EQ(Lineas(), (V{"y = x^2", "'nota"}));
}

TEST_F(Derivacion, PasoAPasoYAnchoDeLaVista) {
    ed.CargaDocumento("a.txt", "y = x");
    resultado.Piezas = {"\r\n", "'paso 1", "\r\n", "'paso 2"};
    ed.DerivarPP_Click(ajustes);
    EXPECT_TRUE(pasoAPaso);
    EXPECT_EQ(cols, ed.Estado().Geo.ColsVista);
    EXPECT_EQ(Lineas(), (V{"y = x", "'paso 1", "'paso 2"}));
    EXPECT_EQ(Deshaz(), 4);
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

// Con el cálculo de verdad: un error de sintaxis se señala en el documento.
TEST(DerivacionReal, ErrorDeSintaxis) {
    VistaFalsa vista;
    Editor ed{vista};
    ed.CargaDocumento("a.txt", "y = x +* 2");
    ed.Derivar_Click({});
    EXPECT_EQ(ed.GetTexto(), "y = x +* 2");
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_TRUE(ed.Estado().Sel.HaySel);
}
