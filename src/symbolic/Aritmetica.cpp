#include "symbolic/Aritmetica.h"

#include <cmath>

#include "base/Caracteres.h"
#include "symbolic/Coeficiente.h"
#include "symbolic/FormaTexto.h"
#include "symbolic/NumeroSeguro.h"
#include "symbolic/PilaPaso.h"
#include "base/TextoNumero.h"
#include "base/InformeError.h"

namespace calquin {

namespace {

using Nivel = ControlProfundidad::Nivel;

bool EsEntero(double v) { return std::trunc(v) == v; }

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


Val Aritmetica::CalculaNegar(Val a) {
    Nivel nivel(prof_);
    // Sumandos no vuelve a la aritmética: vale el texto de paso de la clase.
    std::string& r = texto_;
    r.clear();
    auto terminos = v_.Sumandos(a);
    inicios_.clear();
    bool vacio = false;
    for (Val t : terminos) {
        // Como AplicaSigno('-', t): el signo se invierte o se antepone "-".
        std::string_view tt = v_.Texto(t);
        inicios_.push_back(static_cast<uint32_t>(r.size()));
        vacio = vacio || tt.empty();
        if (!tt.empty() && (tt[0] == '+' || tt[0] == '-')) {
            r += tt[0] == '+' ? '-' : '+';
            r += tt.substr(1);
        } else {
            r += '-';
            r += tt;
        }
    }
    std::string_view limpio = r;
    const bool quitado = !limpio.empty() && limpio[0] == '+';
    if (quitado) limpio.remove_prefix(1);
    if (limpio == "-0") return v_.Cero();
    const Val negado = v_.Interna(limpio);
    if (vacio || v_.TieneSumandos(negado)) return negado;
    // Cada término cambiado de signo corta donde cortaba, con el mismo resto y el
    // coeficiente opuesto; el "/" fuera de paréntesis no depende de los signos.
    negados_.clear();
    inicios_.push_back(static_cast<uint32_t>(r.size()));
    for (std::size_t i = 0; i < terminos.size(); ++i) {
        const std::size_t desde = inicios_[i] + (i == 0 && quitado ? 1 : 0);
        // Un solo término negado es todo el negado: no se vuelve a buscar.
        const Val t =
            terminos.size() == 1 ? negado : v_.Interna(std::string_view(r).substr(desde, inicios_[i + 1] - desde));
        negados_.push_back(t);
        // Cambiar el signo de delante o anteponer "-" no mueve ningún otro operador.
        const std::string_view tt = v_.Texto(terminos[i]);
        if (tt[0] == '+' || tt[0] == '-')
            v_.AnotaSigno(t, i == 0 && quitado ? 0 : tt[0] == '+' ? '-' : '+', terminos[i], true);
        else
            v_.AnotaSigno(t, '-', terminos[i], false);
        const auto cr = v_.Coef(terminos[i]);
        const std::string_view c = v_.Texto(cr.coef);
        Val opuesto;
        if (c == "1") {
            opuesto = v_.MenosUno();
        } else if (c == "-1") {
            opuesto = v_.Uno();
        } else if (!c.empty() && c[0] == '-') {
            opuesto = v_.InternaCorto(c.substr(1));
        } else {
            signo_.assign(1, '-');
            signo_ += c;
            opuesto = v_.InternaCorto(signo_);
        }
        v_.AnotaCoef(t, opuesto, cr.resto);
    }
    v_.AnotaSumaDe(negado, negados_);
    v_.AnotaSumandos(negado, negados_);
    v_.AnotaFraccion(negado, v_.EsFraccion(a));
    return negado;
}

Valores::Fraccion Aritmetica::Fraccion(Val s) {
    auto f = v_.SeparaFraccion(s);
    // "-(x+1)/y", la fracción negada, tiene por numerador "-(x+1)": se pasa a sumandos para
    // que las cuentas que siguen no lo lleven como un factor entre paréntesis sin multiplicar.
    std::string_view num = v_.Texto(f.num);
    if (num.size() > 2 && (num[0] == '-' || num[0] == '+') && num[1] == '(') {
        Val dentro = v_.QuitaParentesis(v_.Interna(num.substr(1)));
        if (v_.Texto(dentro).size() + 1 < num.size()) f.num = num[0] == '-' ? Negar(dentro) : dentro;
    }
    // "(x/y)/z": el numerador o el denominador sin paréntesis es otra fracción; se aplana
    // para que ninguna cuenta lea "x/y/z" como x/(y/z).
    for (int vuelta = 0; v_.EsFraccion(f.num) || v_.EsFraccion(f.den); ++vuelta) {
        if (vuelta == kProfundidadMaxima) Lanza(ErrorCalc::DemasiadoAnidada);
        if (v_.EsFraccion(f.num)) {
            auto g = v_.SeparaFraccion(f.num);
            f.den = Multiplicar(g.den, f.den);
            f.num = g.num;
        }
        if (v_.EsFraccion(f.den)) {
            auto g = v_.SeparaFraccion(f.den);
            f.num = Multiplicar(f.num, g.den);
            f.den = g.num;
        }
    }
    return f;
}

Val Aritmetica::CalculaSumar(Val a, Val b) {
    Nivel nivel(prof_);
    Val x = v_.QuitaParentesis(a), y = v_.QuitaParentesis(b);
    bool qa = v_.EsFraccion(x), qb = v_.EsFraccion(y);
    if (!qa && !qb) return SumaTerminos(x, y);
    Val num, den;
    if (qa && qb) {
        auto fa = Fraccion(x), fb = Fraccion(y);
        if (v_.SonIguales(fa.den, fb.den)) {
            num = SumaTerminos(fa.num, fb.num);
            den = fa.den;
        } else {
            Val p = Multiplicar(fa.num, fb.den);
            num = SumaTerminos(p, Multiplicar(fa.den, fb.num));
            den = Multiplicar(fa.den, fb.den);
        }
    } else if (qa) {
        auto fa = Fraccion(x);
        num = SumaTerminos(fa.num, Multiplicar(fa.den, y));
        den = fa.den;
    } else {
        auto fb = Fraccion(y);
        Val p = Multiplicar(x, fb.den);
        num = SumaTerminos(p, fb.num);
        den = fb.den;
    }
    return Dividir(num, den);
}

Val Aritmetica::CalculaRestar(Val a, Val b) {
    Nivel nivel(prof_);
    auto restaTerminos = [&](Val x, Val y) { return Sumar(x, Negar(y)); };
    bool qa = v_.EsFraccion(a), qb = v_.EsFraccion(b);
    if (!qa && !qb) return restaTerminos(a, b);
    Val num, den;
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        Val p = Multiplicar(fa.num, fb.den);
        num = restaTerminos(p, Multiplicar(fa.den, fb.num));
        den = Multiplicar(fa.den, fb.den);
    } else if (qa) {
        auto fa = Fraccion(a);
        num = restaTerminos(fa.num, Multiplicar(fa.den, b));
        den = fa.den;
    } else {
        auto fb = Fraccion(b);
        Val p = Multiplicar(a, fb.den);
        num = restaTerminos(p, fb.num);
        den = fb.den;
    }
    return Dividir(num, den);
}

Val Aritmetica::CalculaMultiplicar(Val a, Val b) {
    Nivel nivel(prof_);
    bool qa = v_.EsFraccion(a), qb = v_.EsFraccion(b);
    if (!qa && !qb) return MultTerminos(a, b);
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        Val n = MultTerminos(fa.num, fb.num);
        return Dividir(n, MultTerminos(fa.den, fb.den));
    }
    if (qa) {
        auto fa = Fraccion(a);
        return Dividir(MultTerminos(fa.num, b), fa.den);
    }
    auto fb = Fraccion(b);
    return Dividir(MultTerminos(a, fb.num), fb.den);
}

Val Aritmetica::CalculaDividir(Val a, Val b) {
    Nivel nivel(prof_);
    bool qa = v_.EsFraccion(a), qb = v_.EsFraccion(b);
    Val n, d;
    if (qa && qb) {
        auto fa = Fraccion(a), fb = Fraccion(b);
        n = Multiplicar(fa.num, fb.den);
        d = Multiplicar(fa.den, fb.num);
    } else if (qa) {
        auto fa = Fraccion(a);
        n = fa.num;
        d = Multiplicar(fa.den, b);
    } else if (qb) {
        auto fb = Fraccion(b);
        n = Multiplicar(a, fb.den);
        d = fb.num;
    } else {
        return SimplificaFraccion(a, b);
    }
    // SimplificaFraccion(n, d) da lo mismo que Dividir(n, d): se recuerda como tal, y el
    // despeje, que vuelve a dividir los mismos valores, ya lo encuentra hecho.
    Val r = v_.Recordado('/', n, d);
    if (r == kSinValor) {
        r = SimplificaFraccion(n, d);
        v_.Recuerda('/', n, d, r);
    }
    return r;
}

Val Aritmetica::SimplificaFraccion(Val n, Val d) {
    std::string_view dt = v_.Texto(d);
    if (dt == "1") return n;
    if (dt == "-1") return Negar(n);
    if (dt == "0") Lanza(ErrorCalc::DivisionPorCero);
    if (v_.Texto(n) == "0") return v_.Cero();
    // Igual que al sumar: "2/3" sobre "y" no puede escribirse "2/3/y".
    if (v_.EsFraccion(n) || v_.EsFraccion(d)) return Dividir(n, d);
    if (cfg_.calcExpNum && v_.EsNumero(d)) {
        if (v_.EsNumero(n)) return v_.Interna(Texto(num::Cociente(Valor(n), Valor(d))));
        return Multiplicar(v_.Interna(Texto(num::Cociente(1, Valor(d)))), n);
    }
    // Un solo número frente a un solo término con resto: sus claves no pueden coincidir, ni
    // con el signo cambiado, y no hace falta calcularlas.
    const bool numeroYResto = v_.Sumandos(n).size() == 1 && v_.Sumandos(d).size() == 1 &&
                              (v_.Coef(n).resto == v_.Vacio()) != (v_.Coef(d).resto == v_.Vacio());
    if (!numeroYResto) {
        if (v_.SonIguales(n, d)) return v_.Uno();
        // Negar deja el mismo número de términos: si no pueden ser iguales, tampoco opuestos.
        if (v_.PuedenSerIguales(n, d) && v_.SonIguales(n, Negar(d))) return v_.MenosUno();
    }
    // Interna no vuelve a la aritmética: el texto de paso no se pisa. Los paréntesis se
    // escriben en el cociente, sin hacer los valores "(n)" ni "(d)".
    const bool parenNum = v_.SumaConParentesis(n), parenDen = v_.ExpConParentesis(d);
    cociente_.clear();
    if (parenNum) cociente_ += '(';
    cociente_ += v_.Texto(n);
    if (parenNum) cociente_ += ')';
    cociente_ += '/';
    if (parenDen) cociente_ += '(';
    cociente_ += v_.Texto(d);
    if (parenDen) cociente_ += ')';
    Val q = v_.Interna(cociente_);
    const Val partes[2] = {n, d};
    v_.AnotaUnion(q, '/', partes, (parenNum ? 1u : 0u) | (parenDen ? 2u : 0u));
    v_.AnotaFraccion(q, true);
    v_.AnotaCociente(q, n, d);
    return q;
}

Val Aritmetica::CalculaElevar(Val a, Val b) {
    Nivel nivel(prof_);
    std::string_view bt = v_.Texto(b), at = v_.Texto(a);
    if (bt == "0") return v_.Uno();
    if (bt == "1") return a;
    if (at == "0") {
        // 0 elevado a un número negativo no es 0: es una división por cero.
        auto v = v_.ValorConstante(b);
        if (v && *v < 0) throw Fallo(kErrDivisionCero);
        return v_.Cero();
    }
    if (at == "1") return v_.Uno();
    return ElevaGeneral(a, b);
}

bool Aritmetica::JuntarExponentesVale(Val base, Val e, Val b) {
    // (a^e)^b = a^(e*b) vale con b entero; con b cualquiera sólo si a^e no puede ser el
    // resultado positivo de una base negativa: (x^2)^(1/2) es |x|, no x.
    if (auto vb = v_.ValorConstante(b); vb && EsEntero(*vb)) return true;
    if (auto ve = v_.ValorConstante(e); ve && !(EsEntero(*ve) && std::fmod(*ve, 2) == 0)) return true;
    return v_.EsNumero(base) || EsConstantePositiva(v_.Texto(base));
}

Val Aritmetica::ElevaGeneral(Val a, Val b) {
    if (v_.EsNumero(a) && v_.EsNumero(b)) {
        std::string exacta = PotenciaEntera(v_.Texto(a), v_.Texto(b));
        if (!exacta.empty()) return v_.Interna(exacta);
        return v_.Interna(Texto(num::Potencia(Valor(a), Valor(b))));
    }
    auto be = v_.Potencia(a);
    if (v_.Texto(be.exp) != "1" && !JuntarExponentesVale(be.base, be.exp, b)) {
        Val pa = v_.ParentizaBase(a);
        return InternaPotencia(pa, v_.ParentizaExp(b));
    }
    Val e2 = Multiplicar(be.exp, b);
    Val pb = v_.ParentizaBase(be.base);
    Val pe = v_.ParentizaExp(e2);
    return InternaPotencia(pb, pe);
}

Val Aritmetica::InternaPotencia(Val base, Val exp) {
    // Exponente 0 da "1" y exponente 1 la base; el texto de paso vale: Interna no vuelve a la
    // aritmética.
    const std::string_view et = v_.Texto(exp);
    if (et == "0") return v_.Uno();
    if (et == "1") return base;
    texto_.assign(v_.Texto(base));
    texto_ += '^';
    texto_ += et;
    const Val p = v_.Interna(texto_);
    const Val partes[2] = {base, exp};
    v_.AnotaUnion(p, '^', partes);
    AnotaFactorSuelto(p);
    // Con la base entre paréntesis si lleva operadores, el primer "^" de fuera es este.
    v_.AnotaPotencia(p, base, exp);
    return p;
}

void Aritmetica::AnotaFactorSuelto(Val f) {
    // Sin signo delante ni operadores fuera de paréntesis salvo "^": un término de un factor,
    // sin "/" fuera, de coeficiente 1 si no empieza por un número.
    const std::string_view t = v_.Texto(f);
    if (t.empty() || t[0] == '+' || t[0] == '-') return;
    v_.AnotaFraccion(f, false);
    v_.AnotaSumandos(f, std::span<const Val>(&f, 1));
    v_.AnotaFactores(f, std::span<const Val>(&f, 1));
    if (!v_.EmpiezaPorNumero(f)) v_.AnotaCoef(f, v_.Uno(), f);
}

// Cada operación se recuerda por sus operandos durante la operación pública.
Val Aritmetica::Negar(Val a) {
    Val r = v_.Recordado('n', a, 0);
    if (r == kSinValor) {
        r = CalculaNegar(a);
        v_.Recuerda('n', a, 0, r);
    }
    return r;
}

Val Aritmetica::Sumar(Val a, Val b) {
    Val r = v_.Recordado('+', a, b);
    if (r == kSinValor) {
        r = CalculaSumar(a, b);
        v_.Recuerda('+', a, b, r);
    }
    return r;
}

Val Aritmetica::Restar(Val a, Val b) {
    Val r = v_.Recordado('-', a, b);
    if (r == kSinValor) {
        r = CalculaRestar(a, b);
        v_.Recuerda('-', a, b, r);
    }
    return r;
}

Val Aritmetica::Multiplicar(Val a, Val b) {
    Val r = v_.Recordado('*', a, b);
    if (r == kSinValor) {
        r = CalculaMultiplicar(a, b);
        v_.Recuerda('*', a, b, r);
    }
    return r;
}

Val Aritmetica::Dividir(Val a, Val b) {
    // Lo que no es fracción entre 1 queda igual: ni se busca ni se recuerda.
    if (b == v_.Uno() && !v_.EsFraccion(a)) return a;
    Val r = v_.Recordado('/', a, b);
    if (r == kSinValor) {
        r = CalculaDividir(a, b);
        v_.Recuerda('/', a, b, r);
    }
    return r;
}

Val Aritmetica::Elevar(Val a, Val b) {
    // Exponente 0 ó 1: la cuenta está hecha.
    if (b == v_.Cero()) return v_.Uno();
    if (b == v_.Uno()) return a;
    Val r = v_.Recordado('^', a, b);
    if (r == kSinValor) {
        r = CalculaElevar(a, b);
        v_.Recuerda('^', a, b, r);
    }
    return r;
}

Val Aritmetica::SimplificaProducto(Val a, Val b) {
    // Lo mismo que SimplificaTermino del texto a*b, cuyos factores son los de a seguidos de
    // los de b: ni se escribe ni se interna.
    Val r = v_.Recordado('p', a, b);
    if (r == kSinValor) {
        r = CalculaTermino(a, b);
        v_.Recuerda('p', a, b, r);
    }
    return r;
}

Val Aritmetica::SimplificaTermino(Val t) {
    Val r = v_.Recordado('t', t, 0);
    if (r == kSinValor) {
        r = CalculaTermino(t, kSinValor);
        v_.Recuerda('t', t, 0, r);
    }
    return r;
}

// --- Términos semejantes ---

TerminoPreparado Aritmetica::Prepara(Val texto) {
    TerminoPreparado t;
    auto cr = v_.Coef(texto);
    t.texto = texto;
    t.coef = cr.coef;
    t.resto = cr.resto;
    t.clave = v_.ClaveSuma(cr.resto);
    return t;
}

void Aritmetica::PreparaTodos(Val suma, std::vector<TerminoPreparado>& ts) {
    ts.clear();
    auto terminos = v_.Sumandos(suma);
    ts.reserve(terminos.size());
    for (Val t : terminos) ts.push_back(Prepara(t));
}

bool Aritmetica::Regular(const TerminoPreparado* unico) {
    if (!unico) return true;
    std::string_view texto = v_.Texto(unico->texto);
    if (!texto.empty() && texto[0] == '+') texto.remove_prefix(1);
    if (texto == "-0") return true;
    if (texto.empty() || texto.front() != '(') return true;
    const Val t = v_.SinSigno(unico->texto);
    return v_.QuitaParentesis(t) == t;
}

std::vector<TerminoPreparado> Aritmetica::TomaFila() {
    if (filasLibres_.empty()) return {};
    auto f = std::move(filasLibres_.back());
    filasLibres_.pop_back();
    f.clear();
    return f;
}

void Aritmetica::DevuelveFila(std::vector<TerminoPreparado>&& f) { filasLibres_.push_back(std::move(f)); }

// Preparar y sumar no vuelven a la aritmética: una sola fila de paso vale para todos.
SumaAcumulada Aritmetica::NuevaSuma(Val inicial) {
    PreparaTodos(inicial, depaso_);
    return SumaAcumulada(v_, sumas_, depaso_, Prepara(v_.Cero()));
}

void Aritmetica::Encadena(Cadena& c, Val b, bool resta) {
    // Sólo sin fracciones y sin paréntesis que Sumar quitaría es lo mismo que sumar listas.
    Val y = kSinValor;
    bool directo = !(resta && v_.EsFraccion(b));
    if (directo) {
        y = v_.QuitaParentesis(resta ? Negar(b) : b);
        directo = !v_.EsFraccion(y);
    }
    if (directo && !c.lista) {
        directo = !v_.EsFraccion(c.texto) && v_.QuitaParentesis(c.texto) == c.texto;
        if (directo) c.lista.emplace(NuevaSuma(c.texto));
    }
    if (directo && c.lista && Regular(c.lista->Unico())) {
        PreparaTodos(y, depaso_);
        c.lista->Suma(depaso_);
        return;
    }
    if (c.lista) {
        c.texto = c.lista->Texto();
        c.lista.reset();
    }
    c.texto = resta ? Restar(c.texto, b) : Sumar(c.texto, b);
}

Val Aritmetica::CadenaDe(Val a, Val b, bool resta) {
    // Aparte de lo que recuerdan Sumar y Restar: aunque dé lo mismo, no se cuenta con ello.
    const char op = resta ? 'R' : 'S';
    Val r = v_.Recordado(op, a, b);
    if (r == kSinValor) {
        Cadena c = EmpiezaCadena(a);
        Encadena(c, b, resta);
        r = TerminaCadena(c);
        v_.Recuerda(op, a, b, r);
    }
    return r;
}

Val Aritmetica::TerminaCadena(Cadena& c) {
    if (c.lista) {
        c.texto = c.lista->Texto();
        c.lista.reset();
    }
    return c.texto;
}

Val Aritmetica::SumaTerminos(Val a, Val b) {
    // Un producto puede dar una fracción ("2*(2/3)*0.5" da "2/3"): pegada a otros términos,
    // "2/3+8" se leería luego como 2/(3+8).
    if (v_.EsFraccion(a) || v_.EsFraccion(b)) return Sumar(a, b);
    SumaAcumulada suma = NuevaSuma(a);
    PreparaTodos(b, depaso_);
    suma.Suma(depaso_);
    return suma.Texto();
}

Val Aritmetica::MultTerminos(Val a, Val b) {
    auto ta = v_.Sumandos(a);
    auto tb = v_.Sumandos(b);
    prof_.Productos(ta.size() * tb.size());
    if (ta.size() == 1 && tb.size() == 1) {
        // Un solo producto con resto, sin signo ni paréntesis delante: sumarlo a "0" lo
        // deja como está, y la suma no se arma.
        // Multiplicar ya recuerda el resultado: el producto de los dos términos sólo se
        // recuerda aparte si la suma hace falta.
        Val t = v_.Recordado('p', ta[0], tb[0]);
        const bool recordado = t != kSinValor;
        if (!recordado) t = CalculaTermino(ta[0], tb[0]);
        const std::string_view tt = v_.Texto(t);
        if (!tt.empty() && tt[0] != '+' && tt[0] != '(' && v_.Coef(t).resto != v_.Vacio()) return t;
        if (!recordado) v_.Recuerda('p', ta[0], tb[0], t);
    }
    // Cada fila se suma al total como haría Sumar con los textos, salvo que un total o una
    // fila de un solo término entre paréntesis cambiaría al quitárselos: entonces se sigue
    // con los textos.
    SumaAcumulada total = NuevaSuma(v_.Cero());
    Val totalTexto = kSinValor;
    bool acumulando = true;
    // Los productos de términos vuelven a multiplicar: cada nivel toma su propia fila.
    std::vector<TerminoPreparado> fila = TomaFila();
    struct Devuelve {
        Aritmetica& a;
        std::vector<TerminoPreparado>& f;
        ~Devuelve() { a.DevuelveFila(std::move(f)); }
    } devuelve{*this, fila};
    std::string filaTexto;
    for (Val ai : ta) {
        filaTexto.clear();
        fila.clear();
        for (Val bj : tb) {
            Val t = SimplificaProducto(ai, bj);
            std::string_view tt = v_.Texto(t);
            if (tt == "0") continue;
            if (acumulando) {
                fila.push_back(Prepara(t));
                continue;
            }
            if (tt.empty() || (tt[0] != '+' && tt[0] != '-')) filaTexto += '+';
            filaTexto += tt;
        }
        // El texto de la fila sólo hace falta al dejar de acumular: no se escribe antes.
        const bool filaVacia = fila.empty();
        if (acumulando && filaVacia) PreparaTodos(v_.Cero(), fila);
        if (acumulando && Regular(total.Unico()) && Regular(fila.size() == 1 ? &fila[0] : nullptr)) {
            total.Suma(fila);
            continue;
        }
        if (acumulando && !filaVacia) {
            for (const auto& p : fila) {
                std::string_view pt = v_.Texto(p.texto);
                if (pt.empty() || (pt[0] != '+' && pt[0] != '-')) filaTexto += '+';
                filaTexto += pt;
            }
        }
        Val filaVal = filaTexto.empty() ? v_.Cero() : v_.Interna(LimpiaSigno(filaTexto));
        if (acumulando) totalTexto = total.Texto();
        acumulando = false;
        totalTexto = Sumar(totalTexto, filaVal);
    }
    return acumulando ? total.Texto() : totalTexto;
}

Val Aritmetica::CalculaTermino(Val a, Val b) {
    ProductoCoeficientes c(cfg_.puntoDec);
    // Los factores de los restos, juntos, son los del producto de los restos: se combinan sin
    // escribir ese producto. La lista de paso es de la clase: CombinaFactores la copia antes
    // de volver a la aritmética.
    cortes_.clear();
    // Con un solo coeficiente que no sea 1, el producto suele ser su mismo texto.
    Val solo = kSinValor;
    int cuantos = 0;
    auto multiplica = [&](Val coef) {
        c.Multiplica(v_.Texto(coef));
        solo = coef;
        ++cuantos;
    };
    auto factor = [&](Val f) {
        auto cr = v_.Coef(f);
        if (cr.coef != v_.Uno()) multiplica(cr.coef);
        if (v_.Texto(cr.resto).empty()) return;
        auto fr = v_.Factores(cr.resto);
        cortes_.insert(cortes_.end(), fr.begin(), fr.end());
    };
    // Los factores de un término son su coeficiente, con su signo, y los de su resto: el
    // término no se parte. Un resto con signo delante ("2*-x") se parte como siempre.
    for (Val t : {a, b}) {
        if (t == kSinValor) continue;
        auto cr = v_.Coef(t);
        const std::string_view rt = v_.Texto(cr.resto);
        if (!rt.empty() && (rt[0] == '+' || rt[0] == '-')) {
            for (Val f : v_.Factores(t)) factor(f);
            continue;
        }
        if (cr.coef != v_.Uno()) multiplica(cr.coef);
        if (rt.empty()) continue;
        for (Val f : v_.Factores(cr.resto)) factor(f);
    }
    Val r = cortes_.empty() ? v_.Vacio() : CombinaFactores(cortes_);
    const std::string coef = c.Texto();
    auto valorCoef = [&] {
        if (coef == "1") return v_.Uno();
        if (coef == "-1") return v_.MenosUno();
        if (coef == "0") return v_.Cero();
        if (cuantos == 1 && v_.Texto(solo) == coef) return solo;
        return v_.InternaCorto(coef);
    };
    const std::string_view rt = v_.Texto(r);
    if (rt == "1") return valorCoef();
    if (coef == "0") return v_.Cero();
    if (rt.empty()) {
        // Sin resto el término es el coeficiente, un número sin "/".
        const Val n = valorCoef();
        v_.AnotaFraccion(n, false);
        return n;
    }
    // "1*r" es r: ni se escribe ni se busca.
    Val termino = r;
    if (coef != "1") {
        FormaTermino(coef, rt, texto_);
        termino = v_.Interna(texto_);
        if (coef == "-1") {
            v_.AnotaSigno(termino, '-', r, false);
        } else if (v_.MerecePorLargo(termino)) {
            const Val partes[2] = {valorCoef(), r};
            v_.AnotaUnion(termino, '*', partes);
        }
    }
    // Un "/" fuera de paréntesis sólo puede venir del resto.
    v_.AnotaFraccion(termino, v_.EsFraccion(r));
    // "c*r", "-r" o r: el coeficiente y el resto son los de la cuenta.
    const bool unidad = coef == "1" || coef == "-1";
    const Val cv = valorCoef();
    if (!(unidad && v_.EmpiezaPorNumero(r))) v_.AnotaCoef(termino, cv, r);
    // Sin signo al frente del resto, "c*r" y "-r" son un solo término; "c*r" tiene por
    // factores c y los de r, que CombinaFactores ya dejó anotados.
    if (rt[0] == '+' || rt[0] == '-' || termino == r) return termino;
    v_.AnotaSumandos(termino, std::span<const Val>(&termino, 1));
    if (!unidad && v_.TieneFactores(r)) {
        auto fr = v_.Factores(r);
        cortes_.assign(1, cv);
        cortes_.insert(cortes_.end(), fr.begin(), fr.end());
        v_.AnotaFactores(termino, cortes_);
    }
    return termino;
}

Val Aritmetica::CombinaFactores(std::span<const Val> factores) {
    // Sumar los exponentes vuelve a la aritmética, que también combina: cada llamada apila
    // sus partes y las lee por posición.
    const NivelPila<Parte> nivel(partes_);
    const std::size_t base = nivel.Base();
    const std::size_t n = factores.size();
    for (Val f : factores) {
        Parte p{f, kSinValor, kSinValor, 0};
        if (!v_.Texto(f).empty()) {
            auto be = v_.Potencia(f);
            p.base = be.base;
            p.exp = be.exp;
            p.clave = v_.ClaveSuma(be.base);
        }
        partes_.push_back(p);
    }
    std::size_t usados = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (v_.Texto(partes_[base + i].f).empty()) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (v_.Texto(partes_[base + j].f).empty() || partes_[base + j].clave != partes_[base + i].clave) continue;
            Val e = v_.ParentizaExp(Sumar(partes_[base + i].exp, partes_[base + j].exp));
            std::string_view et = v_.Texto(e);
            const Val b = partes_[base + i].base;
            Val unido = InternaPotencia(b, e);
            if (et != "0" && et != "1") v_.AnotaPotencia(unido, b, e);
            partes_[base + i].f = unido;
            partes_[base + j].f = v_.Vacio();
            break;
        }
        const Val fi = partes_[base + i].f;
        if (v_.Texto(fi) == "1") continue;
        // Cada factor, suelto o juntado, no tiene "*" fuera de paréntesis: es uno de los cortes.
        partes_[base + usados++].f = fi;
    }
    if (usados == 0) return v_.Uno();
    cortes_.clear();
    texto_.clear();
    for (std::size_t k = 0; k < usados; ++k) cortes_.push_back(partes_[base + k].f);
    // Un solo factor es su propio producto: ni se escribe ni se busca.
    Val r = cortes_[0];
    if (usados > 1) {
        for (std::size_t k = 0; k < usados; ++k) {
            if (k > 0) texto_ += '*';
            texto_ += v_.Texto(cortes_[k]);
        }
        r = v_.Interna(texto_);
        v_.AnotaUnion(r, '*', cortes_);
    }
    v_.AnotaFactores(r, cortes_);
    bool fraccion = false;
    for (Val f : cortes_) fraccion = fraccion || v_.EsFraccion(f);
    v_.AnotaFraccion(r, fraccion);
    // Un producto de restos, sin signo delante: un solo término, de coeficiente 1 si no
    // empieza por un número.
    std::string_view rt = v_.Texto(r);
    if (rt[0] != '+' && rt[0] != '-') {
        v_.AnotaSumandos(r, std::span<const Val>(&r, 1));
        if (!v_.EmpiezaPorNumero(r)) v_.AnotaCoef(r, v_.Uno(), r);
    }
    return r;
}

}  // namespace calquin
