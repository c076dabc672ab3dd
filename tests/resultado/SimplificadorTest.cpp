#include "resultado/Simplificador.h"

#include <gtest/gtest.h>

#include <chrono>

#include "derivative/DerivadaSuperior.h"

namespace calquin {
namespace {

// Unreadable text comes back between question marks, so a parse failure shows up in the mismatch
// and is not taken for an empty result. The deadline is 200 ms after parsing.
std::optional<std::string> S(std::string_view texto) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    if (!n) return "¿" + std::string(texto) + "?";
    return Simplifica(a, *n, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
}

TEST(Simplificador, Tabla) {
    const std::pair<const char*, const char*> casos[] = {
        {"3/9", "1/3"},
        {"2.5/3", "5/6"},
        {"(-2*x)/(2*y)", "-x/y"},
        {"(x^2-1)/(x-1)", "x+1"},
        {"(x^2-2*x+1)/((x-1)^2)", "1"},
        {"(5/4)*x^-(1/2)", "5/(4*Ra\xEDz(x))"},
        {"(x*Cos(x)-Sin(x))/(x^2)", "(x*Cos(x)-Sin(x))/x^2"},
        {"1/(Cos(x)^2)", "Sec(x)^2"},
        {"(Ln(x)*e^x*x+e^x)/x", "e^x*(x*Ln(x)+1)/x"},
        {"(-y+Cos(x+y))/(x-Cos(x+y))", "(Cos(x+y)-y)/(x-Cos(x+y))"},
        {"x^x*Ln(x)+x^x", "x^x*(Ln(x)+1)"},
        {"(1+3*x)/3", "(3*x+1)/3"},
        {"2*X+x", "3*X"},
        {"Sin(2*x/4)*2", "2*Sin(x/2)"},
        {"0*x", "0"},
        {"2*x/(2*Ra\xEDz(x^2+1))", "x/Ra\xEDz(x^2+1)"},
        {"Abs(x)*x/Abs(x)", "x"},
        {"Abs(x)*Sen(x)+Abs(x)*Sin(x)", "2*Abs(x)*Sin(x)"},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(S(entrada), std::optional<std::string>(esperado)) << entrada;
}

// Cada identidad con el dominio en el que vale: la forma simplificada no puede estar definida
// donde la expresión no lo está.
TEST(Simplificador, IdentidadesDeFunciones) {
    const std::pair<const char*, const char*> casos[] = {
        // Exponenciales que son hiperbólicas, y cosh² - senh² = 1.
        {"(e^x+e^-x)/2", "CosH(x)"},
        {"(e^(2*x)-e^(-2*x))/2", "SinH(2*x)"},
        {"CosH(x)^2-SinH(x)^2", "1"},
        {"1-TgH(x)^2", "SecH(x)^2"},
        {"e^x", "e^x"},
        // sen² + cos² = 1; Sec = 1/Cos sólo si acorta.
        {"Sin(x)^2+Cos(x)^2", "1"},
        {"x/Cos(x)", "x/Cos(x)"},
        {"1/Sin(x)^3", "Cosec(x)^3"},
        {"Cos(x)/Sin(x)", "Ctg(x)"},
        {"(-2*Sin(x)^2)/Cos(x)^2", "-2*Tg(x)^2"},
        {"(e^x-e^-x)/(2*CosH(x))", "TgH(x)"},
        // Abs(u)^2 = u^2 en todo u.
        {"Abs(x)^2", "x^2"},
        {"(x/Abs(x))^2", "1"},
        {"x^2/Abs(x)", "Abs(x)"},
        {"(-1)/Abs(Pi)+Abs(x^2+1)", "x^2+1-1/Pi"},
        // Ln(e^u) = u en todo u.
        {"Ln(e^(x^2+1))", "x^2+1"},
        {"Ln(e)*x", "x"},
        // Raíz(u)^2 = u sólo si la forma sigue exigiendo u >= 0.
        {"(x-2*Ra\xEDz(x)^2)/(2*Ra\xEDz(x)*x^2)", "-1/(2*x*Ra\xEDz(x))"},
        {"Ra\xEDz(x)*raiz(x)", "Ra\xEDz(x)^2"},
        {"Ra\xEDz(x)^3", "x*Ra\xEDz(x)"},
        {"Ra\xEDz(x)^2*Ln(x)", "x*Ln(x)"},
        {"x^0.5*Ra\xEDz(x)*x", "x*Ra\xEDz(x)^2"},
        {"x^(1/3)^3", "x"},
        // e^Ln(u) = u sólo donde u > 0: sin otra cosa que lo exija se queda.
        {"e^Ln(x)*Ln(x)", "x*Ln(x)"},
        {"e^Ln(x)/x", "e^Ln(x)/x"},
        // Una función de su inversa: en todo u, o sólo si la forma sigue exigiendo el dominio de la inversa.
        {"Tg(ArcTg(x^2))+Ctg(ArcCtg(x))+SinH(ArcSinH(x))", "x*(x+2)"},
        {"Sin(ArcSin(x))*ArcSin(x)", "x*ArcSin(x)"},
        {"Sin(ArcSin(x))", "Sin(ArcSin(x))"},
        {"x*ArcSec(1)+ArcSecH(1)", "0"},
        // Log(u) = Ln(u)/Ln(10); funciones en un número que las deja exactas.
        {"(2*Ln(x^2)*x^3-2*Ln(10)*x^3*Log(x^2))/(Ln(10)*x^4*Ln(x^2)^2)", "0"},
        {"x*Tg(x-x)+Cos(0)*Abs(-3/2)+Ln(1)", "3/2"},
        // Ángulo doble, también en las exponenciales de una hiperbólica.
        {"(2*Cos(x)*Cos(2*x)+Sin(2*x)*Sin(x))/(Cos(x)^2)", "2*Cos(x)"},
        {"(4*CosH(x)*e^(2*x)+4*CosH(x)*e^(-2*x)-2*SinH(2*x)*e^x+2*SinH(2*x)*e^-x)/(4*CosH(x)^2)", "2*CosH(x)"},
        {"2/(Cos(2*x)^2)", "2/Cos(2*x)^2"},
        {"2*Sin(x)*Cos(x)", "Sin(2*x)"},
        {"-4*SinH(x+1)*CosH(x+1)/x", "-2*SinH(2*(x+1))/x"},
        {"Sin(x)*Cos(x)", "Sin(x)*Cos(x)"},
        // El contenido cuadrado sale de la raíz: Raíz((16-x^2)/16) = Raíz(16-x^2)/4.
        {"4/(16*(1-(x/4)^2)^(1/2))", "1/Ra\xEDz(16-x^2)"},
        {"(-9*x+162*Ra\xEDz((-x)/9)^2)/(162*Ra\xEDz((-x)/9))", "-x/(2*Ra\xEDz(-x))"},
        {"2/(2*Ra\xEDz(2*x))", "1/Ra\xEDz(2*x)"},
        // Dos raíces de la misma base con distinto contenido comparten variable, cada una con su factor.
        {"Ra\xEDz(x^2/4)*x+Ra\xEDz(x^2)", "Ra\xEDz(x^2)*(x+2)/2"},
        {"Ra\xEDz(1-1/(4*x^2))*Ra\xEDz(4-1/x^2)", "Ra\xEDz(4-1/x^2)^2/2"},
        // b^(u+k) = b^u·b^k cuando acorta.
        {"(-(2+y)^x*Ln(2+y))/(x*(2+y)^(-1+x))", "-Ln(y+2)*(y+2)/x"},
        {"2^(3+x)*Ln(2)", "8*Ln(2)*2^x"},
        {"x^(x-1)*x", "x^x"},
        // Parte entera y resto cuando acorta.
        {"(x^2-2*x-1)/((x-1)^2)", "1-2/(x-1)^2"},
        {"(-3*(x-y)^2+1)/(-3*(x-y)^2)", "1-1/(3*(x-y)^2)"},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(S(entrada), std::optional<std::string>(esperado)) << entrada;
}

TEST(Simplificador, NegativoSinParentesis) {
    EXPECT_EQ(S("(-x)/(y)"), std::optional<std::string>("-x/y"));
    EXPECT_EQ(S("-(x+1)/(2*y)"), std::optional<std::string>("-(x+1)/(2*y)"));
}

// Con decimales cada coeficiente es el valor exacto en decimal: el redondeo del documento se
// aplica después sin cocientes de números redondeados.
TEST(Simplificador, DecimalesDelValorExacto) {
    const std::pair<const char*, const char*> casos[] = {
        {"(6*x+1.125)/9", "0.66666666666666666666*x+0.125"},
        {"x/(2*Ra\xEDz(x))", "0.5*x/Ra\xEDz(x)"},
        {"3*x^2/2500", "0.0012*x^2"},
        {"x/3000000000000000000000000000000000000000000000000", "3.3333333333333333333E-49*x"},
        {"2E+25*x/3", "6.6666666666666666666E+24*x"},
        // Un entero exacto no se toca, ni los números dentro de una llamada.
        {"246913578024691356*x", "246913578024691356*x"},
        {"3*Cos(x/3)/9", "0.33333333333333333333*Cos(x/3)"},
    };
    for (auto [entrada, esperado] : casos) {
        Arbol a;
        auto n = LeeArbol(a, entrada);
        ASSERT_TRUE(n) << entrada;
        OpcionesSimplificar o;
        o.decimales = true;
        EXPECT_EQ(SimplificaDetallado(a, *n, std::chrono::steady_clock::now() + std::chrono::milliseconds(200), o).texto,
                  std::optional<std::string>(esperado))
            << entrada;
    }
}

// Cada número del texto se lee exacto: fracción, exponente y ceros delante. El exponente con
// D no se lee, y lo que queda lejos de toda escala se rehúsa.
TEST(Simplificador, FormasDeLosNumeros) {
    const std::pair<const char*, std::optional<std::string>> casos[] = {
        {"1E2/4", "25"},          {"2.5E-1*x", "x/4"},     {".5*x/2", "x/4"},     {"1.50*x/3", "x/2"},
        {"0003/9", "1/3"},        {"1e5/7", "100000/7"},   {"1E+2/3", "100/3"},   {"1E400/3", "1" + std::string(400, '0') + "/3"},
        {"1E-1400*x", "x/1" + std::string(1400, '0')},     {"1E401/3", std::nullopt}, {"1E-1401/3", std::nullopt},
        {"1E2000*x", std::nullopt}, {"1D2/4", std::nullopt}, {"2.5d3/5", std::nullopt}, {"x^(1D0/2)", std::nullopt},
    };
    for (const auto& [entrada, esperado] : casos) EXPECT_EQ(S(entrada), esperado) << entrada;
}

// El mensaje nombra el límite que cortó, y un plazo vencido no se confunde con un límite de tamaño.
TEST(Simplificador, DiceQueLimiteLaCorto) {
    Arbol a;
    auto grande = LeeArbol(a, "(x+y+1)^40*(x-y+2)^40");
    ASSERT_TRUE(grande);
    Simplificacion s = SimplificaDetallado(a, *grande, std::chrono::steady_clock::now() + std::chrono::seconds(5));
    EXPECT_FALSE(s.texto);
    EXPECT_EQ(s.motivo, MotivoRendicion::Terminos);
    EXPECT_EQ(MensajeRendicion(s.motivo, std::chrono::milliseconds(50)), "el resultado tiene m\xE1s de 3000 t\xE9rminos");

    auto corta = LeeArbol(a, "x^2+x");
    s = SimplificaDetallado(a, *corta, std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    EXPECT_FALSE(s.texto);
    EXPECT_EQ(s.motivo, MotivoRendicion::Tiempo);
    EXPECT_EQ(MensajeRendicion(s.motivo, std::chrono::milliseconds(50)), "tardar\xED" "a m\xE1s de 50 ms");
}

// Lo que crecería sin medida se rehúsa por su tamaño, estimado antes de calcularlo, aunque el
// reloj dé una hora: una suma de cinco términos a la 69 tendría más de un millón de términos,
// 2^62^62^42 tiene 48 000 cifras, un máximo común divisor de grado 500 en dos variables
// tardaría un segundo.
TEST(Simplificador, LoDesmedidoSeRehusaPorSuTamanoNoPorElReloj) {
    const std::pair<const char*, MotivoRendicion> casos[] = {
        {"(x+y+1)^40*(x-y+2)^40", MotivoRendicion::Terminos},
        {"(x+y+Pi+e+1)^69", MotivoRendicion::Terminos},
        {"(x+y+1)^69^69", MotivoRendicion::Terminos},
        {"2^62^62^42*x", MotivoRendicion::Cifras},
        {"2^62^62^42^62^62*x", MotivoRendicion::Cifras},
    };
    for (auto [entrada, motivo] : casos) {
        Arbol a;
        auto n = LeeArbol(a, entrada);
        ASSERT_TRUE(n) << entrada;
        Simplificacion s = SimplificaDetallado(a, *n, std::chrono::steady_clock::now() + std::chrono::hours(1));
        EXPECT_FALSE(s.texto) << entrada;
        EXPECT_EQ(s.motivo, motivo) << entrada;
    }
    // La derivada segunda de (x^13+y^13)^13 = 15*x*y: un factor común de grado 500 en x y en y.
    DerivadaSuperior d;
    ASSERT_EQ(d.Variables("y", "x").ErrNumber, 0);
    const std::string segunda = d.Derivar("(x^13+y^13)^13 = 15*x*y", 2);
    ASSERT_FALSE(segunda.empty());
    Arbol a;
    auto n = LeeArbol(a, segunda);
    ASSERT_TRUE(n);
    Simplificacion s = SimplificaDetallado(a, *n, std::chrono::steady_clock::now() + std::chrono::hours(1));
    EXPECT_FALSE(s.texto);
    EXPECT_EQ(s.motivo, MotivoRendicion::Trabajo);

    EXPECT_EQ(MensajeRendicion(MotivoRendicion::Cifras, {}), "el resultado tiene n\xFAmeros de m\xE1s de 20000 cifras");
    EXPECT_EQ(MensajeRendicion(MotivoRendicion::Trabajo, {}),
              "simplificarlo pide m\xE1s de 10000000 operaciones con t\xE9rminos");
    // Lo grande que cabe sí sale.
    auto grande = S("2^62^62*x");
    ASSERT_TRUE(grande);
    EXPECT_GT(grande->size(), 1100u);
}

// Lo que sale no depende del plazo mientras el reloj no corte: con el de la herramienta y con
// una hora da lo mismo, también en lo que cuesta casi el plazo de antes (50 ms en una máquina
// cargada) y en lo que una variante posterior no acaba.
TEST(Simplificador, ElPlazoNoDecideLoQueSale) {
    const char* casos[] = {
        "(x+y)^38*(20*(x+y)^19-x)^2/((x+y)^19-x)^3",
        "1/((x+y+1)^20-x)+1/((x-y+2)^20-y)",
        "((x^13+y^13)^12*x+y)/((x^13+y^13)^6*y-x)+x",
        "(x+e+1)^69",
        "Sin(x)^2*(x+y)^30+Cos(x)^2*(x+y)^30",
        "(x*Cos(x)-Sin(x))/(x^2)",
    };
    for (const char* entrada : casos) {
        Arbol a;
        auto n = LeeArbol(a, entrada);
        ASSERT_TRUE(n) << entrada;
        const auto ahora = std::chrono::steady_clock::now();
        Simplificacion larga = SimplificaDetallado(a, *n, ahora + std::chrono::hours(1));
        Simplificacion justa = SimplificaDetallado(a, *n, std::chrono::steady_clock::now() + std::chrono::seconds(3));
        EXPECT_NE(larga.motivo, MotivoRendicion::Tiempo) << entrada;
        EXPECT_EQ(justa.texto, larga.texto) << entrada;
        EXPECT_EQ(justa.motivo, larga.motivo) << entrada;
    }
}

TEST(Simplificador, TamanoCuentaOperadoresYFunciones) {
    EXPECT_EQ(TamanoExpresion("-x/y"), 2);
    EXPECT_EQ(TamanoExpresion("(x*Cos(x)-Sin(x))/x^2"), 6);
    // El signo del exponente de un número no es un operador.
    const std::pair<const char*, int> casos[] = {
        {"1.5E-3*x", 1}, {"2.5e+3-x", 1}, {"1E-5", 0}, {"x-1E+2*y", 2}, {"(1)-2", 1},
    };
    for (const auto& [texto, tamano] : casos) EXPECT_EQ(TamanoExpresion(texto), tamano) << texto;
}

}  // namespace
}  // namespace calquin
