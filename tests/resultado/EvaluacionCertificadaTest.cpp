// La evaluación con cota garantizada: cancelaciones, números enormes, dominios, polos y derivadas automáticas.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Lenguaje.h"
#include "resultado/EvaluacionCertificada.h"

namespace calquin {
namespace {

constexpr std::string_view kVars[] = {"x", "y"};

EvaluacionCertificada Compila(Arbol& a, std::string_view texto) {
    auto n = LeeArbol(a, texto);
    EXPECT_TRUE(n) << texto;
    auto e = EvaluacionCertificada::Compila(a, *n, kVars);
    EXPECT_TRUE(e) << texto;
    return *e;
}

struct CasoValor {
    const char* texto;
    double x;
    Certeza certeza;
    double valor;  // si certeza es Valor
};

// Donde los doubles pierden todas las cifras o dan un número por un 0 exacto.
TEST(EvaluacionCertificada, ValoresConCertezaYCotaPequena) {
    const double pi = 3.14159265358979323846;
    const CasoValor casos[] = {
        {"12345678901*x^3-12345678900*x^3", 0.5123, Certeza::Valor, 0.5123 * 0.5123 * 0.5123},
        {"(x+99999)^2-(x+99998)^2", -1.9137, Certeza::Valor, 2 * -1.9137 + 199997},
        {"1E8*Sin(x)-99999999*Sin(x)", 1.3179, Certeza::Valor, std::sin(1.3179)},
        {"123456789012345678901234567890*x^2", 0.5, Certeza::Valor, 123456789012345678901234567890.0 / 4},
        {"3E10-Tg(x-1)", -1.0E7, Certeza::Valor, 3E10 - std::tan(-1.0E7 - 1)},
        {"1E308*x*1E308", 1, Certeza::Desborda, 0},
        // Raíces impares de negativos, con el exponente escrito de varias formas.
        {"x^(1/3)", -8, Certeza::Valor, -2},
        {"x^((-2)/3)", -8, Certeza::Valor, 0.25},
        {"x^-(4/5)", -32, Certeza::Valor, 1.0 / 16},
        {"x^0.2", -32, Certeza::Valor, -2},
        {"x^(1/2)", -4, Certeza::NoDefinida, 0},
        {"x^1.5", -4, Certeza::NoDefinida, 0},
        {"x^(-1)", 0, Certeza::NoDefinida, 0},
        {"(-2)^x", 3, Certeza::Valor, -8},
        {"(-2)^x", 0.5, Certeza::NoDefinida, 0},
        // Bordes de los dominios: valen; fuera, no.
        {"ArcSin(x)", 1, Certeza::Valor, pi / 2},
        {"ArcSin(x)", -1, Certeza::Valor, -pi / 2},
        {"ArcCos(x)", 1, Certeza::Valor, 0},
        {"ArcSin(x/x)", 0.3, Certeza::Valor, pi / 2},
        {"ArcCosH(x)", 1, Certeza::Valor, 0},
        {"ArcSecH(x)", 1, Certeza::Valor, 0},
        {"ArcSec(x)", -1, Certeza::Valor, pi},
        {"Raiz(x)", 0, Certeza::Valor, 0},
        {"ArcSin(x)", 1.0000001, Certeza::NoDefinida, 0},
        {"ArcCosH(x-x)", 2, Certeza::NoDefinida, 0},
        {"Ln(-x^2-1)", 3, Certeza::NoDefinida, 0},
        {"Raiz(-1-x^2)", 0, Certeza::NoDefinida, 0},
        {"ArcTgH(x)", 1, Certeza::NoDefinida, 0},
        {"Ln(x)", 0, Certeza::NoDefinida, 0},
        // Un divisor exactamente 0 no tiene valor; uno que sólo lo parece, no se sabe.
        {"1/(x-x)", 2, Certeza::NoDefinida, 0},
        {"Ctg(x-x)+x", 2, Certeza::NoDefinida, 0},
        {"Ctg(0)+x", 2, Certeza::NoDefinida, 0},
        {"1/Sin(Pi)+x", 2, Certeza::Incierta, 0},
        {"x/(Raiz(2)^2-2)", 2, Certeza::Incierta, 0},
        {"Tg(Pi/2)*x", 2, Certeza::Incierta, 0},
        {"Ln(Sin(Pi))+x", 2, Certeza::Incierta, 0},
    };
    for (const CasoValor& c : casos) {
        Arbol a;
        const double punto[] = {c.x, 0};
        const ValorCertificado v = Compila(a, c.texto).En(punto);
        EXPECT_EQ(v.certeza, c.certeza) << c.texto;
        if (c.certeza != Certeza::Valor || v.certeza != Certeza::Valor) continue;
        EXPECT_TRUE(v.Preciso(1e-12)) << c.texto << " radio " << v.radio;
        EXPECT_NEAR(v.valor, c.valor, 1e-12 * std::max(1.0, std::fabs(c.valor))) << c.texto;
    }
}

// Cada función del lenguaje: el valor coincide con el de doubles y la derivada automática con
// un cociente de diferencias de valores certificados.
TEST(EvaluacionCertificada, CadaFuncionConSuDerivada) {
    const double us[] = {-3.7, -1.3, -0.61, -0.2, 0.17, 0.55, 0.93, 1.4, 2.9, 7.3};
    for (const FilaFuncion& fila : TablaFunciones()) {
        Arbol a;
        const std::string texto = std::string(fila.nombre) + "(x)";
        const EvaluacionCertificada e = Compila(a, texto);
        int vistos = 0;
        for (double u : us) {
            const double esperado = EvaluaFuncion(fila.funcion, u);
            const double punto[] = {u};
            const ValorCertificado v = e.En(punto);
            if (!std::isfinite(esperado)) {
                EXPECT_EQ(v.certeza, Certeza::NoDefinida) << texto << " en " << u;
                continue;
            }
            ++vistos;
            ASSERT_TRUE(v.Preciso(1e-12)) << texto << " en " << u;
            EXPECT_NEAR(v.valor, esperado, 1e-13 * std::max(1.0, std::fabs(esperado))) << texto << " en " << u;
            const double h = 1e-6;
            const double mas[] = {u + h}, menos[] = {u - h};
            const double cociente = (e.En(mas).valor - e.En(menos).valor) / (2 * h);
            const ValorCertificado d = e.DerivadaEn(punto, 0);
            ASSERT_TRUE(d.Preciso(1e-12)) << texto << " en " << u;
            EXPECT_NEAR(d.valor, cociente, 1e-7 * std::max(1.0, std::fabs(cociente))) << texto << " en " << u;
        }
        EXPECT_GE(vistos, 2) << texto;
    }
}

TEST(EvaluacionCertificada, DerivadasEnCasosDelicados) {
    struct Caso {
        const char* texto;
        double x, y;
        int variable;
        Certeza certeza;
        double valor;
    } casos[] = {
        {"x^x", 2, 0, 0, Certeza::Valor, 4 * (1 + std::log(2.0))},
        {"x^2*y^3", 2, 3, 1, Certeza::Valor, 4 * 27},
        {"x^(1/3)", -8, 0, 0, Certeza::Valor, 1.0 / 12},
        {"12345678901*y-12345678900*y", 1.7, 0.3, 1, Certeza::Valor, 1},
        // Una parte constante escrita con la variable: su derivada es 0 aunque la función no
        // sea derivable en ese valor.
        {"ArcSin(x/x)", 0.3, 0, 0, Certeza::Valor, 0},
        {"ArcSin(x)", 1, 0, 0, Certeza::NoDefinida, 0},
        {"Abs(x)", 0, 0, 0, Certeza::NoDefinida, 0},
        {"Raiz(x)", 0, 0, 0, Certeza::NoDefinida, 0},
    };
    for (const Caso& c : casos) {
        Arbol a;
        const double punto[] = {c.x, c.y};
        const ValorCertificado d = Compila(a, c.texto).DerivadaEn(punto, c.variable);
        EXPECT_EQ(d.certeza, c.certeza) << c.texto;
        if (c.certeza == Certeza::Valor) {
            EXPECT_NEAR(d.valor, c.valor, 1e-12 * std::max(1.0, std::fabs(c.valor))) << c.texto;
        }
    }
}

// La bola de una caja contiene todos los valores de la caja: lo que necesita aislar raíces.
// Un exponente decimal largo da una fracción de numerador y denominador enormes: hallado por
// fuzz_punto, restarlos para la derivada se desbordaba y el valor se truncaba en silencio.
TEST(EvaluacionCertificada, ExponenteConFraccionEnorme) {
    Arbol a;
    const double punto[2] = {2, 0};
    const double e = -1.1011100000000022222;
    const ValorCertificado v = Compila(a, "x^-1.1011100000000022222").En(punto);
    ASSERT_EQ(v.certeza, Certeza::Valor);
    EXPECT_NEAR(v.valor, std::pow(2.0, e), 1e-14);
    const ValorCertificado d = Compila(a, "x^-1.1011100000000022222").DerivadaEn(punto, 0);
    ASSERT_EQ(d.certeza, Certeza::Valor);
    EXPECT_NEAR(d.valor, e * std::pow(2.0, e - 1), 1e-14);
}

// Hallado por fuzz_punto: una bola de centro enorme y radio diminuto llega a un dominio
// (Log) y sus cotas exactas pedían a FLINT más de un terabyte.
TEST(EvaluacionCertificada, DominioDeUnaBolaEnormeSinCotasExactas) {
    Arbol a;
    const EvaluacionCertificada e = Compila(
        a, "2^((2^40))^Log(Sen(((1^22285E-33)-3^02^(1/106097366166128)^y^(15777\xb7" "777777))^((2^40))^90))");
    const Intervalo caja[] = {{0.5, 0}, {-1.3, 0.1}};
    const ValorCertificado v = e.EnIntervalo(caja);
    EXPECT_NE(v.certeza, Certeza::Valor);
}

TEST(EvaluacionCertificada, EnIntervaloEncierraLosValores) {
    Arbol a;
    const EvaluacionCertificada e = Compila(a, "x^2-2");
    const Intervalo conRaiz[] = {{1.45, 0.05}};
    ValorCertificado v = e.EnIntervalo(conRaiz);
    ASSERT_EQ(v.certeza, Certeza::Valor);
    EXPECT_LE(v.valor - v.radio, 1.4 * 1.4 - 2);
    EXPECT_GE(v.valor + v.radio, 1.5 * 1.5 - 2);
    const Intervalo sinRaiz[] = {{1.55, 0.05}};
    v = e.EnIntervalo(sinRaiz);
    EXPECT_GT(v.valor - v.radio, 0);
    const ValorCertificado d = e.DerivadaEnIntervalo(sinRaiz, 0);
    EXPECT_LE(d.valor - d.radio, 3.0);
    EXPECT_GE(d.valor + d.radio, 3.2);

    Arbol b;
    const EvaluacionCertificada ln = Compila(b, "Ln(x)");
    const Intervalo aCaballo[] = {{0, 1}}, fuera[] = {{-2, 0.5}};
    EXPECT_EQ(ln.EnIntervalo(aCaballo).certeza, Certeza::Incierta);
    EXPECT_EQ(ln.EnIntervalo(fuera).certeza, Certeza::NoDefinida);
}

TEST(EvaluacionCertificada, OtraVariableNoCompila) {
    Arbol a;
    auto n = LeeArbol(a, "x+z*2");
    std::string desconocida;
    EXPECT_FALSE(EvaluacionCertificada::Compila(a, *n, kVars, &desconocida));
    EXPECT_EQ(desconocida, "z");
}

TEST(ValorCertificado, DistintoSoloSiLasBolasNoSeTocan) {
    const ValorCertificado a{Certeza::Valor, 1.0, 1e-9}, b{Certeza::Valor, 1.0 + 3e-9, 1e-9};
    const ValorCertificado c{Certeza::Valor, 1.0 + 1.5e-9, 1e-9}, d{Certeza::Incierta, 5, 0};
    EXPECT_TRUE(a.DistintoDe(b));
    EXPECT_FALSE(a.DistintoDe(c));
    EXPECT_FALSE(a.DistintoDe(d));
}

}  // namespace
}  // namespace calquin
