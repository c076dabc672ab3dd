/*
 * Turns an expression tree into three Spanish forms: script text, presentation MathML and a
 * sentence to read aloud. Each public function builds a short-lived writer over the tree and the
 * derivative notation, and the writer walks the tree recursively, appending to a string owned by
 * that function. The writers share one convention: a Variable node may stand for a pending
 * derivative, so its name is looked up in NotacionDerivadas before it is written as plain text.
 * Parentesis nodes carry the grouping, and each writer keeps, drops or replaces them according to
 * how its format marks limits.
 */
#include "resultado/EscrituraEspanola.h"

#include "base/Lenguaje.h"
#include "editor/Codificacion.h"

namespace calquin {

namespace {

// Skips nested pairs too, so ((x)) gives the node x. Used where the output sets its own limits,
// such as a root sign or a fraction bar, or to see what kind of node the brackets hold.
Nodo SinParentesis(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return n;
}

// «derivada del seno» se lee «seno»: el nombre hablado sale del de la regla.
std::string_view NombreHablado(Funcion f) {
    std::string_view r = Fila(f).espanol.regla;
    // Both prefixes end in a space, so the article goes with them. Neither is the start of the
    // other, so their order does not matter; a phrase with neither is returned whole.
    for (std::string_view p : {"derivada del ", "derivada de la "})
        if (r.starts_with(p)) return r.substr(p.size());
    return r;
}

class Texto {
public:
    Texto(const Arbol& a, const NotacionDerivadas& n) : a_(a), n_(n) {}

    void Escribe(Nodo n, std::string& s) const {
        switch (a_.Tipo(n)) {
            case TipoNodo::Variable: {
                const std::string_view v = a_.Texto(n);
                // The differential is a complete symbol with nothing inside, while Parte yields a
                // node that still has to be written.
                if (n_.EsDiferencial(v)) {
                    s += "d" + std::string(n_.dep) + "/d" + std::string(n_.ind);
                } else if (auto parte = n_.Parte(v)) {
                    s += "d/d" + std::string(n_.ind) + "(";
                    // The part is a node of the same tree and may hold further pending
                    // derivatives, so it goes through Escribe again.
                    Escribe(*parte, s);
                    s += ')';
                } else {
                    s += v;
                }
                return;
            }
            case TipoNodo::Funcion:
                s += Fila(a_.Fun(n)).espanol.guion;
                s += '(';
                // The brackets are written here, so those of the argument are dropped: a doubled
                // pair would otherwise come out as Sen((x)).
                Escribe(SinParentesis(a_, a_.Hijo(n)), s);
                s += ')';
                return;
            case TipoNodo::Parentesis:
                s += '(';
                Escribe(a_.Hijo(n), s);
                s += ')';
                return;
            case TipoNodo::Negativo:
                s += '-';
                // No bracket is added for precedence: -(a+b) keeps its brackets because the tree
                // has a Parentesis node there.
                Escribe(a_.Hijo(n), s);
                return;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                for (std::size_t i = 0; i < ops.size(); ++i) {
                    if (i > 0) s += ops[i].op;
                    // «a/dy/dx» se leería mal: tras «/» o en una potencia va entre paréntesis.
                    const bool aparte = EsFraccion(ops[i].nodo) && (a_.Tipo(n) == TipoNodo::Potencia || ops[i].op == '/');
                    // In the tree a pending derivative is a single name with no Parentesis node
                    // around it, so the brackets must be added here: a/(dy/dx), (dy/dx)^2.
                    if (aparte) s += '(';
                    Escribe(ops[i].nodo, s);
                    if (aparte) s += ')';
                }
                return;
            }
            default: s += a_.Texto(n); return;
        }
    }

private:
    // True for a name that will be written with a «/» inside. A derivative already inside a
    // Parentesis node gives false, so it does not get a second pair.
    bool EsFraccion(Nodo n) const {
        if (a_.Tipo(n) != TipoNodo::Variable) return false;
        return n_.EsDiferencial(a_.Texto(n)) || n_.Parte(a_.Texto(n)).has_value();
    }
    // References, not copies: the tree and the notation must outlive the writer.
    const Arbol& a_;
    const NotacionDerivadas& n_;
};

// Working byte by byte is valid in UTF-8, because these three ASCII characters never appear inside
// a multibyte sequence. Quotes stay as they are, so the result suits element content, not
// attribute values.
void Escapa(std::string_view utf8, std::string& s) {
    for (char c : utf8) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            default: s += c;
        }
    }
}

class MathML {
public:
    MathML(const Arbol& a, const NotacionDerivadas& n) : a_(a), n_(n) {}

    void Escribe(Nodo n, std::string& s) const {
        // There is no default: a node kind without a case here would write nothing.
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: Etiqueta("mn", Utf8DeAnsi(a_.Texto(n)), s); return;
            case TipoNodo::Pi: s += "<mi>\xCF\x80</mi>"; return;
            case TipoNodo::E: s += "<mi>e</mi>"; return;
            case TipoNodo::Variable: {
                const std::string_view v = a_.Texto(n);
                if (n_.EsDiferencial(v)) {
                    // mfrac takes exactly two children, so the two symbols of the numerator need
                    // an mrow to count as one.
                    s += "<mfrac><mrow><mi>d</mi>";
                    Etiqueta("mi", Utf8DeAnsi(n_.dep), s);
                    s += "</mrow>";
                    De(s);
                    s += "</mfrac>";
                } else if (auto parte = n_.Parte(v)) {
                    s += "<mfrac><mi>d</mi>";
                    De(s);
                    s += "</mfrac>";
                    Parentesis(*parte, s);
                } else {
                    Etiqueta("mi", Utf8DeAnsi(v), s);
                }
                return;
            }
            case TipoNodo::Funcion: {
                const FilaFuncion& f = Fila(a_.Fun(n));
                const Nodo dentro = SinParentesis(a_, a_.Hijo(n));
                if (f.forma == FormaFormula::Radical) {
                    // msqrt accepts a row of several children, so the content needs no mrow of its
                    // own.
                    s += "<msqrt>";
                    Escribe(dentro, s);
                    s += "</msqrt>";
                } else if (f.forma == FormaFormula::Barras) {
                    s += "<mrow><mo>|</mo>";
                    Escribe(dentro, s);
                    s += "<mo>|</mo></mrow>";
                } else {
                    s += "<mrow>";
                    Etiqueta("mi", Utf8DeAnsi(f.espanol.notacion), s);
                    // U+2061 is the invisible «function application» operator: it tells a MathML
                    // reader that the name applies to what follows.
                    s += "<mo>&#x2061;</mo>";
                    Parentesis(dentro, s);
                    s += "</mrow>";
                }
                return;
            }
            case TipoNodo::Parentesis: Parentesis(a_.Hijo(n), s); return;
            case TipoNodo::Negativo:
                s += "<mrow><mo>&#x2212;</mo>";
                Escribe(a_.Hijo(n), s);
                s += "</mrow>";
                return;
            case TipoNodo::Suma: {
                auto ops = a_.Operandos(n);
                s += "<mrow>";
                for (std::size_t i = 0; i < ops.size(); ++i) {
                    if (i > 0) s += ops[i].op == '-' ? "<mo>&#x2212;</mo>" : "<mo>+</mo>";
                    Escribe(ops[i].nodo, s);
                }
                s += "</mrow>";
                return;
            }
            case TipoNodo::Producto: {
                auto ops = a_.Operandos(n);
                // Lo ya escrito se guarda aparte: un «/» lo pone sobre la raya.
                std::string c;
                for (std::size_t i = 0; i < ops.size(); ++i) {
                    const Nodo f = ops[i].nodo;
                    if (i > 0 && ops[i].op == '/') {
                        // Division groups from the left. In a/b*c/d, c is first the fraction a/b,
                        // then gains «·c», and at the last «/» all of it goes over d.
                        std::string d;
                        Escribe(SinParentesis(a_, f), d);
                        c = "<mfrac><mrow>" + c + "</mrow><mrow>" + d + "</mrow></mfrac>";
                        continue;
                    }
                    if (i > 0) {
                        // Un número delante de un nombre va junto («2x»); lo demás, con punto.
                        const bool numero = a_.Tipo(SinParentesis(a_, ops[i - 1].nodo)) == TipoNodo::Numero &&
                                            ops[i - 1].op != '/' && a_.Tipo(SinParentesis(a_, f)) != TipoNodo::Numero;
                        // U+2062 is an invisible product sign. 2*3 takes the dot, since it would
                        // read as 23, and so does the x of a/2*x, because the 2 is already under
                        // the bar.
                        c += numero ? "<mo>&#x2062;</mo>" : "<mo>\xC2\xB7</mo>";
                    }
                    const bool sinParentesis = i + 1 < ops.size() && ops[i + 1].op == '/';
                    Escribe(sinParentesis ? SinParentesis(a_, f) : f, c);
                }
                s += "<mrow>" + c + "</mrow>";
                return;
            }
            case TipoNodo::Potencia: {
                // ops[0] is read without a check, so a Potencia node must have at least one
                // operand.
                auto ops = a_.Operandos(n);
                std::string c;
                Escribe(ops[0].nodo, c);
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    // Chained powers also group from the left: 2^3^2 becomes (2^3) with exponent
                    // 2. The brackets appear only from the second exponent on.
                    if (i > 1) c = "<mrow><mo>(</mo>" + c + "<mo>)</mo></mrow>";
                    std::string e;
                    // The raised position already marks where the exponent ends, so its outer
                    // brackets are dropped.
                    Escribe(SinParentesis(a_, ops[i].nodo), e);
                    c = "<msup>" + c + "<mrow>" + e + "</mrow></msup>";
                }
                s += c;
                return;
            }
        }
    }

private:
    // Only the content is escaped; the tag goes in as given and must be a plain element name. Text
    // from the tree has to pass through Utf8DeAnsi first.
    static void Etiqueta(std::string_view etiqueta, std::string_view utf8, std::string& s) {
        s += '<';
        s += etiqueta;
        s += '>';
        Escapa(utf8, s);
        s += "</";
        s += etiqueta;
        s += '>';
    }
    // The denominator shared by both derivative forms, in an mrow so that mfrac sees one child.
    void De(std::string& s) const {
        s += "<mrow><mi>d</mi>";
        Etiqueta("mi", Utf8DeAnsi(n_.ind), s);
        s += "</mrow>";
    }
    void Parentesis(Nodo n, std::string& s) const {
        s += "<mrow><mo>(</mo>";
        // Nested pairs shrink to one here, while the script text keeps each pair of a Parentesis
        // node.
        Escribe(SinParentesis(a_, n), s);
        s += "<mo>)</mo></mrow>";
    }
    const Arbol& a_;
    const NotacionDerivadas& n_;
};

class Lectura {
public:
    Lectura(const Arbol& a, const NotacionDerivadas& n) : a_(a), n_(n) {}

    void Lee(Nodo n, std::string& s) const {
        switch (a_.Tipo(n)) {
            case TipoNodo::Pi: s += "pi"; return;
            case TipoNodo::E: s += "e"; return;
            case TipoNodo::Variable: {
                const std::string_view v = a_.Texto(n);
                if (n_.EsDiferencial(v)) {
                    s += "la derivada de " + std::string(n_.dep) + " respecto de " + std::string(n_.ind);
                } else if (auto parte = n_.Parte(v)) {
                    s += "la derivada de ";
                    Lee(*parte, s);
                } else {
                    s += v;
                }
                return;
            }
            case TipoNodo::Funcion:
                s += NombreHablado(a_.Fun(n));
                s += " de ";
                Lee(a_.Hijo(n), s);
                return;
            case TipoNodo::Parentesis: {
                // Sólo una suma necesita decir dónde empieza y acaba.
                const Nodo dentro = SinParentesis(a_, n);
                // (x+1)*2 is read with its brackets announced, but (2*x)+1 is read as «2 por x más
                // 1», since the product binds tighter anyway.
                const bool suma = a_.Tipo(dentro) == TipoNodo::Suma;
                // \xE9 is «é» in Windows-1252. A hex escape runs on while hex digits follow; here
                // the «n» ends it, so take care when changing the letter after one.
                if (suma) s += "abre par\xE9ntesis, ";
                Lee(dentro, s);
                if (suma) s += ", cierra par\xE9ntesis";
                return;
            }
            case TipoNodo::Negativo:
                s += "menos ";
                Lee(a_.Hijo(n), s);
                return;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                for (std::size_t i = 0; i < ops.size(); ++i) {
                    if (i > 0) {
                        switch (ops[i].op) {
                            case '+': s += " m\xE1s "; break;
                            case '-': s += " menos "; break;
                            case '/': s += " partido por "; break;
                            case '^': s += " elevado a "; break;
                            // Takes the product sign and any operator without a case above.
                            default: s += " por "; break;
                        }
                    }
                    Lee(ops[i].nodo, s);
                }
                return;
            }
            default: s += a_.Texto(n); return;
        }
    }

private:
    const Arbol& a_;
    const NotacionDerivadas& n_;
};

}  // namespace

std::string TextoEspanol(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion) {
    std::string s;
    Texto(arbol, notacion).Escribe(n, s);
    return s;
}

// The only one of the three results in UTF-8: convert before joining it with the other two.
std::string MathMLDe(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion) {
    std::string s;
    MathML(arbol, notacion).Escribe(n, s);
    return s;
}

std::string LecturaEspanola(const Arbol& arbol, Nodo n, const NotacionDerivadas& notacion) {
    std::string s;
    Lectura(arbol, notacion).Lee(n, s);
    return s;
}

}  // namespace calquin
