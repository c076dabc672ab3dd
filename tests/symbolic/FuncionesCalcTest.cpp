// Pruebas del valor numérico de las funciones y de sus errores de dominio.
#include <gtest/gtest.h>

#include <cmath>

#include "base/Lenguaje.h"
#include "symbolic/FuncionesCalc.h"
#include "base/InformeError.h"

using namespace calquin;

namespace {

// Evaluates functions at chosen points against closed-form values, then checks that points outside
// a domain throw Fallo with the expected number, that tokens which are not functions give 0, and
// that the named constants have fixed values. The first two tests walk tables of cases: TokDe
// turns each Funcion into the token EvalFuncion takes, and NombreFuncion serves only to label a
// failure.
TEST(EvalFuncion, ValoresDeCadaFuncion) {
    // Several rows pin a branch or an extreme. ArcCtg of -1 is 3π/4, so its range runs from 0 to π
    // instead of being odd. TgH at 800 must be 1 although e^800 overflows a double. ArcSinH at
    // -1e8 rules out log(x + sqrt(x²+1)) taken literally, since that sum rounds to 0.
    const struct {
        Funcion f;
        double x;
        double valor;
    } casos[] = {
        {Funcion::Log, 1000, 3},
        {Funcion::Ln, M_E, 1},
        {Funcion::Sin, M_PI / 6, 0.5},
        {Funcion::Cos, M_PI / 3, 0.5},
        {Funcion::Tg, M_PI / 4, 1},
        {Funcion::Sec, M_PI / 3, 2},
        {Funcion::Cosec, M_PI / 6, 2},
        {Funcion::Ctg, M_PI / 4, 1},
        {Funcion::ArcSin, 0.5, M_PI / 6},
        {Funcion::ArcSin, -0.5, -M_PI / 6},
        {Funcion::ArcCos, 0.5, M_PI / 3},
        {Funcion::ArcCos, -0.5, 2 * M_PI / 3},
        {Funcion::ArcTg, 1, M_PI / 4},
        {Funcion::ArcSec, 2, M_PI / 3},
        {Funcion::ArcSec, -2, 2 * M_PI / 3},
        {Funcion::ArcSec, 1, 0},
        {Funcion::ArcCosec, 2, M_PI / 6},
        {Funcion::ArcCosec, -2, -M_PI / 6},
        {Funcion::ArcCtg, 1, M_PI / 4},
        {Funcion::ArcCtg, -1, 3 * M_PI / 4},
        {Funcion::ArcCtg, 0, M_PI / 2},
        {Funcion::SinH, 1, (M_E - 1 / M_E) / 2},
        {Funcion::CosH, 1, (M_E + 1 / M_E) / 2},
        {Funcion::TgH, 1, (M_E - 1 / M_E) / (M_E + 1 / M_E)},
        {Funcion::TgH, 800, 1},
        {Funcion::SecH, 1, 2 / (M_E + 1 / M_E)},
        {Funcion::CosecH, 1, 2 / (M_E - 1 / M_E)},
        {Funcion::CtgH, 1, (M_E + 1 / M_E) / (M_E - 1 / M_E)},
        {Funcion::ArcSinH, 1, std::log(1 + std::sqrt(2.0))},
        {Funcion::ArcSinH, -1e8, -std::log(2e8)},
        {Funcion::ArcCosH, 2, std::log(2 + std::sqrt(3.0))},
        {Funcion::ArcTgH, 0.5, std::log(3.0) / 2},
        {Funcion::ArcSecH, 0.5, std::log(2 + std::sqrt(3.0))},
        {Funcion::ArcCosecH, 1, std::log(1 + std::sqrt(2.0))},
        {Funcion::ArcCosecH, -1, -std::log(1 + std::sqrt(2.0))},
        {Funcion::ArcCtgH, 3, std::log(2.0) / 2},
        {Funcion::ArcCtgH, -3, -std::log(2.0) / 2},
        {Funcion::Raiz, 4, 2},
        {Funcion::Raiz, 0, 0},
        {Funcion::Raiz, 2, std::sqrt(2.0)},
        {Funcion::Abs, -3, 3},
        {Funcion::Abs, 2.5, 2.5},
        {Funcion::Abs, 0, 0},
    };
    // The margin mixes absolute and relative error: an expected 3 allows 4e-13, and an expected 0
    // still allows 1e-13, where a purely relative margin would allow nothing.
    for (const auto& c : casos)
        EXPECT_NEAR(EvalFuncion(TokDe(c.f), c.x), c.valor, 1e-13 * (1 + std::fabs(c.valor)))
            << NombreFuncion(c.f) << " en " << c.x;
}

TEST(EvalFuncion, FueraDelDominio) {
    const struct {
        Funcion f;
        double x;
        // The number depends on the exact point, not only on the function. ArcTgH gives a division
        // by zero at 1 but an argument error at -1, as log((1+x)/(1-x))/2 does: zero denominator
        // in one case, logarithm of 0 in the other. Raiz fails even at -1e-300, so there is no
        // tolerance around zero.
        int32_t error;
    } casos[] = {
        {Funcion::Log, 0, kErrArgumento},         {Funcion::Ln, -1, kErrArgumento},
        {Funcion::ArcSin, 1.5, kErrArgumento},    {Funcion::ArcSin, 1, kErrDivisionCero},
        {Funcion::ArcCos, -1, kErrDivisionCero},  {Funcion::ArcSec, 0.5, kErrArgumento},
        {Funcion::ArcSec, 0, kErrDivisionCero},   {Funcion::ArcCosec, -0.5, kErrArgumento},
        {Funcion::Cosec, 0, kErrDivisionCero},    {Funcion::Ctg, 0, kErrDivisionCero},
        {Funcion::CosecH, 0, kErrDivisionCero},   {Funcion::CtgH, 0, kErrDivisionCero},
        {Funcion::SinH, 800, kErrDesbordamiento}, {Funcion::CosH, -800, kErrDesbordamiento},
        {Funcion::ArcCosH, 0.5, kErrArgumento},   {Funcion::ArcCosH, -2, kErrArgumento},
        {Funcion::ArcTgH, 1, kErrDivisionCero},   {Funcion::ArcTgH, -1, kErrArgumento},
        {Funcion::ArcTgH, 2, kErrArgumento},      {Funcion::ArcSecH, 0, kErrDivisionCero},
        {Funcion::ArcSecH, -0.5, kErrArgumento},  {Funcion::ArcSecH, 2, kErrArgumento},
        {Funcion::ArcCosecH, 0, kErrDivisionCero}, {Funcion::ArcCtgH, 1, kErrDivisionCero},
        {Funcion::ArcCtgH, 0.5, kErrArgumento},   {Funcion::ArcCtgH, -1, kErrArgumento},
        {Funcion::Raiz, -1, kErrArgumento},       {Funcion::Raiz, -1e-300, kErrArgumento},
    };
    for (const auto& c : casos) {
        try {
            double v = EvalFuncion(TokDe(c.f), c.x);
            // Reached only if nothing was thrown; without it a value returned outside the domain
            // would pass unnoticed. The failure does not stop the loop, so the remaining rows
            // still run.
            ADD_FAILURE() << NombreFuncion(c.f) << " en " << c.x << " dio " << v;
        } catch (const Fallo& f) {
            EXPECT_EQ(f.Numero(), c.error) << NombreFuncion(c.f) << " en " << c.x;
        }
    }
}

TEST(EvalFuncion, LoQueNoEsFuncionVale0) {
    EXPECT_EQ(EvalFuncion(Tok::Identificador, 2), 0);
    EXPECT_EQ(EvalFuncion(Tok::Pi, 2), 0);
    // One past a run of kNumFunciones tokens starting at Log, so this checks that the upper end of
    // the range is excluded.
    EXPECT_EQ(EvalFuncion(static_cast<Tok>(static_cast<int>(Tok::Log) + kNumFunciones), 2), 0);
}

TEST(EvalFuncion, Constantes) {
    // Exact equality holds because the constant has 15 significant digits; comparing it with M_PI,
    // which carries more, would fail.
    EXPECT_EQ(ValorConst("pi"), 3.14159265358979);
    EXPECT_EQ(ValorConst("PI"), 3.14159265358979);
    EXPECT_EQ(ValorConst("e"), 2.71828182845905);
    EXPECT_EQ(ValorConst("E"), 2.71828182845905);
    // An unknown name gives 0 without an error, so the caller cannot tell it from a constant worth
    // 0.
    EXPECT_EQ(ValorConst("x"), 0);
}

}  // namespace
