// Pruebas de la interfaz pública del calculador: lectura, forma canónica, errores y ajustes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Ansi.h"
#include "lexer/Aviso.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

// These codes run on from -2147221504: the first is that base plus 1 and the division by zero is
// the base plus 6, which the arithmetic tests write as kBaseErrores + 6. Numeric failures are
// reported with the small positive numbers 5, 6 and 11 instead, so a caller can tell a reading
// error from a calculation error by its range.
constexpr int32_t kSeEsperabaAbre = -2147221503;
constexpr int32_t kSeEsperabaCierra = -2147221502;
constexpr int32_t kSeEsperabaExpresion = -2147221501;
constexpr int32_t kSeEsperabaIgual = -2147221500;
constexpr int32_t kSeEsperabaFin = -2147221499;
constexpr int32_t kDividirPorCero = -2147221498;

struct Caso {
    const char* entrada;
    const char* salida;
};

// The calculator comes in by reference so that a test can change a setting and run another table
// on the same object. A failed Calc returns an empty string, so the error number is checked as
// well, and its description is printed to tell a wrong form from a rejected input.
void Comprueba(CalcSimbolic& calc, const std::vector<Caso>& casos) {
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Calc(c.entrada), c.salida) << c.entrada;
        EXPECT_EQ(calc.ErrNumber(), 0) << c.entrada << ": " << calc.ErrDesc();
    }
}

// Powers group from the left, so x^2^3 is (x^2)^3 = x^6 and not x^8, and they bind tighter than
// the sign. Negating a whole fraction puts the sign in front, -(x/y) giving -x/y, while an input
// of -x/y keeps the sign in the numerator as (-x)/y. An apostrophe starts a comment, so the rest
// of that input is ignored.
TEST(CalcSimbolic, FormaCanonica) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"x * y", "x*y"}, {"  x +  1 ", "x+1"}, {"-(-x)", "x"}, {"--x", "x"}, {"+x", "x"},
        {"x^2^3", "x^6"}, {"-x^2", "-x^2"}, {"(-x)^2", "(-x)^2"}, {"2^-x", "2^-x"},
        {"x+1/y", "(x*y+1)/y"}, {"-(x/y)", "-x/y"}, {"-((x+1)/y)", "-(x+1)/y"}, {"-(x/y)+1", "(-x+y)/y"},
        {"x-x", "0"}, {"-x+x", "0"}, {"0-0", "0"}, {"x*1", "x"}, {"-1*x*y", "-x*y"}, {"x*2.5", "2.5*x"},
        {"x/(2*y)", "x/(2*y)"}, {"1/(x+1)", "1/(x+1)"}, {"x^-1", "x^-1"}, {"x^(a-b)", "x^(a-b)"},
        {"(a+b)^2", "(a+b)^2"}, {"(2*x)^y", "(2*x)^y"}, {"(x+1)/y", "(x+1)/y"},
        {"1/2", "1/2"}, {"5/6", "5/6"}, {"x^1", "x"}, {"x^0", "1"},
        {"x 'comentario", "x"}, {"dy_dx+1", "dy_dx+1"},
    });
    // Nombres con letras del castellano, sin distinguir mayúsculas.
    EXPECT_EQ(calc.Calc("año+AÑO"_ansi), "2*año"_ansi);
}

// A decimal point or an exponent sends a number through double, and it is written with at most
// fifteen significant digits. That hides the binary noise of 0.1+0.1+0.1, and it turns
// 1.41421356237310 into 1.4142135623731 once the final zero is dropped. A value too small for
// double, such as 1E-400, becomes 0 without an error, whereas 1e400 is an overflow.
TEST(CalcSimbolic, NumerosConQuinceCifras) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"2.50", "2.5"}, {"007", "7"}, {"1e3", "1000"}, {"1D3", "1000"}, {".5", "0.5"},
        {"1E16", "1E+16"}, {"0.00000015", "1.5E-07"}, {"0.1+0.1+0.1", "0.3"}, {"0.1*3", "0.3"},
        {"2^0.5", "1.4142135623731"}, {"2^3", "8"}, {"2^10", "1024"}, {"1E-400", "0"},
        {"123456789012345678.0", "1.23456789012346E+17"}, {"1E+16*x", "1E+16*x"},
    });
}

// Los enteros van exactos por grandes que sean; basta un número con coma para volver a double.
TEST(CalcSimbolic, EnterosExactos) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"123456789012345678", "123456789012345678"},
        {"0000123456789012345678", "123456789012345678"},
        {"99999999999999999+1", "100000000000000000"},
        {"(x+99999)*(x+99999)*(x+99999)*(x+99999)",
         "3999880001199996*x+399996*x^3+59998800006*x^2+x^4+99996000059999600001"},
        {"2^64", "18446744073709551616"},
        {"-3^40", "-12157665459056928801"},
        {"10^20/10^19", "100000000000000000000/10000000000000000000"},
        {"123456789012345678*2*x", "246913578024691356*x"},
        {"123456789012345678*0.5", "6.17283945061728E+16"},
        {"99999999999999999+0.5", "1E+17"},
        {"x^99999999999999999999*x", "x^100000000000000000000"},
    });
    // Treinta factores (x+3): el valor en x = -4 del resultado desarrollado es 1, exacto.
    std::string producto = "(x+3)";
    // The string starts with one factor, so the loop adds twenty-nine to reach thirty. The largest
    // coefficient of the expansion, C(30,7)*3^23, is about 1.9E17 and has eighteen digits; written
    // through double it would carry an exponent, which is why finding an E in the text counts as a
    // failure.
    for (int i = 1; i < 30; ++i) producto += "*(x+3)";
    std::string r = calc.Calc(producto);
    EXPECT_NE(r.find("+205891132094649"), std::string::npos) << r;  // 3^30
    EXPECT_EQ(r.find('E'), std::string::npos) << r;
    // Con decimales de por medio la cuenta sigue en double como siempre.
    calc.CalcExpNum(true);
    EXPECT_EQ(calc.Calc("123456789012345678/2"), "6.17283945061728E+16");
}

// Los casos de la forma de escribir sumas, productos, cocientes y potencias.
TEST(CalcSimbolic, Aritmetica) {
    // With numeric evaluation off, quotients of numbers are kept, so 4/2 and 2*x/2 stay as they
    // are. Fractions with the same denominator add directly, x/2+y/2 = (x+y)/2, but the
    // subtraction crosses the denominators and gives (2*x-2*y)/4. These rows fix the written form
    // and not just the value, so an equivalent but shorter answer also fails.
    CalcSimbolic calc;
    Comprueba(calc, {
        {"x+1+2", "3+x"}, {"x+1", "x+1"}, {"x+x", "2*x"}, {"2*x+x", "3*x"}, {"0+x", "x"},
        {"x+y", "x+y"}, {"2*x*y-3*y*x", "-x*y"}, {"X+x", "2*X"},
        {"1/2+1/3", "5/6"}, {"1/2+1/2", "1"}, {"x/2-y/2", "(2*x-2*y)/4"}, {"x/2+y/2", "(x+y)/2"},
        {"(x+1)*(x-1)", "x^2-1"}, {"(x+1)*(x+1)", "2*x+x^2+1"}, {"-1*(x-y)", "-x+y"},
        {"2*x*3", "6*x"}, {"x*-1", "-x"}, {"0*x", "0"}, {"2*x^-1*x", "2"}, {"x*x", "x^2"},
        {"x^2*x^-1", "x"}, {"x*x^-1", "1"}, {"x^(1/2)*x^(1/2)", "x"}, {"x*y*x", "x^2*y"}, {"x*x*x", "x^3"},
        {"(x+1)/(x+1)", "1"}, {"(x-1)/(1-x)", "-1"}, {"x/(y+1)", "x/(y+1)"}, {"-x/y", "(-x)/y"},
        {"2*x/x", "2*x/x"}, {"x/2*2", "2*x/2"}, {"4/2", "4/2"},
        {"(x^2)^3", "x^6"}, {"(x*y)^2", "(x*y)^2"}, {"2^-1", "2^-1"}, {"(0-8)^0.5", "(-8)^0.5"},
        {"8^-0.5", "8^-0.5"}, {"0^0", "1"}, {"x^(1/2)", "x^(1/2)"}, {"x^(1/2)^2", "x^(2*(1/2))"},
        {"1^x", "1"}, {"0^x", "0"}, {"0^2", "0"},
    });
}

// Arreglos: exponentes cociente que no son iguales, y potencias de potencias que no valen
// para bases negativas.
TEST(CalcSimbolic, ExponentesQueNoDebenJuntarse) {
    // Joining exponents is right only where it holds for a negative base too. At x = -1,
    // (x^2)^(1/2) is 1 while x^1 is -1, so even inner exponents stay apart. An odd one as in
    // (x^3)^(1/3), an integer outer exponent as in (x^y)^2, or a positive base as in (2^x)^y can
    // be joined. In products the fractions are added: 1/2+1/3 = 5/6.
    CalcSimbolic calc;
    Comprueba(calc, {
        {"x^(1/2)+x^(1/3)", "x^(1/2)+x^(1/3)"}, {"x^(1/2)*x^(1/3)", "x^(5/6)"},
        {"x^(1/2)-x^(1/3)", "x^(1/2)-x^(1/3)"}, {"x^(1/2)+x^(1/2)", "2*x^(1/2)"},
        {"(x^2)^(1/2)", "(x^2)^(1/2)"}, {"(x^2)^y", "(x^2)^y"}, {"(x^4)^(1/2)", "(x^4)^(1/2)"},
        {"(x^3)^(1/3)", "x"}, {"(x^(1/2))^2", "x^(2*(1/2))"}, {"(x^y)^2", "x^(2*y)"},
        {"(2^x)^y", "2^(x*y)"}, {"(e^x)^y", "e^(x*y)"}, {"(x^-1)^-1", "x"},
    });
}

TEST(CalcSimbolic, ConstantesYFunciones) {
    // Case is ignored when comparing but kept when writing, so sin(x)+SIN(x) takes the spelling of
    // its first term. Aliases such as Sen or ARCSENH are replaced by the canonical name. A name is
    // read whole, which makes e2 a variable and not the constant e followed by a number.
    CalcSimbolic calc;
    Comprueba(calc, {
        {"Ln(e)", "1"}, {"ln(E)", "1"}, {"LN(e)*x", "x"}, {"SIN(x)", "SIN(x)"}, {"sin(x)+SIN(x)", "2*sin(x)"},
        {"E", "E"}, {"e2", "e2"}, {"pi*2", "2*pi"}, {"Sin(0)", "Sin(0)"}, {"4/2", "4/2"},
        {"Sin(x+1)-SIN(1+x)", "0"}, {"Cos(x)*Cos(x)", "Cos(x)^2"},
        {"Sen(x)+sin(x)", "2*Sin(x)"}, {"ARCSENH(x)", "ArcSinH(x)"}, {"raiz(x)*Ra\xEDz(x)", "Ra\xEDz(x)^2"},
        {"RA\xCDZ(x)", "RA\xCDZ(x)"}, {"Abs(-3)", "Abs(-3)"}, {"Ra\xEDz(-1)", "Ra\xEDz(-1)"},
    });
    // The settings pile up on the same calculator, so the order of these tables matters. Resolving
    // constants alone replaces e by its digits and leaves Ln(2.71828182845905) unevaluated;
    // numeric evaluation, switched on afterwards, is what reduces it to 1.
    calc.ResolveConst(true);
    Comprueba(calc, {{"pi", "3.14159265358979"}, {"E", "2.71828182845905"}, {"Ln(e)", "Ln(2.71828182845905)"}});
    calc.CalcExpNum(true);
    Comprueba(calc, {
        {"Sin(0)", "0"}, {"Sin(-1)", "Sin(-1)"}, {"4/2", "2"}, {"1/3", "0.333333333333333"},
        {"x/4", "0.25*x"}, {"Ln(e)", "1"}, {"Cos(pi)", "-1"}, {"Log(1000)", "3"}, {"Sin(x)", "Sin(x)"},
        // Valores principales de las inversas corregidas: pi/3, pi/6 y pi/4.
        {"ArcSec(2)", "1.0471975511966"}, {"ArcCosec(2)", "0.523598775598299"}, {"ArcCtg(1)", "0.785398163397448"},
        {"ArcSec(0-2)", "ArcSec(-2)"},
        // Raíz y Abs también con signo; los alias se escriben con el nombre canónico.
        {"Ra\xEDz(4)", "2"}, {"raiz(2.25)*x", "1.5*x"}, {"Abs(-3)", "3"}, {"Abs(2-5)+ABS(2)", "5"},
        {"Ra\xEDz(Abs(-16))", "4"}, {"Abs(x)", "Abs(x)"}, {"Sen(x)", "Sin(x)"}, {"sen(0)+ARCSEN(0)", "0"},
    });
}

// The text is compared in full, punctuation included: the message for a missing closing
// parenthesis has no final period, while the one for the opening parenthesis does.
struct CasoError {
    const char* entrada;
    int32_t numero;
    std::string_view texto;
};

// There is no implied product: in 2x the number is read and the x is left over, hence the missing
// end. A line break is not skipped like a space. A denominator is simplified before it is tested,
// so y-y counts as zero; zero raised to a negative power has its own error, 11. Overflow also
// covers coefficients that are joined: 1E308+1E308 exceeds the double limit of about 1.8E308.
TEST(CalcSimbolic, ErroresConSuTextoExacto) {
    const CasoError casos[] = {
        {"", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"2x", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"x=1", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"x)", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"x y", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"2e", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"(x+1", kSeEsperabaCierra, "Se esperaba ')'"},
        {"Sin(x", kSeEsperabaCierra, "Se esperaba ')'"},
        {"Sin x", kSeEsperabaAbre, "Se esperaba '('."},
        {"x/0", kDividirPorCero, "Intentó dividir por cero"_ansi},
        {"x/(y-y)", kDividirPorCero, "Intentó dividir por cero"_ansi},
        {"1/(1/x-1/x)", kDividirPorCero, "Intentó dividir por cero"_ansi},
        {"x+", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"*x", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"x^", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"()", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"\"texto\"", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"x+#", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"x+\r\n1", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"x\r\n", kSeEsperabaFin, "Se esperaba el fin de la expresión."_ansi},
        {"=x", kSeEsperabaExpresion, "Se esperaba expresión."_ansi},
        {"10.5^400", 6, "Desbordamiento"},
        {"1e400", 6, "Desbordamiento"},
        {"1E200*1E200*x", 6, "Desbordamiento"},
        {"1E308*x+1E308*x", 6, "Desbordamiento"},
        {"0^-1", 11, "División por cero"_ansi},
        {"(x-x)^(-1/2)", 11, "División por cero"_ansi},
    };
    // One calculator serves the whole table, so each row also checks that the error of the
    // previous one has been replaced.
    CalcSimbolic calc;
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Calc(c.entrada), "") << c.entrada;
        EXPECT_EQ(calc.ErrNumber(), c.numero) << c.entrada;
        EXPECT_EQ(calc.ErrDesc(), c.texto) << c.entrada;
    }
}

// Even in numeric mode a written quotient by zero keeps its own code, while a function that
// divides by zero inside, such as Cosec(0), reports 11. Arguments are calculated first, so
// Log(1-1) fails in the same way as a logarithm of a literal zero.
TEST(CalcSimbolic, ErroresNumericosConCalcExpNum) {
    const CasoError casos[] = {
        {"Ln(0)", 5, "Argumento o llamada a procedimiento no válida"_ansi},
        {"Log(1-1)", 5, "Argumento o llamada a procedimiento no válida"_ansi},
        {"ArcSin(2)", 5, "Argumento o llamada a procedimiento no válida"_ansi},
        {"ArcSin(1)", 11, "División por cero"_ansi},
        {"Cosec(0)", 11, "División por cero"_ansi},
        {"CtgH(0)", 11, "División por cero"_ansi},
        {"SinH(1000)", 6, "Desbordamiento"},
        {"Ra\xEDz(-1)", 5, "Argumento o llamada a procedimiento no válida"_ansi},
        {"x+Raiz(1-2)", 5, "Argumento o llamada a procedimiento no válida"_ansi},
        {"1/0", kDividirPorCero, "Intentó dividir por cero"_ansi},
        {"1E300/1E-300", 6, "Desbordamiento"},
    };
    CalcSimbolic calc;
    calc.CalcExpNum(true);
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Calc(c.entrada), "") << c.entrada;
        EXPECT_EQ(calc.ErrNumber(), c.numero) << c.entrada;
        EXPECT_EQ(calc.ErrDesc(), c.texto) << c.entrada;
    }
    // Un número con signo no es un número: la función queda sin evaluar.
    EXPECT_EQ(calc.Calc("Ln(-1)"), "Ln(-1)");
}

TEST(CalcSimbolic, ElInformeSeLimpiaTrasUnExito) {
    CalcSimbolic calc;
    calc.Calc("2x");
    ASSERT_NE(calc.ErrNumber(), 0);
    EXPECT_EQ(calc.Calc("x"), "x");
    EXPECT_EQ(calc.ErrNumber(), 0);
    // IguCero needs a modifiable string because it writes its result back into it.
    std::string e = "x=1";
    EXPECT_TRUE(calc.IguCero(e));
    EXPECT_EQ(calc.ErrNumber(), 0);
}

// On success the string becomes left side minus right side, so x^2 = -(y-1) leaves x^2+y-1. On
// failure it shows how far the reading got: if the left side itself fails, the text is untouched,
// as in (x = 1; if the fault comes later, the calculated left side remains, so 2x = 1 leaves 2.
TEST(CalcSimbolic, IguCero) {
    const struct {
        const char* ecuacion;
        bool bien;
        const char* queda;
        int32_t numero;
    } casos[] = {
        {"x = 1", true, "x-1", 0},
        {"x = x", true, "0", 0},
        {"2*x = x", true, "x", 0},
        {"x^2 = -(y-1)", true, "x^2+y-1", 0},
        {"1/x = y", true, "(1-x*y)/x", 0},
        // Los dos lados se calculan de nuevo: el exponente 2*(1/2) que deja cada uno vale 1.
        {"((1+x^2)^(1/2))^2 = 1", true, "x^2", 0},
        {"2*x = ((1+x)^(1/2))^2", true, "x-1", 0},
        {"x+1", false, "x+1", kSeEsperabaIgual},
        {"x + 1", false, "x+1", kSeEsperabaIgual},
        {"2x = 1", false, "2", kSeEsperabaIgual},
        {"x = 1 2", false, "x", kSeEsperabaFin},
        {"x = ", false, "x", kSeEsperabaExpresion},
        {"x = 1 = 2", false, "x", kSeEsperabaFin},
        {"(x = 1", false, "(x = 1", kSeEsperabaCierra},
        {"x/0 = 1", false, "x/0 = 1", kDividirPorCero},
        {"x = 1/0", false, "x", kDividirPorCero},
    };
    CalcSimbolic calc;
    for (const auto& c : casos) {
        std::string ecu = c.ecuacion;
        EXPECT_EQ(calc.IguCero(ecu), c.bien) << c.ecuacion;
        EXPECT_EQ(ecu, c.queda) << c.ecuacion;
        EXPECT_EQ(calc.ErrNumber(), c.numero) << c.ecuacion;
    }
}

TEST(CalcSimbolic, PuntoMedioEsMultiplicacion) {
    CalcSimbolic calc;
    std::string entrada = "x" + std::string(1, '\xB7') + "y";
    EXPECT_EQ(calc.Calc(entrada), "x*y");
    EXPECT_EQ(calc.Calc("x*y"), "x*y");
    // The middle dot is built apart from its neighbours because a hexadecimal escape takes in the
    // hex digits that follow it: a 3 written right after \xB7 in the same literal would become
    // part of the escape.
    EXPECT_EQ(calc.Calc(std::string("2") + std::string(1, '\xB7') + "x" + std::string(1, '\xB7') + "3"), "6*x");
}

// Assigning CalcExpNum turns ResolveConst on whatever the value, even false. To keep pi as a
// symbol, ResolveConst(false) has to come after CalcExpNum, as in the second half of the test.
TEST(CalcSimbolic, CalcExpNumDejaResolveConstActivado) {
    for (bool valor : {true, false}) {
        CalcSimbolic calc;
        ASSERT_FALSE(calc.ResolveConst());
        calc.CalcExpNum(valor);
        EXPECT_EQ(calc.CalcExpNum(), valor);
        EXPECT_TRUE(calc.ResolveConst());
    }
    CalcSimbolic calc;
    calc.CalcExpNum(false);
    calc.ResolveConst(false);
    EXPECT_FALSE(calc.ResolveConst());
    EXPECT_EQ(calc.Calc("pi"), "pi");
}

TEST(CalcSimbolic, PuntoDecimal) {
    std::vector<std::pair<std::string, std::string>> avisos;
    // The handler captures the local vector by reference, so the previous one is kept here and put
    // back at the end, before the vector is destroyed.
    auto anterior = InstalaAviso([&](std::string_view t, std::string_view m) { avisos.emplace_back(t, m); });

    CalcSimbolic calc;
    EXPECT_EQ(calc.PuntoDec(), ".");
    calc.PuntoDec(",");
    EXPECT_EQ(calc.PuntoDec(), ",");
    EXPECT_EQ(calc.Calc("2,5"), "2,5");
    EXPECT_EQ(calc.Calc("2,5*2"), "5");
    EXPECT_EQ(calc.Calc("0,1+0,2"), "0,3");
    EXPECT_EQ(calc.Calc("x^0,5*x^0,5"), "x");
    EXPECT_TRUE(avisos.empty());

    // Each rejected separator, the empty one included, raises one notice and leaves the comma in
    // force, so the next calculation still reads 1,5.
    calc.PuntoDec(";");
    calc.PuntoDec("..");
    calc.PuntoDec("");
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].first, "Calquin.CalcSimbolic");
    EXPECT_EQ(avisos[0].second, "El separador decimal sólo puede ser el punto o la coma."_ansi);
    EXPECT_EQ(calc.PuntoDec(), ",");
    EXPECT_EQ(calc.Calc("1,5+1"), "2,5");

    calc.PuntoDec(".");
    EXPECT_EQ(calc.Calc("1.5+1"), "2.5");
    // The separator not in use is no longer part of a number, so 1,5 is an error and the result is
    // empty.
    EXPECT_EQ(calc.Calc("1,5"), "");
    InstalaAviso(anterior);
}

TEST(CalcSimbolic, CifRedIntSoloSeGuarda) {
    CalcSimbolic calc;
    EXPECT_EQ(calc.CifRedInt(), 10);
    const char* expresiones[] = {"1/3+x", "2^0.5", "0.1*3*x"};
    std::vector<std::string> antes;
    // The results with the initial setting serve as the reference, so the test compares before and
    // after without fixing the written form of the expressions.
    for (const char* e : expresiones) antes.push_back(calc.Calc(e));
    calc.CifRedInt(3);
    EXPECT_EQ(calc.CifRedInt(), 3);
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(calc.Calc(expresiones[i]), antes[i]);
}

// A copy takes the settings with it, here the comma and numeric evaluation, and from then on each
// object changes alone: moving b to the point leaves a writing 0,25. Assignment replaces the
// settings of the target, so a then writes 0.25, and the last line checks that it can still
// calculate.
TEST(CalcSimbolic, CopiasIndependientes) {
    CalcSimbolic a;
    a.PuntoDec(",");
    a.CalcExpNum(true);
    CalcSimbolic b = a;
    EXPECT_EQ(b.Calc("1/4"), "0,25");
    b.PuntoDec(".");
    EXPECT_EQ(a.Calc("1/4"), "0,25");
    EXPECT_EQ(b.Calc("1/4"), "0.25");
    a = b;
    EXPECT_EQ(a.Calc("1/4"), "0.25");
    EXPECT_EQ(a.Calc("x*x"), "x^2");
}

}  // namespace
