// Pruebas de las cuentas simbólicas por lo que imprime el calculador: términos semejantes,
// productos de sumas, fracciones y potencias.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oraculo/Comparacion.h"
#include "PiezasCalc.h"
#include "base/InformeError.h"
#include "base/TextoNumero.h"
#include "symbolic/CalcSimbolic.h"
#include "symbolic/FormaTexto.h"

using namespace calquin;

namespace {

struct Caso {
    const char* entrada;
    const char* salida;
};

void Comprueba(CalcSimbolic& calc, std::initializer_list<Caso> casos) {
    for (const auto& c : casos) {
        EXPECT_EQ(calc.Calc(c.entrada), c.salida) << c.entrada;
        EXPECT_EQ(calc.ErrNumber(), 0) << c.entrada << ": " << calc.ErrDesc();
    }
}

TEST(Cuentas, NegarSumarRestar) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"-(x-2)", "-x+2"}, {"-(-x)", "x"}, {"-(0)", "0"}, {"-((x+1)/y)", "-(x+1)/y"},
        // El numerador negado se calcula antes de negar la fracción entera.
        {"-(-(x+1)/y)", "-(-x-1)/y"},
        {"x+-x", "0"}, {"0+x", "x"}, {"2*x+x", "3*x"}, {"x+y", "x+y"}, {"1/2+1/3", "5/6"}, {"1/2+1/2", "1"},
        {"(x+1)-x", "1"}, {"-x/y+1", "(-x+y)/y"}, {"x-x", "0"}, {"x/2-y/2", "(2*x-2*y)/4"},
        {"1-(-x/y)", "(y+x)/y"},
    });
}

// Cada término busca el primero semejante; los números se juntan en el primero que haya.
TEST(Cuentas, TerminosSemejantes) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"x+1+2", "3+x"}, {"x+1", "x+1"}, {"2*x*y-3*y*x", "-x*y"}, {"0.1+x+0.2", "0.3+x"},
        {"0+x+3", "x+3"}, {"x+5+0", "5+x"}, {"x+X", "2*x"}, {"Sin(x)+SIN(x)+1", "2*Sin(x)+1"},
    });
}

TEST(Cuentas, ProductosYPotenciasDeIgualBase) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"(x+1)*(x-1)", "x^2-1"}, {"(x+1)*(x+1)", "2*x+x^2+1"}, {"-1*(x-y)", "-x+y"}, {"2*(x+3)", "6+2*x"},
        {"x/y*(y/x)", "1"}, {"x/y*z", "x*z/y"}, {"(x-x^2)*0", "0"}, {"2*x*3", "6*x"}, {"x*-1", "-x"},
        {"0*x", "0"}, {"2*x^-1*x", "2"}, {"x*x", "x^2"}, {"x^2*x^-1", "x"}, {"x*x^-1", "1"},
        {"x^(1/2)*x^(1/2)", "x"}, {"x*y*x", "x^2*y"}, {"(x+1)*(1+x)^2", "x*(1+x)^2+(1+x)^2"},
        // Un producto que queda en una fracción sola no se pega a otros términos.
        {"2*(2/3)*0.5", "2/3"}, {"2*(2/3)+8/0.5", "26/1.5"},
    });
}

TEST(Cuentas, DividirYFracciones) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"(x+1)/(x+1)", "1"}, {"(x-1)/(1-x)", "-1"}, {"x/(y+1)", "x/(y+1)"}, {"-x/y", "(-x)/y"},
        {"4/2", "4/2"}, {"x/-1", "-x"}, {"0/x", "0"}, {"2*x/x", "2*x/x"},
    });
    EXPECT_EQ(calc.Calc("x/0"), "");
    EXPECT_EQ(calc.ErrNumber(), kBaseErrores + 6);
    // Con evaluación numérica los cocientes de números se calculan.
    calc.CalcExpNum(true);
    Comprueba(calc, {{"4/2", "2"}, {"x/4", "0.25*x"}});
}

TEST(Cuentas, Elevar) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"2^10", "1024"}, {"x^(1/2)", "x^(1/2)"}, {"(x^(1/2))^2", "x^(2*(1/2))"}, {"x^0", "1"}, {"0^0", "1"},
        {"(x+y)^1", "x+y"}, {"1^x", "1"}, {"(-x)^2", "(-x)^2"}, {"(x/y)^2", "(x/y)^2"},
        // (x^2)^(1/2) es |x|: los exponentes no se juntan.
        {"(x^2)^(1/2)", "(x^2)^(1/2)"}, {"(x^3)^(1/2)", "x^(3/2)"}, {"(x^(1/2))^y", "x^((1/2)*y)"},
    });
}

// Fracciones dentro de fracciones: "(x/y)/z" no debe acabar leyéndose como x/(y/z).
// Un nombre o un número se toma entero al cortar un valor: el signo del exponente de "2E-5"
// es del número, el de "xE-y" es una resta, y tras "*", "/" o "^" el signo es del factor.
TEST(Cuentas, CortesConNumerosYNombres) {
    CalcSimbolic calc;
    Comprueba(calc, {
        {"1.5E-07*x+2E+16", "1.5E-07*x+2E+16"}, {"2E-5*x-3E-5*x", "-1E-05*x"}, {"xE-y+xE", "2*xE-y"},
        {"(2E-5-x)^2", "(2E-05-x)^2"}, {"Sin(2E-5*x-x)^2-Sin(x)", "Sin(-0.99998*x)^2-Sin(x)"},
        {"(x_1-2*y_2)*(x_1+y_2)", "-x_1*y_2+x_1^2-2*y_2^2"}, {".5*x+x", "1.5*x"}, {"x^-1*x^2", "x"},
        {"2*x/-y+1", "(2*x-y)/-y"}, {"E-x-(E-x)", "0"},
        {"\xF1" "and\xFA_2\xB7x-x\xB7\xF1" "and\xFA_2", "0"},  // "ñandú_2·x-x·ñandú_2"
    });
    calc.PuntoDec(",");
    Comprueba(calc, {{"1,5*x^0,25+x^0,25", "2,5*x^0,25"}, {"2,5E-3*x-x", "-0,9975*x"}});
}

TEST(Cuentas, FraccionesAnidadasConservanElValor) {
    CalcSimbolic calc;
    const struct {
        const char* a;
        const char* b;
    } casos[] = {{"(x/y)/z", "2"}, {"(x/y)/z", "w/x"}, {"x/(y/z)", "3"}, {"(x/y)", "z"}, {"2", "(x/y)/z"}};
    for (const auto& c : casos) {
        for (const char* op : {"/", "+", "-", "*"}) {
            const std::string e = "(" + std::string(c.a) + ")" + op + "(" + c.b + ")";
            EXPECT_TRUE(oraculo::MismoValor(e, calc.Calc(e))) << e;
        }
    }
}

// La suma de términos semejantes tal como se describe, paso a paso y sin atajos: cada término
// de a busca en orden el primer término libre de b con su mismo resto.
std::string SumaDirecta(PiezasCalc& p, const std::string& a, const std::string& b) {
    auto A = p.Textos(p.valores.Sumandos(p.V(a)));
    auto B = p.Textos(p.valores.Sumandos(p.V(b)));
    std::string res;
    for (auto& ta : A) {
        // An empty text marks a term that has already been paired.
        if (ta.empty()) continue;
        auto ca = p.valores.Coef(p.V(ta));
        for (auto& tb : B) {
            if (tb.empty()) continue;
            auto cb = p.valores.Coef(p.V(tb));
            if (!p.valores.SonIguales(ca.resto, cb.resto)) continue;
            std::string s = TextoNumero(*ValorNumero(p.T(cb.coef)) + *ValorNumero(p.T(ca.coef)));
            // An empty rest means a plain number, which is written without building a term around
            // it.
            std::string unido = p.T(ca.resto).empty() ? s : FormaTermino(s, p.T(ca.resto));
            // A pair that cancels writes nothing, yet both terms are still used up below.
            if (unido != "0") res += AplicaSigno('+', unido);
            ta.clear();
            tb.clear();
            // A term of a pairs at most once: x against the terms x, x gives 2*x and leaves the
            // second x over.
            break;
        }
    }
    // Leftovers of a go before those of b, each in its own order, and a bare 0 is dropped.
    for (const auto* lista : {&A, &B})
        for (const auto& t : *lista)
            if (!t.empty() && t != "0") res += AplicaSigno('+', t);
    // If everything cancelled there is no text left, and the sum has to be written as 0.
    return res.empty() ? "0" : LimpiaSigno(res);
}

TEST(Cuentas, SumaComoLaDescrita) {
    const char* const sumas[] = {
        "0", "x", "x+1", "3+x", "x^2-x+1", "2*x*y-y*x+y", "x+x", "1+1+x", "x-x", "5", "-x-1",
        "x*y+y*x", "0.5*x+x^2", "x+X", "Sin(x)+SIN(x)+1", "x^(1/2)+x^(1/3)", "(x+1)+x",
    };
    CalcSimbolic calc;
    PiezasCalc p;
    std::vector<std::string> canonicas;
    for (const char* s : sumas) canonicas.push_back(calc.Calc(s));
    for (std::size_t i = 0; i < canonicas.size(); ++i) {
        for (std::size_t j = 0; j < canonicas.size(); ++j) {
            const std::string& a = canonicas[i];
            const std::string& b = canonicas[j];
            EXPECT_EQ(calc.Calc("(" + a + ")+(" + b + ")"), SumaDirecta(p, a, b)) << a << " + " << b;
        }
    }
    // Una suma larga da lo mismo que sumar de dos en dos, también al restar.
    for (const std::string& a : canonicas) {
        std::string larga = "(" + a + ")";
        std::string total = a;
        for (const std::string& b : canonicas) {
            larga += "+(" + b + ")-(" + b + ")";
            total = calc.Calc("(" + calc.Calc("(" + total + ")+(" + b + ")") + ")-(" + b + ")");
        }
        EXPECT_EQ(calc.Calc(larga), total) << a;
    }
}

}  // namespace
