// El árbol del desarrollo es el nodo que daría leer su texto, en el mismo árbol.
#include "derivative/DesarrolloDerivada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "derivative/Derivada.h"
#include "syntax/SintaxExp.h"
#include "syntax/TextosAlAzar.h"

namespace calquin {
namespace {

// Deriva L-(R) como Derivada y compara el árbol con la lectura del texto. Devuelve si la
// ecuación se aceptó.
bool ComparaConElTexto(SintaxExp& sintax, const std::string& ecuacion, std::string_view dep, std::string_view ind) {
    if (!sintax.SintaxEcu(ecuacion)) return false;
    Arbol& arbol = sintax.Arbol();
    std::vector<Operando> terminos;
    if (arbol.Tipo(sintax.Izquierdo()) == TipoNodo::Suma) {
        auto ops = arbol.Operandos(sintax.Izquierdo());
        terminos.assign(ops.begin(), ops.end());
    } else {
        terminos.push_back({'+', sintax.Izquierdo()});
    }
    terminos.push_back({'-', arbol.Parentesis(sintax.Derecho())});
    const Contenido raiz{arbol.Cadena(TipoNodo::Suma, terminos)};
    ReglasDerivada reglas(arbol, dep, ind);
    DesarrolloDerivada desarrollo(reglas, nullptr);
    const auto texto = desarrollo.Completo(raiz, Derivada::kLargoMaximoTrabajo, Derivada::kEntradasMaximas);
    const auto nodo = desarrollo.CompletoArbol(raiz, Derivada::kLargoMaximoTrabajo, Derivada::kEntradasMaximas);
    EXPECT_TRUE(texto && nodo) << ecuacion;
    if (!texto || !nodo) return true;
    EXPECT_EQ(LeeArbol(arbol, *texto), nodo) << ecuacion << " -> " << *texto;
    return true;
}

// Donde el texto pegado cambia lo que se lee: dobles menos, menos en exponentes, tramos de
// cadenas con su primer signo quitado, potencias encadenadas y cada plantilla de función.
TEST(DesarrolloDerivada, ArbolComoLaLecturaDelTexto) {
    const char* const casos[] = {
        "y = -(-x)",          "y = x*-(-x)",         "y = -x*-y",         "y = --x - -y",
        "y = x^y^2",          "y = -x^-y",           "y = 2^-x*x",        "y = e^x^-x",
        "y = -a*x/b*y",       "y = a/-x/y",          "-y*x\xB7y = x",     "y = x\xB7y*x/y\xB7x",
        "y = (x+y)^(x-y)",    "y = x-(y-x)-(-y)",    "x*y - x/y = -(x)",  "y = 1/0 + x",
        "y = Ln(x)^Ln(y)",    "y = x^(1/2)^y",       "y = -(x^2)^-y",     "y = 3",
    };
    SintaxExp sintax;
    for (const char* c : casos) EXPECT_TRUE(ComparaConElTexto(sintax, c, "y", "x")) << c;
    for (const FilaFuncion& f : TablaFunciones()) {
        const std::string nombre(f.nombre);
        EXPECT_TRUE(ComparaConElTexto(sintax, "y = " + nombre + "(x*y-x)", "y", "x")) << nombre;
        EXPECT_TRUE(ComparaConElTexto(sintax, "y = -" + nombre + "(-x^2)^y", "y", "x")) << nombre;
    }
}

TEST(DesarrolloDerivada, ArbolComoLaLecturaDelTextoAlAzar) {
    prueba::TextosAlAzar azar(20261219);
    SintaxExp sintax;
    int aceptadas = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string e = azar.Ecuacion(1 + i % 3);
        aceptadas += ComparaConElTexto(sintax, e, i % 4 == 0 ? "x" : "y", i % 4 == 0 ? "y" : "x");
    }
    EXPECT_GT(aceptadas, 2000);
}

}  // namespace
}  // namespace calquin

namespace calquin {
namespace {

// Los límites del árbol son los del texto: justo en el largo o en las entradas que hacen
// falta se lee; uno menos y ninguno de los dos da nada.
TEST(DesarrolloDerivada, ArbolConLosLimitesDelTexto) {
    for (const char* ecuacion : {"y = TgH(TgH(TgH(x*y)))", "y*x = Sin(x)^Cos(y)/Ln(x+y)", "y = x"}) {
        SintaxExp sintax;
        auto desarrollo = [&](uint64_t largo, std::size_t entradas, bool arbol) {
            EXPECT_TRUE(sintax.SintaxEcu(ecuacion));
            Arbol& a = sintax.Arbol();
            const Operando terminos[] = {{'+', sintax.Izquierdo()}, {'-', a.Parentesis(sintax.Derecho())}};
            const Contenido raiz{a.Cadena(TipoNodo::Suma, terminos)};
            ReglasDerivada reglas(a, "y", "x");
            DesarrolloDerivada d(reglas, nullptr);
            const bool hay = arbol ? d.CompletoArbol(raiz, largo, entradas).has_value()
                                   : d.Completo(raiz, largo, entradas).has_value();
            return std::pair{hay, reglas.Entradas()};
        };
        SintaxExp otro;
        ASSERT_TRUE(otro.SintaxEcu(ecuacion));
        const uint64_t largo = [&] {
            Arbol& a = otro.Arbol();
            const Operando terminos[] = {{'+', otro.Izquierdo()}, {'-', a.Parentesis(otro.Derecho())}};
            ReglasDerivada reglas(a, "y", "x");
            const Contenido raiz{a.Cadena(TipoNodo::Suma, terminos)};
            return DesarrolloDerivada(reglas, nullptr).Completo(raiz, 1 << 30, 1 << 20)->size();
        }();
        const std::size_t entradas = desarrollo(largo, 1 << 20, false).second;
        for (uint64_t l : {largo - 1, largo, largo + 1})
            EXPECT_EQ(desarrollo(l, 1 << 20, true).first, l >= largo) << ecuacion << " " << l;
        for (std::size_t e : {entradas - 1, entradas})
            EXPECT_EQ(desarrollo(largo, e, true).first, desarrollo(largo, e, false).first) << ecuacion << " " << e;
        EXPECT_TRUE(desarrollo(largo, entradas, true).first);
    }
}

}  // namespace
}  // namespace calquin
