// Pruebas del árbol de expresiones: lectura, escritura byte a byte, nodos compartidos y vaciado.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextosAlAzar.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// Forma de un árbol con la estructura a la vista: N número, V variable, F función...
std::string Forma(const Arbol& a, Nodo n) {
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return "N" + std::string(a.Texto(n));
        case TipoNodo::Variable: return "V" + std::string(a.Texto(n));
        case TipoNodo::Pi: return "Pi";
        case TipoNodo::E: return "E";
        case TipoNodo::Funcion: return std::string(NombreFuncion(a.Fun(n))) + "[" + Forma(a, a.Hijo(n)) + "]";
        case TipoNodo::Parentesis: return "P[" + Forma(a, a.Hijo(n)) + "]";
        case TipoNodo::Negativo: return "-[" + Forma(a, a.Hijo(n)) + "]";
        default: break;
    }
    // What is left are the chains. The operator is written before its operand, the first one
    // included, so "a-b" has the form "S[+Va-Vb]".
    std::string s = a.Tipo(n) == TipoNodo::Suma ? "S[" : a.Tipo(n) == TipoNodo::Producto ? "M[" : "W[";
    for (const Operando& o : a.Operandos(n)) s += std::string(1, o.op) + Forma(a, o.nodo);
    return s + "]";
}

TEST(Arbol, EstructuraDeLaLectura) {
    // The forms fix how reading groups. A minus before a power wraps the whole power, but inside
    // an exponent it takes only the next operand, so "2^-x^y" is a flat chain of 2, -x and y. A
    // leading plus or a leading pair of minus signs leaves no node, while the second minus of
    // "x--y" does. Function names are recognized in any case and come back in their normal
    // spelling.
    const struct {
        const char* texto;
        const char* forma;
    } casos[] = {
        {"x", "Vx"},
        {"a-b*c^-d^2", "S[+Va-M[*Vb*W[^Vc^-[Vd]^N2]]]"},
        {"-x^2", "-[W[^Vx^N2]]"},
        {"x--y", "S[+Vx--[Vy]]"},
        {"x*-y\xB7z/2", "M[*Vx*-[Vy]\xB7Vz/N2]"},
        {"2^-x^y", "W[^N2^-[Vx]^Vy]"},
        {"-(x+1)*e", "M[*-[P[S[+Vx+N1]]]*E]"},
        {"sIN(PI)+Ln((x))", "S[+Sin[Pi]+Ln[P[Vx]]]"},
        {"2.5E-3+.5-1d2", "S[+N2.5E-3+N.5-N1d2]"},
        {"x + 2 * y", "S[+Vx+M[*N2*Vy]]"},
        {"+x", "Vx"},
        {"--x", "Vx"},
        {"\xE1\xF1o_1^e", "W[^V\xE1\xF1o_1^E]"},
    };
    for (const auto& c : casos) {
        Arbol a;
        auto n = LeeArbol(a, c.texto);
        ASSERT_TRUE(n) << c.texto;
        EXPECT_EQ(Forma(a, *n), c.forma) << c.texto;
    }
}

TEST(Arbol, RechazaLoQueNoEsUnaExpresion) {
    // Among the rules covered: a function needs its parentheses, "2x" is not an implied product, a
    // number cannot end in its point, and an equation is not an expression.
    for (const char* texto : {"", " ", "x+", "(x", "x)", "Sin x", "Sin", "x=y", "x y", "2x", "1.", "x^", "()",
                              "*x", "x**y", "\"a\"", "x'c", "_x", "x;"}) {
        Arbol a;
        EXPECT_FALSE(LeeArbol(a, texto)) << texto;
    }
    // The nesting limit must lie between these two depths: 5000 has to be refused without
    // exhausting the stack and 300 has to pass. The second reading also shows that a tree still
    // works after a failed one.
    Arbol a;
    EXPECT_FALSE(LeeArbol(a, std::string(5000, '(') + "x" + std::string(5000, ')')));
    EXPECT_TRUE(LeeArbol(a, std::string(300, '(') + "x" + std::string(300, ')')));
}

TEST(Arbol, NumerosConSuValor) {
    Arbol a;
    EXPECT_EQ(a.Valor(a.Numero("2.5E-3")), 2.5e-3);
    EXPECT_EQ(a.Valor(a.Numero("1d2")), 100);
    EXPECT_EQ(a.Valor(a.Numero(".5")), 0.5);
    // The number keeps its text as written, trailing zero included, apart from its value.
    EXPECT_EQ(a.Texto(a.Numero("1.50")), "1.50");
    // Out of range is not an error for the tree, which holds an infinity; it is the syntax checker
    // that reports the overflow.
    EXPECT_EQ(a.Valor(a.Numero("1E999")), INFINITY);
}

// Todo lo que el comprobador acepta vuelve a escribirse byte a byte desde su árbol, y el
// árbol que construye al comprobar es el mismo que da leer su forma normal.
TEST(Arbol, LaFormaNormalDelComprobadorVuelveIgual) {
    prueba::TextosAlAzar azar(20261218);
    SintaxExp sintax;
    // This tree outlives the turns of the loop, so nodes from earlier texts are already there when
    // a later text repeats them.
    Arbol otro;
    int aceptadas = 0;
    for (int i = 0; i < 8000; ++i) {
        const bool ecuacion = i % 2;
        const std::string texto = ecuacion ? azar.Ecuacion(3) : azar.Expresion(3);
        if (!(ecuacion ? sintax.SintaxEcu(texto) : sintax.SintaxExpr(texto))) continue;
        ++aceptadas;
        const std::string& expr = sintax.Expr();
        // For an expression the cut falls at the end, so the first side is the whole text and the
        // second is empty and gets skipped. "y=x+1" is cut at 1 into "y" and "x+1".
        const auto igual = ecuacion ? expr.find('=') : expr.size();
        const std::pair<std::string, Nodo> lados[] = {
            {expr.substr(0, igual), sintax.Izquierdo()},
            {ecuacion ? expr.substr(igual + 1) : std::string(), sintax.Derecho()},
        };
        Arbol& a = sintax.Arbol();
        for (const auto& [lado, raiz] : lados) {
            if (lado.empty()) continue;
            ASSERT_EQ(a.Escribe(raiz), lado) << texto;
            // Reading the side again in the checker's own tree must find the existing root and add
            // nothing; the unchanged size shows that no duplicate was created on the way.
            const std::size_t tamano = a.Tamano();
            ASSERT_EQ(LeeArbol(a, lado), raiz) << texto << " -> " << lado;
            ASSERT_EQ(a.Tamano(), tamano) << lado;
            // En un árbol aparte, leer dos veces lo mismo da el mismo nodo.
            const auto n = LeeArbol(otro, lado);
            ASSERT_TRUE(n) << lado;
            ASSERT_EQ(otro.Escribe(*n), lado);
            ASSERT_EQ(LeeArbol(otro, lado), n);
        }
        if (i % 1000 == 0) otro.Vacia();
    }
    // Rejected texts are skipped above, so without this minimum the test could pass having
    // compared almost nothing.
    EXPECT_GT(aceptadas, 6000);
}

// Equality here is between node handles: equal subtrees must share one handle, and a difference in
// kind, spelling, operator or operand must give another.
TEST(Arbol, NodosIgualesSonElMismoNodo) {
    Arbol a;
    const Nodo x = a.Variable("x");
    EXPECT_EQ(a.Variable("x"), x);
    EXPECT_NE(a.Variable("X"), x);  // las variables guardan sus mayúsculas
    const Nodo sin = a.Func(Funcion::Sin, x);
    EXPECT_EQ(a.Func(Funcion::Sin, a.Variable("x")), sin);
    EXPECT_NE(a.Func(Funcion::Cos, x), sin);
    EXPECT_NE(a.Func(Funcion::Sin, x, "sin"), sin);  // escrito de otra forma
    EXPECT_EQ(a.Texto(sin), "Sin");
    EXPECT_EQ(a.Texto(a.Pi()), "Pi");
    EXPECT_EQ(a.Texto(a.E()), "e");
    EXPECT_EQ(a.Pi(), a.Pi("Pi"));

    const Operando suma[] = {{'+', sin}, {'-', x}};
    const Operando otra[] = {{'+', sin}, {'+', x}};
    const Nodo s = a.Cadena(TipoNodo::Suma, suma);
    EXPECT_EQ(a.Cadena(TipoNodo::Suma, suma), s);
    // Only the operator of the second operand differs, so operators must take part in the
    // comparison as well as the nodes.
    EXPECT_NE(a.Cadena(TipoNodo::Suma, otra), s);
    EXPECT_NE(a.Cadena(TipoNodo::Producto, suma), s);

    // Las dos apariciones de un subárbol leído son un solo nodo.
    const auto n = LeeArbol(a, "Sin(x)*(Sin(x)-x)");
    ASSERT_TRUE(n);
    const auto ops = a.Operandos(*n);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].nodo, sin);
    // The second factor is a parenthesis node; its child is the sum built by hand above, found
    // again by reading.
    EXPECT_EQ(a.Hijo(ops[1].nodo), s);
}

TEST(Arbol, VaciaLoLiberaTodoYSigueSirviendo) {
    Arbol a;
    std::string largo = "x";
    for (int i = 0; i < 3000; ++i) largo += "+v" + std::to_string(i) + "*Sin(" + std::to_string(i) + ")";
    auto n = LeeArbol(a, largo);
    ASSERT_TRUE(n);
    // Each turn brings a new variable, number, function and product, so 3000 turns give about
    // 12000 nodes, well past this bound.
    EXPECT_GT(a.Tamano(), 9000u);
    EXPECT_EQ(a.Escribe(*n), largo);
    a.Vacia();
    EXPECT_EQ(a.Tamano(), 0u);
    n = LeeArbol(a, "y^2");
    ASSERT_TRUE(n);
    // The three are y, 2 and the power.
    EXPECT_EQ(a.Tamano(), 3u);
    EXPECT_EQ(a.Escribe(*n), "y^2");
    EXPECT_EQ(a.Escribe(a.Variable("y")), "y");
    // La tabla sigue grande y se vacía de una vez: ningún hueco debe quedar apuntando a un
    // nodo que ya no existe, ni dejar de encontrarse un nodo que sí.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        a.Vacia();
        for (int i = 0; i < 40; ++i) {
            const Nodo v = a.Variable("v" + std::to_string(i));
            // After emptying, handles start again from 0 in order of creation: v0 gets 0, its sine
            // 1, v1 gets 2, and so on.
            ASSERT_EQ(v, static_cast<Nodo>(2 * i));
            ASSERT_EQ(a.Func(Funcion::Sin, v), static_cast<Nodo>(2 * i + 1));
        }
        // Asking again must find the 40 variables instead of creating them, which is why the size
        // below stays at 80, two nodes for each of them.
        for (int i = 0; i < 40; ++i) ASSERT_EQ(a.Variable("v" + std::to_string(i)), static_cast<Nodo>(2 * i));
        EXPECT_EQ(a.Tamano(), 80u);
    }
}

// Vaciar sólo cambia de vuelta y la vuelta se cuenta en 16 bits: tras 65535 vaciados sin
// nada en medio, los huecos de entonces no pueden volver a valer.
TEST(Arbol, MuchosVaciadosNoResucitanNodos) {
    Arbol a;
    a.Vacia();
    a.Variable("a");
    a.Variable("b");
    for (int k = 0; k < 65535; ++k) a.Vacia();
    EXPECT_EQ(a.Variable("b"), 0u);
    EXPECT_EQ(a.Variable("a"), 1u);
}

// Un árbol construido sin los paréntesis que la lectura exige se escribe con ellos, y al
// releerlo tiene el mismo valor.
TEST(Arbol, EscribeLosParentesisQueFaltan) {
    Arbol a;
    const Nodo x = a.Variable("x"), y = a.Variable("y"), dos = a.Numero("2");
    // Lets the operands be given as a braced list, passed on as a span over it.
    auto cadena = [&](TipoNodo t, std::initializer_list<Operando> ops) {
        return a.Cadena(t, std::span<const Operando>(ops.begin(), ops.size()));
    };
    const Nodo suma = cadena(TipoNodo::Suma, {{'+', x}, {'+', y}});
    const Nodo producto = cadena(TipoNodo::Producto, {{'*', x}, {'/', y}});
    const Nodo potencia = cadena(TipoNodo::Potencia, {{'^', x}, {'^', dos}});
    // Parentheses appear only where reading would group otherwise. "y^-x^2" would be read as a
    // chain of y, -x and 2, hence "y^(-x^2)", and "--x" at the start would lose both signs, hence
    // "-(-x)". A negative first factor or a simple negative exponent needs none.
    const struct {
        Nodo n;
        const char* texto;
    } casos[] = {
        {cadena(TipoNodo::Producto, {{'*', suma}, {'*', dos}}), "(x+y)*2"},
        {cadena(TipoNodo::Producto, {{'*', dos}, {'/', producto}}), "2/(x/y)"},
        {cadena(TipoNodo::Suma, {{'+', dos}, {'-', suma}}), "2-(x+y)"},
        {cadena(TipoNodo::Suma, {{'+', producto}, {'-', a.Negativo(x)}}), "x/y--x"},
        {cadena(TipoNodo::Potencia, {{'^', potencia}, {'^', y}}), "(x^2)^y"},
        {cadena(TipoNodo::Potencia, {{'^', a.Negativo(x)}, {'^', y}}), "(-x)^y"},
        {cadena(TipoNodo::Potencia, {{'^', y}, {'^', a.Negativo(x)}}), "y^-x"},
        {cadena(TipoNodo::Potencia, {{'^', y}, {'^', a.Negativo(potencia)}}), "y^(-x^2)"},
        {cadena(TipoNodo::Potencia, {{'^', y}, {'^', suma}}), "y^(x+y)"},
        {a.Negativo(a.Negativo(x)), "-(-x)"},
        {a.Negativo(suma), "-(x+y)"},
        {a.Negativo(potencia), "-x^2"},
        {a.Func(Funcion::Ln, suma), "Ln(x+y)"},
        {cadena(TipoNodo::Producto, {{'*', a.Negativo(x)}, {'*', potencia}}), "-x*x^2"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(a.Escribe(c.n), c.texto);
        // Only acceptance is checked: parentheses that were added become nodes when read, so the
        // result need not be the node that was written.
        EXPECT_TRUE(LeeArbol(a, c.texto)) << c.texto;
    }
}

}  // namespace
