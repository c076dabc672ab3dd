// Pruebas del valor numérico de las funciones y de sus errores de dominio.
#include <gtest/gtest.h>

#include <cmath>

#include "symbolic/FuncionesCalc.h"
#include "base/InformeError.h"

using namespace calquin;

namespace {

TEST(EvalFuncion, ValoresDeLas26) {
    const struct {
        Tok f;
        double x;
        double valor;
    } casos[] = {
        {Tok::Log, 1000, 3},
        {Tok::Ln, M_E, 1},
        {Tok::Sin, M_PI / 6, 0.5},
        {Tok::Cos, M_PI / 3, 0.5},
        {Tok::Tg, M_PI / 4, 1},
        {Tok::Sec, M_PI / 3, 2},
        {Tok::Cosec, M_PI / 6, 2},
        {Tok::Ctg, M_PI / 4, 1},
        {Tok::ArcSin, 0.5, M_PI / 6},
        {Tok::ArcSin, -0.5, -M_PI / 6},
        {Tok::ArcCos, 0.5, M_PI / 3},
        {Tok::ArcCos, -0.5, 2 * M_PI / 3},
        {Tok::ArcTg, 1, M_PI / 4},
        {Tok::ArcSec, 2, M_PI / 3},
        {Tok::ArcSec, -2, 2 * M_PI / 3},
        {Tok::ArcSec, 1, 0},
        {Tok::ArcCosec, 2, M_PI / 6},
        {Tok::ArcCosec, -2, -M_PI / 6},
        {Tok::ArcCtg, 1, M_PI / 4},
        {Tok::ArcCtg, -1, 3 * M_PI / 4},
        {Tok::ArcCtg, 0, M_PI / 2},
        {Tok::SinH, 1, (M_E - 1 / M_E) / 2},
        {Tok::CosH, 1, (M_E + 1 / M_E) / 2},
        {Tok::TgH, 1, (M_E - 1 / M_E) / (M_E + 1 / M_E)},
        {Tok::TgH, 800, 1},
        {Tok::SecH, 1, 2 / (M_E + 1 / M_E)},
        {Tok::CosecH, 1, 2 / (M_E - 1 / M_E)},
        {Tok::CtgH, 1, (M_E + 1 / M_E) / (M_E - 1 / M_E)},
        {Tok::ArcSinH, 1, std::log(1 + std::sqrt(2.0))},
        {Tok::ArcSinH, -1e8, -std::log(2e8)},
        {Tok::ArcCosH, 2, std::log(2 + std::sqrt(3.0))},
        {Tok::ArcTgH, 0.5, std::log(3.0) / 2},
        {Tok::ArcSecH, 0.5, std::log(2 + std::sqrt(3.0))},
        {Tok::ArcCosecH, 1, std::log(1 + std::sqrt(2.0))},
        {Tok::ArcCosecH, -1, -std::log(1 + std::sqrt(2.0))},
        {Tok::ArcCtgH, 3, std::log(2.0) / 2},
        {Tok::ArcCtgH, -3, -std::log(2.0) / 2},
    };
    for (const auto& c : casos)
        EXPECT_NEAR(EvalFuncion(c.f, c.x), c.valor, 1e-13 * (1 + std::fabs(c.valor)))
            << static_cast<int>(c.f) << " en " << c.x;
}

TEST(EvalFuncion, FueraDelDominio) {
    const struct {
        Tok f;
        double x;
        int32_t error;
    } casos[] = {
        {Tok::Log, 0, kErrArgumento},         {Tok::Ln, -1, kErrArgumento},
        {Tok::ArcSin, 1.5, kErrArgumento},    {Tok::ArcSin, 1, kErrDivisionCero},
        {Tok::ArcCos, -1, kErrDivisionCero},  {Tok::ArcSec, 0.5, kErrArgumento},
        {Tok::ArcSec, 0, kErrDivisionCero},   {Tok::ArcCosec, -0.5, kErrArgumento},
        {Tok::Cosec, 0, kErrDivisionCero},    {Tok::Ctg, 0, kErrDivisionCero},
        {Tok::CosecH, 0, kErrDivisionCero},   {Tok::CtgH, 0, kErrDivisionCero},
        {Tok::SinH, 800, kErrDesbordamiento}, {Tok::CosH, -800, kErrDesbordamiento},
        {Tok::ArcCosH, 0.5, kErrArgumento},   {Tok::ArcCosH, -2, kErrArgumento},
        {Tok::ArcTgH, 1, kErrDivisionCero},   {Tok::ArcTgH, -1, kErrArgumento},
        {Tok::ArcTgH, 2, kErrArgumento},      {Tok::ArcSecH, 0, kErrDivisionCero},
        {Tok::ArcSecH, -0.5, kErrArgumento},  {Tok::ArcSecH, 2, kErrArgumento},
        {Tok::ArcCosecH, 0, kErrDivisionCero}, {Tok::ArcCtgH, 1, kErrDivisionCero},
        {Tok::ArcCtgH, 0.5, kErrArgumento},   {Tok::ArcCtgH, -1, kErrArgumento},
    };
    for (const auto& c : casos) {
        try {
            double v = EvalFuncion(c.f, c.x);
            ADD_FAILURE() << static_cast<int>(c.f) << " en " << c.x << " dio " << v;
        } catch (const Fallo& f) {
            EXPECT_EQ(f.Numero(), c.error) << static_cast<int>(c.f) << " en " << c.x;
        }
    }
}

TEST(EvalFuncion, Constantes) {
    EXPECT_EQ(ValorConst("pi"), 3.14159265358979);
    EXPECT_EQ(ValorConst("PI"), 3.14159265358979);
    EXPECT_EQ(ValorConst("e"), 2.71828182845905);
    EXPECT_EQ(ValorConst("E"), 2.71828182845905);
    EXPECT_EQ(ValorConst("x"), 0);
}

}  // namespace
