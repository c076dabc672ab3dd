// El punto del panel y de --en se escribe como una expresión del lenguaje.
#include "resultado/LecturaNumero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "editor/Codificacion.h"

namespace calquin {
namespace {

TEST(LecturaNumero, ExpresionesConValorYLasQueNoLoTienen) {
    struct Caso {
        const char* texto;
        double valor;        // si error está vacío
        const char* error;   // UTF-8, el principio del mensaje
    } casos[] = {
        {"Pi/4", std::numbers::pi / 4, ""},
        {"-1.5", -1.5, ""},
        {"  +2.5E-3 ", 2.5e-3, ""},
        {"2^(1/3)", std::cbrt(2.0), ""},
        {"(-8)^(1/3)", -2, ""},
        {"Sin(Pi)", 0, ""},
        {"Raíz(2)^2-2", 0, ""},
        {"ArcSin(1)*2", std::numbers::pi, ""},
        {"x+1", 0, "Un número no puede llevar variables: x"},
        {"Ln(-1)", 0, "El número no tiene valor real"},
        {"1/0", 0, "El número no tiene valor real"},
        {"1/Sin(Pi)", 0, "No se pudo calcular el número"},
        {"1E308*10", 0, "El número es demasiado grande"},
        {"", 0, "Falta el número"},
        {"2*", 0, "Se esperaba"},
        // Un exponente decimal se lee exacto, en todas las formas del número: la raíz quinta
        // de un negativo tiene valor. Con más de cuatro caracteres de exponente, ya no.
        {"(-32)^0.2", -2, ""},
        {"(-32)^.2", -2, ""},
        {"(-32)^2E-1", -2, ""},
        {"(-32)^2d-1", -2, ""},
        {"(-32)^20D-2", -2, ""},
        {"(-32)^2E-00001", 0, "El número no tiene valor real"},
        {"1D2/4", 25, ""},
        {"2.5d-1", 0.25, ""},
    };
    for (const Caso& c : casos) {
        const NumeroLeido n = LeeNumeroEscrito(AnsiDeUtf8(c.texto));
        if (*c.error == '\0') {
            ASSERT_TRUE(n.valor) << c.texto << ": " << Utf8DeAnsi(n.error);
            EXPECT_NEAR(*n.valor, c.valor, 1e-15 * std::max(1.0, std::fabs(c.valor))) << c.texto;
        } else {
            EXPECT_FALSE(n.valor) << c.texto;
            EXPECT_EQ(Utf8DeAnsi(n.error).rfind(c.error, 0), 0u) << c.texto << ": " << Utf8DeAnsi(n.error);
        }
    }
}

TEST(LecturaNumero, UnTextoLargoSeRechazaSinCalcularlo) {
    std::string largo = "1";
    while (largo.size() <= kLargoMaximoNumero) largo += "+1";
    const NumeroLeido n = LeeNumeroEscrito(largo);
    EXPECT_FALSE(n.valor);
    EXPECT_EQ(Utf8DeAnsi(n.error), "El número es demasiado largo: se admiten 256 caracteres");
    // Una torre de potencias dentro del límite termina y dice que no cabe.
    EXPECT_FALSE(LeeNumeroEscrito("9^9^9^9^9^9^9^9^9^9^9^9").valor);
    EXPECT_FALSE(LeeNumeroEscrito("2^(2^(2^(2^(2^40))))").valor);
    EXPECT_FALSE(LeeNumeroEscrito("e^(e^(e^(e^99)))").valor);
    // Hallados por fuzz_punto: pedían memoria sin medida o Pi con millones de cifras.
    EXPECT_FALSE(LeeNumeroEscrito("2^ArcTgH(2^(1/1.5E-33)-33)").valor);
    EXPECT_FALSE(LeeNumeroEscrito("Sin(2^(2^29))").valor);
    EXPECT_FALSE(LeeNumeroEscrito("SinH(2^40)").valor);
}

}  // namespace
}  // namespace calquin
