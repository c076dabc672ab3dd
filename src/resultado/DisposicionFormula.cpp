/*
 * Turns an expression tree into a drawable formula, a list of positioned pieces with overall
 * measures, and separately into LaTeX text. The drawing walk goes from the leaves up: each node
 * becomes a box with its own origin, and the parent shifts the boxes of its children into place,
 * so final coordinates exist only once the root is done. The LaTeX walk follows the same tree but
 * joins strings. Both lean on the same small helpers to decide which parentheses of the source can
 * be dropped. The functions at the end create a walker for a single call and copy its result out.
 */
#include "resultado/DisposicionFormula.h"

#include <algorithm>
#include <string_view>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"

namespace calquin {

namespace {

// Proporciones respecto del tamaño de la letra.
constexpr double kExponente = 0.7;
// Gaps on each side of a sign in a sum, of the product dot, and between factors that simply stand
// together.
constexpr double kEspacioSuma = 0.22;
constexpr double kEspacioPunto = 0.12;
constexpr double kEspacioFino = 0.08;
constexpr double kGrosorRaya = 0.06;
// Free space between the bar of a fraction and what lies above and below it.
constexpr double kHolguraRaya = 0.15;
// Height of the centre of a fraction bar above the baseline.
constexpr double kEje = 0.28;
constexpr double kAnchoParentesis = 0.33;

// The origin is the left end of the baseline and y grows downwards, so the top edge is at y =
// -ascenso and the bottom edge at y = descenso. Text pieces carry the baseline in y, while
// parentheses, bars and radicals carry their top edge.
struct Caja {
    double ancho = 0, ascenso = 0, descenso = 0;
    std::vector<PiezaFormula> piezas;

    // Shifts the pieces of the other box into this one and leaves that box emptied of useful
    // pieces. A negative dy raises it.
    void Pon(Caja&& otra, double dx, double dy) {
        for (PiezaFormula& p : otra.piezas) {
            p.x += dx;
            p.y += dy;
            piezas.push_back(std::move(p));
        }
        // The measures only grow. A box with ascent 8 and descent 2 placed at dy = -5 asks for
        // ascent 13 and descent -3, so the descent already here stays.
        ancho = std::max(ancho, dx + otra.ancho);
        ascenso = std::max(ascenso, otra.ascenso - dy);
        descenso = std::max(descenso, otra.descenso + dy);
    }
    // A la derecha, sobre la misma base.
    void Sigue(Caja&& otra, double hueco = 0) { Pon(std::move(otra), ancho + hueco, 0); }
};

// Removes all the nested layers: ((x)) gives x. A node without parentheses comes back unchanged.
Nodo SinParentesis(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return n;
}

// Un factor de un producto sólo conserva sus paréntesis si es una suma o lleva un menos.
Nodo EnProducto(const Arbol& a, Nodo n) {
    // Returning n rather than the inner node is what keeps the parentheses, with all their layers.
    // Nothing is added here if the source had none.
    Nodo dentro = SinParentesis(a, n);
    TipoNodo t = a.Tipo(dentro);
    return t == TipoNodo::Suma || t == TipoNodo::Negativo ? n : dentro;
}

// Un sumando sólo conserva sus paréntesis si es una suma o empieza por un menos: (3/5) - 2x
// se dibuja con la fracción sola, que la raya ya agrupa; x - (-2*y) no pasa a x - -2y.
Nodo EnSuma(const Arbol& a, Nodo n) {
    Nodo dentro = SinParentesis(a, n);
    TipoNodo t = a.Tipo(dentro);
    if (t == TipoNodo::Suma || t == TipoNodo::Negativo) return n;
    // Catches a minus that is hidden in the first operand: in (-2)*y the node is a product, yet it
    // would be drawn starting with the sign.
    if ((t == TipoNodo::Producto || t == TipoNodo::Potencia) &&
        a.Tipo(SinParentesis(a, a.Operandos(dentro)[0].nodo)) == TipoNodo::Negativo)
        return n;
    return dentro;
}

// Tras un menos sólo una suma necesita sus paréntesis: -(2*x) se ve como -2x.
Nodo DetrasDelMenos(const Arbol& a, Nodo n) {
    Nodo dentro = SinParentesis(a, n);
    return a.Tipo(dentro) == TipoNodo::Suma ? n : dentro;
}

std::string Minusculas(std::string_view s) {
    std::string r;
    for (char c : s) r += Minuscula(c);
    return r;
}

// Every method returns a complete box on its own baseline, so callers can combine boxes without
// knowing what they contain. The tree and the metric are held by reference and must outlive the
// object.
class Disposicion {
public:
    Disposicion(const Arbol& a, const MetricaFormula& m, const NotacionDerivadas* n = nullptr) : a_(a), m_(m), n_(n) {}

    // «a = b», con el signo separado como el de una suma; cada lado con su notación.
    Caja Igualdad(Nodo a, const NotacionDerivadas* na, Nodo b, const NotacionDerivadas* nb, double tam) {
        // The notation is read when the walk reaches a variable, so it has to be set before each
        // side is laid out. Swapping these steps would draw one side with the notation of the
        // other.
        n_ = na;
        Caja c = Dispone(SinParentesis(a_, a), tam);
        // At size 20 this gap is 0.22 * 1.3 * 20 = 5.72, against 4.4 around a plus sign.
        c.Sigue(Texto("=", EstiloFormula::Operador, tam), kEspacioSuma * 1.3 * tam);
        n_ = nb;
        c.Sigue(Dispone(SinParentesis(a_, b), tam), kEspacioSuma * 1.3 * tam);
        return c;
    }

    // The size passes unchanged to the children except in exponents, so the parts of a fraction
    // keep the full size of the letter.
    Caja Dispone(Nodo n, double tam) {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: return Texto(std::string(a_.Texto(n)), EstiloFormula::Recto, tam);
            case TipoNodo::Variable: {
                const std::string_view v = a_.Texto(n);
                // A variable that stands for the derivative is drawn as a quotient of
                // differentials instead of by its name. This test goes first, before looking for a
                // variable that stands for the derivative of a whole subexpression.
                if (n_ != nullptr && n_->EsDiferencial(v))
                    return Fraccion(Texto("d" + std::string(n_->dep), EstiloFormula::Variable, tam),
                                    Texto("d" + std::string(n_->ind), EstiloFormula::Variable, tam), tam);
                if (n_ != nullptr) {
                    if (const auto parte = n_->Parte(v)) {
                        Caja c = Fraccion(Texto("d", EstiloFormula::Variable, tam),
                                          Texto("d" + std::string(n_->ind), EstiloFormula::Variable, tam), tam);
                        // The subexpression goes through the same walk with the same notation, so
                        // variables with a special meaning inside it are replaced too.
                        c.Sigue(Parentesis(Dispone(SinParentesis(a_, *parte), tam), tam), kEspacioFino * tam);
                        return c;
                    }
                }
                return Texto(std::string(v), EstiloFormula::Variable, tam);
            }
            case TipoNodo::Pi: return Texto(std::string(1, kPiFormula), EstiloFormula::Variable, tam);
            case TipoNodo::E: return Texto("e", EstiloFormula::Recto, tam);
            // Reached only when the caller did not strip the parentheses first, for instance with
            // the base of a power.
            case TipoNodo::Parentesis: return Parentesis(Dispone(a_.Hijo(n), tam), tam);
            case TipoNodo::Negativo: {
                Caja c = Texto(std::string(1, kMenosFormula), EstiloFormula::Operador, tam);
                c.Sigue(Dispone(DetrasDelMenos(a_, a_.Hijo(n)), tam), kEspacioFino * tam * 0.5);
                return c;
            }
            case TipoNodo::Funcion: {
                switch (Fila(a_.Fun(n)).forma) {
                    // The radical and the bars already group their argument, so its own outer
                    // parentheses are dropped. An ordinary call draws its pair below.
                    case FormaFormula::Radical: return Radical(Dispone(SinParentesis(a_, a_.Hijo(n)), tam), tam);
                    case FormaFormula::Barras: return Barras(Dispone(SinParentesis(a_, a_.Hijo(n)), tam), tam);
                    case FormaFormula::Llamada: break;
                }
                Caja c = Texto(std::string(Fila(a_.Fun(n)).espanol.notacion), EstiloFormula::Recto, tam);
                c.Sigue(Parentesis(Dispone(a_.Hijo(n), tam), tam), kEspacioFino * tam * 0.5);
                return c;
            }
            case TipoNodo::Suma: {
                auto ops = a_.Operandos(n);
                Caja c = Dispone(EnSuma(a_, ops[0].nodo), tam);
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    // Any operator other than '-' is drawn as a plus. The minus uses the formula's
                    // own sign, not the hyphen.
                    std::string signo(1, ops[i].op == '-' ? kMenosFormula : '+');
                    c.Sigue(Texto(signo, EstiloFormula::Operador, tam), kEspacioSuma * tam);
                    c.Sigue(Dispone(EnSuma(a_, ops[i].nodo), tam), kEspacioSuma * tam);
                }
                return c;
            }
            case TipoNodo::Producto: {
                auto ops = a_.Operandos(n);
                // Needs at least two operands. In (a+b)/c the bar groups the numerator and the
                // parentheses go; in (a+b)*c they must stay.
                Caja c = Dispone(ops[1].op == '/' ? SinParentesis(a_, ops[0].nodo) : EnProducto(a_, ops[0].nodo), tam);
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (ops[i].op == '/') {
                        // Everything laid out so far becomes the numerator: a*b/c puts ab over c,
                        // a/b*c puts c beside the fraction, and a/b/c nests one fraction in
                        // another.
                        c = Fraccion(std::move(c), Dispone(SinParentesis(a_, ops[i].nodo), tam), tam);
                        continue;
                    }
                    // Un número detrás de otro factor necesita el punto; lo demás va junto.
                    Nodo siguiente = EnProducto(a_, ops[i].nodo);
                    TipoNodo t = a_.Tipo(siguiente);
                    // 2*x is drawn as 2x, but x*2 and x*2^3 get the dot, since digits or a minus
                    // right after a factor would read as something else. A factor that kept its
                    // parentheses needs no dot.
                    bool punto = t == TipoNodo::Numero || t == TipoNodo::Negativo ||
                                 (t == TipoNodo::Potencia && a_.Tipo(a_.Operandos(siguiente)[0].nodo) == TipoNodo::Numero);
                    if (punto) {
                        c.Sigue(Texto("\xB7", EstiloFormula::Operador, tam), kEspacioPunto * tam);
                        c.Sigue(Dispone(siguiente, tam), kEspacioPunto * tam);
                    } else {
                        c.Sigue(Dispone(siguiente, tam), kEspacioFino * tam);
                    }
                }
                return c;
            }
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                // The base keeps the parentheses it was written with, because (a+b)^2 without them
                // would mean something else.
                Caja c = Dispone(ops[0].nodo, tam);
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    // (a^b)^c: la base ya elevada va entre paréntesis.
                    if (i > 1) c = Parentesis(std::move(c), tam);
                    // The reduction accumulates: an exponent inside an exponent is drawn at 0.7 *
                    // 0.7 = 0.49 of the size.
                    Caja e = Dispone(SinParentesis(a_, ops[i].nodo), tam * kExponente);
                    // The exponent rises at least 0.42 of the size and follows tall bases. At size
                    // 20, with an exponent of ascent 11.2, a base of ascent 16 gives 9.84 and a
                    // fraction of ascent 30 gives 23.84. In both cases 45 % of the exponent's
                    // ascent sticks out above the base.
                    double sube = std::max(0.42 * tam, c.ascenso - 0.55 * e.ascenso);
                    c.Pon(std::move(e), c.ancho + 0.05 * tam, -sube);
                }
                return c;
            }
        }
        // A node type with no case above gives an empty box of zero size.
        return {};
    }

private:
    // Height comes from the size alone, not from the characters, so all texts of one size share
    // ascent and descent and line up.
    Caja Texto(std::string texto, EstiloFormula estilo, double tam) {
        Caja c;
        c.ancho = m_.Ancho(texto, estilo, tam);
        c.ascenso = m_.Ascenso(tam);
        c.descenso = m_.Descenso(tam);
        c.piezas.push_back({PiezaFormula::Tipo::Texto, 0, 0, c.ancho, c.ascenso + c.descenso, std::move(texto), estilo,
                            tam, true});
        return c;
    }

    // The pair covers the content plus a small margin above and below. At size 20, content of
    // ascent 16 and descent 4 gives a height of 23.2, a top at -17.6 and a descent of 5.6. The
    // width is 6.6 until the height passes 66, and then grows with it.
    Caja Parentesis(Caja dentro, double tam) {
        double holgura = 0.08 * tam;
        double alto = dentro.ascenso + dentro.descenso + 2 * holgura;
        double ancho = std::max(kAnchoParentesis * tam, 0.1 * alto);
        double arriba = -(dentro.ascenso + holgura);
        Caja c;
        c.piezas.push_back({PiezaFormula::Tipo::Parentesis, 0, arriba, ancho, alto, "(", EstiloFormula::Operador, tam, true});
        // The width must be set before the content is added, because the content is placed where
        // the box ends. The last field of the piece is true for the opening sign and false for the
        // closing one.
        c.ancho = ancho;
        c.ascenso = -arriba;
        c.descenso = alto + arriba;
        c.Sigue(std::move(dentro));
        double x = c.ancho;
        c.piezas.push_back({PiezaFormula::Tipo::Parentesis, x, arriba, ancho, alto, ")", EstiloFormula::Operador, tam, false});
        c.ancho = x + ancho;
        return c;
    }

    // El signo sube a la altura de lo que cubre y la raya de encima llega hasta su final.
    Caja Radical(Caja dentro, double tam) {
        const double holgura = 0.1 * tam;
        const double grosor = std::max(1.0, kGrosorRaya * tam);
        // There is clearance and thickness above the content but nothing below, so the descent of
        // the box is that of the content.
        const double alto = dentro.ascenso + dentro.descenso + holgura + grosor;
        const double ancho = std::max(0.55 * tam, 0.12 * alto);
        const double arriba = -(dentro.ascenso + holgura + grosor);
        Caja c;
        c.piezas.push_back({PiezaFormula::Tipo::Radical, 0, arriba, ancho, alto, {}, EstiloFormula::Operador, tam, true});
        c.ancho = ancho;
        c.ascenso = -arriba;
        c.descenso = alto + arriba;
        const double margen = kEspacioFino * tam;
        c.Sigue(std::move(dentro), margen);
        // The bar starts where the sign ends and spans the content plus a margin on each side. Its
        // length is worked out before the right margin is added to the width.
        c.piezas.push_back({PiezaFormula::Tipo::Raya, ancho, arriba, c.ancho - ancho + margen, grosor, {},
                            EstiloFormula::Operador, tam, true});
        c.ancho += margen;
        return c;
    }

    // The bars are two thin, tall pieces of the same kind as a fraction bar; only their measures
    // make them vertical.
    Caja Barras(Caja dentro, double tam) {
        const double holgura = 0.08 * tam;
        const double grosor = std::max(1.0, kGrosorRaya * tam);
        const double arriba = -(dentro.ascenso + holgura);
        const double alto = dentro.ascenso + dentro.descenso + 2 * holgura;
        const double margen = kEspacioFino * tam;
        Caja c;
        auto barra = [&](double x) {
            c.piezas.push_back({PiezaFormula::Tipo::Raya, x, arriba, grosor, alto, {}, EstiloFormula::Operador, tam, true});
        };
        barra(margen);
        c.ancho = grosor + 2 * margen;
        c.ascenso = -arriba;
        c.descenso = alto + arriba;
        c.Sigue(std::move(dentro));
        // The second bar repeats the spacing of the first, so the box ends up as wide as the
        // content plus two thicknesses and four margins.
        barra(c.ancho + margen);
        c.ancho += grosor + 2 * margen;
        return c;
    }

    // The bar is centred on the axis, above the baseline, so that a fraction lines up with the
    // signs beside it. The narrower part is centred over or under the wider one.
    Caja Fraccion(Caja num, Caja den, double tam) {
        double grosor = std::max(1.0, kGrosorRaya * tam);
        double hueco = kHolguraRaya * tam;
        double eje = kEje * tam;
        double margen = 0.1 * tam;
        double ancho = std::max(num.ancho, den.ancho) + 2 * margen;
        Caja c;
        double nx = (ancho - num.ancho) / 2, dx = (ancho - den.ancho) / 2;
        // At size 20 the axis is 5.6, the thickness 1.2 and the gap 3. A numerator of descent 4
        // goes to -13.2 and a denominator of ascent 16 to 14, which leaves exactly 3 between each
        // of them and the bar, drawn from -6.2 to -5.
        double ny = -(eje + grosor / 2 + hueco + num.descenso);
        double dy = -eje + grosor / 2 + hueco + den.ascenso;
        c.Pon(std::move(num), nx, ny);
        c.Pon(std::move(den), dx, dy);
        c.piezas.push_back({PiezaFormula::Tipo::Raya, 0, -eje - grosor / 2, ancho, grosor, {}, EstiloFormula::Operador,
                            tam, true});
        // Placing the parts only reached the right end of the widest one; this adds the margin on
        // that side.
        c.ancho = ancho;
        return c;
    }

    const Arbol& a_;
    const MetricaFormula& m_;
    // Null means that variables are drawn by their names. The object does not own it.
    const NotacionDerivadas* n_;  // cambia en una igualdad
};

// Text counterpart of the drawing walk, without derivative notation: variables always appear by
// name.
class Latex {
public:
    explicit Latex(const Arbol& a) : a_(a) {}

    std::string De(Nodo n) {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: return Numero(a_.Texto(n));
            case TipoNodo::Variable: {
                std::string_view v = a_.Texto(n);
                // Without \mathit, LaTeX would set a name of several letters as a product of
                // single ones.
                return v.size() == 1 ? std::string(v) : "\\mathit{" + std::string(v) + "}";
            }
            case TipoNodo::Pi: return "\\pi";
            case TipoNodo::E: return "e";
            case TipoNodo::Parentesis: return "\\left(" + De(a_.Hijo(n)) + "\\right)";
            case TipoNodo::Negativo: return "-" + De(DetrasDelMenos(a_, a_.Hijo(n)));
            case TipoNodo::Funcion: {
                const FilaFuncion& fila = Fila(a_.Fun(n));
                switch (fila.forma) {
                    case FormaFormula::Radical: return "\\sqrt{" + De(SinParentesis(a_, a_.Hijo(n))) + "}";
                    case FormaFormula::Barras: return "\\left|" + De(SinParentesis(a_, a_.Hijo(n))) + "\\right|";
                    case FormaFormula::Llamada: break;
                }
                // A function with no LaTeX command in its table row is written as an operator with
                // its name in lower case.
                std::string nombre =
                    fila.latex.empty() ? "\\operatorname{" + Minusculas(fila.nombre) + "}" : std::string(fila.latex);
                return nombre + "\\left(" + De(a_.Hijo(n)) + "\\right)";
            }
            case TipoNodo::Suma: {
                auto ops = a_.Operandos(n);
                // Unlike the drawing, terms of a sum keep the parentheses they had in the source.
                std::string s = De(ops[0].nodo);
                for (std::size_t i = 1; i < ops.size(); ++i) s += std::string(" ") + ops[i].op + " " + De(ops[i].nodo);
                return s;
            }
            case TipoNodo::Producto: {
                auto ops = a_.Operandos(n);
                std::string s = De(EnProducto(a_, ops[0].nodo));
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (ops[i].op == '/') {
                        // The numerator is already text here, so its outer parentheses are removed
                        // from the string and not from the tree.
                        s = "\\frac{" + SinParentesisDe(s) + "}{" + De(SinParentesis(a_, ops[i].nodo)) + "}";
                        continue;
                    }
                    Nodo siguiente = EnProducto(a_, ops[i].nodo);
                    TipoNodo t = a_.Tipo(siguiente);
                    // Same rule as in the drawing; both must change together or the two outputs
                    // will differ.
                    bool punto = t == TipoNodo::Numero || t == TipoNodo::Negativo ||
                                 (t == TipoNodo::Potencia && a_.Tipo(a_.Operandos(siguiente)[0].nodo) == TipoNodo::Numero);
                    s += punto ? " \\cdot " : " ";
                    s += De(siguiente);
                }
                return s;
            }
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                std::string s = De(ops[0].nodo);
                // Without these, a bare negative base would come out as -x^{2}, which reads as the
                // opposite of a square.
                if (a_.Tipo(ops[0].nodo) == TipoNodo::Negativo) s = "\\left(" + s + "\\right)";
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (i > 1) s = "\\left(" + s + "\\right)";
                    s += "^{" + De(SinParentesis(a_, ops[i].nodo)) + "}";
                }
                return s;
            }
        }
        return {};
    }

private:
    // Un numerador que ya era un paréntesis entero no lo necesita encima de la raya.
    static std::string SinParentesisDe(const std::string& s) {
        constexpr std::string_view abre = "\\left(", cierra = "\\right)";
        // The length check also keeps the subtractions below from wrapping around, as sizes are
        // unsigned.
        if (s.size() < abre.size() + cierra.size() || s.rfind(abre, 0) != 0 ||
            s.compare(s.size() - cierra.size(), cierra.size(), cierra) != 0)
            return s;
        // Sólo si el primer paréntesis cierra al final.
        int nivel = 0;
        // In \left(a\right) \left(b\right) the level returns to zero at the first closing, before
        // the end, so the string is left whole. Stripping it would leave a\right) \left(b, which
        // is unbalanced.
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s.compare(i, abre.size(), abre) == 0) ++nivel;
            else if (s.compare(i, cierra.size(), cierra) == 0 && --nivel == 0)
                return i + cierra.size() == s.size() ? s.substr(abre.size(), s.size() - abre.size() - cierra.size()) : s;
        }
        return s;
    }

    // Scientific notation becomes a power of ten: 1.5e+3 gives 1.5 \cdot 10^{3}, and 2E-5 keeps
    // its sign as 10^{-5}.
    static std::string Numero(std::string_view t) {
        auto e = t.find_first_of("Ee");
        if (e == std::string_view::npos) return std::string(t);
        std::string exponente(t.substr(e + 1));
        if (!exponente.empty() && exponente[0] == '+') exponente.erase(0, 1);
        return std::string(t.substr(0, e)) + " \\cdot 10^{" + exponente + "}";
    }

    const Arbol& a_;
};

}  // namespace

// Draws the tree as written, including parentheses around the whole expression.
Formula DisponeFormula(const Arbol& arbol, Nodo n, const MetricaFormula& metrica, double tam) {
    Disposicion d(arbol, metrica);
    Caja c = d.Dispone(n, tam);
    return {c.ancho, c.ascenso, c.descenso, std::move(c.piezas)};
}

Formula DisponeFormula(const Arbol& arbol, Nodo n, const MetricaFormula& metrica, double tam,
                       const NotacionDerivadas& notacion) {
    // With a notation, the outermost parentheses are dropped, as on each side of an equality.
    Disposicion d(arbol, metrica, &notacion);
    Caja c = d.Dispone(SinParentesis(arbol, n), tam);
    return {c.ancho, c.ascenso, c.descenso, std::move(c.piezas)};
}

Formula DisponeIgualdad(const Arbol& arbol, Nodo izquierda, const NotacionDerivadas& ni, Nodo derecha,
                        const NotacionDerivadas& nd, const MetricaFormula& metrica, double tam) {
    // Starts without a notation because the equality sets one for each side.
    Disposicion d(arbol, metrica);
    Caja c = d.Igualdad(izquierda, &ni, derecha, &nd, tam);
    return {c.ancho, c.ascenso, c.descenso, std::move(c.piezas)};
}

std::string LatexDe(const Arbol& arbol, Nodo n) { return Latex(arbol).De(n); }

}  // namespace calquin
