// Pruebas con entradas malas o enormes: siempre un resultado o un error, nunca un cuelgue.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lexer/Ansi.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

constexpr int32_t kDemasiadoAnidada = -2147221496;
constexpr int32_t kDemasiadoLarga = -2147221495;

std::string Repite(std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Cada operación devuelve su valor de fallo con un informe, o un resultado sin error.
void Coherente(CalcSimbolic& calc, const std::string& texto) {
    std::string r = calc.Calc(texto);
    EXPECT_EQ(r.empty(), calc.ErrNumber() != 0) << texto;
    EXPECT_TRUE(calc.ErrNumber() == 0 || !calc.ErrDesc().empty()) << texto;
    std::string e = texto;
    bool bien = calc.IguCero(e);
    EXPECT_EQ(bien, calc.ErrNumber() == 0) << texto;
    r = calc.Desp_axNb(texto, "x");
    EXPECT_EQ(r.empty(), calc.ErrNumber() != 0) << texto;
}

TEST(Limites, BytesSueltosYTextosAlAzar) {
    CalcSimbolic calc;
    for (int c = 0; c < 256; ++c) {
        Coherente(calc, std::string(1, static_cast<char>(c)));
        Coherente(calc, "x" + std::string(1, static_cast<char>(c)) + "1");
    }
    std::mt19937 azar(5);
    const std::string piezas[] = {"x", "y", "2", ".", ",", "(", ")", "+", "-", "*", "/", "^", "=", " ",
                                  "Sin", "Ln", "e", "pi", "\r\n", "'", "\"", "1E", "_", "\xB7", "\xF1", "0"};
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 25)(azar);
        for (int k = 0; k < n; ++k) t += piezas[std::uniform_int_distribution<std::size_t>(0, std::size(piezas) - 1)(azar)];
        Coherente(calc, t);
    }
}

TEST(Limites, Anidamiento) {
    CalcSimbolic calc;
    EXPECT_EQ(calc.Calc(Repite("(", 300) + "x" + Repite(")", 300)), "x");
    EXPECT_EQ(calc.Calc(Repite("Sin(", 100) + "x" + Repite(")", 100)).size(), 100 * 5 + 1);

    EXPECT_EQ(calc.Calc(Repite("(", 5000) + "x" + Repite(")", 5000)), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    EXPECT_EQ(calc.ErrDesc(), "La expresión tiene demasiados niveles de anidamiento."_ansi);
    EXPECT_EQ(calc.Calc(Repite("(", 5000)), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    // Las potencias encadenadas anidan el resultado sin anidar la entrada; releerlo ya no cabe.
    std::string hondo = calc.Calc("x" + Repite("^(x+1)", 1000));
    ASSERT_EQ(calc.ErrNumber(), 0);
    EXPECT_EQ(calc.Calc(hondo), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    EXPECT_EQ(calc.Calc(hondo + "+" + hondo), "");
    // Tras el error el calculador sigue como nuevo.
    EXPECT_EQ(calc.Calc("(x+1)*(x-1)"), "x^2-1");
    EXPECT_EQ(calc.ErrNumber(), 0);
}

TEST(Limites, TextosDemasiadoLargos) {
    CalcSimbolic calc;
    EXPECT_EQ(calc.Calc(Repite("-", 70000) + "x"), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    EXPECT_EQ(calc.ErrDesc(), "La expresión o su resultado es demasiado larga para simplificarla."_ansi);

    // Productos de sumas que no caben: fallan pronto en vez de llenar la memoria.
    std::string producto;
    for (int i = 0; i < 30; ++i) producto += (i ? "*(a" : "(a") + std::to_string(i) + "+1)";
    EXPECT_EQ(calc.Calc(producto), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    EXPECT_EQ(calc.Calc("(a+b+c+d)*(e+f+g+h)*(i+j+k+l)*(m+n+o+p)*(q+r+s+t)*(u+v+w+z)*(a1+b1+c1+d1)*(e2+f2+g2+h2)"), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    std::string fracciones;
    for (int i = 0; i < 20; ++i) fracciones += (i ? "+1/(x" : "1/(x") + std::to_string(i) + "+1)";
    EXPECT_EQ(calc.Calc(fracciones), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    std::string ecu = producto + "=1";
    EXPECT_FALSE(calc.IguCero(ecu));
    EXPECT_EQ(calc.Desp_axNb(producto + "*dy_dx", "dy_dx"), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);

    // Lo que sí cabe en una línea sale entero.
    std::string ocho = "(a+b)*(c+d)*(e1+f)*(g+h)*(i+j)*(k+l)*(m+n)*(o+p)";
    EXPECT_EQ(calc.Calc(ocho).size(), 4223u);
    std::string suma;
    for (int i = 0; i < 2000; ++i) suma += (i ? "+x" : "x") + std::to_string(i);
    EXPECT_EQ(calc.Calc(suma), suma);
}

}  // namespace
