#include "derivative/ReglasDerivada.h"

#include <gtest/gtest.h>

#include <string>

namespace calquin {
namespace {

struct Caso {
    const char* contenido;
    const char* esperado;
};

void Comprueba(const ReglasDerivada& reglas, const Caso (&casos)[], std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(reglas.Aplica(casos[i].contenido), casos[i].esperado) << casos[i].contenido;
}

TEST(ReglasDerivada, HojasYOperadores) {
    const Caso casos[] = {
        {"x", "1"}, {"X", "1"}, {"y", "dy_dx"}, {"Y", "dy_dx"}, {"z", "0"}, {"3", "0"}, {"Pi", "0"},
        {"e", "0"}, {"dy_dx", "0"}, {"", "0"}, {"((x))", "1"},
        {"x+3", "@(x)@"}, {"3+x", "@(x)@"}, {"3-x", "-@(x)@"}, {"-x", "-@(x)@"}, {"2*3", "0"},
        {"x+y", "(@(x)@+@(y)@)"},
        {"a-b-c", "0"},
        {"x-y-3", "@(x-y)@"},
        {"x+y-3", "(@(x)@+@(y-3)@)"},
        {"x*-y", "(x*@(-y)@+-y*@(x)@)"},
        {"x--y", "(@(x)@-@(-y)@)"},
        {"1.5E-3*x", "(1.5E-3*@(x)@)"},
        {"x*2", "(2*@(x)@)"},
        {"(x)\xB7(y)", "((x)*@((y))@+(y)*@((x))@)"},
        {"x\xB7y*2", "(2*@(x\xB7y)@)"},
        {"Sin(2)", "0"},
        {"SIN(x)", "(@(x)@*Cos(x))"},
        {"x^x", "(x^x*@(x)@*Ln(x)+x*x^(x-1)*@(x)@)"},
        {"x^2", "(2*x^(2-1)*@(x)@)"},
        {"2^x", "(2^x*@(x)@*Ln(2))"},
        {"x^-2", "(-2*x^(-2-1)*@(x)@)"},
        {"x^2^3", "(3*x^2^(3-1)*@(x^2)@)"},
        {"xx+1", "0"},
        // El cuadrado abarca todo el denominador, también con signo delante.
        {"x/-2", "(-2*@(x)@/(-2)^2)"},
        {"1/-x", "(-1*@(-x)@/(-x)^2)"},
        {"x/y", "((y*@(x)@-x*@(y)@)/(y)^2)"},
        {"a/b/x", "(-a/b*@(x)@/(x)^2)"},
        {"x/2", "(2*@(x)@/(2)^2)"},
    };
    Comprueba(ReglasDerivada("y", "x"), casos, std::size(casos));
}

TEST(ReglasDerivada, LasVeintiseisFunciones) {
    const Caso casos[] = {
        {"Log(x)", "(@(x)@/(Ln(10)*(x)))"},
        {"Ln(x)", "(@(x)@/(x))"},
        {"Sin(x)", "(@(x)@*Cos(x))"},
        {"Cos(x)", "(-@(x)@*Sin(x))"},
        {"Tg(x)", "(@(x)@/Cos(x)^2)"},
        {"Sec(x)", "@(1/Cos(x))@"},
        {"Cosec(x)", "@(1/Sin(x))@"},
        {"Ctg(x)", "@(1/Tg(x))@"},
        {"ArcSin(x)", "(@(x)@/(1-(x)^2)^(1/2))"},
        {"ArcCos(x)", "(-@(x)@/(1-(x)^2)^(1/2))"},
        {"ArcTg(x)", "(@(x)@/(1+(x)^2))"},
        {"ArcSec(x)", "(@(x)@/((x)^2*(1-1/(x)^2)^(1/2)))"},
        {"ArcCosec(x)", "(-@(x)@/((x)^2*(1-1/(x)^2)^(1/2)))"},
        {"ArcCtg(x)", "(-@(x)@/(1+(x)^2))"},
        {"SinH(x)", "(@(x)@*(e^(x)+e^-(x))/2)"},
        {"CosH(x)", "(@(x)@*(e^(x)-e^-(x))/2)"},
        {"TgH(x)", "@(SinH(x)/CosH(x))@"},
        {"SecH(x)", "@(1/CosH(x))@"},
        {"CosecH(x)", "@(1/SinH(x))@"},
        {"CtgH(x)", "@(1/TgH(x))@"},
        {"ArcSinH(x)", "(@(x)@/(1+(x)^2)^(1/2))"},
        {"ArcCosH(x)", "(@(x)@/((x)^2-1)^(1/2))"},
        {"ArcTgH(x)", "(@(x)@/(1-(x)^2))"},
        {"ArcSecH(x)", "(-@(x)@/((x)*(1-(x)^2)^(1/2)))"},
        {"ArcCosecH(x)", "(-@(x)@/((x)^2*(1+1/(x)^2)^(1/2)))"},
        {"ArcCtgH(x)", "(-@(x)@/((x)^2-1))"},
        {"arcctgh(2*y)", "(-@(2*y)@/((2*y)^2-1))"},
        {"Ln(2+Pi)", "0"},
    };
    Comprueba(ReglasDerivada("y", "x"), casos, std::size(casos));
}

TEST(ReglasDerivada, OtrosNombresDeVariable) {
    ReglasDerivada reglas("f", "t\xF1");  // tñ
    EXPECT_EQ(reglas.Aplica("F"), "df_dt\xF1");
    EXPECT_EQ(reglas.Aplica("T\xD1"), "1");
    EXPECT_EQ(reglas.Aplica("x+y"), "0");
    EXPECT_EQ(reglas.Aplica("x*f"), "(x*@(f)@)");
}

TEST(ReglasDerivada, ExpandeLasMarcasEnOrden) {
    ReglasDerivada reglas("y", "x");
    const char* esperados[] = {
        "@(y-(x^2))@",
        "(@(y)@-@((x^2))@)",
        "(dy_dx-@((x^2))@)",
        "(dy_dx-(2*x^(2-1)*@(x)@))",
        "(dy_dx-(2*x^(2-1)*1))",
    };
    std::string texto = esperados[0];
    for (std::size_t i = 1; i < std::size(esperados); ++i) {
        texto = reglas.ExpandePrimera(texto);
        EXPECT_EQ(texto, esperados[i]);
    }
    EXPECT_EQ(reglas.ExpandePrimera(texto), texto);  // sin marcas no cambia
    EXPECT_EQ(reglas.ExpandePrimera("@()@+1"), "0+1");
}

}  // namespace
}  // namespace calquin
