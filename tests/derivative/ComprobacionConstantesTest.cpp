#include "derivative/ComprobacionConstantes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>

#include "base/Lenguaje.h"
#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {
namespace {

struct Resultado {
    std::string derivada;
    int32_t numero, col, largo;
};

Resultado Deriva(const std::string& texto) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    std::string r = d.Derivar(texto);
    return {r, d.ErrNumber(), d.ErrCol(), d.ErrLen()};
}

// Una parte constante sin valor: no hay derivada, y el error dice cuál y dónde.
struct Rechazo {
    const char* texto;
    int32_t numero, col, largo;
};

void CompruebaRechazos(std::span<const Rechazo> casos) {
    for (const Rechazo& c : casos) {
        const Resultado r = Deriva(c.texto);
        EXPECT_EQ(r.derivada, "") << c.texto;
        EXPECT_EQ(r.numero, c.numero) << c.texto;
        EXPECT_EQ(r.col, c.col) << c.texto;
        EXPECT_EQ(r.largo, c.largo) << c.texto;
    }
}

// «y = x + constante» con valor da 1, sin error.
void CompruebaDerivan(std::initializer_list<const char*> textos) {
    for (const char* texto : textos) {
        const Resultado r = Deriva(texto);
        EXPECT_EQ(r.numero, 0) << texto;
        EXPECT_EQ(r.derivada, "1") << texto;
    }
}

// Cada función en sus bordes, también con argumentos negativos, que el calculador deja
// escritos sin evaluarlos: A, fuera del dominio; D, división por cero; '.', tiene valor.
// ArcSin(±1) y ArcCos(±1) valen (±Pi/2, 0 y Pi) aunque la fórmula del calculador divida por 0.
TEST(ComprobacionConstantes, CadaFuncionEnLosBordesDeSuDominio) {
    const char* puntos[] = {"-2", "-1", "-0.5", "0", "0.5", "1", "2"};
    struct Caso {
        Funcion f;
        const char* esperado;  // uno por punto
    };
    const Caso casos[] = {
        {Funcion::Log, "AAAA..."},      {Funcion::Ln, "AAAA..."},        {Funcion::Sin, "......."},
        {Funcion::Cos, "......."},      {Funcion::Tg, "......."},        {Funcion::Sec, "......."},
        {Funcion::Cosec, "...D..."},    {Funcion::Ctg, "...D..."},       {Funcion::ArcSin, "A.....A"},
        {Funcion::ArcCos, "A.....A"},   {Funcion::ArcTg, "......."},     {Funcion::ArcSec, "..ADA.."},
        {Funcion::ArcCosec, "..ADA.."}, {Funcion::ArcCtg, "......."},    {Funcion::SinH, "......."},
        {Funcion::CosH, "......."},     {Funcion::TgH, "......."},       {Funcion::SecH, "......."},
        {Funcion::CosecH, "...D..."},   {Funcion::CtgH, "...D..."},      {Funcion::ArcSinH, "......."},
        {Funcion::ArcCosH, "AAAAA.."},  {Funcion::ArcTgH, "AA...DA"},    {Funcion::ArcSecH, "AAAD..A"},
        {Funcion::ArcCosecH, "...D..."}, {Funcion::ArcCtgH, ".AAAAD."},   {Funcion::Raiz, "AAA...."},
        {Funcion::Abs, "......."},
    };
    ASSERT_EQ(std::size(casos), static_cast<std::size_t>(kNumFunciones));
    for (const Caso& c : casos) {
        for (std::size_t i = 0; i < std::size(puntos); ++i) {
            const std::string llamada = std::string(NombreFuncion(c.f)) + "(" + puntos[i] + ")";
            const std::string texto = "y = x + " + llamada;
            const Resultado r = Deriva(texto);
            switch (c.esperado[i]) {
                case '.': EXPECT_EQ(r.derivada, "1") << texto << ": " << r.numero; break;
                case 'A': EXPECT_EQ(r.numero, kErrArgumento) << texto; break;
                case 'D': EXPECT_EQ(r.numero, kErrDivisionCero) << texto; break;
            }
            if (c.esperado[i] != '.') {
                EXPECT_EQ(r.derivada, "") << texto;
                EXPECT_EQ(r.col, 8) << texto;
                EXPECT_EQ(r.largo, static_cast<int32_t>(llamada.size())) << texto;
            }
        }
    }
}

// Un argumento negativo que sale de una cuenta o de otra función; el lugar es el de toda la
// parte constante, como con Ln(0).
TEST(ComprobacionConstantes, ArgumentoNegativoCalculado) {
    const Rechazo casos[] = {
        {"y = Ln(-1)", kErrArgumento, 4, 6},
        {"y = 2*Ln(1-2)", kErrArgumento, 4, 9},
        {"y = x*Log(-Pi)", kErrArgumento, 6, 8},
        {"y = x*Ln(Sin(5))", kErrArgumento, 6, 10},
        {"y = x + ArcCosH(Ln(0.5))", kErrArgumento, 8, 16},
        {"y = x/Ln(-e)", kErrArgumento, 6, 6},
        {"y = Ln(-1)^x", kErrArgumento, 4, 6},
        {"y = x + Ln(Ln(-1))", kErrArgumento, 8, 10},
        {"Ln(-2) + y = x", kErrArgumento, 0, 6},
    };
    CompruebaRechazos(casos);
    // Con valor, sin valor numérico conocido o sólo demasiado grande: se deriva.
    CompruebaDerivan({"y = x + Ln(-(-1))", "y = x + Ln(-a)", "y = x + ArcSec(-2)", "y = x + SinH(-1000)",
                      "y = x + ArcCosH(-Ln(0.1))", "y = x + ArcSin(-1*1)"});
}

// Constantes exactamente 0 o sin valor que los doubles toman por números diminutos o enormes:
// se rechazan como 1/0, y en su sitio. Lo que sólo está cerca, o vale en el borde, se deriva.
TEST(ComprobacionConstantes, CerosYPolosExactosQueLosDoublesNoVen) {
    const int32_t kPorCero = NumeroError(ErrorCalc::DivisionPorCero);
    const Rechazo casos[] = {
        {"y = 1/Sin(Pi) + x", kPorCero, 4, 9},
        {"y = Ln(Sin(Pi))+x", kErrArgumento, 4, 11},
        {"y = Ctg(Sen(Pi))", kErrDivisionCero, 4, 12},
        {"y = x/(Ra\xEDz(2)^2-2)", kPorCero, 6, 13},
        {"y = Tg(Pi/2)*x", kErrDivisionCero, 4, 8},
        {"y = x + Sec(3*Pi/2)", kErrDivisionCero, 8, 11},
        {"y = x*Cosec(ArcSin(0))", kErrDivisionCero, 6, 16},
        // Partes constantes escritas con la variable: como su constante.
        {"y = Ctg(x-x)+x", kErrDivisionCero, 4, 8},
        {"y = ArcCosH(x-x)", kErrArgumento, 4, 12},
        // Una sola x que un factor 0, un exponente 0 o un factor que vale 0 se llevan.
        {"y = Ctg(0*x)+x", kErrDivisionCero, 4, 8},
        {"y = Ctg(x^0-1)+x", kErrDivisionCero, 4, 10},
        {"y = Ln(a*x*0)+x", kErrArgumento, 4, 9},
        {"y = Ctg(x*(1-1))+x", kErrDivisionCero, 4, 12},
        // La misma variable dos veces, también con otra mayúscula, o dentro de una función anulada.
        {"y = Ln(x-X)+x", kErrArgumento, 4, 7},
        {"y = Ctg(x*y-y*x)+x", kErrDivisionCero, 4, 12},
        {"y = Ctg(Sin(x)*0)+x", kErrDivisionCero, 4, 13},
        {"y = Ctg(Sin(x)^0-1)+x", kErrDivisionCero, 4, 15},
        // Coeficientes o exponentes que el calculador deja en 0: la x desaparece igual.
        {"y = Ln(1E-300*x*1E-300)", kErrArgumento, 4, 19},
        {"y = ArcSen(1E-300*x*1E-300+2)", kErrArgumento, 4, 25},
        {"y = Ln((x+1)*1E-200*1E-200)", kErrArgumento, 4, 23},
    };
    CompruebaRechazos(casos);
    CompruebaDerivan({"y = x + 1/(Sin(Pi)+1E-12)", "y = x + Ra\xEDz(2-Ra\xEDz(2)^2)", "y = x + Ln(Cos(0))",
                      "y = x + Tg(Pi/2 - 1E-9)", "y = x + ArcSin(Sin(Pi/2))", "y = x + 1/(Ln(e)-1+1E-15)"});
}

}  // namespace
}  // namespace calquin
