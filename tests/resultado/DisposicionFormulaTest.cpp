#include "resultado/DisposicionFormula.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace calquin {
namespace {

// Letra de ancho fijo: medio tamaño por carácter.
class MetricaFija : public MetricaFormula {
public:
    // At size 20 each character is 10 wide, so "sin" takes 30.
    double Ancho(std::string_view t, EstiloFormula, double tam) const override { return 0.5 * tam * t.size(); }
    // Ascent and descent add up to the size. The tests below repeat these 0.8 and 0.2 factors to
    // find the top and bottom of a text, so they must change together.
    double Ascenso(double tam) const override { return 0.8 * tam; }
    double Descenso(double tam) const override { return 0.2 * tam; }
};

struct Leida {
    Arbol arbol;
    Nodo nodo;
};

Formula F(std::string_view texto, double tam = 20) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    EXPECT_TRUE(n) << texto;
    return DisponeFormula(a, *n, MetricaFija(), tam);
}

// Keeps the order of f.piezas, on which some tests rely when they index the result.
std::vector<const PiezaFormula*> Piezas(const Formula& f, PiezaFormula::Tipo tipo) {
    std::vector<const PiezaFormula*> r;
    for (const auto& p : f.piezas)
        if (p.tipo == tipo) r.push_back(&p);
    return r;
}

// Returns the first match, or nullptr if there is none; tests also use the null to show that a
// text was not drawn.
const PiezaFormula* Texto(const Formula& f, std::string_view t) {
    for (const auto& p : f.piezas)
        if (p.tipo == PiezaFormula::Tipo::Texto && p.texto == t) return &p;
    return nullptr;
}

TEST(DisposicionFormula, FraccionConNumeradorEncimaYMenosDeVerdad) {
    Formula f = F("(-2*x)/(2*y)");
    auto rayas = Piezas(f, PiezaFormula::Tipo::Raya);
    ASSERT_EQ(rayas.size(), 1u);
    // Los paréntesis de numerador y denominador sobran con la raya.
    EXPECT_TRUE(Piezas(f, PiezaFormula::Tipo::Parentesis).empty());
    // The minus is drawn with the character kMenosFormula, so it is searched for by that one, and
    // a plain hyphen must not appear.
    const PiezaFormula* menos = Texto(f, std::string(1, kMenosFormula));
    const PiezaFormula* x = Texto(f, "x");
    const PiezaFormula* y = Texto(f, "y");
    ASSERT_TRUE(menos && x && y);
    EXPECT_EQ(x->estilo, EstiloFormula::Variable);
    EXPECT_LT(x->y, rayas[0]->y);                 // base del numerador sobre la raya
    // The baseline minus the height is the top of the letter; the tiny margin allows for rounding
    // when it touches the bar.
    EXPECT_GT(y->y - y->alto, rayas[0]->y - 1e-9);  // denominador entero bajo ella
    EXPECT_EQ(Texto(f, "-"), nullptr);
    EXPECT_GE(rayas[0]->ancho, x->x + x->ancho - rayas[0]->x);
}

TEST(DisposicionFormula, UnSumandoSoloLlevaParentesisSiSinEllosSeLeeriaOtraCosa) {
    struct Caso {
        const char* texto;
        std::size_t parentesis;
    };
    // Each parenthesis is a piece of its own, so 2 means one pair. A sum or a negated term keeps
    // its pair after a minus, since x-(a+b) without it would read as x-a+b.
    const Caso casos[] = {
        {"((3/5)-2*x)/(-(2/5)+2*y)", 0},  // la raya de 3/5 ya la agrupa
        {"(2*x)+(y^2)-(Sin(x))", 2},      // sólo los de la llamada
        {"x-(a+b)", 2},
        {"x-(-y)", 2},
        {"x-(-2*y)", 2},
    };
    for (const Caso& c : casos) EXPECT_EQ(Piezas(F(c.texto), PiezaFormula::Tipo::Parentesis).size(), c.parentesis) << c.texto;
}

// ^ se lee de izquierda a derecha: (a^b)^c se dibuja con la base ya elevada entre paréntesis,
// para que no parezca a^(b^c). Con los paréntesis escritos a la derecha, se dibuja la torre.
TEST(DisposicionFormula, LasPotenciasEncadenadasMuestranSusParentesis) {
    struct Caso {
        const char* texto;
        std::size_t parentesis;
    };
    const Caso casos[] = {
        {"2^3^2", 2},
        {"e^-x^2", 2},
        {"(x^2)^3", 2},
        {"x^2^3^4", 4},
        {"2^(3^2)", 0},
        {"x^2", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(Piezas(F(c.texto), PiezaFormula::Tipo::Parentesis).size(), c.parentesis) << c.texto;
    // En (2^3)^2 el último 2 va a la altura de exponente de la base con paréntesis, no encima del 3.
    Formula f = F("2^3^2");
    const auto parentesis = Piezas(f, PiezaFormula::Tipo::Parentesis);
    ASSERT_EQ(parentesis.size(), 2u);
    const PiezaFormula* tres = Texto(f, "3");
    ASSERT_TRUE(tres);
    EXPECT_LT(tres->x, parentesis[1]->x) << "el 3 queda dentro";
}

TEST(DisposicionFormula, ExponenteElevadoYMenorNombresRectosParentesisAltos) {
    Formula f = F("Sin(x)^2+(x/(y+1))^3");
    const PiezaFormula* sin = Texto(f, "sen");
    const PiezaFormula* dos = Texto(f, "2");
    ASSERT_TRUE(sin && dos);
    EXPECT_EQ(sin->estilo, EstiloFormula::Recto);
    EXPECT_LT(dos->tam, sin->tam);
    EXPECT_LT(dos->y, sin->y);
    auto parentesis = Piezas(f, PiezaFormula::Tipo::Parentesis);
    ASSERT_EQ(parentesis.size(), 4u);  // los de sin(x) y los de la fracción; (y+1) va bajo la raya sin ellos
    // El paréntesis de la fracción es más alto que el de sin(x).
    double alto = 0;
    for (auto* p : parentesis) alto = std::max(alto, p->alto);
    EXPECT_GT(alto, 1.8 * parentesis[0]->alto);
    EXPECT_EQ(std::count_if(parentesis.begin(), parentesis.end(), [](auto* p) { return p->abre; }), 2);
}

// La raíz y el valor absoluto no llevan nombre ni paréntesis: signo con su raya encima de
// todo lo que cubre, y dos barras de la altura de su contenido.
TEST(DisposicionFormula, RaizBajoSuSignoYValorAbsolutoEntreBarras) {
    // \xED is the single Windows-1252 byte for the accented i. The escape ends there because z is
    // not a hex digit.
    Formula f = F("Ra\xEDz((x+1)/y)");
    auto signos = Piezas(f, PiezaFormula::Tipo::Radical);
    auto rayas = Piezas(f, PiezaFormula::Tipo::Raya);
    ASSERT_EQ(signos.size(), 1u);
    ASSERT_EQ(rayas.size(), 2u);  // la de la fracción y la de la raíz
    EXPECT_TRUE(Piezas(f, PiezaFormula::Tipo::Parentesis).empty());
    EXPECT_EQ(Texto(f, "ra\xEDz"), nullptr);
    // The smaller y is the higher line, which is the one over the root; the other is the
    // fraction's.
    const PiezaFormula* encima = rayas[0]->y < rayas[1]->y ? rayas[0] : rayas[1];
    const PiezaFormula* x = Texto(f, "x");
    const PiezaFormula* y = Texto(f, "y");
    ASSERT_TRUE(x && y);
    EXPECT_LT(encima->y, x->y - 0.8 * x->tam);                  // sobre el numerador
    EXPECT_GE(signos[0]->y + signos[0]->alto, y->y + 0.2 * y->tam - 1e-9);  // baja hasta el denominador
    // The sign ends where its line begins, so the two join without overlapping.
    EXPECT_LE(signos[0]->x + signos[0]->ancho, encima->x + 1e-9);
    EXPECT_GE(encima->x + encima->ancho, std::max(x->x + x->ancho, y->x + y->ancho));

    Formula g = F("Abs(x/y)");
    auto barras = Piezas(g, PiezaFormula::Tipo::Raya);
    ASSERT_EQ(barras.size(), 3u);  // dos barras y la raya de la fracción
    // The bars of the absolute value have the same type as the fraction line. Ordered by x, the
    // first and last are the two bars and the fraction line stays between them.
    std::sort(barras.begin(), barras.end(), [](auto* a, auto* b) { return a->x < b->x; });
    const PiezaFormula* gx = Texto(g, "x");
    const PiezaFormula* gy = Texto(g, "y");
    ASSERT_TRUE(gx && gy);
    for (const PiezaFormula* b : {barras.front(), barras.back()}) {
        // Being much taller than wide tells a standing bar from a fraction line.
        EXPECT_GT(b->alto, 3 * b->ancho);  // de pie
        EXPECT_LT(b->y, gx->y - 0.8 * gx->tam);
        EXPECT_GT(b->y + b->alto, gy->y + 0.2 * gy->tam);
    }
    EXPECT_LT(barras.front()->x + barras.front()->ancho, std::min(gx->x, gy->x));
    EXPECT_GT(barras.back()->x, std::max(gx->x + gx->ancho, gy->x + gy->ancho));
    EXPECT_TRUE(Piezas(g, PiezaFormula::Tipo::Parentesis).empty());
}

TEST(DisposicionFormula, LasPiezasCabenEnLaCaja) {
    for (const char* t : {"(x*Cos(x)-Sin(x))/(x^2)", "x^x*Ln(x)+x^x", "(5/4)*x^-(1/2)", "-2*Pi*x^-3",
                          "((x+1)/(x-1))^(1/2)/(2*x)", "6*e^(2*x)*Sin(3*x)*Cos(3*x)",
                          "Ra\xEDz((x+1)/(x-1))/Abs(x^2)", "Abs(Ra\xEDz(x)^3)"}) {
        Formula f = F(t);
        EXPECT_GT(f.ancho, 0) << t;
        for (const auto& p : f.piezas) {
            // A text spans from 0.8 of its size above y to 0.2 below it, while any other piece
            // starts at y and goes down by its height.
            double arriba = p.tipo == PiezaFormula::Tipo::Texto ? p.y - 0.8 * p.tam : p.y;
            double abajo = p.tipo == PiezaFormula::Tipo::Texto ? p.y + 0.2 * p.tam : p.y + p.alto;
            EXPECT_GE(p.x, -1e-9) << t;
            EXPECT_LE(p.x + p.ancho, f.ancho + 1e-9) << t;
            // The box is measured from the formula's baseline, at y = 0: it goes up to -ascenso
            // and down to descenso.
            EXPECT_GE(arriba, -f.ascenso - 1e-9) << t;
            EXPECT_LE(abajo, f.descenso + 1e-9) << t;
        }
    }
}

// A text that cannot be parsed gives "?", so its row fails with a readable difference instead of
// dereferencing an empty result.
std::string L(std::string_view texto) {
    Arbol a;
    auto n = LeeArbol(a, texto);
    return n ? LatexDe(a, *n) : "?";
}

TEST(Latex, Tabla) {
    // Products are written with a space, except before a number, where \cdot is needed: x*2 gives
    // x \cdot 2, as "x 2" would be unclear. Functions without a LaTeX command go through
    // \operatorname, and names of several letters through \mathit.
    const std::pair<const char*, const char*> casos[] = {
        {"(-2*x)/(2*y)", "\\frac{-2 x}{2 y}"},
        {"-x/y", "\\frac{-x}{y}"},
        {"Sin(x)^2", "\\sin\\left(x\\right)^{2}"},
        {"Sec(x)*ArcSec(x)", "\\sec\\left(x\\right) \\operatorname{arcsec}\\left(x\\right)"},
        {"Tg(x)+CosecH(x)", "\\tan\\left(x\\right) + \\operatorname{cosech}\\left(x\\right)"},
        {"(5/4)*x^-(1/2)", "\\frac{5}{4} x^{-\\frac{1}{2}}"},
        {"1.5E-3*x*2", "1.5 \\cdot 10^{-3} x \\cdot 2"},
        {"2*Pi*e^x", "2 \\pi e^{x}"},
        {"(x+1)^2-vel", "\\left(x + 1\\right)^{2} - \\mathit{vel}"},
        {"Ra\xEDz(x^2+1)", "\\sqrt{x^{2} + 1}"},
        {"Abs((x-1))/Ra\xEDz(x)", "\\frac{\\left|x - 1\\right|}{\\sqrt{x}}"},
        {"Abs(x)^2*raiz(2)", "\\left|x\\right|^{2} \\sqrt{2}"},
        {"sen(x)", "\\sin\\left(x\\right)"},
    };
    for (auto [entrada, esperado] : casos) EXPECT_EQ(L(entrada), esperado) << entrada;
}

// Las funciones con su nombre español, y las fórmulas de la explicación: la derivada
// pendiente es d/dx sobre su raya delante de la parte entre paréntesis, el diferencial dy/dx,
// y dos nombres multiplicados no se juntan en uno.
TEST(DisposicionFormula, NotacionEspanolaDeLaExplicacion) {
    for (const auto& [texto, nombre] : {std::pair{"ArcSin(x)", "arcsen"}, {"SinH(x)", "senh"}, {"Tg(x)", "tg"},
                                        {"Ctg(x)", "ctg"}, {"Cosec(x)", "cosec"}, {"Ln(x)", "ln"}})
        EXPECT_TRUE(Texto(F(texto), nombre)) << texto;

    Arbol a;
    const Nodo parte = *LeeArbol(a, "x^2+1");
    const Nodo formula = *LeeArbol(a, "3*D_0+dy_dx");
    const Nodo partes[] = {parte};
    const NotacionDerivadas n{"D_", partes, "dy_dx", "y", "x"};
    const Formula f = DisponeFormula(a, formula, MetricaFija(), 20, n);
    EXPECT_FALSE(Texto(f, "D_0"));
    EXPECT_FALSE(Texto(f, "dy_dx"));
    ASSERT_TRUE(Texto(f, "d") && Texto(f, "dy"));
    EXPECT_EQ(Piezas(f, PiezaFormula::Tipo::Raya).size(), 2u);  // d/dx y dy/dx
    EXPECT_EQ(Piezas(f, PiezaFormula::Tipo::Parentesis).size(), 2u);
    const PiezaFormula* d = Texto(f, "d");
    EXPECT_LT(d->y, 0) << "la d va sobre la raya";

    const Nodo derecha = *LeeArbol(a, "a*Cos(a*x)");
    const Formula igualdad = DisponeIgualdad(a, *LeeArbol(a, "y"), n, derecha, n, MetricaFija(), 20);
    ASSERT_TRUE(Texto(igualdad, "="));
    const PiezaFormula* primera = Texto(igualdad, "a");
    const PiezaFormula* cos = Texto(igualdad, "cos");
    ASSERT_TRUE(primera && cos);
    EXPECT_GT(cos->x, primera->x + primera->ancho) << "a y cos no se tocan";
}

}  // namespace
}  // namespace calquin
