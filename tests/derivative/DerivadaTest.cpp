/*
 * Pins down the behaviour of Derivada as seen by a caller: which variable names it accepts, how it
 * reports errors and their position, and which development steps it keeps. The object holds the
 * two names, the last error and the steps; VarDep and VarInd check their argument against the
 * other name held at that moment, so the order of the calls decides the outcome. Derivar returns
 * the derivative as text, or an empty string with the error left in ErrNumber, ErrDesc, ErrLin,
 * ErrCol and ErrLen. Tests that derive first go through DeYenX, and read the steps afterwards with
 * Pasos and Paso.
 */
#include "derivative/Derivada.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Ansi.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {
namespace {

// These numbers share kBaseErrores with the syntax errors, so one number can have two meanings:
// kBaseErrores + 1 is also what the truncated equation "y = x +" gives further down. The position
// tells them apart, as a name error has line -1.
constexpr int32_t kInterna = kBaseErrores + 1;
constexpr int32_t kNoIdentificador = kBaseErrores + 2;
constexpr int32_t kIguales = kBaseErrores + 4;

TEST(DerivadaVariables, ValoresIniciales) {
    Derivada d;
    EXPECT_EQ(d.VarDep(), "Y");
    EXPECT_EQ(d.VarInd(), "X");
    EXPECT_FALSE(d.PasToPas());
    EXPECT_EQ(d.Pasos(), 0);
    EXPECT_EQ(d.ErrNumber(), 0);
}

// errorDep is read right after VarDep and errorInd right after VarInd; the two queda fields are
// read once both calls are done, so they show that a refused name leaves the earlier one in place.
struct CasoNombre {
    const char* dep;  // se asigna primero, desde "y" y "x"
    const char* ind;
    int32_t errorDep, errorInd;
    const char* quedaDep;
    const char* quedaInd;
};

TEST(DerivadaVariables, ValidaLosNombres) {
    // Comparisons ignore case, so "X" clashes with "x". The reserved name is built from the names
    // held at that moment: once the dependent is t_1 and the independent is still x, "dT_1_dX" is
    // refused.
    const CasoNombre casos[] = {
        {"t_1", "s", 0, 0, "t_1", "s"},
        {"2y", "x", kNoIdentificador, 0, "y", "x"},
        {"", "x", kNoIdentificador, 0, "y", "x"},
        {"y", "x y", 0, kNoIdentificador, "y", "x"},
        {"DY_DX", "x", kInterna, 0, "y", "x"},
        {"y", "dy_dx", 0, kInterna, "y", "x"},
        {"X", "x", kIguales, 0, "y", "x"},
        {"y", "Y", 0, kIguales, "y", "x"},
        {"\xF1u", "x_1", 0, 0, "\xF1u", "x_1"},  // ñu
        {"_y", "x", kNoIdentificador, 0, "y", "x"},
        {"f", "t", 0, 0, "f", "t"},
        // El nombre interno con nombres largos, y lo que se le parece sin serlo.
        {"t_1", "dT_1_dX", 0, kInterna, "t_1", "x"},
        {"dy_ex", "x", 0, 0, "dy_ex", "x"},
        {"ey_dx", "x", 0, 0, "ey_dx", "x"},
        {"dyxdx", "x", 0, 0, "dyxdx", "x"},
        {"dy_dxx", "x", 0, 0, "dy_dxx", "x"},
    };
    for (const auto& c : casos) {
        Derivada d;
        d.VarDep("y");
        d.VarInd("x");
        d.VarDep(c.dep);
        EXPECT_EQ(d.ErrNumber(), c.errorDep) << c.dep;
        d.VarInd(c.ind);
        EXPECT_EQ(d.ErrNumber(), c.errorInd) << c.ind;
        EXPECT_EQ(d.VarDep(), c.quedaDep);
        EXPECT_EQ(d.VarInd(), c.quedaInd);
        // Only an error from VarInd can still be present here, because an accepted name resets
        // ErrNumber.
        if (d.ErrNumber() != 0) {
            EXPECT_EQ(d.ErrLin(), -1);
        }
    }
}

TEST(DerivadaVariables, MensajesExactos) {
    Derivada d;
    d.VarDep("dY_dX");
    EXPECT_EQ(d.ErrDesc(), "La variable dy_dx es de uso interno por el programa");
    d.VarDep("1");
    EXPECT_EQ(d.ErrDesc(), "El identificador no es válido"_ansi);
    // Both refused calls above left the initial names alone, so "x" still meets the initial "X"
    // and counts as equal.
    d.VarDep("x");
    EXPECT_EQ(d.ErrDesc(), "La variable dependiente debe ser distinta a la variable independiente");
    EXPECT_EQ(Derivada::Mensaje(ErrorDerivada::NoSeDespejo), "No se pudo despejar el cociente de diferenciales");
}

// Swapping the names needs a third one in between: "x" is refused while the independent is still
// "X", and then "y" is refused because the dependent is still "Y".
TEST(DerivadaVariables, NombresInicialesCruzados) {
    Derivada d;
    d.VarDep("x");
    EXPECT_EQ(d.ErrNumber(), kIguales);
    d.VarInd("y");
    EXPECT_EQ(d.ErrNumber(), kIguales);
    EXPECT_EQ(d.VarDep(), "Y");
    EXPECT_EQ(d.VarInd(), "X");
    d.VarInd("t");  // un acierto borra el error anterior
    EXPECT_EQ(d.ErrNumber(), 0);
}

TEST(DerivadaVariables, ElMensajeDeUsoInternoSiempreDiceDyDx) {
    Derivada d;
    d.VarDep("f");
    d.VarInd("t");
    d.VarDep("DF_DT");
    EXPECT_EQ(d.ErrNumber(), kInterna);
    EXPECT_EQ(d.ErrDesc(), "La variable dy_dx es de uso interno por el programa");
    d.VarDep("dy_dx");  // ya no es el nombre interno
    EXPECT_EQ(d.ErrNumber(), 0);
}

// Variables y, x como las deja el editor.
void DeYenX(Derivada& d, bool pasos = false) {
    d.VarDep("y");
    d.VarInd("x");
    d.PasToPas(pasos);
}

TEST(DerivadaErrores, NombreInternoEnLaEcuacion) {
    const char* textos[] = {
        "y = DY_DX",
        "y = x^2 + dy_dx ' nota",
        "'antes\r\ny = Sin(dy_dx)\r\n'dy_dx = 1",
    };
    for (const char* t : textos) {
        Derivada d;
        DeYenX(d);
        EXPECT_EQ(d.Derivar(t), "") << t;
        EXPECT_EQ(d.ErrNumber(), kInterna) << t;
        // The clash is reported without a position, even though in the third text the name stands
        // on the second line.
        EXPECT_EQ(d.ErrLin(), -1);
    }
}

// Los comentarios no son la ecuación: un documento que ya tiene sus pasos se vuelve a derivar.
TEST(DerivadaErrores, ElNombreInternoEnComentariosNoImpideDerivar) {
    const char* textos[] = {
        "y = x^2 ' dy_dx",
        "y = x^2\r\n'Derivada hallada:\r\n'dy/dx = 2*x\r\n'dy_dx = 2*x",
        "'dy_dx-D((x^2)) = \r\ny = x^2\r\n'dy_dx-(2*x^(2-1)*1) = 0 -->\r\n'dy_dx = 2*x",
    };
    // Recording steps must not alter the outcome, so each text runs with it off and on.
    for (bool pasos : {false, true}) {
        for (const char* t : textos) {
            Derivada d;
            DeYenX(d, pasos);
            EXPECT_EQ(d.Derivar(t), "2*x") << t;
            EXPECT_EQ(d.ErrNumber(), 0) << t;
        }
    }
}

TEST(DerivadaErrores, ErrorDeSintaxisConSuPosicion) {
    Derivada d;
    DeYenX(d);
    EXPECT_EQ(d.Derivar("y x"), "");
    EXPECT_EQ(d.ErrNumber(), kBaseErrores + 5);
    EXPECT_EQ(d.ErrDesc(), "Se esperaba =");
    EXPECT_EQ(d.ErrLin(), 0);
    // Lines and columns count from 0: in "y x" the x is at column 2.
    EXPECT_EQ(d.ErrCol(), 2);
    EXPECT_EQ(d.ErrLen(), 1);

    // Partida sin continuación: la segunda línea sobra.
    EXPECT_EQ(d.Derivar("y = x +\r\n1"), "");
    EXPECT_EQ(d.ErrNumber(), kBaseErrores + 1);
    EXPECT_EQ(d.ErrLin(), 0);
    // Column 7 is just past the "+" at column 6, the end of the first line, where an operand was
    // due.
    EXPECT_EQ(d.ErrCol(), 7);

    // One literal is already beyond a double's range, about 1.8E308, unlike the products of the
    // next test, whose factors each fit.
    EXPECT_EQ(d.Derivar("y = 1E400*x"), "");
    EXPECT_EQ(d.ErrNumber(), 6);
}

// Un n�mero que no cabe en un double al despejar es un desbordamiento, no una ecuaci�n sin
// despeje; lo que s� se despeja con n�meros grandes sigue igual.
TEST(DerivadaErrores, DesbordarAlDespejarSeDiceAsi) {
    // 1E308*1E308 would be 1E616 and 1E200*1E200 would be 1E400. In the third equation the product
    // is the coefficient of y, so the overflow comes from the divisor of the solved quotient.
    for (const char* texto : {"y = 1E308*x*1E308", "y = x*1E200*1E200", "1E308*y*1E308 = x"}) {
        Derivada d;
        DeYenX(d);
        EXPECT_EQ(d.Derivar(texto), "") << texto;
        EXPECT_EQ(d.ErrNumber(), kErrDesbordamiento) << texto << ": " << d.ErrDesc();
        EXPECT_EQ(d.ErrDesc(), "Desbordamiento") << texto;
    }
    Derivada d;
    DeYenX(d);
    EXPECT_EQ(d.Derivar("y = 1E300*x"), "1E+300");
    EXPECT_EQ(d.ErrNumber(), 0);
}

// Antes daban «dy/dx = 0»: la parte constante desaparecía al derivar sin haberse evaluado.
TEST(DerivadaErrores, ParteConstanteSinValorConSuPosicion) {
    struct Caso {
        const char* texto;
        int32_t numero;
        int32_t lin, col, largo;
    };
    const int32_t kPorCero = NumeroError(ErrorCalc::DivisionPorCero);
    const Caso casos[] = {
        {"y = 1/0", kPorCero, 0, 4, 3},
        {"y = Ln(0)", kErrArgumento, 0, 4, 5},
        {"y = x + 3*Log(2-2)", kErrArgumento, 0, 8, 10},
        {"y = x/0", kPorCero, 0, 6, 1},
        {"y = x/(1-1)", kPorCero, 0, 6, 5},
        {"y = x^(1/0)", kPorCero, 0, 6, 5},
        {"y = x + 2/(1-1)*3", kPorCero, 0, 8, 9},
        {"y = x + -(2/0.0)", kPorCero, 0, 8, 8},
        {"y = x + (1E-400+3)/1E-400", kPorCero, 0, 8, 17},
        {"' antes\r\ny = x + _\r\n   ArcSin(2)", kErrArgumento, 2, 3, 9},
        {"Ln(0) + y = x", kErrArgumento, 0, 0, 5},
    };
    for (const Caso& c : casos) {
        Derivada d;
        DeYenX(d);
        EXPECT_EQ(d.Derivar(c.texto), "") << c.texto;
        EXPECT_EQ(d.ErrNumber(), c.numero) << c.texto;
        EXPECT_EQ(d.ErrDesc(), TextoError(c.numero)) << c.texto;
        EXPECT_EQ(d.ErrLin(), c.lin) << c.texto;
        EXPECT_EQ(d.ErrCol(), c.col) << c.texto;
        EXPECT_EQ(d.ErrLen(), c.largo) << c.texto;
    }
    // Lo que tiene valor, o no se sabe si lo tiene, se deriva como siempre.
    const std::pair<const char*, const char*> bien[] = {
        {"y = Ln(a)", "0"}, {"y = x/2 + Ln(1)", "2/4"}, {"y = 2*x + Sin(0)/Pi", "2"}, {"y = x/a", "a/(a^2)"},
    };
    // Ln(a) cannot be judged without a value for a, so it simply derives to 0. The expected texts
    // are unreduced: 2/4 stays as it is.
    for (const auto& [texto, esperado] : bien) {
        Derivada d;
        DeYenX(d);
        EXPECT_EQ(d.Derivar(texto), esperado) << texto << ": " << d.ErrDesc();
    }
}

TEST(DerivadaPasos, SinPasoAPasoNoSeAnotaNada) {
    Derivada d;
    DeYenX(d, false);
    d.Derivar("y = x^2");
    EXPECT_EQ(d.Pasos(), 0);
    EXPECT_EQ(d.Paso(0), "");
    EXPECT_EQ(d.Paso(1), "");
}

TEST(DerivadaPasos, PasosDelDesarrollo) {
    // Los pasos anteriores al despeje no dependen del calculador.
    const char* esperados[] = {
        "y-(x^2) = 0 -->",
        "D(y-(x^2)) = ",
        "D(y)-D((x^2)) = ",
        "dy_dx-D((x^2)) = ",
        "dy_dx-(2*x^(2-1)*D(x)) = ",
    };
    // The second text adds comments, a blank line and a continuation with "_", none of which may
    // show up in the steps.
    for (const char* texto : {"y = x^2", "' comentario\r\n\r\ny = _\r\n x^2\r\n' fin"}) {
        Derivada d;
        DeYenX(d, true);
        d.Derivar(texto);
        ASSERT_GE(d.Pasos(), 5) << texto;
        // Steps are numbered from 1, so esperados[0] is Paso(1); 0 and Pasos() + 1 lie outside the
        // range and give an empty string.
        for (int16_t i = 0; i < 5; ++i) EXPECT_EQ(d.Paso(static_cast<int16_t>(i + 1)), esperados[i]);
        EXPECT_EQ(d.Paso(0), "");
        EXPECT_EQ(d.Paso(static_cast<int16_t>(d.Pasos() + 1)), "");
    }
}

TEST(DerivadaPasos, ImplicitaEmpiezaIgual) {
    Derivada d;
    DeYenX(d, true);
    d.Derivar("x^2 + y^2 = 25");
    ASSERT_GE(d.Pasos(), 2);
    // The right side goes over in parentheses even when it is a single number.
    EXPECT_EQ(d.Paso(1), "x^2+y^2-(25) = 0 -->");
    EXPECT_EQ(d.Paso(2), "D(x^2+y^2-(25)) = ");
}

TEST(DerivadaPasos, CadaDerivarEmpiezaDeCero) {
    Derivada d;
    DeYenX(d, true);
    d.Derivar("y = x^2");
    // This call fails, and the steps of the previous equation must be gone all the same, or a
    // caller would read them as belonging to this one.
    d.Derivar("y x");
    EXPECT_EQ(d.Pasos(), 0);
}

}  // namespace
}  // namespace calquin
