// La orden Derivada segunda y lo que escriben las derivadas de orden 2 a 4.
#include <gtest/gtest.h>

#include <string>

#include "VistaFalsa.h"
#include "editor/DerivacionOrden.h"
#include "editor/DerivadorDocumentos.h"
#include "editor/Editor.h"

using namespace calquin;

namespace {
using V = std::vector<std::string>;

V Lineas(const Editor& ed) {
    V v;
    for (int32_t f = 0; f < ed.Estado().Filas.NumFilas(); ++f) v.push_back(ed.GetTextFila(f));
    return v;
}

// Con el derivador de verdad: pide el orden 2 y lo escribe de una vez, sin tocar lo de antes.
TEST(DerivadaSegunda, OrdenDelMenuEsUnSoloPasoDeDeshacer) {
    VistaFalsa vista;
    int ordenPedido = 0;
    // Sin partir: la vista falsa no tiene ancho.
    Editor ed{vista, [&](std::string_view doc, const AjustesDerivacion& a, bool pp, std::optional<int16_t>) {
                  ordenPedido = a.Orden;
                  return DerivaDocumento(doc, a, pp, std::nullopt);
              }};
    ed.CargaDocumento("a.txt", "y = x^4\r\n'nota");
    ed.DerivadaSegunda_Click(AjustesDerivacion{});
    EXPECT_EQ(ordenPedido, 2);
    const V lineas = Lineas(ed);
    ASSERT_EQ(lineas.size(), 4u);
    EXPECT_EQ(lineas[0], "y = x^4");
    EXPECT_EQ(lineas[1], "'nota");
    EXPECT_EQ(lineas[2], "'Derivada segunda hallada:");
    EXPECT_EQ(lineas[3], "'d2y/dx2 = 12*x^2");
    EXPECT_TRUE(ed.Estado().Modificado);
    ed.Deshacer_Click();
    EXPECT_EQ(Lineas(ed), (V{"y = x^4", "'nota"}));
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());

    // Un error no escribe nada y avisa como Derivar.
    ed.CargaDocumento("a.txt", "y = x +");
    ed.DerivadaSegunda_Click(AjustesDerivacion{});
    EXPECT_EQ(Lineas(ed), (V{"y = x +"}));
    ASSERT_FALSE(vista.Mensajes.empty());
    EXPECT_FALSE(ed.Historial().PuedeDeshacer());
}

struct CasoCabecera {
    int orden;
    const char* dep;
    const char* ind;
    const char* cabecera;
    const char* prefijo;
};

TEST(DerivadaSegunda, CabeceraYNombreDeCadaOrden) {
    const CasoCabecera casos[] = {
        {2, "y", "x", "'Derivada segunda hallada:", "'d2y/dx2 = "},
        {3, "y", "x", "'Derivada tercera hallada:", "'d3y/dx3 = "},
        {4, "f", "t", "'Derivada cuarta hallada:", "'d4f/dt4 = "},
    };
    for (const CasoCabecera& c : casos) {
        AjustesDerivacion a;
        a.VarDep = c.dep;
        a.VarInd = c.ind;
        a.Orden = static_cast<int16_t>(c.orden);
        const std::string doc = std::string(c.dep) + " = " + c.ind + "^6";
        TextoDerivacion t = DerivaDocumento(doc, a, false, 79);
        ASSERT_EQ(t.Error.ErrNumber, 0) << t.Error.ErrDesc;
        ASSERT_EQ(t.Piezas.size(), 1u);
        const std::string esperada = std::string("\r\n") + c.cabecera + "\r\n" + c.prefijo + t.Formateada;
        EXPECT_EQ(t.Piezas[0], esperada);
        EXPECT_EQ(t.Derivadas.size(), static_cast<std::size_t>(c.orden));
    }
    EXPECT_EQ(SimboloDerivada(1, "y", "x"), "dy/dx");
}

// Partida como el resultado de Derivar: cada línea de continuación también es comentario.
TEST(DerivadaSegunda, ResultadoLargoPartidoEnComentarios) {
    AjustesDerivacion a;
    a.Orden = 2;
    TextoDerivacion t = DerivaDocumento("y = Sin(x^2)*Ln(x)*ArcTg(x^3+1)", a, false, 29);
    ASSERT_EQ(t.Error.ErrNumber, 0);
    const std::string& p = t.Piezas.at(0);
    EXPECT_NE(p.find(" _\r\n'"), std::string::npos);
    std::size_t desde = 2;
    for (std::size_t fin; (fin = p.find("\r\n", desde)) != std::string::npos; desde = fin + 2)
        EXPECT_EQ(p[fin + 2], '\'');
}

// --lineas y el panel piden la derivada sin piezas; el orden 1 sigue su camino de siempre.
TEST(DerivadaSegunda, DerivadorDeDocumentosDistingueElOrden) {
    DerivadorDocumentos d;
    AjustesDerivacion a;
    TextoDerivacion uno, dos;
    d.DerivaFormateada("y = x^3", a, uno);
    a.Orden = 2;
    d.DerivaFormateada("y = x^3", a, dos);
    EXPECT_EQ(uno.Formateada, "3*x^2");
    EXPECT_EQ(dos.Formateada, "6*x");
    EXPECT_TRUE(dos.Piezas.empty());
    a.Orden = 1;
    d.DerivaFormateada("y = x^3", a, uno);
    EXPECT_EQ(uno.Formateada, "3*x^2");
}

}  // namespace
