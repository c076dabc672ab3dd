/*
 * Does symbolic arithmetic directly on expression strings. Sums and products first separate
 * fractions into numerator and denominator; the fraction-free pieces go to SumaTerminos and
 * MultTerminos, and a fractional result is rebuilt through Dividir, which ends in
 * SimplificaFraccion. These methods call one another recursively, so the public operations open a
 * Nivel on the shared depth control. Like terms and equal factors are matched through the keys of
 * ComparaTexto, not by raw text. Long sums can also be carried as a Cadena, which holds its total
 * either as a prepared list or as text and must be closed with TerminaCadena.
 */
#include "antiguo/Aritmetica.h"

#include <cmath>
#include <functional>

#include "base/Caracteres.h"
#include "antiguo/FormaTexto.h"
#include "symbolic/NumeroSeguro.h"
#include "base/TextoNumero.h"
#include "base/InformeError.h"

namespace calquin::antiguo {

namespace {

using Nivel = ControlProfundidad::Nivel;

// Compares with the truncated value, so -3.0 passes and 2.5 fails. An infinity passes and NaN
// fails, because NaN differs from itself.
bool EsEntero(double v) { return std::trunc(v) == v; }

// Accepts e and pi in either case. The size is tested before the characters are read, so an empty
// string gives false.
bool EsConstantePositiva(std::string_view s) {
    if (s.size() == 1) return Minuscula(s[0]) == 'e';
    return s.size() == 2 && Minuscula(s[0]) == 'p' && Minuscula(s[1]) == 'i';
}

}  // namespace

double Aritmetica::Valor(std::string_view numero) const {
    auto v = ValorNumero(numero, cfg_.puntoDec);
    if (!v) throw Fallo(kErrDesbordamiento);
    return *v;
}

std::string Aritmetica::Texto(double valor) const { return TextoNumero(num::Finito(valor), cfg_.puntoDec); }

// The sign has to reach each summand: taking away "x-1" must turn both terms round, not just the
// x.
std::string Aritmetica::Negar(std::string_view a) {
    Nivel nivel(prof_);
    std::string r;
    for (const auto& t : m_.SeparaSumandos(a)) r += AplicaSigno('-', t);
    return Acota(LimpiaSigno(r));
}

ModeloTexto::Fraccion Aritmetica::Fraccion(std::string_view s) {
    auto f = m_.SeparaFraccion(s);
    // "-(x+1)/y", la fracción negada, tiene por numerador "-(x+1)": se pasa a sumandos para
    // que las cuentas que siguen no lo lleven como un factor entre paréntesis sin multiplicar.
    if (f.num.size() > 2 && (f.num[0] == '-' || f.num[0] == '+') && f.num[1] == '(') {
        // The sign is left out of the text given to QuitaParentesis. For "-(x+1)" it returns
        // "x+1": 3 + 1 is less than 6, so brackets did go and the sum is negated. If nothing was
        // removed the sizes match and the numerator stays as it was.
        std::string dentro = m_.QuitaParentesis(std::string_view(f.num).substr(1));
        if (dentro.size() + 1 < f.num.size()) f.num = f.num[0] == '-' ? Negar(dentro) : dentro;
    }
    // "(x/y)/z": el numerador o el denominador sin paréntesis es otra fracción; se aplana
    // para que ninguna cuenta lea "x/y/z" como x/(y/z).
    for (int vuelta = 0; m_.EsFraccion(f.num) || m_.EsFraccion(f.den); ++vuelta) {
        // The products below can themselves come out as fractions, so one pass may not be enough;
        // the round count stops an expression that keeps nesting.
        if (vuelta == kProfundidadMaxima) Lanza(ErrorCalc::DemasiadoAnidada);
        if (m_.EsFraccion(f.num)) {
            auto g = m_.SeparaFraccion(f.num);
            // (x/y)/z becomes x/(y*z): the inner denominator joins the outer one before the inner
            // numerator takes the place of f.num.
            f.den = Multiplicar(g.den, f.den);
            f.num = std::move(g.num);
        }
        if (m_.EsFraccion(f.den)) {
            auto g = m_.SeparaFraccion(f.den);
            // x/(y/z) becomes (x*z)/y. This test runs after the numerator step, so it also catches
            // a denominator that the step has just turned into a fraction.
            f.num = Multiplicar(f.num, g.den);
            f.den = std::move(g.num);
        }
    }
    return f;
}

std::string Aritmetica::Sumar(std::string_view a, std::string_view b) {
    Nivel nivel(prof_);
    std::string x = m_.QuitaParentesis(a), y = m_.QuitaParentesis(b);
    bool qa = m_.EsFraccion(x), qb = m_.EsFraccion(y);
    if (!qa && !qb) return SumaTerminos(x, y);
    std::string num, den;
    if (qa && qb) {
        auto fa = Fraccion(x), fb = Fraccion(y);
        // With equal denominators only the numerators are added: x/3+y/3 keeps 3 below instead of
        // growing to 9. Equality goes by key, so a+b and b+a count as the same denominator.
        if (cmp_.SonIguales(fa.den, fb.den)) {
            num = SumaTerminos(fa.num, fb.num);
            den = fa.den;
        } else {
            // a/b + c/d is built as (a*d + b*c)/(b*d).
            num = SumaTerminos(Multiplicar(fa.num, fb.den), Multiplicar(fa.den, fb.num));
            den = Multiplicar(fa.den, fb.den);
        }
    } else if (qa) {
        auto fa = Fraccion(x);
        num = SumaTerminos(fa.num, Multiplicar(fa.den, y));
        den = fa.den;
    } else {
        auto fb = Fraccion(y);
        num = SumaTerminos(Multiplicar(x, fb.den), fb.num);
        den = fb.den;
    }
    // Going through Dividir lets the result reduce: a numerator that has cancelled to "0" comes
    // back as "0", and a denominator "1" disappears.
    return Dividir(num, den);
}

std::string Aritmetica::Restar(std::string_view a, std::string_view b) {
    Nivel nivel(prof_);
    // The whole right side is negated before Sumar sees it, so a subtracted sum changes sign in
    // all its terms.
    auto restaTerminos = [&](std::string_view x, std::string_view y) { return Sumar(x, Negar(y)); };
    bool qa = m_.EsFraccion(a), qb = m_.EsFraccion(b);
    if (!qa && !qb) return restaTerminos(a, b);
    std::string num, den;
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        // Two fractions are cross-multiplied here whatever their denominators. Encadena relies on
        // this difference from Sumar and does not turn the subtraction of a fraction into the
        // addition of its negation.
        num = restaTerminos(Multiplicar(fa.num, fb.den), Multiplicar(fa.den, fb.num));
        den = Multiplicar(fa.den, fb.den);
    } else if (qa) {
        auto fa = Fraccion(a);
        num = restaTerminos(fa.num, Multiplicar(fa.den, b));
        den = fa.den;
    } else {
        auto fb = Fraccion(b);
        num = restaTerminos(Multiplicar(a, fb.den), fb.num);
        den = fb.den;
    }
    return Dividir(num, den);
}

std::string Aritmetica::Multiplicar(std::string_view a, std::string_view b) {
    Nivel nivel(prof_);
    bool qa = m_.EsFraccion(a), qb = m_.EsFraccion(b);
    if (!qa && !qb) return MultTerminos(a, b);
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        // Numerators and denominators are multiplied apart and joined by Dividir, which gets the
        // chance to reduce them. After Fraccion none of the four pieces is a fraction, as
        // MultTerminos expects.
        return Dividir(MultTerminos(fa.num, fb.num), MultTerminos(fa.den, fb.den));
    }
    if (qa) {
        auto fa = Fraccion(a);
        return Dividir(MultTerminos(fa.num, b), fa.den);
    }
    auto fb = Fraccion(b);
    return Dividir(MultTerminos(a, fb.num), fb.den);
}

std::string Aritmetica::Dividir(std::string_view a, std::string_view b) {
    Nivel nivel(prof_);
    bool qa = m_.EsFraccion(a), qb = m_.EsFraccion(b);
    std::string n, d;
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        // (a/b)/(c/d) becomes (a*d)/(b*c). The mixed cases below follow the same rule with the
        // absent denominator taken as 1, so 2/3 over y gives 2 over 3*y.
        n = Multiplicar(fa.num, fb.den);
        d = Multiplicar(fa.den, fb.num);
    } else if (qa) {
        auto fa = Fraccion(a);
        n = std::move(fa.num);
        d = Multiplicar(fa.den, b);
    } else if (qb) {
        auto fb = Fraccion(b);
        n = Multiplicar(a, fb.den);
        d = std::move(fb.num);
    } else {
        n = a;
        d = b;
    }
    return SimplificaFraccion(n, d);
}

// The order of the tests matters. A zero denominator is rejected before the zero numerator is
// looked at, so 0/0 is an error and not "0". Fractions go back to Dividir, which flattens them and
// calls this method again.
std::string Aritmetica::SimplificaFraccion(std::string_view n, std::string_view d) {
    if (d == "1") return std::string(n);
    if (d == "-1") return Negar(n);
    if (d == "0") Lanza(ErrorCalc::DivisionPorCero);
    if (n == "0") return "0";
    // Igual que al sumar: "2/3" sobre "y" no puede escribirse "2/3/y".
    if (m_.EsFraccion(n) || m_.EsFraccion(d)) return Dividir(n, d);
    // With calcExpNum on, a numeric denominator is worked out: 6/4 gives 1.5, and x/4 becomes 0.25
    // times x. With it off, the quotient stays written as a fraction unless a later test reduces
    // it.
    if (cfg_.calcExpNum && m_.EsNumero(d)) {
        if (m_.EsNumero(n)) return Texto(num::Cociente(Valor(n), Valor(d)));
        return Multiplicar(Texto(num::Cociente(1, Valor(d))), n);
    }
    if (cmp_.SonIguales(n, d)) return "1";
    if (cmp_.SonIguales(n, Negar(d))) return "-1";
    return Acota(m_.ParentizaSuma(n) + "/" + m_.ParentizaExp(d));
}

std::string Aritmetica::Elevar(std::string_view a, std::string_view b) {
    Nivel nivel(prof_);
    // This test comes before the one for base "0", so 0 to the power 0 gives "1".
    if (b == "0") return "1";
    if (b == "1") return std::string(a);
    if (a == "0") {
        // 0 elevado a un número negativo no es 0: es una división por cero.
        auto v = m_.ValorConstante(b);
        if (v && *v < 0) throw Fallo(kErrDivisionCero);
        return "0";
    }
    if (a == "1") return "1";
    return ElevaGeneral(a, b);
}

bool Aritmetica::JuntarExponentesVale(std::string_view base, std::string_view e, std::string_view b) {
    // (a^e)^b = a^(e*b) vale con b entero; con b cualquiera sólo si a^e no puede ser el
    // resultado positivo de una base negativa: (x^2)^(1/2) es |x|, no x.
    if (auto vb = m_.ValorConstante(b); vb && EsEntero(*vb)) return true;
    // fmod keeps the sign of its first argument, but -4 gives a negative zero that still equals 0,
    // so negative even exponents are recognised as even too.
    if (auto ve = m_.ValorConstante(e); ve && !(EsEntero(*ve) && std::fmod(*ve, 2) == 0)) return true;
    return m_.EsNumero(base) || EsConstantePositiva(base);
}

std::string Aritmetica::ElevaGeneral(std::string_view a, std::string_view b) {
    // Two plain numbers are worked out at once, whatever calcExpNum says, unlike the quotient in
    // SimplificaFraccion.
    if (m_.EsNumero(a) && m_.EsNumero(b)) return Texto(num::Potencia(Valor(a), Valor(b)));
    auto be = m_.SeparaPotencia(a);
    // An exponent "1" means there is nothing to join, so the check is skipped. If joining is not
    // valid, the whole of a stays as the base and (x^2)^(1/2) keeps both exponents.
    if (be.exp != "1" && !JuntarExponentesVale(be.base, be.exp, b))
        return Acota(FormaPotencia(m_.ParentizaBase(a), m_.ParentizaExp(b)));
    std::string e2 = Multiplicar(be.exp, b);
    return Acota(FormaPotencia(m_.ParentizaBase(be.base), m_.ParentizaExp(e2)));
}

// --- Términos semejantes ---

TerminoPreparado Aritmetica::Prepara(std::string texto) {
    TerminoPreparado t;
    // The coefficient is split off before texto is moved into the result; after the move there
    // would be nothing left to split.
    auto cr = m_.SeparaCoef(texto);
    t.texto = std::move(texto);
    t.coef = std::move(cr.coef);
    t.resto = std::move(cr.resto);
    // The key covers the part without the coefficient, so 2*x and 5*x share it and can be
    // recognised as like terms.
    t.clave = cmp_.ClaveSuma(t.resto);
    t.hash = std::hash<std::string>{}(t.clave);
    return t;
}

std::vector<TerminoPreparado> Aritmetica::PreparaTodos(std::string_view suma) {
    std::vector<TerminoPreparado> ts;
    for (auto& t : m_.SeparaSumandos(suma)) ts.push_back(Prepara(std::move(t)));
    return ts;
}

// False for a lone "(x+1)", whose brackets would go, and true for "(x+1)*y", where they must stay.
// A null pointer means that there is no single term to examine, and passes.
bool Aritmetica::Regular(const TerminoPreparado* unico) {
    if (!unico) return true;
    std::string t = LimpiaSigno(unico->texto);
    return t.empty() || t.front() != '(' || m_.QuitaParentesis(t) == t;
}

SumaAcumulada Aritmetica::NuevaSuma(std::string_view inicial) {
    return SumaAcumulada(PreparaTodos(inicial), Prepara("0"), cfg_.puntoDec);
}

// Exactly one form of the total is current: while c.lista is set, c.texto is out of date. The list
// is used when that gives what Sumar or Restar would give; otherwise the total returns to text and
// the ordinary operation runs.
void Aritmetica::Encadena(Cadena& c, std::string_view b, bool resta) {
    // Sólo sin fracciones y sin paréntesis que Sumar quitaría es lo mismo que sumar listas.
    std::string y;
    bool directo = !(resta && m_.EsFraccion(b));
    if (directo) {
        // Same order as Restar followed by Sumar: negate first, then drop the brackets, and only
        // then ask whether a fraction remains.
        y = m_.QuitaParentesis(resta ? Negar(b) : std::string(b));
        directo = !m_.EsFraccion(y);
    }
    if (directo && !c.lista) {
        directo = !m_.EsFraccion(c.texto) && m_.QuitaParentesis(c.texto) == c.texto;
        if (directo) c.lista.emplace(NuevaSuma(c.texto));
    }
    if (directo && c.lista && Regular(c.lista->Unico())) {
        c.lista->Suma(PreparaTodos(y));
        if (c.lista->Largo() > kLargoMaximo) Lanza(ErrorCalc::DemasiadoLarga);
        return;
    }
    if (c.lista) {
        // The list must be written out before it is discarded, as it holds the only current total.
        // A later step can start a new list from the resulting text.
        c.texto = c.lista->Texto();
        c.lista.reset();
    }
    c.texto = resta ? Restar(c.texto, b) : Sumar(c.texto, b);
}

// The text is moved out, so the chain needs a new initial text before it is used again.
std::string Aritmetica::TerminaCadena(Cadena& c) {
    if (c.lista) {
        c.texto = c.lista->Texto();
        c.lista.reset();
    }
    return std::move(c.texto);
}

std::string Aritmetica::SumaTerminos(std::string_view a, std::string_view b) {
    // Un producto puede dar una fracción ("2*(2/3)*0.5" da "2/3"): pegada a otros términos,
    // "2/3+8" se leería luego como 2/(3+8).
    if (m_.EsFraccion(a) || m_.EsFraccion(b)) return Sumar(a, b);
    SumaAcumulada suma = NuevaSuma(a);
    suma.Suma(PreparaTodos(b));
    if (suma.Largo() > kLargoMaximo) Lanza(ErrorCalc::DemasiadoLarga);
    return suma.Texto();
}

std::string Aritmetica::MultTerminos(std::string_view a, std::string_view b) {
    auto ta = m_.SeparaSumandos(a);
    auto tb = m_.SeparaSumandos(b);
    // Checked before any product is formed, since the work grows with the product of both lengths:
    // 100 terms by 200 already means 20000 products.
    if (ta.size() * tb.size() > kProductosMaximos) Lanza(ErrorCalc::DemasiadoLarga);
    // Cada fila se suma al total como haría Sumar con los textos, salvo que un total o una
    // fila de un solo término entre paréntesis cambiaría al quitárselos: entonces se sigue
    // con los textos.
    SumaAcumulada total = NuevaSuma("0");
    std::string totalTexto;
    bool acumulando = true;
    for (const auto& ai : ta) {
        std::string filaTexto;
        std::vector<TerminoPreparado> fila;
        for (const auto& bj : tb) {
            // For (x+1)*(x+2) the first row gives x^2 and 2*x, the second x and 2, and the total
            // is x^2+3*x+2.
            std::string t = SimplificaTermino(ai + "*" + bj);
            if (t == "0") continue;
            t = AplicaSigno('+', t);
            filaTexto += t;
            if (acumulando) fila.push_back(Prepara(std::move(t)));
        }
        filaTexto = filaTexto.empty() ? "0" : LimpiaSigno(filaTexto);
        // If all products of a row were "0", the row still needs one term, matching the "0" put in
        // filaTexto.
        if (acumulando && fila.empty()) fila = PreparaTodos("0");
        if (acumulando && Regular(total.Unico()) && Regular(fila.size() == 1 ? &fila[0] : nullptr)) {
            total.Suma(std::move(fila));
            if (total.Largo() > kLargoMaximo) Lanza(ErrorCalc::DemasiadoLarga);
            continue;
        }
        // The switch to text happens once: the total is written out while acumulando is still
        // true, and from then on rows are neither prepared nor added to the list.
        if (acumulando) totalTexto = total.Texto();
        acumulando = false;
        totalTexto = Sumar(totalTexto, filaTexto);
    }
    return acumulando ? total.Texto() : totalTexto;
}

// Numeric coefficients gather in c and the rest in resto: 2*x*3*y*x leaves c = 6 and x*y*x, which
// CombinaFactores turns into x^2*y.
std::string Aritmetica::SimplificaTermino(std::string_view t) {
    double c = 1;
    std::string resto;
    for (const auto& f : m_.SeparaFactores(t)) {
        auto cr = m_.SeparaCoef(f);
        c = num::Producto(c, Valor(cr.coef));
        if (cr.resto.empty()) continue;
        if (!resto.empty()) resto += '*';
        resto += cr.resto;
    }
    if (!resto.empty()) resto = CombinaFactores(m_.SeparaFactores(resto));
    if (resto == "1") return Texto(c);
    return FormaTermino(Texto(c), resto);
}

std::string Aritmetica::CombinaFactores(std::vector<std::string> f) {
    // Bases, exponents and keys are computed once, before the pair search, and share their index
    // with f. Entries are therefore emptied and not erased, which would shift the three lists
    // apart.
    std::vector<ModeloTexto::BaseExp> partes(f.size());
    std::vector<std::string> claves(f.size());
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        partes[i] = m_.SeparaPotencia(f[i]);
        claves[i] = cmp_.ClaveSuma(partes[i].base);
    }
    std::string res;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        for (std::size_t j = i + 1; j < f.size(); ++j) {
            if (f[j].empty() || claves[j] != claves[i]) continue;
            f[i] = FormaPotencia(partes[i].base, m_.ParentizaExp(Sumar(partes[i].exp, partes[j].exp)));
            f[j].clear();
            break;
        }
        if (f[i] == "1") continue;
        if (!res.empty()) res += '*';
        res += f[i];
    }
    // The empty product is "1", the value SimplificaTermino looks for to return the bare
    // coefficient.
    return res.empty() ? "1" : res;
}

}  // namespace calquin::antiguo
