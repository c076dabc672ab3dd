// Pruebas de la aritmética simbólica sobre valores canónicos, escritos y leídos como texto.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oraculo/Comparacion.h"
#include "oraculo/Oraculo.h"
#include "PiezasCalc.h"
#include "symbolic/FormaTexto.h"
#include "base/TextoNumero.h"
#include "base/InformeError.h"

using namespace calquin;

namespace {

class AritmeticaTest : public ::testing::Test, protected PiezasCalc {
protected:
    std::string Negar(std::string_view a) { return T(arit.Negar(V(a))); }
    std::string Sumar(std::string_view a, std::string_view b) { return T(arit.Sumar(V(a), V(b))); }
    std::string Restar(std::string_view a, std::string_view b) { return T(arit.Restar(V(a), V(b))); }
    std::string Multiplicar(std::string_view a, std::string_view b) { return T(arit.Multiplicar(V(a), V(b))); }
    std::string Dividir(std::string_view a, std::string_view b) { return T(arit.Dividir(V(a), V(b))); }
    std::string Elevar(std::string_view a, std::string_view b) { return T(arit.Elevar(V(a), V(b))); }
    std::string SumaTerminos(std::string_view a, std::string_view b) { return T(arit.SumaTerminos(V(a), V(b))); }
    std::string SimplificaTermino(std::string_view t) { return T(arit.SimplificaTermino(t)); }
    std::string SimplificaFraccion(std::string_view n, std::string_view d) {
        return T(arit.SimplificaFraccion(V(n), V(d)));
    }
    std::string CombinaFactores(std::initializer_list<std::string_view> factores) {
        std::vector<Val> f;
        for (auto t : factores) f.push_back(V(t));
        return T(arit.CombinaFactores(std::move(f)));
    }
};

TEST_F(AritmeticaTest, NegarSumarRestar) {
    EXPECT_EQ(Negar("x-2"), "-x+2");
    EXPECT_EQ(Negar("-x"), "x");
    EXPECT_EQ(Negar("0"), "0");
    EXPECT_EQ(Negar("(x+1)/y"), "-(x+1)/y");
    EXPECT_EQ(Negar("-(x+1)/y"), "(x+1)/y");
    EXPECT_EQ(Sumar("x", "-x"), "0");
    EXPECT_EQ(Sumar("0", "x"), "x");
    EXPECT_EQ(Sumar("2*x", "x"), "3*x");
    EXPECT_EQ(Sumar("x", "y"), "x+y");
    EXPECT_EQ(Sumar("1/2", "1/3"), "5/6");
    EXPECT_EQ(Sumar("1/2", "1/2"), "1");
    EXPECT_EQ(Sumar("(x+1)", "-x"), "1");
    EXPECT_EQ(Sumar("-x/y", "1"), "(-x+y)/y");
    EXPECT_EQ(Restar("x", "x"), "0");
    EXPECT_EQ(Restar("x/2", "y/2"), "(2*x-2*y)/4");
    EXPECT_EQ(Restar("1", "-x/y"), "(y+x)/y");
}

TEST_F(AritmeticaTest, SumaTerminosOrdena) {
    EXPECT_EQ(SumaTerminos("x+1", "2"), "3+x");
    EXPECT_EQ(SumaTerminos("x", "1"), "x+1");
    EXPECT_EQ(SumaTerminos("2*x*y", "-3*y*x"), "-x*y");
    EXPECT_EQ(SumaTerminos("0.1+x", "0.2"), "0.3+x");
    // El "0" también es un número que se junta con el primer número del otro sumando.
    EXPECT_EQ(SumaTerminos("0", "x+3"), "3+x");
    EXPECT_EQ(SumaTerminos("x+5", "0"), "5+x");
    EXPECT_EQ(SumaTerminos("0", "x"), "x");
    EXPECT_EQ(SumaTerminos("x", "-x"), "0");
}

TEST_F(AritmeticaTest, MultiplicarYTerminos) {
    EXPECT_EQ(Multiplicar("x+1", "x-1"), "x^2-1");
    EXPECT_EQ(Multiplicar("x+1", "x+1"), "2*x+x^2+1");
    EXPECT_EQ(Multiplicar("-1", "x-y"), "-x+y");
    EXPECT_EQ(Multiplicar("2", "x+3"), "6+2*x");
    EXPECT_EQ(Multiplicar("x/y", "y/x"), "1");
    EXPECT_EQ(Multiplicar("x/y", "z"), "x*z/y");
    EXPECT_EQ(Multiplicar("x-x^2", "0"), "0");
    EXPECT_EQ(SimplificaTermino("2*x*3"), "6*x");
    EXPECT_EQ(SimplificaTermino("x*-1"), "-x");
    EXPECT_EQ(SimplificaTermino("0*x"), "0");
    EXPECT_EQ(SimplificaTermino("2*x^-1*x"), "2");
    EXPECT_EQ(CombinaFactores({"x", "x"}), "x^2");
    EXPECT_EQ(CombinaFactores({"x^2", "x^-1"}), "x");
    EXPECT_EQ(CombinaFactores({"x", "x^-1"}), "1");
    EXPECT_EQ(CombinaFactores({"x^(1/2)", "x^(1/2)"}), "x");
    EXPECT_EQ(CombinaFactores({"x", "y", "x"}), "x^2*y");
    EXPECT_EQ(CombinaFactores({"(x+1)", "(1+x)^2"}), "(x+1)^3");
    // Un producto que queda en una fracción sola no se pega a otros términos.
    EXPECT_EQ(Multiplicar("2*(2/3)", "0.5"), "2/3");
    EXPECT_EQ(Sumar("(2*(2/3))", "(8/0.5)"), "26/1.5");
}

TEST_F(AritmeticaTest, DividirYFracciones) {
    EXPECT_EQ(Dividir("x+1", "x+1"), "1");
    EXPECT_EQ(Dividir("x-1", "1-x"), "-1");
    EXPECT_EQ(Dividir("x", "y+1"), "x/(y+1)");
    EXPECT_EQ(Dividir("-x", "y"), "(-x)/y");
    EXPECT_EQ(Dividir("4", "2"), "4/2");
    EXPECT_EQ(Dividir("x", "-1"), "-x");
    EXPECT_EQ(Dividir("0", "x"), "0");
    EXPECT_EQ(SimplificaFraccion("2*x", "x"), "2*x/x");
    try {
        Dividir("x", "0");
        ADD_FAILURE() << "dividir por 0 no falló";
    } catch (const Fallo& f) {
        EXPECT_EQ(f.Numero(), kBaseErrores + 6);
    }
    // Otra configuración es otra operación pública: lo recordado de la anterior no vale.
    config.calcExpNum = true;
    valores.Vacia();
    EXPECT_EQ(Dividir("4", "2"), "2");
    EXPECT_EQ(Dividir("x", "4"), "0.25*x");
}

TEST_F(AritmeticaTest, Elevar) {
    EXPECT_EQ(Elevar("2", "10"), "1024");
    EXPECT_EQ(Elevar("x", "1/2"), "x^(1/2)");
    EXPECT_EQ(Elevar("x^(1/2)", "2"), "x^(2*(1/2))");
    EXPECT_EQ(Elevar("x", "0"), "1");
    EXPECT_EQ(Elevar("0", "0"), "1");
    EXPECT_EQ(Elevar("x+y", "1"), "x+y");
    EXPECT_EQ(Elevar("1", "x"), "1");
    EXPECT_EQ(Elevar("-x", "2"), "(-x)^2");
    EXPECT_EQ(Elevar("x/y", "2"), "(x/y)^2");
    EXPECT_EQ(Elevar("x^2", "1/2"), "(x^2)^(1/2)");
    EXPECT_EQ(Elevar("x^3", "1/2"), "x^(3/2)");
    EXPECT_EQ(Elevar("x^(1/2)", "y"), "x^((1/2)*y)");
}

// Operandos que el analizador no da pero las cuentas pueden formar: "(x/y)" como
// numerador no debe leerse luego como x/(y/z).
TEST_F(AritmeticaTest, FraccionesDentroDeParentesisConservanElValor) {
    const struct {
        const char* a;
        const char* b;
    } casos[] = {{"(x/y)/z", "2"}, {"(x/y)/z", "w/x"}, {"x/(y/z)", "3"}, {"(x/y)", "z"}, {"2", "(x/y)/z"}};
    for (const auto& c : casos) {
        std::string a = c.a, b = c.b;
        EXPECT_TRUE(oraculo::MismoValor("(" + a + ")/(" + b + ")", Dividir(a, b))) << a << " / " << b;
        EXPECT_TRUE(oraculo::MismoValor("(" + a + ")+(" + b + ")", Sumar(a, b))) << a << " + " << b;
        EXPECT_TRUE(oraculo::MismoValor("(" + a + ")-(" + b + ")", Restar(a, b))) << a << " - " << b;
        EXPECT_TRUE(oraculo::MismoValor("(" + a + ")*(" + b + ")", Multiplicar(a, b))) << a << " * " << b;
    }
}

// La suma de términos semejantes tal como se describe, paso a paso y sin atajos: cada término
// de a busca en orden el primer término libre de b con su mismo resto.
std::string SumaDirecta(PiezasCalc& p, const std::string& a, const std::string& b) {
    auto A = p.Textos(p.valores.Sumandos(p.V(a)));
    auto B = p.Textos(p.valores.Sumandos(p.V(b)));
    std::string res;
    for (auto& ta : A) {
        if (ta.empty()) continue;
        auto ca = p.valores.Coef(p.V(ta));
        for (auto& tb : B) {
            if (tb.empty()) continue;
            auto cb = p.valores.Coef(p.V(tb));
            if (!p.valores.SonIguales(ca.resto, cb.resto)) continue;
            std::string s = TextoNumero(*ValorNumero(p.T(cb.coef)) + *ValorNumero(p.T(ca.coef)));
            std::string unido = p.T(ca.resto).empty() ? s : FormaTermino(s, p.T(ca.resto));
            if (unido != "0") res += AplicaSigno('+', unido);
            ta.clear();
            tb.clear();
            break;
        }
    }
    for (const auto* lista : {&A, &B})
        for (const auto& t : *lista)
            if (!t.empty() && t != "0") res += AplicaSigno('+', t);
    return res.empty() ? "0" : LimpiaSigno(res);
}

TEST_F(AritmeticaTest, SumaAcumuladaIgualQueLaDirecta) {
    const char* const sumas[] = {
        "0", "x", "x+1", "3+x", "x^2-x+1", "2*x*y-y*x+y", "x+x", "1+1+x", "x-x", "5", "-x-1",
        "x*y+y*x", "0.5*x+x^2", "x+X", "Sin(x)+SIN(x)+1", "x^(1/2)+x^(1/3)", "(x+1)+x",
    };
    for (const char* a : sumas) {
        for (const char* b : sumas) EXPECT_EQ(SumaTerminos(a, b), SumaDirecta(*this, a, b)) << a << " + " << b;
    }
    // Encadenada: a + b + c ... como Sumar repetido.
    for (const char* a : sumas) {
        auto cadena = arit.EmpiezaCadena(V(a));
        std::string total = a;
        for (const char* b : sumas) {
            arit.Encadena(cadena, V(b), false);
            total = Sumar(total, b);
            arit.Encadena(cadena, V(b), true);
            total = Restar(total, b);
        }
        EXPECT_EQ(T(arit.TerminaCadena(cadena)), total) << a;
    }
    // La cadena de dos, recordada, también con fracciones y paréntesis; la segunda vez sale
    // de lo recordado.
    const char* const conFracciones[] = {"x/2", "(x+1)/y", "-(x+1)", "(x-1)", "1/3", "x"};
    for (int vez = 0; vez < 2; ++vez) {
        for (const char* a : conFracciones) {
            for (const char* b : conFracciones) {
                EXPECT_EQ(T(arit.CadenaDe(V(a), V(b), false)), Sumar(a, b)) << a << " + " << b;
                EXPECT_EQ(T(arit.CadenaDe(V(a), V(b), true)), Restar(a, b)) << a << " - " << b;
            }
        }
    }
}

}  // namespace
