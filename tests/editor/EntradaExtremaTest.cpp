// Lo que la ventana nunca manda pero el modelo debe aguantar: vistas diminutas, valores de barra
// fuera de rango y caracteres de control. Cada caso salió de la prueba con entradas al azar.
#include <gtest/gtest.h>

#include "EditorPrueba.h"

using namespace calquin;

namespace {

class EntradaExtrema : public EditorPrueba {
protected:
    EntradaExtrema() {
        ed.PonMedidasBarras(16, 16);
        ed.Inicializa();
    }
    void CursorValido() const {
        ASSERT_TRUE(E().Filas.EsValida(Cursor())) << "cursor (" << Cursor().Fila << "," << Cursor().Col << ")";
    }
};

TEST_F(EntradaExtrema, VistaMasBajaQueDosFilasNoSacaElCursorDelDocumento) {
    // Con 481x13 la cuenta de filas visibles salía negativa: AvPág iba a la fila -1 y RePág
    // dejaba el cursor bajo la última línea, donde escribir salía de la memoria.
    const struct { float ancho, alto; } kVistas[] = {{481, 13}, {14, 0}, {0, 0}, {-50, -50}, {3, 40}};
    for (const auto v : kVistas) {
        SCOPED_TRACE(testing::Message() << v.ancho << "x" << v.alto);
        Carga("a\r\nb\r\nc");
        ed.picEdit_Resize(v.ancho, v.alto);
        EXPECT_GE(E().Geo.FilasVista, 0);
        EXPECT_GE(E().Geo.ColsVista, 0);
        for (Tecla t : {Tecla::AvPag, Tecla::AvPag, Tecla::RePag, Tecla::RePag, Tecla::RePag}) {
            ed.picEdit_KeyDown(t, 0);
            CursorValido();
        }
        ed.picEdit_KeyPress('z');
        CursorValido();
        EXPECT_EQ(ed.GetTexto().size(), 8u);  // "a\r\nb\r\nc" y la z
    }
}

TEST_F(EntradaExtrema, ValoresDeBarraFueraDeRangoNoMuevenLaVistaFueraDelTexto) {
    Carga("1\r\n22\r\n333");
    ed.picEdit_Resize(0, 200);
    ed.HsX_Change(-8);
    ed.Vsy_Change(-1000);
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, 6, 400);
    ed.picEdit_MouseUp(kBotonIzquierdo);
    CursorValido();
    ed.Vsy_Change(1 << 20);
    ed.HsX_Change(1 << 20);
    ed.picEdit_MouseDown(kBotonIzquierdo, 0, -30, -30);
    ed.picEdit_MouseUp(kBotonIzquierdo);
    CursorValido();
    (void)ed.Dibujo();
}

TEST_F(EntradaExtrema, UnSaltoDeLineaComoCaracterNoEntraEnUnaCelda) {
    // Escrito como carácter, deshacerlo borraba celdas de más.
    Carga("\xEA");
    ed.EjecutaComando(ComandoEdicion::Escribir, '\n');
    ed.EjecutaComando(ComandoEdicion::Escribir, '\r');
    EXPECT_EQ(ed.GetTexto(), "\xEA");
    Deshaz(3);
    Rehaz(3);
    EXPECT_EQ(ed.GetTexto(), "\xEA");
    CursorValido();
}

}  // namespace
