// Pruebas del comprobador de sintaxis: aceptación, forma normal y posición de los errores.
#include <gtest/gtest.h>

#include <string>

#include "base/Ansi.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// Picks which of the three SintaxExp checks a table row goes through: a lone expression, an
// equation with =, or an inequation, where the rows below also accept a plain = as the comparison.
enum class Orden { Exp, Ecu, Des };

// Runs the check on the caller's object instead of one of its own, so the test can read Expr,
// ErrNumber and the error position from the same s afterwards.
bool Comprueba(SintaxExp& s, Orden orden, std::string_view texto) {
    switch (orden) {
        case Orden::Exp: return s.SintaxExpr(texto);
        case Orden::Ecu: return s.SintaxEcu(texto);
        case Orden::Des: return s.SintaxDes(texto);
    }
    return false;
}

}  // namespace

TEST(SintaxExp, FormaNormalDeLoAceptado) {
    // Each row pairs a source text with the normal form Expr must return. Blanks, comments, empty
    // lines and continuations drop out, letter case stays, and a run of signs folds by parity: in
    // x^-+-2 the two minus signs cancel and x^2 is left, while 3*-x^ -2 keeps both of its lone
    // minus signs. A blank inside a comparison goes too, so < = becomes <=.
    const struct {
        Orden orden;
        std::string texto;
        std::string expr;
    } casos[] = {
        {Orden::Ecu, "y = x^2", "y=x^2"},
        {Orden::Ecu, "y = - -x + 2 \xB7 Sin( x )", "y=x+2\xB7Sin(x)"},
        {Orden::Ecu, "y = 3*-x^ -2", "y=3*-x^-2"},
        {Orden::Ecu, "y = 2 * - - x", "y=2*x"},
        {Orden::Ecu, "y = +x", "y=x"},
        {Orden::Ecu, "y = x^-+-2", "y=x^2"},
        {Orden::Ecu, "y = x^--2", "y=x^2"},
        {Orden::Ecu, "y = x^-2", "y=x^-2"},
        {Orden::Ecu, "Y = SIN(X)", "Y=SIN(X)"},
        {Orden::Ecu, "\r\n' nota\r\n  \r\ny = x ' fin\r\n\r\n' otra\r\n", "y=x"},
        {Orden::Ecu, "y = a _\r\n + b", "y=a+b"},
        {Orden::Ecu, "y = ArcCtgH(x) / LOG(pi) - E", "y=ArcCtgH(x)/LOG(pi)-E"},
        {Orden::Ecu, "y = 2.5E-3 + .5 - 1d2", "y=2.5E-3+.5-1d2"},
        {Orden::Ecu, "y = x^2^3 - (a)", "y=x^2^3-(a)"},
        {Orden::Exp, "-(x + 1) * e", "-(x+1)*e"},
        {Orden::Exp, "\t\xE1\xF1o_1", "\xE1\xF1o_1"},
        {Orden::Des, "x => 2", "x=>2"},
        {Orden::Des, "x < = 2", "x<=2"},
        {Orden::Des, "x >< 2", "x><2"},
        {Orden::Des, "x = 2", "x=2"},
        {Orden::Des, "x > -2", "x>-2"},
        {Orden::Des, "x<y", "x<y"},
    };
    // One checker serves all the rows, so state left behind by one of them would show up in the
    // next.
    SintaxExp s;
    for (const auto& c : casos) {
        EXPECT_TRUE(Comprueba(s, c.orden, c.texto)) << c.texto << ": " << s.ErrDesc();
        EXPECT_EQ(s.ErrNumber(), 0) << c.texto;
        EXPECT_EQ(s.Expr(), c.expr) << c.texto;
    }
}

TEST(SintaxExp, PrimerErrorConSuNumeroMensajeYPosicion) {
    // Lines and columns count from 0. Where a token is missing, the position is the end of the
    // last one taken, with length 0: in "y = x +   ' nota" the + is in column 6, so the error is
    // at 7, and neither the blanks nor the comment move it. Where a token is in the way, the
    // length covers it: < = spans columns 6 to 8, so 3, and "abc" counts its quotes, so 5, but an
    // unclosed quote counts 1.
    const struct {
        Orden orden;
        std::string texto;
        int32_t n;  // número propio; 0 para el desbordamiento
        int32_t lin, col, len;
    } casos[] = {
        {Orden::Ecu, "", 1, 0, 0, 0},
        {Orden::Ecu, "\r\n\r\n", 1, 2, 0, 0},
        {Orden::Ecu, "y x", 5, 0, 2, 1},
        {Orden::Ecu, "y = x +\r\n", 1, 0, 7, 0},
        {Orden::Ecu, "y = x +   ' nota\r\nz", 1, 0, 7, 0},
        {Orden::Ecu, "y = x\r\nz", 3, 1, 0, 1},
        {Orden::Ecu, "y = Sin x", 6, 0, 8, 1},
        {Orden::Ecu, "y = Sin", 6, 0, 7, 0},
        {Orden::Ecu, "y = (x", 7, 0, 6, 0},
        {Orden::Ecu, "y = Cos(x", 7, 0, 9, 0},
        {Orden::Ecu, "y = (x\r\n)", 7, 0, 6, 0},
        {Orden::Ecu, "y = x = 2", 3, 0, 6, 1},
        {Orden::Ecu, "y = x < = 2", 3, 0, 6, 3},
        {Orden::Ecu, "y = \"abc\"", 1, 0, 4, 5},
        {Orden::Ecu, "y = x \"abc\"", 3, 0, 6, 5},
        {Orden::Ecu, "y = \"abc\r\n\"", 1, 0, 4, 1},
        {Orden::Ecu, "y = 2 $ 3", 3, 0, 6, 1},
        {Orden::Ecu, "y = )", 1, 0, 4, 1},
        {Orden::Ecu, "y = x * / 2", 1, 0, 8, 1},
        {Orden::Ecu, "y = x^", 1, 0, 6, 0},
        {Orden::Ecu, "y = _x", 1, 0, 4, 1},
        {Orden::Ecu, "= x", 1, 0, 0, 1},
        {Orden::Ecu, "y\r\n= x", 5, 0, 1, 0},
        {Orden::Ecu, "y = a _\r\n+", 1, 1, 1, 0},
        {Orden::Ecu, "y = a +  _\r\n\r\n", 1, 0, 7, 0},
        {Orden::Ecu, "y = \n", 1, 0, 4, 1},
        {Orden::Exp, "x = 1", 3, 0, 2, 1},
        {Orden::Exp, "  Pi Pi", 3, 0, 5, 2},
        {Orden::Des, "x 2", 2, 0, 2, 1},
        {Orden::Des, "x", 2, 0, 1, 0},
        {Orden::Des, "x < 2 < 3", 3, 0, 6, 1},
        {Orden::Ecu, "y = 1E400", 0, 0, 4, 5},
        {Orden::Ecu, "y = 2 +\r\n 1E400", 1, 0, 7, 0},
    };
    SintaxExp s;
    for (const auto& c : casos) {
        EXPECT_FALSE(Comprueba(s, c.orden, c.texto)) << c.texto;
        // 1E400 is beyond the range of a double. That failure reports the bare number 6 with its
        // own text, so it is checked apart from the errors that have an ErrorSintax value.
        if (c.n == 0) {
            EXPECT_EQ(s.ErrNumber(), 6) << c.texto;
            EXPECT_EQ(s.ErrDesc(), "Desbordamiento") << c.texto;
        } else {
            // The checker's own errors are n added to a fixed base: n = 3 must read -2147221501.
            EXPECT_EQ(s.ErrNumber(), -2147221504 + c.n) << c.texto;
            EXPECT_EQ(s.ErrDesc(), SintaxExp::Mensaje(static_cast<ErrorSintax>(c.n))) << c.texto;
        }
        EXPECT_EQ(s.ErrLin(), c.lin) << c.texto;
        EXPECT_EQ(s.ErrCol(), c.col) << c.texto;
        EXPECT_EQ(s.ErrLen(), c.len) << c.texto;
    }
}

TEST(SintaxExp, TablaDeMensajes) {
    // The place in the array fixes the number, since Mensaje(n) is compared with entry n - 1. A
    // new message needs its entry here and a higher loop limit.
    const std::string_view esperados[] = {
        "Se esperaba expresión"_ansi, "Se esperaba = ó > ó < ó >= ó <= ó <>"_ansi,
        "Se esperaba fin de archivo", "Se esperaba fin de línea"_ansi,
        "Se esperaba =",              "Se esperaba (",
        "Se esperaba )",              "Demasiados paréntesis anidados"_ansi,
    };
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(SintaxExp::Mensaje(static_cast<ErrorSintax>(n)), esperados[n - 1]) << n;
    EXPECT_EQ(NumeroError(ErrorSintax::EsperabaExpresion), -2147221503);
}

TEST(SintaxExp, CadaComprobacionEmpiezaDeCero) {
    SintaxExp s;
    EXPECT_EQ(s.ErrNumber(), 0);
    EXPECT_EQ(s.ErrLin(), -1);
    ASSERT_FALSE(s.SintaxEcu("y = (x + 1"));
    EXPECT_EQ(s.Expr(), "y=(x+1");  // lo aceptado hasta el fallo
    ASSERT_TRUE(s.SintaxEcu("\r\nz = 2"));
    EXPECT_EQ(s.Expr(), "z=2");
    EXPECT_EQ(s.ErrNumber(), 0);
    // El resto del informe queda como en el último fallo.
    EXPECT_EQ(s.ErrDesc(), "Se esperaba )");
    EXPECT_EQ(s.ErrLin(), 0);
    EXPECT_EQ(s.ErrCol(), 10);
    ASSERT_FALSE(s.SintaxExpr("\r\n\r\n  )"));
    // This text fails on its first token, so an empty Expr shows that the earlier z=2 was
    // discarded.
    EXPECT_EQ(s.Expr(), "");
    EXPECT_EQ(s.ErrLin(), 2);
    EXPECT_EQ(s.ErrCol(), 2);
    EXPECT_EQ(s.ErrLen(), 1);
}

TEST(SintaxExp, LasVeintiseisFuncionesYLasConstantes) {
    SintaxExp s;
    // The names come from the language table, so a function added there is covered without
    // touching this test. Each one must work as a call and nested in itself, and must fail when no
    // parenthesis follows.
    for (const FilaFuncion& fila : TablaFunciones()) {
        const std::string_view f = fila.nombre;
        std::string texto = "y = " + std::string(f) + "(x) * pi - E";
        EXPECT_TRUE(s.SintaxEcu(texto)) << texto;
        EXPECT_TRUE(s.SintaxEcu("y = " + std::string(f) + "(" + std::string(f) + "(2))")) << f;
        EXPECT_FALSE(s.SintaxEcu("y = " + std::string(f) + " * x")) << f;
        EXPECT_EQ(s.ErrDesc(), "Se esperaba (") << f;
    }
    EXPECT_TRUE(s.SintaxEcu("ex = Pix"));  // sólo la palabra entera es constante
}

// El árbol sale de la misma lectura: cada lado con sus nombres como se escribieron, también
// en una inecuación, y una comprobación nueva lo vacía.
TEST(SintaxExp, ArbolDeCadaLado) {
    SintaxExp s;
    ASSERT_TRUE(s.SintaxDes("sin(X) \xB7 - -PI >= 2 / - y ^ -e"));
    EXPECT_EQ(s.Expr(), "sin(X)\xB7PI>=2/-y^-e");
    EXPECT_EQ(s.Arbol().Escribe(s.Izquierdo()), "sin(X)\xB7PI");
    EXPECT_EQ(s.Arbol().Escribe(s.Derecho()), "2/-y^-e");
    // Operandos gives the factors of the product as a flat list, the second one carrying the
    // operator that joins it. The double minus leaves no trace in the tree: the second operand is
    // the constant itself.
    const auto ops = s.Arbol().Operandos(s.Izquierdo());
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].op, '\xB7');
    EXPECT_EQ(s.Arbol().Fun(ops[0].nodo), Funcion::Sin);
    EXPECT_EQ(s.Arbol().Tipo(ops[1].nodo), TipoNodo::Pi);
    ASSERT_TRUE(s.SintaxExpr("x"));
    // A single node for x shows that the nodes of the inequation are gone.
    EXPECT_EQ(s.Arbol().Tamano(), 1u);
    EXPECT_EQ(s.Arbol().Escribe(s.Izquierdo()), "x");
}
