// Resultados de Derivar tal como salen del despeje, antes de darles formato.
#include <gtest/gtest.h>

#include <string>

#include "derivative/Derivada.h"

namespace calquin {
namespace {

// Compares text and not value: for x^2 + y^2 = 25 the expected form keeps the common factor 2, so
// an equivalent -x/y would fail. The last row declares y and x but writes Y and X: names match
// regardless of case, and the result keeps the equation's spelling.
TEST(DerivadaResultados, ResultadosConocidos) {
    const std::pair<const char*, const char*> casos[] = {
        {"y = x^2", "2*x"},
        {"x^2 + y^2 = 25", "(-2*x)/(2*y)"},
        {"y = Sin(x)", "Cos(x)"},
        {"x*y = 1", "(-y)/x"},
        {"y = 2*x^2 + 3*x - 5", "4*x+3"},
        {"y = 1/x", "(-1)/(x^2)"},
        {"y = x^3 - 2*x", "3*x^2-2"},
        {"y = _\r\n x^2", "2*x"},
        {"Y = X^2", "2*X"},
    };
    for (const auto& [ecuacion, esperado] : casos) {
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        EXPECT_EQ(d.Derivar(ecuacion), esperado) << ecuacion;
        EXPECT_EQ(d.ErrNumber(), 0) << ecuacion << ": " << d.ErrDesc();
    }
}

TEST(DerivadaResultados, PasosDelEjemploCompleto) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    d.PasToPas(true);
    EXPECT_EQ(d.Derivar("y = x^2"), "2*x");
    const char* esperados[] = {
        "y-(x^2) = 0 -->",
        "D(y-(x^2)) = ",
        "D(y)-D((x^2)) = ",
        "dy_dx-D((x^2)) = ",
        "dy_dx-(2*x^(2-1)*D(x)) = ",
        "dy_dx-(2*x^(2-1)*1) = 0 -->",
        "dy_dx = 2*x",
    };
    // Stops here if the count differs, since the loop pairs Paso(1) with esperados[0] and so on.
    // Past the last step Paso gives an empty text.
    ASSERT_EQ(d.Pasos(), 7);
    for (int16_t i = 1; i <= 7; ++i) EXPECT_EQ(d.Paso(i), esperados[i - 1]);
    EXPECT_EQ(d.Paso(8), "");
}

// The quotient's name is built from the declared variables, so f and t give df_dt, and x becomes a
// constant whose derivative vanishes.
TEST(DerivadaResultados, OtrasVariables) {
    Derivada d;
    d.VarDep("f");
    d.VarInd("t");
    d.PasToPas(true);
    EXPECT_EQ(d.Derivar("f = t^3 + x"), "3*t^2");
    EXPECT_EQ(d.Paso(d.Pasos()), "df_dt = 3*t^2");
    // Con estas variables "y" y "dy_dx" son nombres corrientes.
    EXPECT_EQ(d.Derivar("f = dy_dx*t"), "dy_dx");
}

// In y - y = x the two dy_dx terms cancel; the other three equations have no y at all.
TEST(DerivadaResultados, SinDespejeEsError3) {
    // No queda dy_dx que despejar, tampoco cuando se anula al simplificar.
    const char* casos[] = {"z = 2", "2 = 3", "y - y = x", "x^2 = Sin(3)"};
    for (const char* ecuacion : casos) {
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        d.PasToPas(true);
        EXPECT_EQ(d.Derivar(ecuacion), "") << ecuacion;
        EXPECT_EQ(d.ErrNumber(), kBaseErrores + 3) << ecuacion;
        EXPECT_EQ(d.ErrDesc(), "No se pudo despejar el cociente de diferenciales");
        EXPECT_EQ(d.ErrLin(), -1);
        EXPECT_GT(d.Pasos(), 0);  // los pasos hasta el fallo siguen ahí
    }
}

}  // namespace
}  // namespace calquin
