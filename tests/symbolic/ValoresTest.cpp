// Pruebas de los valores canónicos: cortes, comparaciones y paréntesis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneradorPrueba.h"
#include "PiezasCalc.h"
#include "base/Ansi.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;
using Lista = std::vector<std::string>;

namespace {

// Checks how canonical texts are cut, compared and parenthesised, with a fresh set of parts for
// each test. Texts enter through V, which interns them and gives a Val, and results come back as
// text through T or Textos, so the tables below read as plain strings. Within one test, valores
// keeps what it has interned, remembered and been told about the decimal separator, so the order
// of calls matters there: after PuntoDec(','), later texts are read with a comma until it is set
// again or the test ends.
class ValoresTest : public ::testing::Test, protected PiezasCalc {
protected:
    // Positions count from 1, both in inicio and in the result, which leaves 0 free to mean that
    // no operator was found.
    int32_t BuscaOpr(std::string_view s, std::string_view ops, int32_t inicio) { return valores.BuscaOpr(V(s), ops, inicio); }
};

TEST_F(ValoresTest, BuscaOpr) {
    // In "x*-y+1" the "-" at 3 follows "*" and belongs to the factor, so the first cut is the "+"
    // at 5. A sign that opens the text does count: "-x" gives 1. Operators inside parentheses are
    // skipped, so "(a+b)*c" has no "+" to offer and its "*" is at 6.
    const struct {
        const char* s;
        std::string_view ops;
        int32_t inicio;
        int32_t pos;
    } casos[] = {
        {"-x", "+-", 1, 1},        {"x^-1", "+-", 1, 0},      {"(a+b)*c", "+-", 1, 0},
        {"a+b", "+-", 3, 0},       {"a+b", "+-", 2, 2},       {"x*-y+1", "+-", 1, 5},
        {"x/-y", "+-", 1, 0},      {"(a+b)*c", "*", 1, 6},    {"a+b*c", "*/^", 1, 4},
        {"12.5+x", "+", 1, 5},     {"1E+16*x", "+", 1, 0},    {"dy_dx-1", "-", 1, 6},
        {"Sin(x+1)", "+", 1, 0},   {"x=1", "+-*/^=", 1, 0},   {"", "+-", 1, 0},
    };
    for (const auto& c : casos) EXPECT_EQ(BuscaOpr(c.s, c.ops, c.inicio), c.pos) << c.s << " " << c.ops;
    // El resultado no depende de lo que el analizador leyó antes.
    BuscaOpr("(((a", "+", 1);
    EXPECT_EQ(BuscaOpr("-x", "+-", 1), 1);
    // "·" sólo cuenta si está en el conjunto.
    std::string punto = "x" + std::string(1, '\xB7') + "y";
    EXPECT_EQ(BuscaOpr(punto, "+-*·"_ansi, 1), 2);
    // The same text gives 0 here because the set lacks the dot: "*" does not stand in for it.
    EXPECT_EQ(BuscaOpr(punto, "+*/^", 1), 0);
}

// Los operadores que cortan un valor son los que ve el analizador: nombres y números se toman
// enteros (el signo de "2E-5" es del número), y tras "*", "/" o "^" un signo es del factor.
TEST_F(ValoresTest, OperadoresComoLosDelAnalizador) {
    // Works out the expected cuts straight from the tokens, without using valores. It reads with a
    // copy of the configured lexer, so each text can set its own decimal separator.
    auto delAnalizador = [&](std::string_view t, char punto) {
        calquin::AnaLex l = lexer;
        l.PuntoDec(std::string(1, punto));
        l.Buffer(t);
        std::vector<int32_t> pos;
        int nivel = 0;
        Tok anterior = Tok::Ninguno;
        auto pideFactor = [](Tok k) { return k == Tok::Por || k == Tok::Entre || k == Tok::Elevado; };
        // anterior is updated in the loop's step, after the body, so inside the body it still
        // holds the token before k. It starts as Ninguno, which lets a sign at the start of the
        // text count as a cut.
        for (Tok k; (k = static_cast<Tok>(l.SgtToken())) != Tok::FinTexto; anterior = k) {
            if (k == Tok::AbreP) ++nivel;
            if (k == Tok::CierraP) --nivel;
            // Only "*", "/" and "^" claim the sign behind them. In "x^-1*y/-z+-w" the signs at 2
            // and 7 are dropped, but the "-" at 10 follows a "+" and stays, giving 1, 4, 6, 9, 10.
            const bool signo = (k == Tok::Mas || k == Tok::Menos) && !pideFactor(anterior);
            // The lexer has already moved past the token, so taking away its length gives its
            // start, counted from 0.
            if (nivel == 0 && (signo || pideFactor(k))) pos.push_back(l.PtrBuffer() - l.LargoLex());
        }
        return pos;
    };
    // Collects the cuts that valores sees. The separator is set on every call because the texts
    // mix "." and "," and the setting outlasts the call.
    auto deValores = [&](std::string_view t, char punto) {
        valores.PuntoDec(punto);
        const Val v = V(t);
        std::vector<int32_t> pos;
        // Each search restarts one place after the last hit; restarting at p would find the same
        // operator for ever. Storing p - 1 turns the position into one counted from 0, as in
        // delAnalizador: "-3*x^2+y" gives 0, 2, 4, 6 on both sides.
        for (int32_t p = valores.BuscaOpr(v, "+-*\xB7/^", 1); p != 0; p = valores.BuscaOpr(v, "+-*\xB7/^", p + 1))
            pos.push_back(p - 1);
        return pos;
    };
    // The literal with \xF1 is split in two because a hex escape takes every hex digit that
    // follows it, and the "a" of "and" is one.
    std::vector<std::pair<std::string, char>> textos = {
        {"-3*x^2+y", '.'},       {"(x+1)^(1/2)/(2*y)", '.'}, {"1.5E-07*x+2E+16", '.'}, {"2e*x-3.25d2", '.'},
        {"2E*x", '.'},           {"1E-05+x", '.'},           {"xE-y", '.'},            {"x2E-5", '.'},
        {"x^-1*y/-z+-w", '.'},   {"1,5*x^0,25-2,5E-3", ','}, {".5*x-.25", '.'},        {"007*x", '.'},
        {"Sin(x)*ArcTgH(y)^2-Ln(e)+pi", '.'},
        {"-\xF1" "and\xFA_2\xB7x", '.'},  // "-ñandú_2·x"
        {"\xC1rbol1*x2y-x_1", '.'},        // "Árbol1*x2y-x_1"
    };
    // Y lo que escribe el calculador, con exponentes de todo signo y coma decimal.
    CalcSimbolic calc;
    prueba::Generador g(19, true);
    for (int i = 0; i < 300; ++i) {
        const std::string r = calc.Calc(g.Expresion(2) + "*1E-5");
        // Expressions that end in an error leave no result to cut, so they are passed over and the
        // number of texts added can be below 300.
        if (calc.ErrNumber() == 0) textos.emplace_back(r, '.');
    }
    // From here the calculator works with a decimal comma, which is why the added term is written
    // 2,5E-3 and the results are stored with ','.
    calc.PuntoDec(",");
    for (int i = 0; i < 100; ++i) {
        const std::string r = calc.Calc(g.Expresion(2) + "-2,5E-3*x");
        if (calc.ErrNumber() == 0) textos.emplace_back(r, ',');
    }
    for (const auto& [t, punto] : textos) EXPECT_EQ(deValores(t, punto), delAnalizador(t, punto)) << t;
}

// Summands keep their sign, so joining the pieces gives back the text. Each outer sign cuts, even
// right after another: "a+-b" gives "a", "+" and "-b". An empty text gives one empty piece, not an
// empty list.
TEST_F(ValoresTest, SeparaSumandosYFactores) {
    const struct {
        const char* s;
        Lista sumandos;
    } sumas[] = {
        {"a+b-c", {"a", "+b", "-c"}}, {"-a+b", {"-a", "+b"}}, {"x*-y+1", {"x*-y", "+1"}},
        {"(a+b)/c", {"(a+b)/c"}},     {"", {""}},             {"a+-b", {"a", "+", "-b"}},
        {"x^-1-2", {"x^-1", "-2"}},   {"1E-05-x", {"1E-05", "-x"}}, {"-(x+1)/y", {"-(x+1)/y"}},
        // Tras una letra de exponente el signo corta si la letra no es de un número.
        {"xE-1", {"xE", "-1"}},       {"2*e-1", {"2*e", "-1"}},     {"x/-y-z", {"x/-y", "-z"}},
    };
    for (const auto& c : sumas) EXPECT_EQ(Textos(valores.Sumandos(V(c.s))), c.sumandos) << c.s;

    // Factors lose the "*" between them, unlike summands, which keep their sign. "/" does not cut,
    // so "a/b" stays whole, and in "x*-1" the sign goes with the second factor.
    const struct {
        const char* s;
        Lista factores;
    } productos[] = {
        {"2*x^2*y", {"2", "x^2", "y"}}, {"", {""}}, {"a/b", {"a/b"}}, {"(a*b)*c", {"(a*b)", "c"}},
        {"x*-1", {"x", "-1"}},
    };
    for (const auto& c : productos) EXPECT_EQ(Textos(valores.Factores(V(c.s))), c.factores) << c.s;
    EXPECT_EQ(Textos(valores.Factores(V("x" + std::string(1, '\xB7') + "y"))), (Lista{"x", "y"}));
}

// A leading number is the coefficient only if "*" or the end of the text follows. "2^x*3"
// therefore keeps its 2 in the rest with coefficient 1, and "-1/3" gives up only its sign: "-1"
// and "1/3". A lone number leaves an empty rest, and a "+" is dropped.
TEST_F(ValoresTest, SeparaCoef) {
    const struct {
        const char* t;
        const char* coef;
        const char* resto;
    } casos[] = {
        {"-3*x^2", "-3", "x^2"}, {"+x", "1", "x"},       {"2^x*3", "1", "2^x*3"}, {"x*y", "1", "x*y"},
        {"-x", "-1", "x"},       {"(a+b)", "1", "(a+b)"}, {"2^x", "1", "2^x"},     {"-2^x", "-1", "2^x"},
        {"3*x*y", "3", "x*y"},   {"-2.5*x", "-2.5", "x"}, {"7", "7", ""},          {"-7", "-7", ""},
        {"+7", "7", ""},         {"1E+16*x", "1E+16", "x"}, {"", "1", ""},
        // Un número seguido de otra cosa no es coeficiente: "1/2" no se queda en "1".
        {"1/2", "1", "1/2"},     {"-1/3", "-1", "1/3"},
    };
    for (const auto& c : casos) {
        auto r = valores.Coef(V(c.t));
        EXPECT_EQ(T(r.coef), c.coef) << c.t;
        EXPECT_EQ(T(r.resto), c.resto) << c.t;
    }
}

// The first outer "^" divides base and exponent, so "2^x^2" is "2" raised to "x^2". A text with an
// outer sign, product or quotient is not a power and comes back whole with exponent 1, as "-x^2"
// does.
TEST_F(ValoresTest, SeparaPotenciaYFraccion) {
    const struct {
        const char* f;
        const char* base;
        const char* exp;
    } potencias[] = {
        {"x^2", "x", "2"}, {"x^-1", "x", "-1"}, {"(a+b)^(1/2)", "(a+b)", "(1/2)"}, {"2^x^2", "2", "x^2"},
        {"x", "x", "1"},   {"-x^2", "-x^2", "1"}, {"a*b", "a*b", "1"},   {"Sin(x)^2", "Sin(x)", "2"},
        {"x/y^2", "x/y^2", "1"},
    };
    for (const auto& c : potencias) {
        auto r = valores.Potencia(V(c.f));
        EXPECT_EQ(T(r.base), c.base) << c.f;
        EXPECT_EQ(T(r.exp), c.exp) << c.f;
    }
    // The first outer "/" cuts, so "x/y/z" gives "x" over "y/z". Both sides lose their enclosing
    // parentheses, but "(x/y)" has no outer "/" and comes back untouched over 1.
    const struct {
        const char* s;
        const char* num;
        const char* den;
    } fracciones[] = {
        {"(x+1)/(2*y)", "x+1", "2*y"}, {"x", "x", "1"}, {"(-x)/y", "-x", "y"}, {"-x/y", "-x", "y"},
        {"x/y/z", "x", "y/z"},         {"(x/y)", "(x/y)", "1"},
    };
    for (const auto& c : fracciones) {
        auto r = valores.SeparaFraccion(V(c.s));
        EXPECT_EQ(T(r.num), c.num) << c.s;
        EXPECT_EQ(T(r.den), c.den) << c.s;
    }
}

// Only pairs that enclose the whole text go, however many layers there are. "(a)+(b)" begins and
// ends with parentheses, but they are not partners, and removing them would leave "a)+(b".
TEST_F(ValoresTest, QuitaParentesisYNumeros) {
    const struct {
        const char* s;
        const char* queda;
    } casos[] = {
        {"((x+1))", "x+1"}, {"(a)+(b)", "(a)+(b)"}, {"(a)^2", "(a)^2"}, {"(x)", "x"}, {"(-x)", "-x"},
        {"((x))", "x"},     {"(a)*(b)", "(a)*(b)"}, {"x", "x"},         {"()", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(T(valores.QuitaParentesis(V(c.s))), c.queda) << c.s;

    EXPECT_TRUE(valores.EsNumero(V("2")));
    EXPECT_TRUE(valores.EsNumero(V("1E+16")));
    EXPECT_FALSE(valores.EsNumero(V("-2")));
    EXPECT_FALSE(valores.EsNumero(V("2*x")));
    EXPECT_FALSE(valores.EsNumero(V("")));
    // ValorConstante accepts what EsNumero refuses: signs, parentheses and a quotient of two
    // numbers. A variable or a zero divisor gives no value. The expected halves are exact in a
    // double, so plain equality will do.
    EXPECT_EQ(valores.ValorConstante(V("(-1)/2")), -0.5);
    EXPECT_EQ(valores.ValorConstante(V("((1/2))")), 0.5);
    EXPECT_EQ(valores.ValorConstante(V("-3")), -3);
    EXPECT_FALSE(valores.ValorConstante(V("x/2")).has_value());
    EXPECT_FALSE(valores.ValorConstante(V("1/0")).has_value());
}

// Order and capitals do not matter, but enclosing parentheses do: "(x)" is not "x". "(-x)/y" still
// equals "-x/y", because splitting the fraction already takes the parentheses off its numerator.
TEST_F(ValoresTest, Comparaciones) {
    const struct {
        const char* a;
        const char* b;
        bool iguales;
    } sumas[] = {
        {"x*y+1", "1+y*x", true}, {"2*x", "x", false},   {"x+y", "y+x", true},  {"x", "X", true},
        {"x+x", "x+y", false},    {"x+y", "x+x", false}, {"", "", true},        {"1/2", "1/3", false},
        {"x/y", "x/y", true},     {"(x)", "x", false},   {"2*x*y", "2*y*x", true}, {"x^2", "x^3", false},
        {"x^(1/2)", "x^(1/3)", false}, {"(-x)/y", "-x/y", true}, {"Sin(x)", "Cos(x)", false},
    };
    for (const auto& c : sumas) EXPECT_EQ(valores.SonIguales(V(c.a), V(c.b)), c.iguales) << c.a << " " << c.b;

    // La clave mira también dentro de las bases, los argumentos y los exponentes.
    const struct {
        const char* a;
        const char* b;
        bool iguales;
    } dentro[] = {
        {"(x+1)/y", "(1+x)/y", true},   {"Sin(x+1)", "SIN(1+x)", true},     {"(1/2)", "(1/3)", false},
        {"(1/2)", "(2/4)", false},      {"(x+1)^2", "(1+x)^2", true},       {"x^(a+b)", "X^(b+a)", true},
        {"2*x*y", "3*x*y", false},      {"7", "7", true},                   {"7", "7*x", false},
        {"Sin(x)*Cos(x)", "Sin(x)*Sin(x)", false},
        // Un término, un factor o un exponente 1 no cambian la clave; lo demás sí.
        {"x", "1*x", true},             {"x^1*y", "y*x", true},             {"Sin(x)^1", "sin(x)", true},
        {"-x", "x", false},             {"x", "x^2", false},                {"a/b", "(a/b)", false},
        {"x+y", "(x+y)", false},        {"2*x", "2*X", true},               {"x*y", "(x*y)", false},
    };
    // Equality is by form, not by numeric value: "(1/2)" and "(2/4)" differ. Repeated factors
    // count too, so Sin(x)*Cos(x) must not match Sin(x)*Sin(x) just because both contain Sin(x).
    for (const auto& c : dentro) EXPECT_EQ(valores.SonIguales(V(c.a), V(c.b)), c.iguales) << c.a << " " << c.b;
}

// Tras una operación enorme las tablas se sueltan al vaciar: lo de antes no debe aparecer
// ni confundirse con lo nuevo, y al volver a llenarse crecen desde el tamaño guardado.
TEST_F(ValoresTest, VaciarTrasUnaOperacionEnorme) {
    EXPECT_FALSE(valores.Llenos());
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        valores.EmpiezaCuenta();
        std::vector<Val> hechos;
        for (int i = 0; i < 150000; ++i) {
            Val v = V("x+" + std::to_string(i) + "*y");
            hechos.push_back(v);
            // The stored result is deliberately not the real sum: finding 1 later shows that it
            // came from the table and was not worked out again.
            valores.Recuerda('+', v, v, valores.Uno());
        }
        EXPECT_TRUE(valores.Llenos());
        // A step of 997 samples 151 of the 150000 values, spread over the whole range.
        for (int i = 0; i < 150000; i += 997) {
            EXPECT_EQ(V("x+" + std::to_string(i) + "*y"), hechos[i]);
            EXPECT_EQ(valores.Recordado('+', hechos[i], hechos[i]), valores.Uno());
            EXPECT_TRUE(valores.SonIguales(hechos[i], V(std::to_string(i) + "*Y+X")));
        }
        valores.Vacia();
        EXPECT_FALSE(valores.Llenos());
        const std::size_t base = valores.Cuantos();
        // hechos[5] is an index from before the clearing. It serves here only as a search key, and
        // the old pair must no longer be found.
        EXPECT_EQ(valores.Recordado('+', hechos[5], hechos[5]), kSinValor);
        Val a = V("x+5*y");
        // A Val is an index, so the first new text takes the place just after the values that
        // survive. This holds only because base was read before anything else was interned.
        EXPECT_EQ(a, base);
        EXPECT_EQ(T(a), "x+5*y");
        EXPECT_TRUE(valores.SonIguales(a, V("5*y+x")));
        EXPECT_FALSE(valores.SonIguales(a, V("x+6*y")));
        EXPECT_EQ(T(valores.Cero()), "0");
    }
}

// La tabla de los textos cortos da el valor de Interna: con textos que chocan en ella, con los
// de largo 8 y 9 y tras vaciar, cuando los mismos textos tienen otros índices.
TEST_F(ValoresTest, TextosCortos) {
    // The last text is two characters long, "x" and a null. It must stay distinct from "x", so
    // neither length nor content may be judged by where a null falls.
    std::vector<std::string> textos = {"", "x", "X", "-1", "12345678", "123456789", std::string("x\0", 2)};
    for (int i = 0; i < 300; ++i) textos.push_back(std::to_string(i * 7919));
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // On the first pass texts that clash can push each other out of the table; the second pass
        // asks for them again once all have been seen.
        for (int repaso = 0; repaso < 2; ++repaso) {
            for (const auto& t : textos) {
                // InternaCorto goes first so that, on the first pass, it meets texts not yet
                // interned; V must then agree with the value it gave.
                const Val v = valores.InternaCorto(t);
                EXPECT_EQ(v, V(t)) << t;
                EXPECT_EQ(T(v), t);
            }
        }
        valores.Vacia();
        // These two take the first free indices. Without them the next round would intern the same
        // texts in the same order and could give them their old indices, hiding an entry left over
        // from before.
        V("a");
        V("b");
    }
}

// Nombres con "_" y números con coma decimal se cortan enteros.
TEST_F(ValoresTest, CortesConNombresYComaDecimal) {
    EXPECT_EQ(Textos(valores.Factores(V("x_1*y_2"))), (Lista{"x_1", "y_2"}));
    EXPECT_EQ(Textos(valores.Sumandos(V("x_1-2*y"))), (Lista{"x_1", "-2*y"}));
    auto cr = valores.Coef(V("-2*x_1"));
    EXPECT_EQ(T(cr.coef), "-2");
    EXPECT_EQ(T(cr.resto), "x_1");
    auto be = valores.Potencia(V("x_1^2"));
    EXPECT_EQ(T(be.base), "x_1");
    EXPECT_EQ(T(be.exp), "2");
    EXPECT_TRUE(valores.EsFraccion(V("a_1/b")));
    EXPECT_EQ(T(valores.QuitaParentesis(V("(x_1)"))), "x_1");
    EXPECT_EQ(T(valores.ParentizaBase(V("x_1"))), "x_1");

    // The comma now belongs to numbers and the point no longer does, hence "2,25" is a number
    // below and "2.25" is not.
    valores.PuntoDec(',');
    cr = valores.Coef(V("-1,5*x"));
    EXPECT_EQ(T(cr.coef), "-1,5");
    EXPECT_EQ(T(cr.resto), "x");
    EXPECT_TRUE(valores.EsNumero(V("2,25")));
    EXPECT_FALSE(valores.EsNumero(V("2.25")));
}

// The three places differ in what they tolerate. A base wraps any outer sign or operator. An
// exponent lets "-x" and "-1" stand but wraps "-x*y". A summand wraps only for an outer "+" or
// "-", so "2*x" stays bare, and so does "x^-1", whose sign belongs to the exponent.
TEST_F(ValoresTest, Parentesis) {
    const struct {
        const char* s;
        const char* base;
        const char* exp;
        const char* suma;
    } casos[] = {
        {"x", "x", "x", "x"},                 {"-x", "(-x)", "-x", "(-x)"},
        {"a+b", "(a+b)", "(a+b)", "(a+b)"},   {"2*x", "(2*x)", "(2*x)", "2*x"},
        {"x^2", "(x^2)", "(x^2)", "x^2"},     {"x/y", "(x/y)", "(x/y)", "x/y"},
        {"-1", "(-1)", "-1", "(-1)"},         {"a-b", "(a-b)", "(a-b)", "(a-b)"},
        {"-x*y", "(-x*y)", "(-x*y)", "(-x*y)"}, {"Sin(x+1)", "Sin(x+1)", "Sin(x+1)", "Sin(x+1)"},
        {"1E-05", "1E-05", "1E-05", "1E-05"}, {"x^-1", "(x^-1)", "(x^-1)", "x^-1"},
    };
    // Whether parentheses are expected is read from the table: they are if the expected text
    // differs from s. For "-1" that means no as an exponent and yes as a summand.
    for (const auto& c : casos) {
        // Saber si irían paréntesis da lo mismo sin hacer el valor, con los sumandos ya
        // partidos y con el valor ya hecho.
        const bool exp = std::string_view(c.exp) != c.s, suma = std::string_view(c.suma) != c.s;
        EXPECT_EQ(valores.ExpConParentesis(V(c.s)), exp) << c.s;
        EXPECT_EQ(valores.SumaConParentesis(V(c.s)), suma) << c.s;
        valores.Sumandos(V(c.s));
        EXPECT_EQ(valores.SumaConParentesis(V(c.s)), suma) << c.s;
        EXPECT_EQ(T(valores.ParentizaBase(V(c.s))), c.base) << c.s;
        EXPECT_EQ(T(valores.ParentizaExp(V(c.s))), c.exp) << c.s;
        EXPECT_EQ(valores.ExpConParentesis(V(c.s)), exp) << c.s;
        EXPECT_EQ(valores.SumaConParentesis(V(c.s)), suma) << c.s;
    }
}

TEST_F(ValoresTest, SignoDelante) {
    // SinSigno deshace ConSigno, y también quita el "+" de un texto que no salió de él.
    for (const char* t : {"x", "2*x", "(a+b)", "-x", ""}) {
        const Val con = valores.ConSigno(V(t));
        EXPECT_EQ(valores.SinSigno(con), V(t)) << t;
        // With no "+" in front there is nothing to remove: "-x" keeps its minus and the empty text
        // stays empty.
        EXPECT_EQ(valores.SinSigno(V(t)), V(t)) << t;
    }
    EXPECT_EQ(valores.SinSigno(V("+y^2")), V("y^2"));
    // Just the "+" goes; the minus behind it is part of the value.
    EXPECT_EQ(valores.SinSigno(V("+-y")), V("-y"));
}

}  // namespace
