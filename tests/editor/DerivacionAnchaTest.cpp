// Derivar con una vista más ancha que las líneas del documento: nada se escribe cortado.
#include <gtest/gtest.h>

#include <string>

#include "VistaPrueba.h"
#include "editor/TextoDerivacion.h"

namespace calquin {
namespace {

class DerivacionAncha : public VistaPrueba {
protected:
    // 320 columnas, el mayor ancho con que se parte el resultado.
    void Ensancha() { ed.picEdit_Resize(8 * 320 + 40, kAlto); }

    // Las líneas escritas tras el documento, unidas donde se partieron.
    std::string Resultado(int32_t desde) const {
        std::string r;
        for (int32_t f = desde; f < E().Filas.NumFilas(); ++f) {
            std::string l = ed.GetTextFila(f);
            EXPECT_LE(l.size(), static_cast<std::size_t>(kMaxCeldas)) << l;
            if (f > desde) l.erase(0, 1);  // el «'» de la continuación
            if (l.size() >= 2 && l.compare(l.size() - 2, 2, " _") == 0) l.resize(l.size() - 2);
            r += l;
        }
        return r;
    }
};

// Antes la primera línea, con los nombres largos delante, pasaba de 256 caracteres y el
// documento se quedaba sin su final: una derivada incompleta sin aviso.
TEST_F(DerivacionAncha, ConNombresLargosLaPrimeraLineaCabe) {
    Ensancha();
    ASSERT_GE(E().Geo.ColsVista, 320);
    const std::string ecuacion =
        "velocidad = (tiempo^3 + Sin(tiempo)*Cos(tiempo)^2 + Ln(tiempo^2+1))/(tiempo^2 + Tg(tiempo)*e^tiempo + "
        "ArcTg(tiempo)) + SinH(tiempo)^3";
    Carga(ecuacion);
    AjustesDerivacion ajustes;
    ajustes.VarDep = "velocidad";
    ajustes.VarInd = "tiempo";
    ed.Derivar_Click(ajustes);
    EXPECT_TRUE(vista.Mensajes.empty());
    const TextoDerivacion entera = DerivaDocumento(ecuacion, ajustes, false, std::nullopt);
    ASSERT_EQ(entera.Error.ErrNumber, 0);
    ASSERT_GT(E().Filas.NumFilas(), 3);
    EXPECT_EQ(ed.GetTextFila(1), "'Derivada hallada:");
    EXPECT_EQ(Resultado(2), "'dvelocidad/dtiempo = " + entera.Formateada);
}

// Lo que ningún ancho puede partir (un paso escrito en varias líneas del documento, o una
// línea ya larga donde empieza a escribirse) no se escribe a medias.
TEST_F(DerivacionAncha, UnaLineaQueNoCabeNoSeEscribe) {
    Ensancha();
    std::string larga = "y = x";
    while (larga.size() < 250) larga += " + x";
    Carga(larga);
    Editor conPiezas{vista, [](std::string_view, const AjustesDerivacion&, bool, std::optional<int16_t>) {
                         TextoDerivacion t;
                         t.Piezas = {"\r\n", "'" + std::string(300, 'x')};
                         return t;
                     }};
    conPiezas.CargaDocumento("a.txt", larga);
    conPiezas.Derivar_Click(AjustesDerivacion{});
    ASSERT_EQ(vista.Mensajes.size(), 1u);
    EXPECT_EQ(vista.Mensajes[0].Texto, std::string(kLineaDemasiadoLarga));
    EXPECT_EQ(conPiezas.Estado().Filas.NumFilas(), 1);
    EXPECT_FALSE(conPiezas.Estado().Modificado);
}

}  // namespace
}  // namespace calquin
