// Pruebas de la tabla del lenguaje: nombres, búsqueda, valores y estados de cada función.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"

using namespace calquin;

namespace {

TEST(Lenguaje, CadaNombreLlevaASuFuncionSinDistinguirMayusculas) {
    // ASSERT rather than EXPECT: the loop turns every index below kNumFunciones into a Funcion and
    // looks up its row, so it must not run if the sizes differ.
    ASSERT_EQ(TablaFunciones().size(), static_cast<std::size_t>(kNumFunciones));
    std::set<std::string> vistos;
    for (int i = 0; i < kNumFunciones; ++i) {
        const auto f = static_cast<Funcion>(i);
        const std::string nombre(NombreFuncion(f));
        // insert reports false for a name already seen, which catches two functions sharing one
        // name.
        EXPECT_TRUE(vistos.insert(nombre).second) << nombre;
        EXPECT_TRUE(EsNombreValido(nombre)) << nombre;
        std::string mayus = nombre, minus = nombre;
        // In the C locale toupper changes only ASCII letters, so "Ra\xEDz" becomes "RA\xEDZ" with
        // its accented letter still small. The lookup has to accept that mixture as well.
        for (char& c : mayus) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : minus) c = Minuscula(c);
        for (const std::string& forma : {nombre, mayus, minus}) EXPECT_EQ(BuscaFuncion(forma), f) << forma;
        // Each row must sit at the position of its own function; a row out of order would give one
        // function the data of another.
        EXPECT_EQ(Fila(f).funcion, f);
        EXPECT_FALSE(Fila(f).derivada.empty()) << nombre;
    }
    EXPECT_EQ(NombreFuncion(Funcion::ArcSin), "ArcSin");
    EXPECT_EQ(NombreFuncion(Funcion::ArcCtgH), "ArcCtgH");
}

// Un alias se escribe en la forma canónica; el nombre, con las mayúsculas con que se leyó.
TEST(Lenguaje, AliasYNombreEscrito) {
    // "Raiz" without the accent counts as an alias and comes back as the accented name, whereas
    // "RA\xCDZ" is the name itself and keeps its capitals.
    const struct {
        std::string_view leido;
        Funcion f;
        std::string_view escrito;
    } casos[] = {
        {"Sen", Funcion::Sin, "Sin"},           {"SEN", Funcion::Sin, "Sin"},
        {"arcsen", Funcion::ArcSin, "ArcSin"},  {"SenH", Funcion::SinH, "SinH"},
        {"ARCSENH", Funcion::ArcSinH, "ArcSinH"}, {"sin", Funcion::Sin, "sin"},
        {"Raiz", Funcion::Raiz, "Ra\xEDz"},     {"RAIZ", Funcion::Raiz, "Ra\xEDz"},
        {"ra\xEDz", Funcion::Raiz, "ra\xEDz"},  {"RA\xCDZ", Funcion::Raiz, "RA\xCDZ"},
        {"abs", Funcion::Abs, "abs"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(BuscaFuncion(c.leido), c.f) << c.leido;
        EXPECT_EQ(NombreEscrito(c.f, c.leido), c.escrito) << c.leido;
    }
    EXPECT_EQ(NombreFuncion(Funcion::Raiz), "Ra\xEDz");
    EXPECT_EQ(NombreFuncion(Funcion::Abs), "Abs");
}

TEST(Lenguaje, LoQueNoEsFuncionNoSeEncuentra) {
    // Near misses: shortened names, extra letters, a trailing space or parenthesis, and constants.
    // "S\xEDn" shows that accents are not dropped when comparing. The literal "Ra\xED" "ces" is
    // split because a hexadecimal escape takes every hex digit that follows, and would swallow the
    // c and the e.
    for (const char* texto : {"", "x", "Si", "Sinh ", "ArcSinHH", "Lg", "pi", "e", "Sin(", "S\xEDn", "Sena", "Ra\xED" "ces", "Absx"})
        EXPECT_EQ(BuscaFuncion(texto), std::nullopt) << texto;
}

// Constants are found in any case but only by their full name, and a function name such as "Log"
// is not one of them.
TEST(Lenguaje, Constantes) {
    EXPECT_EQ(BuscaConstante("PI"), Constante::Pi);
    EXPECT_EQ(BuscaConstante("pI"), Constante::Pi);
    EXPECT_EQ(BuscaConstante("E"), Constante::E);
    EXPECT_EQ(BuscaConstante("ee"), std::nullopt);
    EXPECT_EQ(BuscaConstante("Log"), std::nullopt);
    EXPECT_EQ(NombreConstante(Constante::Pi), "Pi");
    EXPECT_EQ(NombreConstante(Constante::E), "e");
    // 15 cifras, como las escribe el calculador.
    EXPECT_EQ(ValorConstante(Constante::Pi), 3.14159265358979);
    // The comparison is exact, so the rounded value is required: 2.718281828459045 becomes
    // 2.71828182845905 at 15 digits, and M_E itself would fail.
    EXPECT_EQ(ValorConstante(Constante::E), 2.71828182845905);
}

TEST(Lenguaje, ValoresDentroDelDominio) {
    // Several rows fix which branch an inverse function returns: ArcCtg(-1) is 3π/4 and not -π/4,
    // and ArcSec(-2) is 2π/3. TgH(800) must give 1 even though e^800 is too large for a double.
    const struct {
        Funcion f;
        double x, valor;
    } casos[] = {
        {Funcion::Log, 1000, 3},          {Funcion::Ln, M_E, 1},
        {Funcion::Sin, M_PI / 6, 0.5},    {Funcion::Cos, M_PI / 3, 0.5},
        {Funcion::Tg, M_PI / 4, 1},       {Funcion::Sec, M_PI / 3, 2},
        {Funcion::Cosec, M_PI / 6, 2},    {Funcion::Ctg, M_PI / 4, 1},
        {Funcion::ArcSin, 0.5, M_PI / 6}, {Funcion::ArcCos, -0.5, 2 * M_PI / 3},
        {Funcion::ArcTg, 1, M_PI / 4},    {Funcion::ArcSec, -2, 2 * M_PI / 3},
        {Funcion::ArcSec, 1, 0},          {Funcion::ArcCosec, -2, -M_PI / 6},
        {Funcion::ArcCtg, -1, 3 * M_PI / 4}, {Funcion::SinH, 1, std::sinh(1.0)},
        {Funcion::CosH, 1, std::cosh(1.0)}, {Funcion::TgH, 800, 1},
        {Funcion::SecH, 1, 1 / std::cosh(1.0)}, {Funcion::CosecH, 1, 1 / std::sinh(1.0)},
        {Funcion::CtgH, 1, 1 / std::tanh(1.0)}, {Funcion::ArcSinH, -1, std::asinh(-1.0)},
        {Funcion::ArcCosH, 1, 0},         {Funcion::ArcTgH, -0.5, std::atanh(-0.5)},
        {Funcion::ArcSecH, 1, 0},         {Funcion::ArcCosecH, -2, std::asinh(-0.5)},
        {Funcion::ArcCtgH, 2, std::atanh(0.5)}, {Funcion::Raiz, 2.25, 1.5},
        {Funcion::Raiz, 0, 0},            {Funcion::Abs, -2.5, 2.5},
        {Funcion::Abs, 3, 3},
    };
    for (const auto& c : casos) {
        // The tolerance grows with the expected value and never drops to zero: 4e-13 when 3 is
        // expected, 1e-13 when 0 is.
        EXPECT_NEAR(EvaluaFuncion(c.f, c.x), c.valor, 1e-13 * (1 + std::fabs(c.valor)))
            << NombreFuncion(c.f) << "(" << c.x << ")";
        EXPECT_EQ(Fila(c.f).valor(c.x).estado, EstadoValor::Bien) << NombreFuncion(c.f);
    }
}

// El estado de cada fallo es el error que da el calculador; EvaluaFuncion da NaN en todos.
TEST(Lenguaje, FallosConSuMotivo) {
    using E = EstadoValor;
    // Rows on a limit differ from rows beyond it: ArcSin(1) reports a division by zero,
    // ArcSin(1.5) a domain error. ArcTgH is not symmetric: in ln((1+x)/(1-x)), x = 1 divides by
    // zero while x = -1 leaves ln 0. Sec(M_PI / 2) succeeds because M_PI / 2 is not exactly π/2
    // and its cosine is tiny but not zero. Raiz(-1e-300) shows that a minute negative is not taken
    // for zero.
    const struct {
        Funcion f;
        double x;
        EstadoValor estado;
    } casos[] = {
        {Funcion::Log, 0, E::FueraDeDominio},      {Funcion::Ln, -1, E::FueraDeDominio},
        {Funcion::Sec, M_PI / 2, E::Bien},          {Funcion::Cosec, 0, E::DivisionCero},
        {Funcion::Ctg, 0, E::DivisionCero},         {Funcion::ArcSin, 1.5, E::FueraDeDominio},
        {Funcion::ArcSin, 1, E::DivisionCero},      {Funcion::ArcCos, -1, E::DivisionCero},
        {Funcion::ArcSec, 0, E::DivisionCero},      {Funcion::ArcSec, 0.5, E::FueraDeDominio},
        {Funcion::ArcCosec, 0.5, E::FueraDeDominio}, {Funcion::SinH, 1000, E::Desborda},
        {Funcion::CosH, -1000, E::Desborda},        {Funcion::CosecH, 0, E::DivisionCero},
        {Funcion::CtgH, 0, E::DivisionCero},        {Funcion::ArcCosH, 0.5, E::FueraDeDominio},
        {Funcion::ArcTgH, 1, E::DivisionCero},      {Funcion::ArcTgH, -1, E::FueraDeDominio},
        {Funcion::ArcSecH, 0, E::DivisionCero},     {Funcion::ArcSecH, 1.5, E::FueraDeDominio},
        {Funcion::ArcCosecH, 0, E::DivisionCero},   {Funcion::ArcCtgH, 1, E::DivisionCero},
        {Funcion::ArcCtgH, -1, E::FueraDeDominio},  {Funcion::ArcCtgH, 0.5, E::FueraDeDominio},
        {Funcion::Raiz, -1, E::FueraDeDominio},     {Funcion::Raiz, -1e-300, E::FueraDeDominio},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Fila(c.f).valor(c.x).estado, c.estado) << NombreFuncion(c.f) << "(" << c.x << ")";
        // Checked in both directions: NaN for every failure, and no NaN for the one row that
        // succeeds.
        EXPECT_EQ(std::isnan(EvaluaFuncion(c.f, c.x)), c.estado != E::Bien) << NombreFuncion(c.f);
    }
}

// LargoIdentificador returns a length, with 0 when no identifier starts there. In "x1_b+2" it
// stops at the plus sign, giving 4. The optional second argument is the starting position, and the
// result counts from it: from 2 in "a+\xF1o" it is 2, not 4.
TEST(Caracteres, IdentificadoresYPlegado) {
    EXPECT_EQ(LargoIdentificador("x1_b+2"), 4u);
    EXPECT_EQ(LargoIdentificador("1x"), 0u);
    EXPECT_EQ(LargoIdentificador("_x"), 0u);
    EXPECT_EQ(LargoIdentificador("a+\xF1o", 2), 2u);  // eñe
    EXPECT_TRUE(EsNombreValido("\xC1ngulo"));
    EXPECT_FALSE(EsNombreValido(""));
    EXPECT_FALSE(EsNombreValido("x y"));
    EXPECT_TRUE(CoincideSinMayusculas("\xC1NGULO", "\xE1ngulo"));
    // Matching a prefix is not enough; both texts must end together.
    EXPECT_FALSE(CoincideSinMayusculas("x", "xx"));
}

}  // namespace
