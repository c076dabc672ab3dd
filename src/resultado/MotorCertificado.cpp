/*
 * Evaluates an expression, or its derivative in one variable, with Arb balls, so that each result
 * carries a proven error bound or a verdict that there is none. Compilador flattens the tree into
 * a Programa, a list of steps where each one reads only earlier registers. Evaluador runs that
 * list once at a fixed precision, carrying value and derivative together, each with its own
 * Estado. EvaluaCertificado repeats the run with more bits until the answer is good enough or the
 * ceiling is reached. The program is not modified after compilation and travels as a const void*
 * that must end in LiberaCertificado.
 */
#include "resultado/MotorCertificado.h"
#include "base/LimpiezaFlint.h"

#include <arb.h>
#include <flint/flint.h>
#include <flint/fmpq.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

// Suma to Potencia read both operands; Racional, Negativo and Funcion read only a; the first four
// are leaves and read no register.
enum class Op : uint8_t { Variable, Numero, Pi, E, Suma, Resta, Producto, Cociente, Potencia, Racional, Negativo, Funcion };

// Operands are emitted before the step that uses them, so a and b point to earlier positions and
// one forward pass is enough.
struct Paso {
    Op op = Op::Numero;
    Funcion f = Funcion::Log;
    uint32_t a = 0, b = 0;  // pasos de los operandos; Variable: su índice; Numero: su texto
    int64_t p = 0, q = 1;   // Racional: a^(p/q) con p/q irreducible y q > 0
};

struct Programa {
    std::vector<Paso> pasos;  // cada uno deja su valor en su propio registro
    // Literals stay as text because they are converted again at each precision: 0.1 has no exact
    // binary form, and its ball must shrink as the bits grow.
    std::vector<std::string> numeros;
    // One flag for each name given to the compiler, set when the expression mentions it, even if
    // it would cancel out as in x-x.
    std::vector<bool> usadas;
};

// Un exponente escrito como número o cociente de números ((-2)/3, -(4/5), 0.2) es un racional
// exacto: de él depende si la potencia de un negativo tiene valor real.
class Racional {
public:
    Racional() { fmpq_init(q_); }
    ~Racional() { fmpq_clear(q_); }
    // An fmpq_t may own heap memory, so a member-wise copy would be freed twice.
    Racional(const Racional&) = delete;
    Racional& operator=(const Racional&) = delete;
    fmpq* Get() { return q_; }

private:
    fmpq_t q_;
};

// Literales enormes no son exponentes razonables: se quedan en la potencia general.
constexpr std::size_t kCifrasMaximasExponente = 30;

// Reads a literal as an exact fraction, and returns false unless the whole text is one number.
// With 0.25 the digits are 025, the exponent is 0-2 = -2 and the zero on the left goes, which
// leaves 25/100 and, once reduced, 1/4.
bool LeeRacional(std::string_view texto, fmpq* salida) {
    const LiteralNumero n = LeeLiteralNumero(texto, 0);
    if (n.largo == 0 || n.largo != texto.size()) return false;
    // El exponente escrito, signo incluido, de cuatro caracteres como mucho.
    if (n.exponente.size() + (n.signoExponente != 0 ? 1 : 0) > 4) return false;
    std::string cifras(n.enteras);
    cifras += n.decimales;
    // Each decimal digit joined to the integer ones moves the point one place, so it is taken from
    // the exponent.
    long exponente = ValorExponente(n) - static_cast<long>(n.decimales.size());
    while (cifras.size() > 1 && cifras.front() == '0') cifras.erase(cifras.begin());
    // The limit on the exponent keeps the power of ten below at 10^30 or less.
    if (cifras.size() > kCifrasMaximasExponente || exponente > 30 || exponente < -30) return false;
    fmpz_t m, diez;
    fmpz_init(m);
    fmpz_init_set_ui(diez, 10);
    fmpz_set_str(m, cifras.c_str(), 10);
    fmpz_pow_ui(diez, diez, static_cast<ulong>(exponente < 0 ? -exponente : exponente));
    if (exponente >= 0) {
        fmpz_mul(m, m, diez);
        fmpz_one(diez);
    }
    // Reduces to lowest terms, which the rest relies on: 0.2 must become 1/5 and not 2/10, because
    // the parity of the denominator decides whether a negative base has a real root.
    fmpq_set_fmpz_frac(salida, m, diez);
    fmpz_clear(m);
    fmpz_clear(diez);
    return true;
}

// Parentheses do not change a value; skipping them makes (x) and x share one entry in hecho_ and
// lets (2/3) be seen as a quotient.
Nodo SinParentesis(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return n;
}

// Folds a subtree made only of numbers into an exact fraction: for -(4/5) the product node gives
// 4/5 and the sign is applied on the way back. Any other kind of node, a variable or Pi for
// instance, makes the whole attempt false. After a false, salida may hold a partial result and
// must not be used.
bool RacionalDe(const Arbol& a, Nodo n, fmpq* salida, int profundidad = 0) {
    n = SinParentesis(a, n);
    // Bounds the recursion; a deeper exponent is not lost, since the caller then compiles it as an
    // ordinary operand.
    if (profundidad > 32) return false;
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return LeeRacional(a.Texto(n), salida);
        case TipoNodo::Negativo:
            if (!RacionalDe(a, a.Hijo(n), salida, profundidad + 1)) return false;
            fmpq_neg(salida, salida);
            return true;
        case TipoNodo::Suma:
        case TipoNodo::Producto: {
            auto ops = a.Operandos(n);
            if (!RacionalDe(a, ops[0].nodo, salida, profundidad + 1)) return false;
            Racional otro;
            for (std::size_t i = 1; i < ops.size(); ++i) {
                if (!RacionalDe(a, ops[i].nodo, otro.Get(), profundidad + 1)) return false;
                switch (ops[i].op) {
                    case '+': fmpq_add(salida, salida, otro.Get()); break;
                    case '-': fmpq_sub(salida, salida, otro.Get()); break;
                    case '/':
                        // fmpq_div cannot take a zero divisor. An exponent like 1/0 goes on as an
                        // ordinary quotient, where Divide gives the verdict.
                        if (fmpq_is_zero(otro.Get())) return false;
                        fmpq_div(salida, salida, otro.Get());
                        break;
                    default: fmpq_mul(salida, salida, otro.Get()); break;
                }
            }
            // Un exponente con numerador o denominador enormes va por la potencia general.
            return fmpz_bits(fmpq_numref(salida)) < 62 && fmpz_bits(fmpq_denref(salida)) < 62;
        }
        default: return false;
    }
}

// Walks the tree once, appending steps to the Programa it was given. The methods return the
// register that holds the node's value, or nullopt, which every caller passes upwards unchanged so
// that compilation stops at the first failure.
class Compilador {
public:
    Compilador(const Arbol& a, std::span<const std::string_view> vars, Programa& p) : a_(a), vars_(vars), p_(p) {
        p_.usadas.assign(vars.size(), false);
    }

    std::optional<uint32_t> Emite(Nodo n) {
        n = SinParentesis(a_, n);
        // Nodos iguales son el mismo número: cada subexpresión repetida se calcula una vez.
        if (auto it = hecho_.find(n); it != hecho_.end()) return it->second;
        auto r = EmiteNodo(n);
        // Only successes are remembered; a failure ends the whole compilation anyway.
        if (r) hecho_.emplace(n, *r);
        return r;
    }

    // The first name not found among the variables. It stays empty if compilation fails for
    // another reason, and it is only a view, so CompilaCertificado copies it into a string.
    std::string_view desconocida;

private:
    // The position in the list is also the number of the register where the step leaves its value.
    uint32_t Pon(Paso paso) {
        p_.pasos.push_back(paso);
        return static_cast<uint32_t>(p_.pasos.size() - 1);
    }

    std::optional<uint32_t> EmiteNodo(Nodo n) {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: {
                // La biblioteca de bolas lee el exponente sólo con e.
                std::string t(a_.Texto(n));
                const LiteralNumero literal = LeeLiteralNumero(t, 0);
                if (!literal.exponente.empty()) {
                    // The digits of the exponent start after the letter and an optional sign, so
                    // the letter is one or two places before them. In 1.5E-33 they start at 5,
                    // there is a sign, and 5-2 = 3 is the place of E. The views in literal point
                    // into t, so the change must come before t is moved.
                    const auto letra = static_cast<std::size_t>(literal.exponente.data() - t.data()) -
                                       (literal.signoExponente != 0 ? 2 : 1);
                    t[letra] = 'e';
                }
                p_.numeros.push_back(std::move(t));
                Paso paso{Op::Numero};
                paso.a = static_cast<uint32_t>(p_.numeros.size() - 1);
                return Pon(paso);
            }
            case TipoNodo::Pi: return Pon(Paso{Op::Pi});
            case TipoNodo::E: return Pon(Paso{Op::E});
            case TipoNodo::Variable:
                for (std::size_t i = 0; i < vars_.size(); ++i) {
                    if (CoincideSinMayusculas(a_.Texto(n), vars_[i])) {
                        p_.usadas[i] = true;
                        Paso paso{Op::Variable};
                        paso.a = static_cast<uint32_t>(i);
                        return Pon(paso);
                    }
                }
                desconocida = a_.Texto(n);
                return std::nullopt;
            case TipoNodo::Parentesis: return Emite(a_.Hijo(n));
            case TipoNodo::Negativo: {
                auto h = Emite(a_.Hijo(n));
                if (!h) return std::nullopt;
                Paso paso{Op::Negativo};
                paso.a = *h;
                return Pon(paso);
            }
            case TipoNodo::Funcion: {
                auto u = Emite(a_.Hijo(n));
                if (!u) return std::nullopt;
                Paso paso{Op::Funcion};
                paso.f = a_.Fun(n);
                paso.a = *u;
                return Pon(paso);
            }
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                auto acc = Emite(ops[0].nodo);
                if (!acc) return std::nullopt;
                // Folds the operands from the left: a-b+c becomes a Resta and then a Suma on its
                // result. A power node with several operands follows the same order, so x^2^3 held
                // in one node is computed as (x^2)^3.
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    Paso paso;
                    paso.a = *acc;
                    if (ops[i].op == '^') {
                        Racional r;
                        // p y q en 62 bits: p - q de la derivada no se desborda; si no caben,
                        // el exponente va como una bola más.
                        if (RacionalDe(a_, ops[i].nodo, r.Get()) && fmpz_bits(fmpq_numref(r.Get())) <= 61 &&
                            fmpz_bits(fmpq_denref(r.Get())) <= 61) {
                            // The exponent gets no step of its own: x^(2/3) is a single step with
                            // p = 2 and q = 3, and x^2 is one with q = 1.
                            paso.op = Op::Racional;
                            paso.p = fmpz_get_si(fmpq_numref(r.Get()));
                            paso.q = fmpz_get_si(fmpq_denref(r.Get()));
                            acc = Pon(paso);
                            continue;
                        }
                    }
                    // Reached by ordinary operands and also by exponents that are not a small
                    // exact fraction, such as Pi, a variable or a very long literal.
                    auto b = Emite(ops[i].nodo);
                    if (!b) return std::nullopt;
                    paso.b = *b;
                    switch (ops[i].op) {
                        case '+': paso.op = Op::Suma; break;
                        case '-': paso.op = Op::Resta; break;
                        case '/': paso.op = Op::Cociente; break;
                        case '^': paso.op = Op::Potencia; break;
                        default: paso.op = Op::Producto; break;
                    }
                    acc = Pon(paso);
                }
                return acc;
            }
        }
        return std::nullopt;
    }

    const Arbol& a_;
    std::span<const std::string_view> vars_;
    Programa& p_;
    std::unordered_map<Nodo, uint32_t> hecho_;
};

// Orden en que se imponen al combinar: lo que seguro no vale manda sobre lo dudoso.
enum class Estado : uint8_t { Bien, Incierta, NoDefinida };

// Relies on the order of the enumerators: moving them would change which verdict wins.
Estado Peor(Estado a, Estado b) { return std::max(a, b); }

// Owns one arb_t, whose number may live on the heap; copying is forbidden so that it is not freed
// twice. Temporaries of this type are released on each early return.
class Bola {
public:
    Bola() { arb_init(x_); }
    ~Bola() { arb_clear(x_); }
    Bola(const Bola&) = delete;
    Bola& operator=(const Bola&) = delete;
    arb_ptr operator*() { return x_; }
    arb_srcptr operator*() const { return x_; }

private:
    arb_t x_;
};

// v and d mean something only while their Estado is Bien; d is also only worth reading when a
// derivative was asked for.
struct Registro {
    Bola v, d;  // valor y derivada
    Estado ev = Estado::Bien, ed = Estado::Bien;
};

// Más allá de 2^(2^30) ningún valor sirve y las cuentas con él pueden pedir memoria sin
// medida (2^(1/1.5E-33)): se deja de calcular.
constexpr slong kExponenteMaximo = slong{1} << 30;

// Looks at centre and radius separately, since a modest centre with a vast radius is just as
// useless. A ball with infinite radius also counts, so an indeterminate result that still says
// Bien ends up as Incierta.
bool Enorme(arb_srcptr x) {
    return arf_cmpabs_2exp_si(arb_midref(x), kExponenteMaximo) > 0 || mag_cmp_2exp_si(arb_radref(x), kExponenteMaximo) > 0;
}

// a/b: sin valor si b es exactamente 0; dudoso si la bola de b toca el 0.
Estado Divide(arb_ptr r, arb_srcptr a, arb_srcptr b, slong prec) {
    // Holds only when the whole ball of b leaves out zero. A divisor of 0 ± 0.1 is merely
    // doubtful, because more precision may move it clear of zero, whereas an exact zero will not
    // change.
    if (arb_is_nonzero(b)) {
        arb_div(r, a, b, prec);
        return Estado::Bien;
    }
    arb_indeterminate(r);
    return arb_is_zero(b) ? Estado::NoDefinida : Estado::Incierta;
}

// The whole ball must be at or above zero. One that straddles it, such as 0 ± 0.1, is Incierta,
// because a narrower ball could fall on either side.
Estado Raiz(arb_ptr r, arb_srcptr a, slong prec) {
    if (arb_is_nonnegative(a)) {
        arb_sqrt(r, a, prec);
        return Estado::Bien;
    }
    arb_indeterminate(r);
    return arb_is_negative(a) ? Estado::NoDefinida : Estado::Incierta;
}

// Un tramo de la recta: [desde, hasta] con los extremos que se indiquen incluidos.
struct Tramo {
    double desde, hasta;
    bool conDesde, conHasta;
};

// Used for half-lines. The bounds compared with it are finite, so that end of the stretch never
// rejects anything.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Dentro de un tramo: Bien; fuera de todos: NoDefinida; a caballo: Incierta.
Estado Dominio(arb_srcptr u, std::initializer_list<Tramo> tramos) {
    // Places the ball of u against the stretches. For ArcSin, with [-1, 1], a ball from 0.9 to 1.1
    // starts inside and ends outside, so it only touches and gives Incierta; one from 1.5 to 1.6
    // lies wholly beyond and gives NoDefinida. For a logarithm, an exact 0 sits on the open end
    // and counts as outside.
    if (!arb_is_finite(u)) return Estado::Incierta;
    arf_t lo, hi, t;
    arf_init(lo);
    arf_init(hi);
    arf_init(t);
    // Redondeadas hacia fuera: las exactas de una bola de centro enorme y radio diminuto
    // tendrían tantas cifras como la distancia entre sus exponentes.
    arb_get_lbound_arf(lo, u, 64);
    arb_get_ubound_arf(hi, u, 64);
    bool dentro = false, toca = false;
    for (const Tramo& tr : tramos) {
        arf_set_d(t, tr.desde);
        const int lo_desde = arf_cmp(lo, t), hi_desde = arf_cmp(hi, t);
        arf_set_d(t, tr.hasta);
        const int hi_hasta = arf_cmp(hi, t), lo_hasta = arf_cmp(lo, t);
        // Tells only that the lower end is past the start of the stretch; together with
        // acabaDentro it means that the whole ball fits.
        const bool empiezaDentro = lo_desde > 0 || (lo_desde == 0 && tr.conDesde);
        const bool acabaDentro = hi_hasta < 0 || (hi_hasta == 0 && tr.conHasta);
        if (empiezaDentro && acabaDentro) dentro = true;
        const bool antes = hi_desde < 0 || (hi_desde == 0 && !tr.conDesde);
        const bool despues = lo_hasta > 0 || (lo_hasta == 0 && !tr.conHasta);
        // Touching is what remains when the ball lies neither wholly before nor wholly after the
        // stretch. A ball across the gap of ArcSec, from -2 to 2, touches both stretches and fits
        // in neither.
        if (!antes && !despues) toca = true;
    }
    arf_clear(lo);
    arf_clear(hi);
    arf_clear(t);
    return dentro ? Estado::Bien : toca ? Estado::Incierta : Estado::NoDefinida;
}

// a^n con n entero: exacto para cualquier signo de a; 0 elevado a un negativo no vale.
Estado PotenciaEntera(arb_ptr r, arb_srcptr a, const fmpz_t n, slong prec) {
    // An exponent of 0 gives 1 even for base 0. The derivative of x^1 at 0 needs this, since its
    // factor is 1·0^0.
    if (fmpz_sgn(n) >= 0) {
        arb_pow_fmpz(r, a, n, prec);
        return Estado::Bien;
    }
    fmpz_t m;
    fmpz_init(m);
    fmpz_neg(m, n);
    Bola t, uno;
    // The positive power is computed first and inverted afterwards, so Divide is what notices a
    // zero base: 0^(-2) becomes 1/0 and has no value, and a base touching zero is doubtful.
    arb_pow_fmpz(*t, a, m, prec);
    fmpz_clear(m);
    arb_one(*uno);
    return Divide(r, *uno, *t, prec);
}

Estado PotenciaEntera(arb_ptr r, arb_srcptr a, int64_t n, slong prec) {
    fmpz_t e;
    fmpz_init_set_si(e, n);
    Estado s = PotenciaEntera(r, a, e, prec);
    fmpz_clear(e);
    return s;
}

// a^(p/q): con q impar, la raíz real de un negativo (la de la escuela: (-8)^(1/3) = -2).
Estado PotenciaRacional(arb_ptr r, arb_srcptr a, int64_t p, int64_t q, slong prec) {
    // Needs p/q irreducible and q > 0; otherwise the parity of q would not say whether a negative
    // base has a real value. With q = 1 the integer power already handles the sign.
    if (q == 1) return PotenciaEntera(r, a, p, prec);
    if (!arb_is_finite(a)) {
        arb_indeterminate(r);
        return Estado::Incierta;
    }
    // An odd q works on the absolute value and restores the sign later: for (-8)^(2/3) the root of
    // 8 is 2, its square is 4, and as p is even that is the answer; for (-8)^(1/3) the 2 is turned
    // into -2.
    const bool impar = q % 2 != 0;
    if (!impar && !arb_is_nonnegative(a)) {
        arb_indeterminate(r);
        return arb_is_negative(a) ? Estado::NoDefinida : Estado::Incierta;
    }
    Bola modulo, raiz;
    arb_abs(*modulo, a);
    arb_root_ui(*raiz, *modulo, static_cast<ulong>(q), prec);
    Estado s = PotenciaEntera(r, *raiz, p, prec);
    if (s != Estado::Bien || !impar || p % 2 == 0) return s;
    // Con p impar el signo es el de a; si la bola de a toca el 0, los dos.
    if (arb_is_negative(a)) {
        arb_neg(r, r);
    } else if (!arb_is_nonnegative(a)) {
        Bola opuesto;
        arb_neg(*opuesto, r);
        arb_union(r, r, *opuesto, prec);
    }
    return s;
}

// One run of the program at one precision, with forward differentiation: each register keeps its
// derivative next to its value. It holds references to the program and the request, so both must
// outlive it, and a new object is built for each precision so that no Estado survives from the
// previous run.
class Evaluador {
public:
    Evaluador(const Programa& p, const PedidoCertificado& pedido, slong prec)
        : p_(p), pedido_(pedido), prec_(prec), r_(std::make_unique<Registro[]>(p.pasos.size())) {}

    // Steps run in list order and the last one is the root of the expression. The list must not be
    // empty, which CompilaCertificado guarantees.
    const Registro& Calcula() {
        for (std::size_t k = 0; k < p_.pasos.size(); ++k) {
            Registro& r = r_[k];
            Paso1(p_.pasos[k], r);
            // Checked after each step, before another one can use the value and ask for still more
            // memory.
            if (r.ev == Estado::Bien && Enorme(*r.v)) r.ev = Estado::Incierta;
            if (r.ed == Estado::Bien && Derivada() && Enorme(*r.d)) r.ed = Estado::Incierta;
            // Comes after the two size checks so that a value just marked as doubtful also drags
            // its derivative down.
            if (r.ev != Estado::Bien) r.ed = Peor(r.ed, r.ev);
        }
        return r_[p_.pasos.size() - 1];
    }

private:
    // A negative index asks for the value alone, and the arithmetic of most derivatives is then
    // skipped.
    bool Derivada() const { return pedido_.derivadaDe >= 0; }

    // Fills one register from its operands. Leaves are solved in the first switch; the unary steps
    // start from the state of a, and the binary ones combine both states and stop before computing
    // if either value is not Bien.
    void Paso1(const Paso& paso, Registro& r) {
        arb_ptr v = *r.v, d = *r.d;
        switch (paso.op) {
            case Op::Variable: {
                // A variable the box does not cover gets a NaN centre, which the next check turns
                // into Incierta.
                const Intervalo iv =
                    paso.a < pedido_.caja.size() ? pedido_.caja[paso.a] : Intervalo{std::nan(""), 0};
                // Written as a negation so that a NaN radius is rejected along with a negative
                // one.
                if (!std::isfinite(iv.centro) || !(iv.radio >= 0)) {
                    r.ev = r.ed = Estado::Incierta;
                    return;
                }
                arb_set_d(v, iv.centro);
                if (iv.radio > 0) mag_set_d(arb_radref(v), iv.radio);
                // The seed of the differentiation: the chosen variable has derivative 1 and every
                // other leaf has 0.
                if (static_cast<int>(paso.a) == pedido_.derivadaDe) arb_one(d);
                else arb_zero(d);
                return;
            }
            case Op::Numero:
                arb_zero(d);
                // A nonzero return means that Arb could not read the text.
                if (arb_set_str(v, p_.numeros[paso.a].c_str(), prec_) != 0) r.ev = r.ed = Estado::Incierta;
                return;
            case Op::Pi: arb_const_pi(v, prec_); arb_zero(d); return;
            case Op::E: arb_const_e(v, prec_); arb_zero(d); return;
            default: break;
        }
        const Registro& a = r_[paso.a];
        r.ev = a.ev;
        r.ed = a.ed;
        if (paso.op == Op::Negativo) {
            arb_neg(v, *a.v);
            arb_neg(d, *a.d);
            return;
        }
        if (paso.op == Op::Funcion) return Funcion1(paso.f, a, r);
        if (paso.op == Op::Racional) return Racional1(paso, a, r);
        const Registro& b = r_[paso.b];
        r.ev = Peor(a.ev, b.ev);
        r.ed = Peor(r.ev, Peor(a.ed, b.ed));
        if (r.ev != Estado::Bien) return;
        switch (paso.op) {
            case Op::Suma:
                arb_add(v, *a.v, *b.v, prec_);
                if (Derivada()) arb_add(d, *a.d, *b.d, prec_);
                return;
            case Op::Resta:
                arb_sub(v, *a.v, *b.v, prec_);
                if (Derivada()) arb_sub(d, *a.d, *b.d, prec_);
                return;
            case Op::Producto:
                arb_mul(v, *a.v, *b.v, prec_);
                if (Derivada()) {
                    Bola t;
                    // u'·v + u·v', built in a temporary and swapped into place, which avoids
                    // copying the number.
                    arb_mul(*t, *a.d, *b.v, prec_);
                    arb_addmul(*t, *a.v, *b.d, prec_);
                    arb_swap(d, *t);
                }
                return;
            case Op::Cociente:
                r.ev = Divide(v, *a.v, *b.v, prec_);
                r.ed = Peor(r.ed, r.ev);
                if (Derivada() && r.ed == Estado::Bien) {
                    // (a' - v·b') / b
                    Bola t;
                    // Uses the quotient already computed instead of squaring the divisor. With a =
                    // 6, b = 2 and a' = b' = 1, v is 3 and the derivative is (1-3)/2 = -1, the
                    // same as (1·2-6·1)/4.
                    arb_mul(*t, v, *b.d, prec_);
                    arb_sub(*t, *a.d, *t, prec_);
                    r.ed = Divide(d, *t, *b.v, prec_);
                }
                return;
            case Op::Potencia: return Potencia1(a, b, r);
            default: return;
        }
    }

    // Lo que la derivada no necesita: u' exactamente 0 (ArcSin(x/x)) la deja en 0 aunque
    // la función no sea derivable ahí.
    void Cadena(const Registro& u, Registro& r, Estado estadoFactor, arb_srcptr factor) {
        // Applies the chain rule once the function has its value and its own factor. A derivative
        // already known not to exist is left as it is.
        if (!Derivada() || r.ed == Estado::NoDefinida) return;
        if (r.ev != Estado::Bien) {
            r.ed = r.ev;
            return;
        }
        // Must come before the state of the factor is looked at: ArcSin(1) has an infinite slope
        // there, yet it is a constant and its derivative is 0. Only an exact zero qualifies, not a
        // ball around it.
        if (u.ed == Estado::Bien && arb_is_zero(*u.d)) {
            arb_zero(*r.d);
            r.ed = Estado::Bien;
            return;
        }
        r.ed = Peor(u.ed, estadoFactor);
        if (r.ed == Estado::Bien) arb_mul(*r.d, factor, *u.d, prec_);
    }

    void Racional1(const Paso& paso, const Registro& a, Registro& r) {
        if (a.ev != Estado::Bien) return;
        // Value and slope are judged apart: at x = 0, x^(2/3) is 0, but its factor needs 0^(-1/3),
        // so only the derivative has no value.
        r.ev = PotenciaRacional(*r.v, *a.v, paso.p, paso.q, prec_);
        if (!Derivada()) return;
        // (p/q)·a^((p-q)/q)
        Bola f;
        // Subtracting q from p leaves the fraction irreducible, as PotenciaRacional requires. For
        // x^(2/3) at 8 it gives 8^(-1/3) = 1/2, and then (2/3)·(1/2) = 1/3.
        Estado e = PotenciaRacional(*f, *a.v, paso.p - paso.q, paso.q, prec_);
        arb_mul_si(*f, *f, paso.p, prec_);
        arb_div_si(*f, *f, paso.q, prec_);
        Cadena(a, r, e, *f);
    }

    // |b·log2(a)| de más de 2^30: el resultado no cabe en nada que sirva (se mira en doubles).
    static bool PotenciaEnorme(arb_srcptr a, arb_srcptr b) {
        // For 10^(10^9) the product is about 3.3·10^9, above 2^30, so it is not attempted. A
        // logarithm of 0 is exempt, because a base of 1 does not grow.
        const double la = std::log2(std::fabs(arf_get_d(arb_midref(a), ARF_RND_NEAR)));
        const double eb = std::fabs(arf_get_d(arb_midref(b), ARF_RND_NEAR));
        // The negated comparison makes a NaN count as enormous.
        return !(std::fabs(la) * eb < static_cast<double>(kExponenteMaximo)) && la != 0;
    }

    // Handles exponents that were not folded into a fraction at compile time, such as x^y or 2^Pi.
    // The order of the cases matters: an exact integer exponent accepts a base of any sign, a
    // positive base can go through the logarithm, and what is left is a zero base, a negative one,
    // one of doubtful sign or a result too large.
    void Potencia1(const Registro& a, const Registro& b, Registro& r) {
        arb_ptr v = *r.v;
        fmpz_t n;
        fmpz_init(n);
        Bola f;  // derivada respecto de la base
        Estado ef = Estado::Bien;
        // Un exponente entero enorme (2^(2^40)) no se convierte: sólo sus cifras no cabrían en memoria.
        if (arb_is_exact(*b.v) && arf_cmpabs_2exp_si(arb_midref(*b.v), 62) < 0 && arb_get_unique_fmpz(n, *b.v)) {
            r.ev = PotenciaEntera(v, *a.v, n, prec_);
            if (Derivada()) {
                fmpz_t m;
                fmpz_init(m);
                // The factor of the base is n·a^(n-1), also by integer power, so it works for
                // negative bases.
                fmpz_sub_ui(m, n, 1);
                ef = PotenciaEntera(*f, *a.v, m, prec_);
                arb_mul_fmpz(*f, *f, n, prec_);
                fmpz_clear(m);
            }
        } else if (arb_is_positive(*a.v) && !PotenciaEnorme(*a.v, *b.v)) {
            arb_pow(v, *a.v, *b.v, prec_);
            // b·a^(b-1) obtained as v/a·b, without a second power: with a = 4 and b = 0.5, v is 2
            // and the factor is 2/4·0.5 = 0.25.
            if (Derivada()) ef = Divide(*f, v, *a.v, prec_), arb_mul(*f, *f, *b.v, prec_);
        } else if (arb_is_zero(*a.v)) {
            // Zero to a positive power is 0, and to a negative or null one has no value here. If
            // the sign of the exponent is not settled, neither is the result.
            r.ev = arb_is_positive(*b.v) ? Estado::Bien : arb_is_nonpositive(*b.v) ? Estado::NoDefinida : Estado::Incierta;
            arb_zero(v);
            ef = Estado::Incierta;
        } else {
            // A negative base has no real value when no integer fits in the ball of the exponent,
            // as in (-2)^Pi. If one does fit, the matter stays open; a positive base whose power
            // was too large also ends here as Incierta.
            r.ev = arb_is_negative(*a.v) && !arb_contains_int(*b.v) ? Estado::NoDefinida : Estado::Incierta;
        }
        fmpz_clear(n);
        r.ed = Peor(r.ed, r.ev);
        if (!Derivada() || r.ed != Estado::Bien) return;
        // d = f·a' + v·ln(a)·b'; con b' = 0 no hace falta el logaritmo.
        if (arb_is_zero(*a.d)) arb_zero(*r.d);
        else if (ef == Estado::Bien) arb_mul(*r.d, *f, *a.d, prec_);
        else r.ed = ef;
        if (r.ed != Estado::Bien || (b.ed == Estado::Bien && arb_is_zero(*b.d))) return;
        // From here the exponent varies, and the term with ln(a) requires a base that is surely
        // positive.
        if (!arb_is_positive(*a.v)) {
            r.ed = Estado::Incierta;
            return;
        }
        Bola t;
        arb_log(*t, *a.v, prec_);
        arb_mul(*t, *t, v, prec_);
        arb_addmul(*r.d, *t, *b.d, prec_);
    }

    // Each case leaves the value in v, the derivative of the function itself in f and the state of
    // that derivative in ef; the end of the method joins them with u' through Cadena. A case that
    // breaks early has already put its verdict in r.ev, and Cadena then ignores f.
    void Funcion1(Funcion fn, const Registro& u, Registro& r) {
        if (u.ev != Estado::Bien) return;
        // El seno de 2^(2^29) pide Pi con cientos de millones de cifras, y SinH de 2^40 un
        // número fuera de toda medida: no se calculan.
        const bool periodica = fn == Funcion::Sin || fn == Funcion::Cos || fn == Funcion::Tg || fn == Funcion::Sec ||
                               fn == Funcion::Cosec || fn == Funcion::Ctg;
        const bool exponencial = fn == Funcion::SinH || fn == Funcion::CosH || fn == Funcion::TgH ||
                                 fn == Funcion::SecH || fn == Funcion::CosecH || fn == Funcion::CtgH;
        // At the limit of 2^28, SinH is close to 2^(3.9·10^8), still below what Enorme accepts.
        if ((periodica && arf_cmpabs_2exp_si(arb_midref(*u.v), 4096) > 0) ||
            (exponencial && arf_cmpabs_2exp_si(arb_midref(*u.v), 28) > 0)) {
            r.ev = r.ed = Estado::Incierta;
            return;
        }
        arb_ptr v = *r.v;
        arb_srcptr x = *u.v;
        Bola f, s, c, t, uno;  // f: derivada de la función en u
        arb_one(*uno);
        Estado ef = Estado::Bien;
        const slong p = prec_;
        auto dominio = [&](std::initializer_list<Tramo> tramos) {
            // Must run before the function is computed: it records the verdict, and a false tells
            // the case to stop.
            r.ev = Dominio(x, tramos);
            if (r.ev != Estado::Bien) arb_indeterminate(v);
            return r.ev == Estado::Bien;
        };
        // 1 - u² y 1 + u², que piden varias inversas.
        auto unoMenosCuadrado = [&](arb_ptr z) {
            arb_mul(z, x, x, p);
            arb_sub(z, *uno, z, p);
        };
        auto unoMasCuadrado = [&](arb_ptr z) {
            arb_mul(z, x, x, p);
            arb_add(z, *uno, z, p);
        };
        switch (fn) {
            case Funcion::Log:
            case Funcion::Ln:
                if (!dominio({{0, kInf, false, false}})) break;
                arb_log(v, x, p);
                ef = Divide(*f, *uno, x, p);
                // Log is the decimal logarithm and Ln the natural one, so both the value and the
                // slope of Log are divided by ln(10).
                if (fn == Funcion::Log) {
                    arb_const_log10(*t, p);
                    arb_div(v, v, *t, p);
                    arb_div(*f, *f, *t, p);
                }
                break;
            case Funcion::Sin:
            case Funcion::Cos:
                arb_sin_cos(*s, *c, x, p);
                if (fn == Funcion::Sin) arb_set(v, *s), arb_set(*f, *c);
                else arb_set(v, *c), arb_neg(*f, *s);
                break;
            case Funcion::Tg:
            case Funcion::Sec:
                arb_sin_cos(*s, *c, x, p);
                // At Pi/2 the ball of the cosine surrounds zero but is not exactly zero, so Tg
                // stays Incierta however many bits are used.
                r.ev = Divide(v, fn == Funcion::Tg ? *s : *uno, *c, p);
                // Tg' = 1/c², Sec' = s/c²
                arb_mul(*t, *c, *c, p);
                ef = Divide(*f, fn == Funcion::Tg ? *uno : *s, *t, p);
                break;
            case Funcion::Cosec:
            case Funcion::Ctg:
                arb_sin_cos(*s, *c, x, p);
                // Unlike the case of Tg, the zero can be exact here: the sine of an exact 0 is 0,
                // and Cosec(0) is NoDefinida.
                r.ev = Divide(v, fn == Funcion::Ctg ? *c : *uno, *s, p);
                arb_mul(*t, *s, *s, p);
                // Ctg' = -1/s² and Cosec' = -c/s²; the common sign is applied afterwards.
                ef = Divide(*f, fn == Funcion::Ctg ? *uno : *c, *t, p);
                arb_neg(*f, *f);
                break;
            case Funcion::ArcSin:
            case Funcion::ArcCos:
                if (!dominio({{-1, 1, true, true}})) break;
                if (fn == Funcion::ArcSin) arb_asin(v, x, p);
                else arb_acos(v, x, p);
                unoMenosCuadrado(*t);
                // At exactly 1 or -1 the root is 0 and Divide declares the slope NoDefinida, while
                // the value, Pi/2 for ArcSin(1), remains good.
                ef = Peor(Raiz(*t, *t, p), Estado::Bien);
                if (ef == Estado::Bien) ef = Divide(*f, *uno, *t, p);
                if (fn == Funcion::ArcCos) arb_neg(*f, *f);
                break;
            case Funcion::ArcTg:
            case Funcion::ArcCtg:
                arb_atan(v, x, p);
                unoMasCuadrado(*t);
                arb_inv(*f, *t, p);
                if (fn == Funcion::ArcCtg) {
                    // ArcCtg is taken as Pi/2 - ArcTg(u), which runs continuously from Pi down to
                    // 0 with no jump at u = 0.
                    arb_const_pi(*t, p);
                    arb_mul_2exp_si(*t, *t, -1);
                    arb_sub(v, *t, v, p);
                    arb_neg(*f, *f);
                }
                break;
            case Funcion::ArcSec:
            case Funcion::ArcCosec: {
                // Both stretches include their finite end: ArcSec(1) is ArcCos(1) = 0. The value
                // comes from the inverse, 1/u.
                if (!dominio({{-kInf, -1, false, true}, {1, kInf, true, false}})) break;
                Bola w;
                arb_inv(*w, x, p);
                if (fn == Funcion::ArcSec) arb_acos(v, *w, p);
                else arb_asin(v, *w, p);
                // 1/(u²·√(1 - 1/u²))
                arb_mul(*t, *w, *w, p);
                arb_sub(*t, *uno, *t, p);
                ef = Raiz(*t, *t, p);
                // Multiplying twice by u gives u², which keeps the slope of ArcSec positive on
                // both branches: at u = -2 it is 1/(4·√0.75), about 0.289.
                arb_mul(*t, *t, x, p);
                arb_mul(*t, *t, x, p);
                if (ef == Estado::Bien) ef = Divide(*f, *uno, *t, p);
                if (fn == Funcion::ArcCosec) arb_neg(*f, *f);
                break;
            }
            case Funcion::SinH:
            case Funcion::CosH:
                arb_sinh_cosh(*s, *c, x, p);
                if (fn == Funcion::SinH) arb_set(v, *s), arb_set(*f, *c);
                else arb_set(v, *c), arb_set(*f, *s);
                break;
            case Funcion::TgH:
            case Funcion::SecH:
                arb_sinh_cosh(*s, *c, x, p);
                // CosH is at least 1, so there is no pole to report and Divide is not needed.
                arb_div(v, fn == Funcion::TgH ? *s : *uno, *c, p);
                arb_mul(*t, *c, *c, p);
                arb_div(*f, fn == Funcion::TgH ? *uno : *s, *t, p);
                if (fn == Funcion::SecH) arb_neg(*f, *f);
                break;
            case Funcion::CosecH:
            case Funcion::CtgH:
                arb_sinh_cosh(*s, *c, x, p);
                // SinH is zero only at 0, the one point where these two have no value.
                r.ev = Divide(v, fn == Funcion::CtgH ? *c : *uno, *s, p);
                arb_mul(*t, *s, *s, p);
                ef = Divide(*f, fn == Funcion::CtgH ? *uno : *c, *t, p);
                arb_neg(*f, *f);
                break;
            case Funcion::ArcSinH:
                arb_asinh(v, x, p);
                unoMasCuadrado(*t);
                arb_rsqrt(*f, *t, p);
                break;
            case Funcion::ArcCosH:
                if (!dominio({{1, kInf, true, false}})) break;
                arb_acosh(v, x, p);
                arb_mul(*t, x, x, p);
                arb_sub(*t, *t, *uno, p);
                // At u = 1 the value is 0, but the root in the denominator is too, so the slope
                // has no value there.
                ef = Raiz(*t, *t, p);
                if (ef == Estado::Bien) ef = Divide(*f, *uno, *t, p);
                break;
            case Funcion::ArcTgH:
            case Funcion::ArcCtgH: {
                if (fn == Funcion::ArcTgH) {
                    if (!dominio({{-1, 1, false, false}})) break;
                    arb_atanh(v, x, p);
                } else {
                    // ArcCtgH(u) is ArcTgH(1/u) and lives outside [-1, 1], with both ends open
                    // because the value grows without bound there.
                    if (!dominio({{-kInf, -1, false, false}, {1, kInf, false, false}})) break;
                    Bola w;
                    arb_inv(*w, x, p);
                    arb_atanh(v, *w, p);
                }
                // Both functions share the slope 1/(1-u²) and only the domain differs: ArcCtgH at
                // 2 gives 1/(1-4) = -1/3.
                unoMenosCuadrado(*t);
                ef = Divide(*f, *uno, *t, p);
                break;
            }
            case Funcion::ArcSecH: {
                // Zero is left out because 1/u is needed, and 1 is included because ArcCosH(1) is
                // 0.
                if (!dominio({{0, 1, false, true}})) break;
                Bola w;
                arb_inv(*w, x, p);
                arb_acosh(v, *w, p);
                // -1/(u·√(1 - u²))
                unoMenosCuadrado(*t);
                ef = Raiz(*t, *t, p);
                arb_mul(*t, *t, x, p);
                if (ef == Estado::Bien) ef = Divide(*f, *uno, *t, p);
                arb_neg(*f, *f);
                break;
            }
            case Funcion::ArcCosecH: {
                // Two open stretches leave out just the zero: an exact 0 lies outside both and is
                // NoDefinida, while a ball around it touches them and is Incierta.
                if (!dominio({{-kInf, 0, false, false}, {0, kInf, false, false}})) break;
                Bola w;
                arb_inv(*w, x, p);
                arb_asinh(v, *w, p);
                // -1/(u²·√(1 + 1/u²))
                arb_mul(*t, *w, *w, p);
                arb_add(*t, *uno, *t, p);
                arb_sqrt(*t, *t, p);
                // Twice by u to get u² without losing the sign: at u = -2 the slope is
                // -1/(4·√1.25), about -0.224, on the negative branch too.
                arb_mul(*t, *t, x, p);
                arb_mul(*t, *t, x, p);
                arb_inv(*f, *t, p);
                arb_neg(*f, *f);
                break;
            }
            case Funcion::Raiz:
                r.ev = Raiz(v, x, p);
                if (r.ev != Estado::Bien) break;
                // The slope is 1/(2·√u), reusing the root just computed. At exactly 0 the root has
                // a value and the slope does not.
                arb_mul_2exp_si(*t, v, 1);
                ef = Divide(*f, *uno, *t, p);
                break;
            case Funcion::Abs:
                arb_abs(v, x);
                // The slope is the sign of u, known only if the ball leaves out zero. The value
                // exists in any case, so only ef gets worse.
                if (arb_is_nonzero(x)) arb_sgn(*f, x);
                else ef = arb_is_zero(x) ? Estado::NoDefinida : Estado::Incierta;
                break;
        }
        // Before the chain rule, so that a function with no value cannot end with a derivative.
        r.ed = Peor(r.ed, r.ev);
        Cadena(u, r, ef, *f);
    }

    const Programa& p_;
    const PedidoCertificado& pedido_;
    slong prec_;
    std::unique_ptr<Registro[]> r_;
};

// Reduces a ball to a double and a radius that still encloses the true number. Anything that is
// neither proven undefined nor finite comes back as a default ValorCertificado, and
// EvaluaCertificado may then try again with more bits.
ValorCertificado AValor(Estado e, arb_srcptr x) {
    ValorCertificado v;
    if (e == Estado::NoDefinida) {
        v.certeza = Certeza::NoDefinida;
        return v;
    }
    if (e != Estado::Bien || !arb_is_finite(x)) return v;
    v.valor = arf_get_d(arb_midref(x), ARF_RND_NEAR);
    // A finite ball whose centre exceeds the range of double, such as 10^400, would become
    // infinity; it is reported as Desborda with value 0.
    if (!std::isfinite(v.valor)) {
        v.valor = 0;
        v.certeza = Certeza::Desborda;
        return v;
    }
    v.certeza = Certeza::Valor;
    // Lo que se pierde al redondear el centro a double, por arriba.
    const double radio = mag_get_d(arb_radref(x));
    // Rounding to nearest loses at most half of |v|·DBL_EPSILON, so the whole of it covers the
    // loss and the rounding of this sum; DBL_TRUE_MIN covers values near zero. An exact integer
    // below 10^15 loses nothing and gets radius 0.
    v.radio = radio + std::fabs(v.valor) * DBL_EPSILON + DBL_TRUE_MIN;
    // El tamaño antes que la conversión: un double fuera de slong no se convierte.
    if (arb_is_exact(x) && std::fabs(v.valor) < 1e15 && arf_equal_si(arb_midref(x), static_cast<slong>(v.valor)))
        v.radio = 0;
    return v;
}

}  // namespace

void LimpiaAlSalirDelHilo() {
    // Arb y FLINT guardan por hilo constantes y números sueltos que sólo flint_cleanup libera:
    // un hilo que termina (los del panel, los del registro) no los deja perdidos. En el módulo
    // de calquin-derivar no: el rastreo de fugas no lee bien la memoria por hilo de un módulo
    // abierto con dlopen, y sus hilos viven lo que el proceso.
#ifndef CALQUIN_EN_MODULO
    struct Limpieza {
        ~Limpieza() { flint_cleanup(); }
    };
    static thread_local Limpieza limpieza;
    (void)limpieza;
#endif
}

// Returns a program that the caller owns and must hand to LiberaCertificado, or nullptr. On
// failure desconocida receives the unknown name, or an empty text if the cause was another one.
const void* CompilaCertificado(const Arbol& arbol, Nodo n, std::span<const std::string_view> variables,
                               std::string* desconocida) {
    // Already needed when compiling, because reading fractional exponents allocates FLINT numbers
    // in this thread.
    LimpiaFlintAlAcabarElHilo();
    auto p = std::make_unique<Programa>();
    Compilador c(arbol, variables, *p);
    if (!c.Emite(n) || p->pasos.empty()) {
        if (desconocida) *desconocida = std::string(c.desconocida);
        return nullptr;
    }
    return p.release();
}

// Restores the real type before deleting, since deleting through a void pointer would not run the
// destructor. A null pointer does nothing.
void LiberaCertificado(const void* programa) { delete static_cast<const Programa*>(programa); }

// An index beyond the names given at compile time answers false instead of reading out of range.
bool UsaCertificado(const void* programa, std::size_t variable) {
    const auto& usadas = static_cast<const Programa*>(programa)->usadas;
    return variable < usadas.size() && usadas[variable];
}

// Starts with few bits and doubles them only while the answer is not good enough, so easy points
// stay cheap. From 53 bits with a maximum of 256 the runs use 53, 106, 212 and 256.
ValorCertificado EvaluaCertificado(const void* programa, const PedidoCertificado& pedido) {
    LimpiaFlintAlAcabarElHilo();
    const Programa& p = *static_cast<const Programa*>(programa);
    ValorCertificado v;
    // The maximum requested is cut to 65536 bits, but the ceiling is never below the initial
    // precision.
    const int maximos = std::max(pedido.bits, std::min(pedido.bitsMaximos, 1 << 16));
    for (int bits = std::max(pedido.bits, 16);; bits *= 2) {
        Evaluador e(p, pedido, std::min(bits, maximos));
        const Registro& r = e.Calcula();
        v = pedido.derivadaDe >= 0 ? AValor(r.ed, *r.d) : AValor(r.ev, *r.v);
        // The last attempt is returned as it stands, so the caller must look at certeza and not
        // only at the value.
        if (!pedido.subePrecision || bits >= maximos) return v;
        // NoDefinida is proven and Desborda concerns the range of double, so more bits would not
        // help with either.
        if (v.certeza == Certeza::NoDefinida || v.certeza == Certeza::Desborda || v.Preciso(pedido.relativo)) return v;
    }
}

// Lo que usa el programa con el motor dentro; calquin-derivar pone los suyos (del módulo).
std::optional<EvaluacionCertificada> EvaluacionCertificada::Compila(const Arbol& arbol, Nodo n,
                                                                    std::span<const std::string_view> variables,
                                                                    std::string* desconocida) {
    const void* p = CompilaCertificado(arbol, n, variables, desconocida);
    if (p == nullptr) return std::nullopt;
    EvaluacionCertificada e;
    // The deleter travels with the pointer, so copies of the object share one program and the last
    // one frees it.
    e.programa_ = std::shared_ptr<const void>(p, LiberaCertificado);
    return e;
}

// Evaluating only reads the shared program: each call builds its own registers.
ValorCertificado EvaluacionCertificada::Evalua(const PedidoCertificado& pedido) const {
    return EvaluaCertificado(programa_.get(), pedido);
}

bool EvaluacionCertificada::Usa(std::size_t variable) const { return UsaCertificado(programa_.get(), variable); }

}  // namespace calquin
