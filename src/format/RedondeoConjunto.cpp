/*
 * Rewrites an expression with its numbers rounded, but works on a syntax tree so that numbers
 * whose separate rounding would spoil a result are merged first. Formatea walks the tree and hands
 * each node type to its own method; products go through Separa, which accumulates an exact
 * coefficient and the one that separate rounding would print, and the gap between both decides
 * between ProductoLlano and ConCoeficiente. The flag juntado_ is shared by these methods and
 * records whether a merge took place; without one, Redondea returns nullopt. Separa also formats
 * nodes while only testing a form, so its outer callers restore that flag, or have raised it
 * already.
 */
#include "format/RedondeoConjunto.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "format/FormatNum.h"
#include "symbolic/Coeficiente.h"

namespace calquin {

namespace {

// Stands for a value that does not exist: Valor turns it into nullopt, and in Partes the isfinite
// tests catch it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// With two decimals 0.004 counts as zero and 0.006 does not, since it rounds to 0.01.
bool EsCero(double v, int16_t cifras) { return FormatNum::RedN(std::fabs(v), cifras) == 0; }

}  // namespace

RedondeoConjunto::RedondeoConjunto(int16_t cifras) : cifras_(cifras) {}

std::optional<std::string> RedondeoConjunto::Redondea(std::string_view texto) {
    arbol_.Vacia();
    // Both memories are keyed by nodes of arbol_, so they must be emptied together with the tree.
    memoria_.clear();
    puros_[0].clear();
    puros_[1].clear();
    juntado_ = false;
    auto raiz = LeeArbol(arbol_, texto);
    // Writing the tree back must reproduce the input exactly; otherwise the result could differ in
    // more than its numbers.
    if (!raiz || arbol_.Escribe(*raiz) != texto) return std::nullopt;
    const Nodo r = Formatea(*raiz);
    if (!juntado_) return std::nullopt;
    return arbol_.Escribe(r);
}

double RedondeoConjunto::Tolerancia(double exacto) const {
    // Half a unit of the last decimal, 0.005 with two, plus a small absolute and relative slack so
    // that binary noise in an exact tie does not force a merge.
    return 0.5 * std::pow(10.0, -cifras_) * (1 + 1e-9) + 1e-12 * std::fabs(exacto);
}

// Pi, e and functions give false even when constant: they are values that can stay written as
// symbols.
bool RedondeoConjunto::SoloNumeros(Nodo n) const {
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Numero: return true;
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return SoloNumeros(arbol_.Hijo(n));
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia:
            for (const Operando& o : arbol_.Operandos(n))
                if (!SoloNumeros(o.nodo)) return false;
            return true;
        default: return false;
    }
}

// A true result guarantees that Puro(n) holds a value, which callers dereference without asking
// again. A constant with no value once rounded also counts, because it cannot be left to separate
// rounding.
bool RedondeoConjunto::EsCoeficiente(Nodo n) {
    auto v = Puro(n);
    if (!v) return false;
    if (SoloNumeros(n)) return true;
    auto impreso = PorSeparado(n);
    return !impreso || *impreso != *v;
}

// Evaluates bottom up and remembers nullopt as well, so a subtree with variables is examined once
// per mode. The two modes keep separate maps, indexed by redondeado.
std::optional<double> RedondeoConjunto::Valor(Nodo n, bool redondeado) {
    auto& memoria = puros_[redondeado];
    if (auto it = memoria.find(n); it != memoria.end()) return it->second;
    std::optional<double> v;
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Numero:
            v = arbol_.Valor(n);
            // Integer literals stay unrounded here because FormateaNumero also leaves them as
            // written; both must agree for the comparison to describe the printed text.
            if (redondeado && !EsEnteroExacto(arbol_.Texto(n))) v = FormatNum::RedN(*v, cifras_);
            break;
        case TipoNodo::Pi: v = ValorConstante(Constante::Pi); break;
        case TipoNodo::E: v = ValorConstante(Constante::E); break;
        case TipoNodo::Funcion:
            if (auto u = Valor(arbol_.Hijo(n), redondeado)) v = EvaluaFuncion(arbol_.Fun(n), *u);
            break;
        case TipoNodo::Parentesis: v = Valor(arbol_.Hijo(n), redondeado); break;
        case TipoNodo::Negativo:
            if (auto h = Valor(arbol_.Hijo(n), redondeado)) v = -*h;
            break;
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            const TipoNodo tipo = arbol_.Tipo(n);
            bool primero = true;
            // Chains fold from the left: 8/4/2 is (8/4)/2 = 1, and 2^3^2 is (2^3)^2 = 64.
            double r = 0;
            for (const Operando& o : arbol_.Operandos(n)) {
                auto x = Valor(o.nodo, redondeado);
                if (!x) {
                    r = kNaN;
                    break;
                }
                if (primero) r = *x;
                else if (tipo == TipoNodo::Suma) r = o.op == '-' ? r - *x : r + *x;
                else if (tipo == TipoNodo::Potencia) r = std::pow(r, *x);
                else if (o.op == '/') r = *x == 0 ? kNaN : r / *x;
                else r *= *x;
                primero = false;
            }
            v = r;
            break;
        }
        default: break;
    }
    // Overflow, division by zero and functions outside their domain all end up here as "no value".
    if (v && !std::isfinite(*v)) v.reset();
    memoria.emplace(n, v);
    return v;
}

Nodo RedondeoConjunto::Formatea(Nodo n) {
    if (auto it = memoria_.find(n); it != memoria_.end()) {
        // A remembered result must raise the flag again: Separa may have formatted this node
        // during a trial whose flag was later discarded.
        juntado_ = juntado_ || it->second.second;
        return it->second.first;
    }
    // The flag is lowered so that memoria_ records merges of this subtree alone, and the earlier
    // state is added back afterwards. Storing the accumulated flag would blame this node for its
    // siblings' merges.
    const bool antes = juntado_;
    juntado_ = false;
    Nodo r = n;
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Numero: r = FormateaNumero(n); break;
        case TipoNodo::Funcion: r = FormateaFuncion(n); break;
        case TipoNodo::Parentesis: r = arbol_.Parentesis(Formatea(arbol_.Hijo(n))); break;
        case TipoNodo::Negativo: r = arbol_.Negativo(Formatea(arbol_.Hijo(n))); break;
        case TipoNodo::Producto: r = FormateaProducto(n); break;
        case TipoNodo::Suma: r = FormateaSuma(n); break;
        case TipoNodo::Potencia: r = FormateaPotencia(n); break;
        default: break;
    }
    memoria_.emplace(n, std::pair{r, juntado_});
    juntado_ = juntado_ || antes;
    return r;
}

Nodo RedondeoConjunto::FormateaSuma(Nodo n) {
    std::vector<Operando> ops(arbol_.Operandos(n).begin(), arbol_.Operandos(n).end());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        Nodo original = ops[i].nodo;
        // Tested on a copy: a term that already carried its sign keeps it, and only a sign gained
        // by merging is moved into the operator.
        const bool conSigno = QuitaSigno(original);
        ops[i].nodo = Formatea(ops[i].nodo);
        // Un coeficiente juntado que sale negativo pasa su signo a la suma: a-2.77*x, no a+-2.77*x.
        if (i > 0 && !conSigno && QuitaSigno(ops[i].nodo)) ops[i].op = ops[i].op == '-' ? '+' : '-';
    }
    return arbol_.Cadena(TipoNodo::Suma, ops);
}

Nodo RedondeoConjunto::FormateaPotencia(Nodo n) {
    std::vector<Operando> ops(arbol_.Operandos(n).begin(), arbol_.Operandos(n).end());
    // With two decimals, 0.004^-1 has the exact value 250 but 0^-1 has none, so 250 is written.
    if (auto v = Puro(n); v && !PorSeparado(n)) {
        // 0.004^-1 redondeado por partes divide por cero: se da su valor.
        juntado_ = true;
        return NumeroConSigno(*v);
    }
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const Nodo base = ops[i].nodo;
        // 0.0015^x no puede quedar 0^x, sin valor donde x < 0: la base se escribe entera.
        if (i == 0 && arbol_.Tipo(base) == TipoNodo::Numero && !Puro(n) && arbol_.Valor(base) != 0 &&
            EsCero(arbol_.Valor(base), cifras_)) {
            // Leaving the base untouched still differs from rounding each number apart, so the
            // flag must be raised for Redondea to return this text.
            juntado_ = true;
            continue;
        }
        // (0.004/y)^9 tampoco puede quedar (0/y)^9.
        if (i == 0 && arbol_.Tipo(base) == TipoNodo::Parentesis) {
            if (auto entero = SinCoeficienteCero(arbol_.Hijo(base))) {
                ops[i].nodo = arbol_.Parentesis(*entero);
                continue;
            }
        }
        ops[i].nodo = Formatea(base);
    }
    return arbol_.Cadena(TipoNodo::Potencia, ops);
}

Nodo RedondeoConjunto::FormateaNumero(Nodo n) {
    const std::string_view lex = arbol_.Texto(n);
    // Un entero sale exacto del calculador, por largo que sea: ya está redondeado.
    if (EsEnteroExacto(lex)) return n;
    auto v = ValorNumero(lex);
    if (!v) return n;
    return arbol_.Numero(FormatNum::TextoRedondeado(*v, cifras_));
}

// Separa runs here as a trial, hence the saved flag. A product without numbers, or whose exact
// coefficient is zero or has no value, is left to the usual formatting.
std::optional<Nodo> RedondeoConjunto::SinCoeficienteCero(Nodo producto) {
    if (arbol_.Tipo(producto) != TipoNodo::Producto) return std::nullopt;
    const bool antes = juntado_;
    Partes p;
    Separa(arbol_.Operandos(producto), false, p);
    juntado_ = antes;
    if (!p.hayNumeros || !std::isfinite(p.exacto) || p.exacto == 0) return std::nullopt;
    // Lo que se escribiría: cada número por su lado o, si se aleja, el coeficiente junto.
    const bool porSeparado = std::isfinite(p.impreso) && std::fabs(p.impreso - p.exacto) <= Tolerancia(p.exacto);
    // For 0.004*x with two decimals, exact is 0.004 and printed is 0; the gap 0.004 is within
    // 0.005, so separate rounding would be chosen and would write zero. The exact coefficient is
    // therefore kept in full.
    if (porSeparado ? p.impreso != 0 : !EsCero(p.exacto, cifras_)) return std::nullopt;
    juntado_ = true;
    return ConCoeficiente(p.resto, p.exacto, false);
}

Nodo RedondeoConjunto::FormateaFuncion(Nodo n) {
    const Nodo arg = arbol_.Hijo(n);
    const Funcion f = arbol_.Fun(n);
    if (auto u = Puro(arg)) {
        // Ln(0.004) con dos decimales sería Ln(0): se da el valor de la función.
        const double exacto = EvaluaFuncion(f, *u);
        // An argument that is constant but still has a value after rounding falls through, and the
        // function stays written as a function.
        if (std::isfinite(exacto) && !PorSeparado(n)) {
            juntado_ = true;
            return NumeroConSigno(exacto);
        }
    }
    // Ln(0.004*x) no puede quedar Ln(0*x), sin valor en ningún punto, ni Tg(0.004*x) un Tg(0*x)
    // que no depende de x y divide por cero: el coeficiente del argumento se escribe entero.
    if (auto entero = SinCoeficienteCero(arg)) return arbol_.Func(f, *entero, arbol_.Texto(n));
    return arbol_.Func(f, Formatea(arg), arbol_.Texto(n));
}

// Division by an exact zero leaves no coefficient to merge, while division by a number that merely
// rounds to zero makes impreso infinite, which forces the merge. In 2*x/0.004 with two decimals,
// exacto becomes 500 and impreso infinite.
void RedondeoConjunto::AnotaNumero(double exacto, double impreso, bool divide, Partes& partes) {
    partes.hayNumeros = true;
    if (divide) {
        partes.exacto = exacto == 0 ? kNaN : partes.exacto / exacto;
        partes.impreso = impreso == 0 ? std::numeric_limits<double>::infinity() : partes.impreso / impreso;
    } else {
        partes.exacto *= exacto;
        partes.impreso *= impreso;
    }
}

double RedondeoConjunto::CoeficienteDe(Nodo termino) {
    // El de un producto es lo que se redondea de él: en 0.0045*Ln(10), 0.0045.
    switch (arbol_.Tipo(termino)) {
        case TipoNodo::Negativo: return -CoeficienteDe(arbol_.Hijo(termino));
        case TipoNodo::Producto: {
            Partes p;
            Separa(arbol_.Operandos(termino), false, p);
            return p.exacto;
        }
        // A term with no numeric coefficient counts as 1, so a plain x weighs in the search for
        // the largest one.
        default: return EsCoeficiente(termino) ? *Puro(termino) : 1;
    }
}

// Takes the number out of a parenthesis that divides. The caller must divide by exacto and impreso
// and keep resto as the divisor; the product of both parts is the original parenthesis.
std::optional<RedondeoConjunto::Extraido> RedondeoConjunto::Extrae(Nodo base) {
    if (arbol_.Tipo(base) != TipoNodo::Parentesis) return std::nullopt;
    const Nodo dentro = arbol_.Hijo(base);
    if (arbol_.Tipo(dentro) == TipoNodo::Producto) {
        // x/(0.004*y): el número del divisor pasa al coeficiente.
        Partes interno;
        Separa(arbol_.Operandos(dentro), false, interno);
        if (!interno.hayNumeros || !std::isfinite(interno.exacto) || interno.exacto == 0 || interno.resto.empty())
            return std::nullopt;
        // The coefficient 1 formats the remaining factors without a number, except that a leading
        // divisor still gets its 1 as numerator.
        Nodo resto = ConCoeficiente(interno.resto, 1, true);
        // The parentheses keep the whole product in the divisor: x/(y*z) must not become x/y*z.
        if (arbol_.Tipo(resto) != TipoNodo::Variable && arbol_.Tipo(resto) != TipoNodo::Funcion) resto = arbol_.Parentesis(resto);
        return Extraido{interno.exacto, interno.impreso, resto};
    }
    if (arbol_.Tipo(dentro) == TipoNodo::Suma) {
        // Una suma cuyo mayor coeficiente el redondeo cambia más de un 5 % (2.25E-06 con dos
        // decimales es 0): se saca ese coeficiente, y la suma que queda tiene uno de valor 1.
        // Con menos, redondear la suma guarda la proporción de sus términos.
        double mayor = 0;
        for (const Operando& t : arbol_.Operandos(dentro)) {
            const double c = CoeficienteDe(t.nodo);
            if (!std::isfinite(c)) return std::nullopt;
            mayor = std::max(mayor, std::fabs(c));
        }
        const double impreso = FormatNum::RedN(mayor, cifras_);
        // With two decimals, in x/(0.014*y+0.007) the largest is 0.014, which prints as 0.01: a
        // change of 0.004 against a limit of 0.0007. It is taken out, leaving (y+0.5), and the
        // product ends as 71.43*x/(y+0.5).
        if (mayor == 0 || std::fabs(impreso - mayor) <= 0.05 * mayor) return std::nullopt;
        return Extraido{mayor, impreso, arbol_.Parentesis(Escala(dentro, 1 / mayor))};
    }
    return std::nullopt;
}

// Adds to partes without clearing it. Each factor goes through the cases in order and the first
// that fits consumes it; factors formatted on the way are marked listo so that they are not
// rounded twice.
void RedondeoConjunto::Separa(std::span<const Operando> factores, bool invertido, Partes& partes) {
    for (std::size_t i = 0; i < factores.size(); ++i) {
        const Operando& o = factores[i];
        const bool divide = (o.op == '/') != invertido;
        const char op = invertido ? (divide ? '/' : '*') : o.op;
        const Nodo n = o.nodo;
        // El cociente de números que el formato de siempre ya calcula junto.
        double valor = 0;
        if (const std::size_t j = FinCociente(factores, i, valor); j > i) {
            // FinCociente returns the value without the signs in front of the first number, so
            // they are applied here.
            for (Nodo s = n; arbol_.Tipo(s) == TipoNodo::Negativo; s = arbol_.Hijo(s)) valor = -valor;
            AnotaNumero(valor, FormatNum::RedN(valor, cifras_), divide, partes);
            i = j;
            continue;
        }
        if (EsCoeficiente(n)) {
            auto impreso = PorSeparado(n);
            // If the constant loses its value when rounded, NaN makes impreso unusable and the
            // numbers are merged.
            AnotaNumero(*Puro(n), impreso ? *impreso : kNaN, divide, partes);
            continue;
        }
        // Lo que divide amplifica el redondeo: sus números pasan al coeficiente.
        if (divide) {
            if (auto e = Extrae(n)) {
                AnotaNumero(e->exacto, e->impreso, true, partes);
                partes.resto.push_back({'/', e->resto, true});
                continue;
            }
        }
        Nodo potencia = n;
        while (arbol_.Tipo(potencia) == TipoNodo::Parentesis) potencia = arbol_.Hijo(potencia);
        if (arbol_.Tipo(potencia) == TipoNodo::Potencia && arbol_.Operandos(potencia).size() == 2) {
            const Nodo exponente = arbol_.Operandos(potencia)[1].nodo;
            auto p = Puro(exponente);
            // The base really divides when the power is a divisor with a positive exponent or a
            // multiplier with a negative one. In x*(0.004*y)^-2 with two decimals, 0.004^-2 gives
            // 62500 while 0^-2 is infinite, so the result is 62500*x*y^-2.
            if (p && SoloNumeros(exponente) && (divide != (*p < 0))) {
                if (auto e = Extrae(arbol_.Operandos(potencia)[0].nodo)) {
                    const double impreso = std::pow(e->impreso, *PorSeparado(exponente));
                    // A negative coefficient under a fractional exponent gives NaN, which makes
                    // the whole product fall back to ProductoLlano.
                    AnotaNumero(std::pow(e->exacto, *p), impreso, divide, partes);
                    const Operando ops[] = {{'^', e->resto}, {'^', Formatea(exponente)}};
                    Nodo r = arbol_.Cadena(TipoNodo::Potencia, ops);
                    if (potencia != n) r = arbol_.Parentesis(r);
                    partes.resto.push_back({op, r, true});
                    continue;
                }
            }
        }
        // -x^2 entre los factores: su signo va al coeficiente.
        if (arbol_.Tipo(n) == TipoNodo::Negativo) {
            Nodo sinSigno = n;
            bool negativo = false;
            while (arbol_.Tipo(sinSigno) == TipoNodo::Negativo) {
                sinSigno = arbol_.Hijo(sinSigno);
                negativo = !negativo;
            }
            // Both coefficients change sign together, so their gap stays the same. hayNumeros is
            // not raised: a sign alone is no reason to merge.
            if (negativo) {
                partes.exacto = -partes.exacto;
                partes.impreso = -partes.impreso;
            }
            partes.resto.push_back({op, sinSigno, false});
            continue;
        }
        // Stored unformatted: ConCoeficiente may still have to spread the coefficient over its
        // terms before rounding.
        partes.resto.push_back({op, n, false});
    }
}

Nodo RedondeoConjunto::FormateaProducto(Nodo n) {
    // Separar prueba formas que sólo valen si se juntan los números.
    const bool antes = juntado_;
    Partes p;
    Separa(arbol_.Operandos(n), false, p);
    juntado_ = antes;
    if (!p.hayNumeros || !std::isfinite(p.exacto)) return ProductoLlano(n);
    // With two decimals 1.234*x stays apart, as 1.23 is only 0.004 off. In 1.234*5.678*x the exact
    // 7.0067 is 0.02 away from 1.23*5.68 = 6.9864, so it becomes 7.01*x.
    if (std::isfinite(p.impreso) && std::fabs(p.impreso - p.exacto) <= Tolerancia(p.exacto)) return ProductoLlano(n);
    juntado_ = true;
    return ConCoeficiente(p.resto, p.exacto, true);
}

// valor is meaningful only when the result is greater than i, and it leaves out the signs before
// the first number. A lone number returns i as well, since there is no divisor to join.
std::size_t RedondeoConjunto::FinCociente(std::span<const Operando> ops, std::size_t i, double& valor) const {
    // Como el formato de siempre: a/b/c de números al principio de un factor se calcula antes
    // de redondear si alguno cambiaría.
    if (ops[i].op == '/') return i;
    Nodo base = ops[i].nodo;
    while (arbol_.Tipo(base) == TipoNodo::Negativo) base = arbol_.Hijo(base);
    if (arbol_.Tipo(base) != TipoNodo::Numero) return i;
    auto v = ValorNumero(arbol_.Texto(base));
    if (!v) return i;
    bool cambia = FormatNum::RedN(*v, cifras_) != *v;
    valor = *v;
    std::size_t j = i;
    while (j + 1 < ops.size() && ops[j + 1].op == '/' && arbol_.Tipo(ops[j + 1].nodo) == TipoNodo::Numero) {
        auto d = ValorNumero(arbol_.Texto(ops[j + 1].nodo));
        if (!d || *d == 0) return i;
        cambia = cambia || FormatNum::RedN(*d, cifras_) != *d;
        valor /= *d;
        ++j;
    }
    // If no number changes when rounded, the quotient stays as written: 1/3 is not turned into
    // 0.33.
    return cambia ? j : i;
}

// Does not raise juntado_ for a quotient of numbers, because the usual format computes it the same
// way; only merges inside the other factors raise it through Formatea.
Nodo RedondeoConjunto::ProductoLlano(Nodo n) {
    auto ops = arbol_.Operandos(n);
    std::vector<Operando> salida;
    for (std::size_t i = 0; i < ops.size();) {
        double valor = 0;
        if (const std::size_t j = FinCociente(ops, i, valor); j > i) {
            Nodo r = arbol_.Numero(FormatNum::TextoRedondeado(valor, cifras_));
            for (Nodo s = ops[i].nodo; arbol_.Tipo(s) == TipoNodo::Negativo; s = arbol_.Hijo(s)) r = arbol_.Negativo(r);
            salida.push_back({ops[i].op, r});
            // The factors up to j are already inside the number just written.
            i = j + 1;
            continue;
        }
        salida.push_back({ops[i].op, Formatea(ops[i].nodo)});
        ++i;
    }
    return arbol_.Cadena(TipoNodo::Producto, salida);
}

// The sign becomes a node of its own around a positive literal, which lets QuitaSigno find it
// later. A value written as 0 gets no sign.
Nodo RedondeoConjunto::NumeroConSigno(double v, bool redondea) {
    const std::string texto = redondea ? FormatNum::TextoRedondeado(std::fabs(v), cifras_) : TextoNumero(std::fabs(v));
    Nodo r = arbol_.Numero(texto);
    return v < 0 && texto != "0" ? arbol_.Negativo(r) : r;
}

// Flips the sign instead of setting it, so applying it twice gives back the same expression. In a
// product the sign sits on the first factor, where QuitaSigno looks for it.
Nodo RedondeoConjunto::ConSigno(Nodo n) {
    if (arbol_.Tipo(n) == TipoNodo::Negativo) return arbol_.Hijo(n);
    if (arbol_.Tipo(n) == TipoNodo::Producto) {
        std::vector<Operando> ops(arbol_.Operandos(n).begin(), arbol_.Operandos(n).end());
        ops[0].nodo = ConSigno(ops[0].nodo);
        return arbol_.Cadena(TipoNodo::Producto, ops);
    }
    return arbol_.Negativo(n);
}

// Changes n only when it returns true; the caller then has to put the sign somewhere else.
bool RedondeoConjunto::QuitaSigno(Nodo& n) {
    if (arbol_.Tipo(n) == TipoNodo::Negativo) {
        n = arbol_.Hijo(n);
        return true;
    }
    if (arbol_.Tipo(n) == TipoNodo::Producto && arbol_.Tipo(arbol_.Operandos(n)[0].nodo) == TipoNodo::Negativo) {
        n = ConSigno(n);
        return true;
    }
    return false;
}

// Takes resto by value because it rewrites factors while placing k. Factors not yet listo are
// formatted here, so no caller should format the result again.
Nodo RedondeoConjunto::ConCoeficiente(std::vector<Factor> resto, double k, bool redondea) {
    if (resto.empty()) return NumeroConSigno(k, redondea);
    // Un factor entre paréntesis recibe el coeficiente en cada término: (0.003-0.02*x)/0.002
    // da (1.33-8*x), no 455*(0-0.02*x).
    if (redondea) {
        for (Factor& f : resto) {
            // Divisors are skipped, since multiplying their terms by k would divide the product by
            // it.
            if (f.op == '/' || f.listo || arbol_.Tipo(f.nodo) != TipoNodo::Parentesis) continue;
            f.nodo = Escala(arbol_.Hijo(f.nodo), k);
            const TipoNodo t = arbol_.Tipo(f.nodo);
            if (t != TipoNodo::Variable && t != TipoNodo::Numero && t != TipoNodo::Funcion) f.nodo = arbol_.Parentesis(f.nodo);
            f.listo = true;
            // The coefficient is now inside the parenthesis; the break and this 1 keep it from
            // being applied a second time.
            k = 1;
            break;
        }
    }
    std::vector<Operando> ops;
    const bool negativo = k < 0;
    // Un coeficiente que se escribe 1 sobra: y, no 1*y.
    const double escrito = redondea ? FormatNum::RedN(std::fabs(k), cifras_) : std::fabs(k);
    // With two decimals 0.998 is written 1 and is dropped. Before a divisor the 1 must stay as
    // numerator: 1/y, not y.
    if (escrito != 1 || resto[0].op == '/') ops.push_back({'*', NumeroConSigno(std::fabs(k), redondea)});
    for (const Factor& f : resto) ops.push_back({ops.empty() ? '*' : f.op, f.listo ? f.nodo : Formatea(f.nodo)});
    Nodo r = ops.size() == 1 ? ops[0].nodo : arbol_.Cadena(TipoNodo::Producto, ops);
    // The sign is applied last because the coefficient that would carry it may have been dropped:
    // -1 by y gives -y.
    return negativo ? ConSigno(r) : r;
}

// Spreads k down to each term's coefficient, so k reaches a number before its single rounding. The
// result is already formatted and always counts as a merge.
Nodo RedondeoConjunto::Escala(Nodo n, double k) {
    juntado_ = true;
    // Products go to their own case even when constant: in 0.0045*Ln(10) only 0.0045 is scaled and
    // Ln(10) stays written.
    if (arbol_.Tipo(n) != TipoNodo::Producto && EsCoeficiente(n)) return NumeroConSigno(*Puro(n) * k);
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Parentesis: return arbol_.Parentesis(Escala(arbol_.Hijo(n), k));
        case TipoNodo::Negativo: return Escala(arbol_.Hijo(n), -k);
        case TipoNodo::Suma: {
            std::vector<Operando> ops(arbol_.Operandos(n).begin(), arbol_.Operandos(n).end());
            for (std::size_t i = 0; i < ops.size(); ++i) {
                ops[i].nodo = Escala(ops[i].nodo, k);
                // Scaling 0.003-0.02*x by -500 gives -1.5 and -10*x; the second sign turns the
                // minus into a plus: -1.5+10*x.
                if (i > 0 && QuitaSigno(ops[i].nodo)) ops[i].op = ops[i].op == '-' ? '+' : '-';
            }
            return arbol_.Cadena(TipoNodo::Suma, ops);
        }
        case TipoNodo::Producto: {
            Partes p;
            Separa(arbol_.Operandos(n), false, p);
            if (std::isfinite(p.exacto)) return ConCoeficiente(p.resto, p.exacto * k, true);
            // Without a usable coefficient the product is kept as one factor and k is written in
            // front of it.
            return ConCoeficiente({{'*', n, false}}, k, true);
        }
        default: return ConCoeficiente({{'*', n, false}}, k, true);
    }
}

}  // namespace calquin
