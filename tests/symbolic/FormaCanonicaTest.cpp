// Cómo el calculador parte y junta términos y factores, visto sólo por lo que imprime: cada
// caso se mira leído del texto y del árbol, con punto y con coma decimal, y con y sin
// evaluación numérica. Los resultados intermedios vuelven a entrar en otra cuenta ("(S)*y"),
// que es donde un corte mal hecho se nota.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComprobacionCalc.h"
#include "symbolic/CalcSimbolic.h"
#include "syntax/Arbol.h"

using namespace calquin;
using prueba::CompruebaCalc;
using prueba::ConComa;

namespace {

constexpr int32_t kSeEsperabaExpresion = -2147221501;
constexpr int32_t kSeEsperabaFin = -2147221499;
constexpr int32_t kDividirPorCero = -2147221498;

// Un signo tras "*", "/" o "^" es del factor: no abre un término nuevo.
TEST(FormaCanonica, SignoTrasOperadorEsDelFactor) {
    CompruebaCalc({
        {"x^-1-2", "x^-1-2"},
        {"(x^-1-2)*y", "x^-1*y-2*y"},
        {"(x^-1-2)+(x^-1-2)", "2*x^-1-4"},
        {"x^-2*y-1", "x^-2*y-1"},
        {"(x^-2*y-1)*y", "x^-2*y^2-y"},
        {"2*x^-1*y+x^-1", "2*x^-1*y+x^-1"},
        {"x^+2-1", "x^2-1"},
        {"x*-y+1", "-x*y+1"},
        {"(x*-y+1)*y", "-x*y^2+y"},
        {"x*-1*y", "-x*y"},
        {"x/-y-z", "(x+y*z)/-y"},
        {"(x/-y-z)*y", "(x*y+y^2*z)/-y"},
        {"x/+y", "x/y"},
        {"(x/+y)*y", "x*y/y"},
        {"x^-y*x^y", "1"},
        {"2^-x*2^x", "1"},
        {"x^-0.5*x", "x^0.5"},
        // Signos seguidos entre términos se reducen a uno.
        {"a+-b", "a-b"},
        {"(a+-b)*y", "a*y-b*y"},
        {"x-+y", "x-y"},
        {"x-(-y)", "x+y"},
        {"+-y", "-y"},
        {"-(-(x))", "x"},
        {"-(x-y)*-1", "x-y"},
    });
}

// "E" detrás de cifras es exponente; detrás de una letra es parte del nombre, y el signo
// que le sigue corta.
TEST(FormaCanonica, ExponenteDeNumeroFrenteANombre) {
    CompruebaCalc({
        {"1E-05-x", "1E-05-x"},
        {"(1E-05-x)*y", "1E-05*y-x*y"},
        {"(1E-05-x)+(1E-05-x)", "2E-05-2*x"},
        {"x-1E-5", "x-1E-05"},
        {"2E-5*x-y", "2E-05*x-y"},
        {"(2E-5*x-y)*y", "2E-05*x*y-y^2"},
        {"x*2e-5+x", "1.00002*x"},
        {"1.5E-07*x+2E+16", "1.5E-07*x+2E+16"},
        {"(1.5E-07*x+2E+16)*y", "1.5E-07*x*y+2E+16*y"},
        {"1E+16*x+1", "1E+16*x+1"},
        {"(1E+16*x+1)*y", "1E+16*x*y+y"},
        {"(x*y+1E-05)*(x*y-1E-05)", "x^2*y^2-1E-10"},
        {"1.5E-07*x*2", "3E-07*x"},
        {"xE-1", "xE-1"},
        {"(xE-1)*y", "xE*y-y"},
        {"xe-5+x", "xe-5+x"},
        {"2*e-1", "2*e-1", "4.4365636569181"},
        {"(2*e-1)*y", "2*e*y-y", "4.4365636569181*y"},
        // Una suma que empieza por un nombre acabado en "E" o "e", como base: el signo corta
        // y la potencia es sólo del último término.
        {"(e-z^(1/3))^y", "(e-z^(1/3))^y", "(2.71828182845905-z^0.333333333333333)^y"},
        {"(E-x^(1/2))^y", "(E-x^(1/2))^y", "(2.71828182845905-x^0.5)^y"},
        {"(e-x^2)^2", "(e-x^2)^2", "(2.71828182845905-x^2)^2"},
        {"(e-0.5^(1/2))^20", "(e-0.5^(1/2))^20", "1172188.45952424"},
        {"(xE-y^2)^3", "(xE-y^2)^3"},
        {"(xE-y^(1/2))^3", "(xE-y^(1/2))^3", "(xE-y^0.5)^3"},
        {"12.5+x", "12.5+x"},
        {"(12.5+x)*y", "12.5*y+x*y"},
        {".5*x", "0.5*x"},
        {"007*x", "7*x"},
    });
}

// Los paréntesis, las funciones y los nombres con "_" no cortan donde no toca.
TEST(FormaCanonica, ParentesisFuncionesYNombres) {
    CompruebaCalc({
        {"((x+1))*2", "2*x+2"},
        {"(a)+(b)", "a+b"},
        {"(a)^2*a", "a^3"},
        {"((x))+x", "2*x"},
        {"Sin(x+1)+1", "Sin(x+1)+1"},
        {"(Sin(x+1)+1)*y", "Sin(x+1)*y+y"},
        {"Sin(a-b)*Sin(a-b)", "Sin(a-b)^2"},
        {"(Sin(x)*ArcTgH(y)^2-Ln(e)+pi)*y", "Sin(x)*ArcTgH(y)^2*y-y+pi*y", "2.14159265358979*y+Sin(x)*ArcTgH(y)^2*y"},
        {"dy_dx-1", "dy_dx-1"},
        {"(dy_dx-1)*dy_dx", "dy_dx^2-dy_dx"},
        {"x_1-2*y", "x_1-2*y"},
        {"(x_1-2*y)*y", "x_1*y-2*y^2"},
        {"(x_1*y_2)*(y_2*x_1)", "x_1^2*y_2^2"},
        {"x_1*y_2*x_1", "x_1^2*y_2"},
        {"(x_1*y_2)^2", "(x_1*y_2)^2"},
        {"-2*x_1+x_1", "-x_1"},
        {"x_1^2*x_1", "x_1^3"},
        {"(x_1)*x_1", "x_1^2"},
        {"a_1/b*b/a_1", "1"},
        // Un número seguido de "^" no es coeficiente, tampoco cuando el término se lee por piezas.
        {"2^x_1*3+3*2^x_1", "6*2^x_1"},
        {"x_1+10^-1*x_1", "x_1+10^-1*x_1"},
        {"(2^x_1+1)*(2^x_1-1)", "2^(2*x_1)-1"},
        {"(2*x^2*y)*(x*y)", "2*x^3*y^2"},
        {"(x*y)*(a*b)*c", "x*y*a*b*c"},
        {"-x^2*x", "-x^3"},
        {"(-1.5*x+2.25)*(x-0.5)", "3*x-1.5*x^2-1.125"},
    });
}

// Letras del castellano y el punto medio como producto: lo mismo que con letras inglesas.
TEST(FormaCanonica, LetrasDelCastellanoYPuntoMedio) {
    CompruebaCalc(
        {
            {"-\xF1" "and\xFA_2\xB7x", "-\xF1" "and\xFA_2*x"},
            {"(-\xF1" "and\xFA_2\xB7x)*\xD1" "AND\xDA_2", "-\xF1" "and\xFA_2^2*x"},
            {"\xC1rbol1*x2y-x2Y*\xE1RBOL1", "0"},
            {"x\xB7y+y\xB7x", "2*x*y"},
        },
        false);
}

// La salida lleva paréntesis sólo donde cambian la lectura.
TEST(FormaCanonica, ParentesisDeLaSalida) {
    CompruebaCalc({
        {"y^(-x)", "y^-x"},           {"(-x)^y", "(-x)^y"},       {"y^(a+b)", "y^(a+b)"},
        {"(a+b)^y", "(a+b)^y"},       {"y^(2*x)", "y^(2*x)"},     {"(2*x)^y", "(2*x)^y"},
        {"y^(x^2)", "y^(x^2)"},       {"(x^2)^y", "(x^2)^y"},     {"y^(x/z)", "y^(x/z)"},
        {"(x/z)^y", "(x/z)^y"},       {"y^(-1)", "y^-1"},         {"(-1)^y", "(-1)^y"},
        {"y^(a-b)", "y^(a-b)"},       {"(a-b)^y", "(a-b)^y"},     {"y^(-x*z)", "y^(-x*z)"},
        {"(-x*z)^y", "(-x*z)^y"},     {"Sin(x+1)^y", "Sin(x+1)^y"}, {"y^Sin(x+1)", "y^Sin(x+1)"},
        {"1E-05^y", "1E-05^y"},       {"y^1E-05", "y^1E-05"},     {"(x^-1)^y", "x^-y"},
        {"y^(x^-1)", "y^(x^-1)"},     {"y^(x^-1)*y", "y^(x^-1+1)"}, {"(-x)^y*(-x)^z", "(-x)^(y+z)"},
        {"Sin(-x)", "Sin(-x)"},       {"-(x+1)/y", "(-x-1)/y"},   {"(-(x+1)/y)*y", "(-x*y-y)/y"},
    });
}

// Fracciones: de dos en dos, anidadas y multiplicadas; el valor no cambia al rehacerlas.
TEST(FormaCanonica, FraccionesYFraccionesAnidadas) {
    CompruebaCalc({
        {"x/y/z", "x/(y*z)"},
        {"x/y/z*z", "x*z/(y*z)"},
        {"(x/y)/z", "x/(y*z)"},
        {"x/(y/z)", "x*z/y"},
        {"(x/y^2)*y^2", "x*y^2/(y^2)"},
        {"x/y^2*y", "x*y/(y^2)"},
        {"(x+1)/(2*y)*y", "(x*y+y)/(2*y)"},
        {"(-x)/y+x/y", "0"},
        {"-x/y+x/y", "0"},
        {"1/2+x", "(1+2*x)/2", "0.5+x"},
        {"-1/3+x", "(-1+3*x)/3", "-0.333333333333333+x"},
        {"1/2*x+x/2", "2*x/2", "x"},
    });
}

// Términos semejantes sin mirar mayúsculas ni el orden de los factores, también dentro de
// bases, argumentos y exponentes; un factor o un exponente 1 no cuentan.
TEST(FormaCanonica, SemejantesSinMayusculasNiOrden) {
    CompruebaCalc({
        {"x*y+1-(1+y*x)", "0"},
        {"x+X", "2*x"},
        {"2*x+2*X", "4*x"},
        {"2*x*y+3*y*x", "5*x*y"},
        {"x^2*y-Y*X^2", "0"},
        {"a^b*c-c*A^B", "0"},
        {"(x+1)/y-(1+x)/y", "0"},
        {"x/(y+1)-X/(1+Y)", "0"},
        {"(x+1)^2-(1+x)^2", "0"},
        {"x^(a+b)-X^(b+a)", "0"},
        {"(x+y)^(x*y)-(y+x)^(y*x)", "0"},
        {"(x+1)*(y+1)-(1+y)*(1+x)", "0"},
        {"Sin(x+1)*y-y*SIN(1+x)", "0"},
        {"Ln(x^2+1)-LN(1+X^2)", "0"},
        {"Sin(x)*Cos(x)-Cos(x)*Sin(x)", "0"},
        {"x^1*y+y*x", "2*x*y"},
        {"Sin(x)^1+sin(x)", "2*Sin(x)"},
        {"1*x+x", "2*x"},
        {"x*y+(x*y)", "2*x*y"},
        {"x_1+X_1", "2*x_1"},
        {"2^x*3+3*2^x", "6*2^x"},
        {"2^x+2^x", "2*2^x"},
        {"-2^x+2^x", "0"},
        {"(-2)^x+(-2)^x", "2*(-2)^x"},
        {"x^(1/2)*y-y*x^(1/2)", "0"},
        // Lo que difiere en algo no se junta.
        {"Sin(x)*Cos(x)+Sin(x)*Sin(x)", "Sin(x)*Cos(x)+Sin(x)^2"},
        {"x+x^2", "x+x^2"},
        {"7+7*x", "7+7*x"},
        {"-2^x*3", "-3*2^x"},
        {"x^(1/2)-x^(1/3)", "x^(1/2)-x^(1/3)", "x^0.5-x^0.333333333333333"},
        // Los exponentes cociente se comparan como se escriben: 2/4 no se reduce a 1/2.
        {"x^(1/2)+x^(2/4)", "x^(1/2)+x^(2/4)", "2*x^0.5"},
        {"x^(1/2)*y-y*x^(2/4)", "x^(1/2)*y-y*x^(2/4)", "0"},
    });
}

// Potencias de potencias y de igual base, con exponentes cociente escritos de varias formas.
TEST(FormaCanonica, PotenciasConExponenteCociente) {
    CompruebaCalc({
        {"x^-1*x^2", "x"},
        {"(a+b)^(1/2)*(a+b)^(1/2)", "a+b"},
        {"(a+b)^(1/2)*(a+b)", "(a+b)^(1/2)*a+(a+b)^(1/2)*b", "(a+b)^0.5*a+(a+b)^0.5*b"},
        {"x^((-1)/2)*x", "x^(1/2)", "x^0.5"},
        {"x^((1/2))*x^((1/2))", "x"},
        {"x^((-1)/2)*x^((-1)/2)", "x^-1"},
        {"x^(-1/2)", "x^((-1)/2)", "x^-0.5"},
        {"2^((-1)/2)", "2^((-1)/2)", "2^-0.5"},
        {"x^0.25*x^0.75", "x"},
        {"Sin(x)^2*Sin(x)", "Sin(x)^3"},
        // La potencia de un cociente es del cociente entero, no del numerador.
        {"(x^2/y)^3", "(x^2/y)^3"},
        {"(2^x/y)^2", "(2^x/y)^2"},
        {"(x^-1/y)^2", "(x^-1/y)^2"},
        {"(e^2/-z)^4", "(e^2/-z)^4", "(7.38905609893068/-z)^4"},
        {"(pi^2/pi)^y", "(pi^2/pi)^y", "3.14159265358979^y"},
        {"(x^2/y)^(1/2)", "(x^2/y)^(1/2)", "(x^2/y)^0.5"},
        {"(x^y/z)*(x^y/z)", "x^(2*y)/(z^2)"},
        // "^" asocia por la izquierda: 2^x^2 es (2^x)^2.
        {"2^x^2*2^x", "2^(3*x)"},
        {"2^x^2*2^(x^2)", "2^(2*x+x^2)"},
    });
}

// Textos que no son una expresión: el mismo error con los dos separadores.
TEST(FormaCanonica, TextosQueNoSonExpresion) {
    const struct {
        std::string entrada;
        int32_t numero;
    } casos[] = {
        {"x = 1", kSeEsperabaFin}, {"a\r\nb", kSeEsperabaFin}, {"x_ \r\ny", kSeEsperabaFin},
        {"\"c\"", kSeEsperabaExpresion}, {"x%2", kSeEsperabaFin}, {".x", kSeEsperabaExpresion},
        {"_x", kSeEsperabaExpresion}, {"x.", kSeEsperabaFin}, {"1.5.2", kSeEsperabaFin},
        {"2E*x", kSeEsperabaFin}, {"2e*x-3.25d2", kSeEsperabaFin}, {"x^(1/0)", kDividirPorCero},
    };
    CalcSimbolic punto, coma;
    coma.PuntoDec(",");
    for (const auto& c : casos) {
        EXPECT_EQ(punto.Calc(c.entrada), "") << c.entrada;
        EXPECT_EQ(punto.ErrNumber(), c.numero) << c.entrada;
        EXPECT_EQ(coma.Calc(ConComa(c.entrada)), "") << c.entrada;
        EXPECT_EQ(coma.ErrNumber(), c.numero) << c.entrada;
    }
    // Con coma decimal el punto no es de ningún número.
    EXPECT_EQ(coma.Calc("1.5"), "");
    EXPECT_EQ(coma.ErrNumber(), kSeEsperabaFin);
    EXPECT_EQ(coma.Calc("2,25*x-1,5*x"), "0,75*x");
    EXPECT_EQ(punto.Calc("x 'nota"), "x");
    EXPECT_EQ(coma.Calc("x 'nota"), "x");
}



// El despeje parte la expresión en A*v^N + B con las mismas reglas: signos tras "*" y "^",
// exponentes de números, nombres que acaban en "E" y la variable sin mirar mayúsculas.
TEST(FormaCanonica, DespejeYEcuacionConLosMismosCortes) {
    const struct {
        const char* expresion;
        const char* solucion;
        const char* igualCero;
    } casos[] = {
        {"2E-5*x-y", "y/2E-05", "2E-05*x-y"},
        {"x*-y+1", "(-1)/-y", "1-x*y"},
        {"x^-1*y-2", "(2/y)^-1", "-2+x^-1*y"},
        {"1E-05-x*y", "(-1E-05)/-y", "1E-05-x*y"},
        {"x_1*x-2", "2/x_1", "-2+x_1*x"},
        {"x*x_1-X_1", "1", "x*x_1-X_1"},
        {"xE-1*x", "xE", "xE-x"},
        {"a+-b*x", "(-a)/-b", "a-b*x"},
        {"-x/y+z", "y*z", "(-x+y*z)/y"},
        {"x^2*1E+16-4", "(4/1E+16)^(1/2)", "-4+1E+16*x^2"},
        {"3*X-x*y", "0", "3*X-x*y"},
        {"(x^-1-2)*x", "(-1)/-2", "1-2*x"},
        {"2.5*x^2-0.1", "(0.1/2.5)^(1/2)", "-0.1+2.5*x^2"},
        {"x^(1/2)*y-1", "(1/y)^2", "-1+x^(1/2)*y"},
        // Un nombre con "_" y un signo tras "/": la ecuación se rehace leyendo piezas.
        {"(x_1+1)/-y-x", "(-x_1-1)/y", "(1+x_1+y*x)/-y"},
        {"x_1/-y+x", "(-x_1)/-y", "(x_1-y*x)/-y"},
        {"x/-y_1+1", "y_1", "(x-y_1)/-y_1"},
    };
    CalcSimbolic punto, coma, porArbol;
    coma.PuntoDec(",");
    for (const auto& c : casos) {
        EXPECT_EQ(punto.Desp_axNb(c.expresion, "x"), c.solucion) << c.expresion;
        EXPECT_EQ(punto.ErrNumber(), 0) << c.expresion << ": " << punto.ErrDesc();
        EXPECT_EQ(coma.Desp_axNb(ConComa(c.expresion), "X"), ConComa(c.solucion)) << c.expresion;
        Arbol arbol;
        auto raiz = LeeArbol(arbol, c.expresion);
        ASSERT_TRUE(raiz) << c.expresion;
        EXPECT_EQ(porArbol.Desp_axNb(arbol, *raiz, "x"), c.solucion) << c.expresion;
        std::string ecu = std::string(c.expresion) + "=0";
        EXPECT_TRUE(punto.IguCero(ecu)) << c.expresion;
        EXPECT_EQ(ecu, c.igualCero) << c.expresion;
        ecu = ConComa(c.expresion) + "=0";
        EXPECT_TRUE(coma.IguCero(ecu)) << c.expresion;
        EXPECT_EQ(ecu, ConComa(c.igualCero)) << c.expresion;
    }
}

}  // namespace
