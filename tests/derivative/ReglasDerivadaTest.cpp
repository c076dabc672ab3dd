/*
 * Checks, as exact text, what the derivative rules give for one content and what repeated
 * expansion gives for a whole equation. A small wrapper owns a tree and the rules built on it: a
 * content is read into the tree, the rules answer with pieces, and these are joined into a string
 * where pending derivatives carry marks. The later tests hand tree nodes and rules to
 * DesarrolloDerivada instead, to check the order of the steps, the size limit and reuse after a
 * reset.
 */
#include "derivative/ReglasDerivada.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "derivative/DesarrolloDerivada.h"

namespace calquin {
namespace {

struct Caso {
    const char* contenido;
    const char* esperado;
};

// Las reglas leen el contenido como árbol y su resultado se escribe con las marcas @(...)@.
class Reglas {
public:
    Reglas(std::string_view dep, std::string_view ind) : reglas_(arbol_, dep, ind) {}

    // Applies a single rule and expands no further: "x+3" gives "@(x)@", not "1". A content that
    // cannot be read gives a fixed text, so the comparison fails cleanly instead of using an empty
    // result.
    std::string Aplica(std::string_view contenido) {
        auto nodo = LeeArbol(arbol_, contenido);
        if (!nodo) return "(no se lee)";
        std::string s;
        for (const Trozo& t : reglas_.Aplica(Contenido{*nodo})) {
            if (t.tipo == Trozo::Tipo::Texto) {
                s += t.texto;
            } else if (t.tipo == Trozo::Tipo::Contenido) {
                reglas_.Escribe(t.contenido, s);
            } else {
                s += kAbreMarca;
                reglas_.Escribe(t.contenido, s);
                s += kCierraMarca;
            }
        }
        return s;
    }

    Arbol& Arbol_() { return arbol_; }
    ReglasDerivada& Derivador() { return reglas_; }

private:
    // Has to stay above reglas_: members are built in declaration order, and the constructor
    // passes this tree to the rules.
    Arbol arbol_;
    ReglasDerivada reglas_;
};

// The array parameter has no bound, so its length comes in n. One Reglas serves the whole table,
// without emptying its tree between cases.
void Comprueba(Reglas&& reglas, const Caso (&casos)[], std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(reglas.Aplica(casos[i].contenido), casos[i].esperado) << casos[i].contenido;
}

// The cases also fix where a content is split. "+" goes before "-", so "x+y-3" is x plus "y-3";
// powers fold to the left, so "x^2^3" has base "x^2" and exponent 3.
TEST(ReglasDerivada, HojasYOperadores) {
    const Caso casos[] = {
        {"x", "1"}, {"X", "1"}, {"y", "dy_dx"}, {"Y", "dy_dx"}, {"z", "0"}, {"3", "0"}, {"Pi", "0"},
        {"e", "0"}, {"dy_dx", "0"}, {"((x))", "1"},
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
    Comprueba(Reglas("y", "x"), casos, std::size(casos));
}

// Functions such as Sec and TgH answer with one mark around a quotient, which leaves the rest of
// the work to the operator rules.
TEST(ReglasDerivada, CadaFuncion) {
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
        {"Ra\xEDz(x)", "(@(x)@/(2*Ra\xEDz(x)))"},
        {"Abs(x)", "(@(x)@*(x)/Abs(x))"},
        // Los alias dan la regla con el nombre canónico; el nombre, con sus mayúsculas.
        {"raiz(x^2+1)", "(@(x^2+1)@/(2*Ra\xEDz(x^2+1)))"},
        {"ABS(-x)", "(@(-x)@*(-x)/Abs(-x))"},
        {"Sen(x)", "(@(x)@*Cos(x))"},
        {"ArcSen(x)", "(@(x)@/(1-(x)^2)^(1/2))"},
        {"senh(x)", "(@(x)@*(e^(x)+e^-(x))/2)"},
        {"ARCSENH(x)", "(@(x)@/(1+(x)^2)^(1/2))"},
        {"Ln(2+Pi)", "0"},
    };
    Comprueba(Reglas("y", "x"), casos, std::size(casos));
}

// Case is ignored for accented letters too. The differential takes the spelling given to the
// constructor, so "F" gives a name with a small f; x and y are plain constants here.
TEST(ReglasDerivada, OtrosNombresDeVariable) {
    Reglas reglas("f", "t\xF1");  // tñ
    EXPECT_EQ(reglas.Aplica("F"), "df_dt\xF1");
    EXPECT_EQ(reglas.Aplica("T\xD1"), "1");
    EXPECT_EQ(reglas.Aplica("x+y"), "0");
    EXPECT_EQ(reglas.Aplica("x*f"), "(x*@(f)@)");
}

TEST(ReglasDerivada, DesarrolloEnOrdenYDeUnaVez) {
    Reglas reglas("y", "x");
    auto raiz = LeeArbol(reglas.Arbol_(), "y-(x^2)");
    ASSERT_TRUE(raiz);
    std::vector<std::string> pasos;
    DesarrolloDerivada desarrollo(reglas.Derivador(), nullptr);
    // A step shows the text before its first pending derivative is expanded, so the last change,
    // D(x) into 1, is seen only in the returned text. That text also keeps the outer parentheses,
    // which the steps drop.
    std::string final = desarrollo.ConPasos(Contenido{*raiz}, [&](std::string p) { pasos.push_back(std::move(p)); });
    const std::vector<std::string> esperados = {
        "D(y-(x^2)) = ",
        "D(y)-D((x^2)) = ",
        "dy_dx-D((x^2)) = ",
        "dy_dx-(2*x^(2-1)*D(x)) = ",
    };
    EXPECT_EQ(pasos, esperados);
    EXPECT_EQ(final, "(dy_dx-(2*x^(2-1)*1))");
    EXPECT_EQ(desarrollo.Completo(Contenido{*raiz}, 1000, 1000), final);
    // Sin sitio no se escribe nada a medias.
    EXPECT_EQ(desarrollo.Completo(Contenido{*raiz}, final.size() - 1, 1000), std::nullopt);
}

// Cada contenido se deriva una vez: la derivada de TgH anidada cuesta lo que su
// profundidad, aunque su texto crezca el doble en cada nivel.
TEST(ReglasDerivada, LasCopiasDeUnOperandoSeDerivanUnaVez) {
    Reglas reglas("y", "x");
    std::string e = "x";
    // Each turn adds five characters, so e ends with only 151, while its derivative outgrows the
    // limit of 1 << 20 used below.
    for (int i = 0; i < 30; ++i) e = "TgH(" + e + ")";
    auto raiz = LeeArbol(reglas.Arbol_(), e);
    ASSERT_TRUE(raiz);
    DesarrolloDerivada desarrollo(reglas.Derivador(), nullptr);
    EXPECT_EQ(desarrollo.Completo(Contenido{*raiz}, 1 << 20, 1 << 20), std::nullopt);
    EXPECT_LT(reglas.Derivador().Entradas(), 30u * 40u);
}

// Unas reglas que pasan de una ecuación a otra sobre el mismo árbol, vaciado, desarrollan lo
// mismo que unas nuevas: los nodos de la siguiente reciben los números de la anterior y nada
// de lo sabido de aquellos (dependencia, largos, cadenas, plantillas compuestas) puede quedar.
TEST(ReglasDerivada, ReiniciadasDesarrollanComoNuevas) {
    struct Ecuacion {
        const char* dep;
        const char* ind;
        std::string texto;
    };
    std::string enorme = "y";
    // The exponents run from 2 to 8 and the text reaches 100001 characters, so the two equations
    // after it test rules that have just held a very large one.
    for (int i = 0; i < 25000; ++i) enorme += "+x^" + std::to_string(i % 7 + 2);
    // The third equation repeats the text of the first with the roles of x and y exchanged, so an
    // answer kept from before would show.
    const Ecuacion ecuaciones[] = {
        {"y", "x", "x*y+Tg(x)-(Sec(y*x))"},
        {"y", "x", "y*x+Tg(y)-(Sec(x\xB7y))"},
        {"x", "y", "x*y+Tg(x)-(Sec(y*x))"},
        {"t", "s", "ArcTg(s/t)-(Ln(s^2+t^2))"},
        {"y", "x", "a*b+c-(x)"},
        {"y", "x", enorme},
        {"y", "x", "x^y-(CtgH(x/3)*y\xB7x)"},
        {"y", "x", "-x*y*Cos(x)-(Sen(y)+x-y-3)"},
    };
    Arbol compartido;
    std::optional<ReglasDerivada> reusadas;
    for (const Ecuacion& e : ecuaciones) {
        compartido.Vacia();
        auto raiz = LeeArbol(compartido, e.texto);
        ASSERT_TRUE(raiz) << e.texto;
        // The rules are built on the first turn only; later turns give the same object its new
        // names once the tree has been emptied and filled again.
        if (reusadas) reusadas->Reinicia(e.dep, e.ind);
        else reusadas.emplace(compartido, e.dep, e.ind);
        const auto hecho = DesarrolloDerivada(*reusadas, nullptr).Completo(Contenido{*raiz}, 1 << 26, 1 << 20);

        Arbol propio;
        auto otra = LeeArbol(propio, e.texto);
        ASSERT_TRUE(otra);
        ReglasDerivada nuevas(propio, e.dep, e.ind);
        const auto esperado = DesarrolloDerivada(nuevas, nullptr).Completo(Contenido{*otra}, 1 << 26, 1 << 20);
        // Asserted before comparing, because two empty results would be equal and prove nothing.
        ASSERT_TRUE(esperado) << e.texto.substr(0, 60);
        EXPECT_EQ(hecho, esperado) << e.texto.substr(0, 60);
        EXPECT_EQ(reusadas->Entradas(), nuevas.Entradas()) << e.texto.substr(0, 60);
        EXPECT_EQ(reusadas->Largo(Contenido{*raiz}), nuevas.Largo(Contenido{*otra})) << e.texto.substr(0, 60);
    }
}

}  // namespace
}  // namespace calquin
