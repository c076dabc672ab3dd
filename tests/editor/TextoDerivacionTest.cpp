#include "editor/TextoDerivacion.h"

#include <gtest/gtest.h>

#include <string>

namespace calquin {
namespace {

struct CasoPartir {
    const char* texto;
    int16_t colsVista;
    const char* esperado;
};

TEST(PartirResultado, CortaEntreTokensConContinuacion) {
    const CasoPartir casos[] = {
        {"2*x", 79, "2*x"},                        // cabe con el margen
        {"a+b+c+d", 8, "a+b+c+d"},                 // 7 + 9/4 = 9 <= 9
        {"a+b+c+d", 7, "a+b+c+ _\r\nd"},
        {"a + b", 1, "a+ _\r\nb"},                 // los blancos no se copian
        {"aaaa+bbbb", 4, "aaaa _\r\n+ _\r\nbbbb _\r\n"},  // última línea llena: continuación vacía
        {"1.5E-3*xyz", 5, "1.5E-3 _\r\n*xyz"},     // el número no se parte
    };
    for (const auto& c : casos) EXPECT_EQ(PartirResultado(c.texto, 4, c.colsVista), c.esperado) << c.texto;
}

TEST(PartirResultado, VistaMinimaNoSeQuedaEnBucle) {
    EXPECT_EQ(PartirResultado("ab+c", 4, 0), "ab _\r\n+ _\r\nc _\r\n");
    EXPECT_EQ(PartirResultado("x", 4, -5), "x _\r\n");
    EXPECT_EQ(PartirResultado("ab+c", 0, 1), "ab _\r\n+ _\r\nc");  // sin margen
}

TEST(DerivaDocumento, ErrorDeSintaxisSinPiezas) {
    TextoDerivacion t = DerivaDocumento("y = x\r\ny x", AjustesDerivacion{}, false, 79);
    EXPECT_NE(t.Error.ErrNumber, 0);
    EXPECT_EQ(t.Error.ErrLin, 1);
    EXPECT_TRUE(t.Piezas.empty());
    EXPECT_TRUE(t.Derivada.empty());
}

TEST(DerivaDocumento, AjustesNoValidosSeInforman) {
    AjustesDerivacion a;
    a.VarDep = "2y";
    TextoDerivacion t = DerivaDocumento("y = x^2", a, false, 79);
    EXPECT_EQ(t.Error.ErrNumber, kBaseErrores + 2);
    EXPECT_TRUE(t.Piezas.empty());
}

}  // namespace
}  // namespace calquin
