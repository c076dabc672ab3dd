/*
 * Turns an expression tree into a flat list of register instructions and runs it, one point at a
 * time or in blocks. A first walk over the tree notes which arguments need both sine and cosine; a
 * second folds constants, reuses results already emitted and writes instructions over virtual
 * registers. Those registers are then mapped to a small set of reusable slots, laid out as
 * variables, constants and temporaries. The scalar and the block evaluator read the same
 * instructions, so a new operation has to be added to the enum, the jump table and both
 * evaluators, and the constant folding has to agree with them.
 */
#include "resultado/ProgramaNumerico.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <unordered_map>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "resultado/FuncionesEnLote.h"

namespace calquin {

namespace {

using Op = ProgramaNumerico::Op;
using Instruccion = ProgramaNumerico::Instruccion;

// Exponentes enteros que se hacen multiplicando: más rápido y exacto que pow.
constexpr int kMaxExponenteEntero = 64;

// Square and multiply: b runs through b, b^2, b^4... and r takes those whose bit is set in the
// exponent. For n = 10 (1010 in binary) r collects b^2 and b^8. With n = 0 the loop does not run
// and the result is 1 whatever b is, NaN included.
double PotenciaEntera(double b, int n) {
    unsigned e = static_cast<unsigned>(n < 0 ? -n : n);
    double r = 1;
    while (e) {
        if (e & 1) r *= b;
        b *= b;
        e >>= 1;
    }
    // The reciprocal is taken once at the end: 2^-2 gives r = 4 and then 0.25. A zero base with a
    // negative exponent ends as an infinity.
    return n < 0 ? 1 / r : r;
}

// a^(p/q) con q impar: la raíz real de un negativo, con el signo de a si p es impar.
double RaizImparDe(double a, double exponente, bool numeradorImpar) {
    // Written as a negation so that NaN also takes this way out and pow hands it back. For
    // negatives the power is taken of -a: (-8)^(1/3) gives 2 and then -2, while (-8)^(2/3) has an
    // even numerator and stays at 4.
    if (!(a < 0)) return std::pow(a, exponente);
    const double r = std::pow(-a, exponente);
    return numeradorImpar ? -r : r;
}

// Un exponente constante escrito como cociente de enteros (1/3, (-2)/3, -(4/5), 0.2): p/q
// irreducible. Sólo cuenta el que tiene q impar mayor que 1.
struct Fraccion {
    // After Reduce the sign lives in p, q is positive and both are below 2^62 in magnitude.
    int64_t p = 0, q = 1;
};

// Euclid's algorithm with the signs removed. Mcd(0, q) is q, which is what turns 0/5 into 0/1 in
// Reduce.
int64_t Mcd(int64_t a, int64_t b) {
    if (a < 0) a = -a;
    while (b) {
        int64_t t = a % b;
        a = b;
        b = t < 0 ? -t : t;
    }
    return a;
}

// Brings p/q to lowest terms, or gives nothing when the divisor is zero or a term is too large for
// the 2^62 limit.
std::optional<Fraccion> Reduce(__int128 p, __int128 q) {
    if (q == 0) return std::nullopt;
    // The sign moves to the numerator, so 1/(-3) becomes -1/3 and the parity tests on q deal with
    // a positive number.
    if (q < 0) p = -p, q = -q;
    constexpr __int128 kLimite = static_cast<__int128>(1) << 62;
    // Checked before narrowing to 64 bits. The limit also protects the next step: a product of two
    // terms below 2^62 is below 2^124, and the sum of two such products still fits in __int128.
    if (p >= kLimite || p <= -kLimite || q >= kLimite) return std::nullopt;
    const int64_t g = Mcd(static_cast<int64_t>(p), static_cast<int64_t>(q));
    return Fraccion{static_cast<int64_t>(p) / (g ? g : 1), static_cast<int64_t>(q) / (g ? g : 1)};
}

// Con exponente o con más de 18 cifras no se lee: se queda en la potencia general.
std::optional<Fraccion> FraccionDeLiteral(std::string_view t) {
    constexpr FormaNumero kLiteral{.puntoFinal = true};
    const LiteralNumero n = LeeLiteralNumero(t, 0, kLiteral);
    // The literal has to span the whole text. Up to 18 digits, p and q are at most 10^18, under
    // the limit of Reduce.
    if (n.largo == 0 || n.largo != t.size() || !n.exponente.empty() ||
        n.enteras.size() + n.decimales.size() > 18)
        return std::nullopt;
    // The decimal point becomes a power of ten in q: 0.2 is read as 2/10 and reduced to 1/5, and
    // 1.25 as 125/100, reduced to 5/4.
    __int128 p = 0, q = 1;
    for (char c : n.enteras) p = p * 10 + (c - '0');
    for (char c : n.decimales) {
        p = p * 10 + (c - '0');
        q *= 10;
    }
    return Reduce(p, q);
}

// Exact rational value of an exponent built from literals, signs, sums and products. Variables,
// named constants, functions and powers give nothing, and the caller falls back to the general
// power.
std::optional<Fraccion> FraccionDe(const Arbol& a, Nodo n, int profundidad = 0) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    // Bounds the recursion; parentheses are skipped in the loop above and do not count towards the
    // depth.
    if (profundidad > 16) return std::nullopt;
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return FraccionDeLiteral(a.Texto(n));
        case TipoNodo::Negativo: {
            auto f = FraccionDe(a, a.Hijo(n), profundidad + 1);
            if (f) f->p = -f->p;
            return f;
        }
        case TipoNodo::Suma:
        case TipoNodo::Producto: {
            auto ops = a.Operandos(n);
            auto r = FraccionDe(a, ops[0].nodo, profundidad + 1);
            // Folded from left to right with exact arithmetic, so 1/2 + 1/6 is (6 + 2)/12 = 2/3.
            // Working in doubles would lose the parity of numerator and denominator that decides
            // the sign of the root.
            for (std::size_t i = 1; r && i < ops.size(); ++i) {
                auto b = FraccionDe(a, ops[i].nodo, profundidad + 1);
                if (!b) return std::nullopt;
                const __int128 p = r->p, q = r->q, bp = b->p, bq = b->q;
                switch (ops[i].op) {
                    case '+': r = Reduce(p * bq + bp * q, q * bq); break;
                    case '-': r = Reduce(p * bq - bp * q, q * bq); break;
                    // A zero divisor makes q * bp zero, Reduce returns nothing and the loop ends.
                    case '/': r = Reduce(p * bq, q * bp); break;
                    default: r = Reduce(p * bp, q * bq); break;
                }
            }
            return r;
        }
        default: return std::nullopt;
    }
}

// Folds two constants while compiling. It uses the same double operations as the evaluator, so
// folding does not change the result; an unlisted operator counts as a product.
double Aplica(char op, double a, double b) {
    switch (op) {
        case '+': return a + b;
        case '-': return a - b;
        case '/': return a / b;
        case '^': return std::pow(a, b);
        default: return a * b;
    }
}

// 1/v como la secante y la cosecante del lenguaje: NaN donde no es finito.
double InversaFinita(double v) {
    // A zero v gives an infinity, and so does a v so small that its reciprocal overflows: both end
    // up as NaN. An infinite v gives 0, which is finite and is kept.
    double r = 1 / v;
    return std::isfinite(r) ? r : std::numeric_limits<double>::quiet_NaN();
}

// Relies on the order of the enum: the operations that read b come first and Potencia is the last
// of them. A new operation with two operands has to go before it, or its b would not be turned
// into a slot.
bool Binaria(Op op) { return op <= Op::Potencia; }

// Qué pide cada argumento de las funciones: seno (o cosecante) y coseno (o secante).
constexpr uint8_t kPideSeno = 1, kPideCoseno = 2;

// Builds the code over virtual registers that are not reused: first one for each variable, then
// constants and temporaries as they appear. A temporary is written by a single instruction, which
// keeps the later search for last reads simple.
class Compilador {
public:
    // Registers 0 to vars.size() - 1 are the variables, so the index of a variable is also its
    // register.
    Compilador(const Arbol& a, std::span<const std::string_view> vars)
        : a_(a), vars_(vars) {
        usadas.resize(vars.size());
        clase_.assign(vars.size(), Clase::Variable);
    }

    // Un valor ya calculado: una constante o un registro virtual.
    struct Valor {
        // When constante is true the value is v and r means nothing; otherwise r is the register
        // and v is ignored. Constants get a register only when something has to read them from
        // one.
        bool constante = false;
        double v = 0;
        uint32_t r = 0;
    };

    // Anota has to finish before Emite starts: on reaching sin(u), FuncionDe must already know
    // whether cos(u) comes later. If everything folds, as in 2 + 3, no instruction is emitted and
    // the result is the register of the constant 5.
    bool Compila(Nodo n) {
        Anota(n);
        auto v = Emite(n);
        if (!v) return false;
        resultado_ = v->constante ? Constante(v->v) : v->r;
        return true;
    }

    enum class Clase : uint8_t { Variable, Constante, Temporal };

    // Marked when a variable is emitted, even if folding then drops it: x^0 becomes 1 and x still
    // counts as used.
    std::vector<bool> usadas;
    std::string_view desconocida;
    std::vector<Instruccion> codigo;
    std::vector<Clase> clase_;
    std::vector<double> constantes;     // valor de cada constante, en orden de registro
    // Filled just for registers of class Constante; the gaps left by temporaries hold zeros that
    // nobody reads.
    std::vector<uint32_t> indiceConstante_;  // por registro virtual
    uint32_t resultado_ = 0;

private:
    // The maps are keyed by the node without its parentheses, so u and (u) share one entry.
    static Nodo SinParentesis(const Arbol& a, Nodo n) {
        while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
        return n;
    }

    // First walk: collects in pide_ what is asked of each function argument. A node already seen
    // is not walked again, which keeps the cost down when a subtree is reachable by several paths.
    void Anota(Nodo n) {
        n = SinParentesis(a_, n);
        if (!anotados_.emplace(n, true).second) return;
        switch (a_.Tipo(n)) {
            case TipoNodo::Funcion: {
                Funcion f = a_.Fun(n);
                Nodo u = SinParentesis(a_, a_.Hijo(n));
                // The bits accumulate on the argument, not on the function: sin(u) and sec(u)
                // leave both set on u, which is the sign for a joint calculation.
                if (f == Funcion::Sin || f == Funcion::Cosec) pide_[u] |= kPideSeno;
                if (f == Funcion::Cos || f == Funcion::Sec) pide_[u] |= kPideCoseno;
                Anota(u);
                return;
            }
            case TipoNodo::Negativo: Anota(a_.Hijo(n)); return;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia:
                for (const Operando& o : a_.Operandos(n)) Anota(o.nodo);
                return;
            default: return;
        }
    }

    uint32_t Nuevo(Clase c) {
        clase_.push_back(c);
        return static_cast<uint32_t>(clase_.size() - 1);
    }
    // Looked up by bit pattern and not by ==, so 0.0 and -0.0 keep separate registers (dividing by
    // them gives opposite infinities) and a NaN finds its own entry again.
    uint32_t Constante(double v) {
        uint64_t bits = std::bit_cast<uint64_t>(v);
        auto it = registroConstante_.find(bits);
        if (it != registroConstante_.end()) return it->second;
        uint32_t r = Nuevo(Clase::Constante);
        registroConstante_.emplace(bits, r);
        indiceConstante_.resize(clase_.size());
        indiceConstante_[r] = static_cast<uint32_t>(constantes.size());
        constantes.push_back(v);
        return r;
    }
    Valor Temporal(Instruccion i) {
        i.destino = Nuevo(Clase::Temporal);
        codigo.push_back(i);
        return {false, 0, i.destino};
    }
    static Valor Fijo(double v) { return {true, v, 0}; }

    // Accepts a whole literal up to kMaxExponenteEntero behind any mix of parentheses and signs;
    // two minus signs cancel. 4/2 is not a literal, so x^(4/2) is not recognised here and ends as
    // PotenciaConstante with 2.
    std::optional<int32_t> ExponenteEntero(Nodo n) const {
        bool negativo = false;
        while (a_.Tipo(n) == TipoNodo::Parentesis || a_.Tipo(n) == TipoNodo::Negativo) {
            if (a_.Tipo(n) == TipoNodo::Negativo) negativo = !negativo;
            n = a_.Hijo(n);
        }
        if (a_.Tipo(n) != TipoNodo::Numero) return std::nullopt;
        double v = a_.Valor(n);
        if (v != std::floor(v) || v > kMaxExponenteEntero) return std::nullopt;
        return static_cast<int32_t>(negativo ? -v : v);
    }

    Valor Unaria(Op op, Valor u, int32_t entero = 0, uint8_t funcion = 0) {
        Instruccion i{op};
        i.a = u.r;
        i.entero = entero;
        i.funcion = funcion;
        return Temporal(i);
    }

    // La convención de la escuela: (-8)^(1/3) es -2 (el texto del documento no cambia).
    std::optional<Valor> RaizImpar(Valor b, Nodo exponente) {
        auto f = FraccionDe(a_, exponente);
        // Looks at the reduced fraction: 2/6 counts as 1/3 and qualifies. Whole exponents and even
        // denominators go on to the general power, which gives NaN for a finite negative base
        // under an exponent like 1/2.
        if (!f || f->q == 1 || f->q % 2 == 0) return std::nullopt;
        const double e = static_cast<double>(f->p) / static_cast<double>(f->q);
        const bool impar = f->p % 2 != 0;
        if (b.constante) return Fijo(RaizImparDe(b.v, e, impar));
        Instruccion i{Op::RaizImpar};
        i.a = b.r;
        i.valor = e;
        i.entero = impar ? 1 : 0;
        return Temporal(i);
    }

    // Picks the cheapest form of a small integer power. Exponent 1 returns the same register
    // without emitting anything, and exponent 0 gives 1 without looking at the base, just as
    // PotenciaEntera does.
    Valor Eleva(Valor b, int32_t e) {
        if (b.constante) return Fijo(PotenciaEntera(b.v, e));
        if (e == 0) return Fijo(1);
        if (e == 1) return b;
        if (e == 2) return Unaria(Op::Cuadrado, b);
        return Unaria(Op::PotenciaEntera, b, e);
    }

    // Chooses the instruction by which side is constant; a constant operand normally travels
    // inside the instruction and takes no slot.
    Valor Opera(char op, Valor x, Valor y) {
        if (x.constante && y.constante) return Fijo(Aplica(op, x.v, y.v));
        Instruccion i{Op::Suma};
        if (y.constante) {
            // a - c es a + (-c) en coma flotante; a / c no es a * (1/c).
            i.a = x.r;
            i.valor = op == '-' ? -y.v : y.v;
            i.op = op == '+' || op == '-' ? Op::SumaConstante
                   : op == '/'            ? Op::CocienteConstante
                   : op == '^'            ? Op::PotenciaConstante
                                          : Op::ProductoConstante;
            return Temporal(i);
        }
        // Sum and product commute, so 2 + x and x + 2 give the same instruction; subtraction and
        // division need their own with the constant on the left. A constant base of a power is
        // dealt with below.
        if (x.constante && op != '^') {
            i.a = y.r;
            i.valor = x.v;
            i.op = op == '+' ? Op::SumaConstante
                   : op == '-' ? Op::ConstanteMenos
                   : op == '/' ? Op::ConstanteEntre
                               : Op::ProductoConstante;
            return Temporal(i);
        }
        if (x.constante && op == '^' && x.v == ValorConstante(Constante::E)) {
            // e^u con exp: un tercio de lo que cuesta pow.
            i.op = Op::Exponencial;
            i.a = y.r;
            // The instruction computes exp(u * valor), so valor holds the logarithm of the base.
            i.valor = std::log(x.v);
            return Temporal(i);
        }
        // The one case left with a constant on the left is a power such as 2^x, whose base has to
        // be given a register. y cannot be constant here, because that was handled above.
        i.a = x.constante ? Constante(x.v) : x.r;
        i.b = y.r;
        i.op = op == '+' ? Op::Suma : op == '-' ? Op::Resta : op == '/' ? Op::Cociente : op == '^' ? Op::Potencia : Op::Producto;
        return Temporal(i);
    }

    // Folds over constants with the same EvaluaFuncion that Evalua calls. With sine and cosine
    // both noted for the argument, sin(x) + sec(x) takes three instructions: SenoCoseno, Inversa
    // of the cosine and Suma.
    Valor FuncionDe(Funcion f, Nodo argumento, Valor u) {
        if (u.constante) return Fijo(EvaluaFuncion(f, u.v));
        auto pide = pide_.find(SinParentesis(a_, argumento));
        bool trig = f == Funcion::Sin || f == Funcion::Cos || f == Funcion::Sec || f == Funcion::Cosec;
        if (trig && pide != pide_.end() && pide->second == (kPideSeno | kPideCoseno)) {
            // Seno y coseno del mismo argumento salen de una sola llamada a sincos.
            auto [it, nuevo] = senoCoseno_.try_emplace(u.r, 0u, 0u);
            if (nuevo) {
                Instruccion i{Op::SenoCoseno};
                i.a = u.r;
                // The cosine register is reserved before Temporal, which pushes a copy of the
                // instruction and has to find segundo already set.
                i.segundo = Nuevo(Clase::Temporal);
                Valor s = Temporal(i);
                it->second = {s.r, codigo.back().segundo};
            }
            Valor seno{false, 0, it->second.first}, coseno{false, 0, it->second.second};
            switch (f) {
                case Funcion::Sin: return seno;
                case Funcion::Cos: return coseno;
                case Funcion::Sec: return Unaria(Op::Inversa, coseno);
                default: return Unaria(Op::Inversa, seno);
            }
        }
        return Unaria(Op::Funcion, u, 0, static_cast<uint8_t>(f));
    }

    // Remembers the value of each node, so a node reached again returns its register or constant
    // with no new code. A failure is not remembered, since it stops the whole compilation.
    std::optional<Valor> Emite(Nodo n) {
        n = SinParentesis(a_, n);
        if (auto it = hecho_.find(n); it != hecho_.end()) return it->second;
        auto v = EmiteNodo(n);
        if (v) hecho_.emplace(n, *v);
        return v;
    }

    std::optional<Valor> EmiteNodo(Nodo n) {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: return Fijo(a_.Valor(n));
            case TipoNodo::Pi: return Fijo(ValorConstante(Constante::Pi));
            case TipoNodo::E: return Fijo(ValorConstante(Constante::E));
            case TipoNodo::Variable:
                for (std::size_t i = 0; i < vars_.size(); ++i) {
                    // If two names in the list match, the first one wins.
                    if (CoincideSinMayusculas(a_.Texto(n), vars_[i])) {
                        usadas[i] = true;
                        return Valor{false, 0, static_cast<uint32_t>(i)};
                    }
                }
                desconocida = a_.Texto(n);
                return std::nullopt;
            case TipoNodo::Parentesis: return Emite(a_.Hijo(n));
            case TipoNodo::Negativo: {
                auto h = Emite(a_.Hijo(n));
                if (!h) return std::nullopt;
                if (h->constante) return Fijo(-h->v);
                return Unaria(Op::Negativo, *h);
            }
            case TipoNodo::Funcion: {
                auto u = Emite(a_.Hijo(n));
                if (!u) return std::nullopt;
                return FuncionDe(a_.Fun(n), a_.Hijo(n), *u);
            }
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                // Operands accumulate from left to right: 8 / 2 / 2 is 4 and then 2. The operator
                // of the first operand is not looked at.
                auto acc = Emite(ops[0].nodo);
                if (!acc) return std::nullopt;
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (ops[i].op == '^') {
                        // The order matters: whole exponents first, then fractions with an odd
                        // denominator, and the general power last. In the first two cases the
                        // exponent is not emitted, so it leaves no unused code or constants.
                        if (auto e = ExponenteEntero(ops[i].nodo)) {
                            acc = Eleva(*acc, *e);
                            continue;
                        }
                        if (auto r = RaizImpar(*acc, ops[i].nodo)) {
                            acc = r;
                            continue;
                        }
                    }
                    auto b = Emite(ops[i].nodo);
                    if (!b) return std::nullopt;
                    // The middle dot of Windows-1252 is a product too; Opera receives it as '*'.
                    acc = Opera(ops[i].op == '\xB7' ? '*' : ops[i].op, *acc, *b);
                }
                return acc;
            }
        }
        return std::nullopt;
    }

    const Arbol& a_;
    std::span<const std::string_view> vars_;
    std::unordered_map<Nodo, bool> anotados_;
    std::unordered_map<Nodo, uint8_t> pide_;
    std::unordered_map<Nodo, Valor> hecho_;
    std::unordered_map<uint64_t, uint32_t> registroConstante_;
    // From the argument's register to its pair of registers, sine first and cosine second.
    std::unordered_map<uint32_t, std::pair<uint32_t, uint32_t>> senoCoseno_;
};

// 1 KiB of doubles on the stack; programs with more slots ask for heap memory on each call to
// Evalua.
constexpr std::size_t kCasillasLocales = 128;

}  // namespace

// After building the virtual code, goes over it once to find last reads and once more to hand out
// slots. On failure it returns nothing and writes desconocida if given, leaving it empty when the
// cause was not a variable.
std::optional<ProgramaNumerico> ProgramaNumerico::Compila(const Arbol& arbol, Nodo n,
                                                          std::span<const std::string_view> variables,
                                                          std::string* desconocida) {
    Compilador c(arbol, variables);
    if (!c.Compila(n)) {
        if (desconocida) *desconocida = std::string(c.desconocida);
        return std::nullopt;
    }
    ProgramaNumerico p;
    p.usadas_ = std::move(c.usadas);
    p.variables_ = static_cast<uint32_t>(variables.size());
    p.constantes_ = std::move(c.constantes);
    // Slots below this number hold variables and constants and are not handed out to temporaries.
    const uint32_t fijas = p.variables_ + static_cast<uint32_t>(p.constantes_.size());

    // Registros virtuales a casillas: cada temporal libera la suya tras su última lectura.
    const std::size_t virtuales = c.clase_.size();
    // Index of the last instruction that reads each register; -1 means nobody reads it and -2 that
    // its slot has already been released.
    std::vector<long> ultima(virtuales, -1);
    for (std::size_t k = 0; k < c.codigo.size(); ++k) {
        ultima[c.codigo[k].a] = static_cast<long>(k);
        if (Binaria(c.codigo[k].op)) ultima[c.codigo[k].b] = static_cast<long>(k);
    }
    // The result counts as read after the last instruction. That index matches no k in the loop,
    // so its slot is not released and still holds the value at the end.
    ultima[c.resultado_] = static_cast<long>(c.codigo.size());
    // Variables and constants get their final slot here. Temporaries get theirs when the
    // instruction that writes them is reached, which comes before any that reads them.
    std::vector<uint32_t> casilla(virtuales);
    for (std::size_t r = 0; r < virtuales; ++r) {
        using Clase = Compilador::Clase;
        if (c.clase_[r] == Clase::Variable) casilla[r] = static_cast<uint32_t>(r);
        else if (c.clase_[r] == Clase::Constante) casilla[r] = p.variables_ + c.indiceConstante_[r];
    }
    std::vector<uint32_t> libres;
    uint32_t siguiente = fijas;
    // Reuses the slot released most recently and opens a new one only when none is free, so
    // siguiente ends as the total number of slots.
    auto toma = [&] {
        if (libres.empty()) return siguiente++;
        uint32_t s = libres.back();
        libres.pop_back();
        return s;
    };
    auto suelta = [&](uint32_t virtual_, std::size_t k) {
        if (virtual_ >= casilla.size() || ultima[virtual_] != static_cast<long>(k)) return;
        // Variables and constants are kept: EvaluaLote fills the constants once for the whole
        // call, and its variable rows point at the caller's data.
        if (casilla[virtual_] < fijas) return;
        libres.push_back(casilla[virtual_]);
        ultima[virtual_] = -2;  // ya suelta: a y b pueden ser el mismo
    };
    for (std::size_t k = 0; k < c.codigo.size(); ++k) {
        Instruccion i = c.codigo[k];
        // The virtual numbers are copied first because the fields of i are overwritten with slots,
        // while suelta and ultima work with virtual numbers.
        const uint32_t va = i.a, vb = i.b, vd = i.destino, vs = i.segundo;
        i.a = casilla[va];
        if (Binaria(i.op)) i.b = casilla[vb];
        if (i.op == Op::SenoCoseno) {
            // Las dos salidas no pueden pisar la entrada.
            casilla[vd] = toma();
            casilla[vs] = toma();
            i.segundo = casilla[vs];
            suelta(va, k);
        } else {
            // The inputs are released before asking for the output, so the destination may be the
            // slot of an operand. Evaluators must therefore read the operands before writing, and
            // the block functions may receive the same row as input and output.
            suelta(va, k);
            if (Binaria(i.op)) suelta(vb, k);
            casilla[vd] = toma();
        }
        i.destino = casilla[vd];
        // Folding can leave a value that nobody reads: sin(x)^0 has already emitted the sine when
        // it becomes 1. Its slot is returned at once, because no later read would release it.
        if (ultima[vd] == -1) libres.push_back(casilla[vd]);
        if (i.op == Op::SenoCoseno && ultima[vs] == -1) libres.push_back(casilla[vs]);
        p.codigo_.push_back(i);
    }
    // Lo que una instrucción lee de la anterior va por un registro y no por memoria: la
    // cadena de dependencias no espera a que se escriba y se relea cada casilla.
    for (std::size_t k = 1; k < p.codigo_.size(); ++k) {
        Instruccion& i = p.codigo_[k];
        const uint32_t previo = p.codigo_[k - 1].destino;
        // If both operands are the previous result, a takes it from the register and b reads the
        // slot, which holds the same value. After SenoCoseno this applies to the sine, the one
        // stored in destino; the cosine is read from its slot.
        if (i.a == previo) i.variante = 1;
        else if (Binaria(i.op) && i.b == previo) i.variante = 2;
    }
    // The scalar evaluator keeps no count of instructions: this one is what stops it.
    // Instrucciones subtracts it.
    p.codigo_.push_back(Instruccion{Op::Fin});
    p.casillas_ = siguiente;
    p.resultado_ = casilla[c.resultado_];
    return p;
}

bool ProgramaNumerico::Usa(std::size_t variable) const { return variable < usadas_.size() && usadas_[variable]; }

// Needs as many values as variables were given to Compila, including those not used. For (x + 1)^2
// with x = 3, SumaConstante leaves 4 in slot 1 and in t, Cuadrado takes it from t and writes 16
// over the same slot, and Fin returns it.
double ProgramaNumerico::Evalua(const double* valores) const {
    // Left uninitialised: variables and constants are copied in below, and temporaries are written
    // before they are read.
    double local[kCasillasLocales];
    std::unique_ptr<double[]> grande;
    double* r = local;
    if (casillas_ > kCasillasLocales) [[unlikely]] {
        grande = std::make_unique<double[]>(casillas_);
        r = grande.get();
    }
    // Bucles y no memcpy: son dos o tres valores y la llamada costaría más que copiarlos.
    for (uint32_t v = 0; v < variables_; ++v) r[v] = valores[v];
    const double* c = constantes_.data();
    for (std::size_t k = 0, n = constantes_.size(); k < n; ++k) r[variables_ + k] = c[k];
    // Despacho por tabla de etiquetas (extensión de GCC y clang): un salto por instrucción
    // en vez del bucle con switch. Tres entradas por Op, en su orden: operandos de memoria,
    // a en el registro t, b en t.
#define CALQUIN_TRES(n) &&n, &&n##A, &&n##B
// Operations with one operand do not get variante 2, so the third entry just repeats the first to
// keep three per Op.
#define CALQUIN_DOS(n) &&n, &&n##A, &&n
    static const void* const kTabla[] = {
        CALQUIN_TRES(Suma), CALQUIN_TRES(Resta), CALQUIN_TRES(Producto), CALQUIN_TRES(Cociente),
        CALQUIN_TRES(Potencia), CALQUIN_DOS(SumaConstante), CALQUIN_DOS(ProductoConstante),
        CALQUIN_DOS(CocienteConstante), CALQUIN_DOS(ConstanteMenos), CALQUIN_DOS(ConstanteEntre),
        CALQUIN_DOS(PotenciaConstante), CALQUIN_DOS(PotenciaEnteraOp), CALQUIN_DOS(Cuadrado),
        CALQUIN_DOS(Negativo), CALQUIN_DOS(Exponencial), CALQUIN_DOS(FuncionOp), CALQUIN_DOS(SenoCoseno),
        CALQUIN_DOS(Inversa), CALQUIN_DOS(RaizImparOp), &&Fin, &&Fin, &&Fin};
#undef CALQUIN_TRES
#undef CALQUIN_DOS
    // Checks the number of entries, not their order; matching the order of the enum is up to
    // whoever edits the table.
    static_assert(std::size(kTabla) == 3 * (static_cast<std::size_t>(Op::Fin) + 1));
    // Holds the latest result. The initial 0 is not used, because the first instruction has
    // variante 0.
    double t = 0;
    const Instruccion* i = codigo_.data();
// Resta is operation 1, so with variante 2 it jumps to entry 5, RestaB.
#define CALQUIN_SALTA goto* kTabla[3 * static_cast<int>(i->op) + i->variante]
#define CALQUIN_SIGUE \
    ++i;              \
    CALQUIN_SALTA
// The operands are copied to a and b before writing, since destino may be one of their slots. The
// result goes to t and also to its slot, because an instruction further on may read it from there.
#define CALQUIN_BINARIA(n, expr)                     \
    n : {                                            \
        const double a = r[i->a], b = r[i->b];      \
        t = (expr);                                  \
        r[i->destino] = t;                           \
        CALQUIN_SIGUE;                               \
    }                                                \
    n##A : {                                         \
        const double a = t, b = r[i->b];            \
        t = (expr);                                  \
        r[i->destino] = t;                           \
        CALQUIN_SIGUE;                               \
    }                                                \
    n##B : {                                         \
        const double a = r[i->a], b = t;            \
        t = (expr);                                  \
        r[i->destino] = t;                           \
        CALQUIN_SIGUE;                               \
    }
#define CALQUIN_UNARIA(n, expr)                      \
    n : {                                            \
        const double a = r[i->a];                    \
        t = (expr);                                  \
        r[i->destino] = t;                           \
        CALQUIN_SIGUE;                               \
    }                                                \
    n##A : {                                         \
        const double a = t;                          \
        t = (expr);                                  \
        r[i->destino] = t;                           \
        CALQUIN_SIGUE;                               \
    }
    // A program without operations, such as a lone variable or a constant, jumps straight to Fin.
    CALQUIN_SALTA;
    CALQUIN_BINARIA(Suma, a + b)
    CALQUIN_BINARIA(Resta, a - b)
    CALQUIN_BINARIA(Producto, a * b)
    CALQUIN_BINARIA(Cociente, a / b)
    CALQUIN_BINARIA(Potencia, std::pow(a, b))
    CALQUIN_UNARIA(SumaConstante, a + i->valor)
    CALQUIN_UNARIA(ProductoConstante, a * i->valor)
    CALQUIN_UNARIA(CocienteConstante, a / i->valor)
    CALQUIN_UNARIA(ConstanteMenos, i->valor - a)
    CALQUIN_UNARIA(ConstanteEntre, i->valor / a)
    CALQUIN_UNARIA(PotenciaConstante, std::pow(a, i->valor))
    CALQUIN_UNARIA(PotenciaEnteraOp, PotenciaEntera(a, i->entero))
    CALQUIN_UNARIA(Cuadrado, a * a)
    CALQUIN_UNARIA(Negativo, -a)
    CALQUIN_UNARIA(Exponencial, std::exp(a * i->valor))
    CALQUIN_UNARIA(FuncionOp, EvaluaFuncion(static_cast<Funcion>(i->funcion), a))
    CALQUIN_UNARIA(Inversa, InversaFinita(a))
    CALQUIN_UNARIA(RaizImparOp, RaizImparDe(a, i->valor, i->entero != 0))
SenoCoseno:
    sincos(r[i->a], &r[i->destino], &r[i->segundo]);
    // t has to match destino, as Compila assumes when it assigns variante; here that is the sine.
    t = r[i->destino];
    CALQUIN_SIGUE;
SenoCosenoA:
    sincos(t, &r[i->destino], &r[i->segundo]);
    t = r[i->destino];
    CALQUIN_SIGUE;
#undef CALQUIN_UNARIA
#undef CALQUIN_BINARIA
#undef CALQUIN_SIGUE
#undef CALQUIN_SALTA
Fin:
    return r[resultado_];
}

// Runs the whole program over blocks of up to 64 points, so the choice of operation is paid once
// per block and not per point. With n = 150 the blocks are 64, 64 and 22; with n = 0 nothing is
// written to salida.
void ProgramaNumerico::EvaluaLote(const double* const* variables, std::size_t n, double* salida) const {
    constexpr std::size_t kLote = 64;
    // Filas de kLote valores: las de las variables apuntan a la entrada; las de las constantes
    // se llenan una vez; las temporales van en memoria.
    std::vector<double> memoria(static_cast<std::size_t>(casillas_ - variables_) * kLote);
    std::vector<const double*> fila(casillas_);
    for (std::size_t c = 0; c < constantes_.size(); ++c) {
        // Constants come right after the variables in the slots, so constant c takes row c of
        // memoria. Its row is filled completely and serves every block, the short last one too.
        double* f = memoria.data() + c * kLote;
        std::fill(f, f + kLote, constantes_[c]);
    }
    for (uint32_t c = variables_; c < casillas_; ++c) fila[c] = memoria.data() + (c - variables_) * kLote;
    // Valid for slots from variables_ onwards, which is where Compila places the destinations. The
    // rows in fila are const because some belong to the caller.
    auto escribe = [&](uint32_t c) { return memoria.data() + (c - variables_) * kLote; };
    for (std::size_t desde = 0; desde < n; desde += kLote) {
        const std::size_t m = std::min(kLote, n - desde);
        // The pointers move for all the variables, used or not, so the array needs an entry for
        // each one.
        for (uint32_t v = 0; v < variables_; ++v) fila[v] = variables[v] + desde;
        for (const Instruccion& i : codigo_) {
            if (i.op == Op::Fin) break;
            const double* a = fila[i.a];
            // b has meaning only in operations with two operands. variante is not consulted here:
            // the operands are read from their rows.
            const double* b = Binaria(i.op) ? fila[i.b] : nullptr;
            double* d = escribe(i.destino);
            const double k = i.valor;
            switch (i.op) {
                case Op::Suma: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] + b[j]; break;
                case Op::Resta: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] - b[j]; break;
                case Op::Producto: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] * b[j]; break;
                case Op::Cociente: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] / b[j]; break;
                // With b the exponent changes from point to point; PotenciaConstante passes
                // nullptr instead and gives the exponent in k.
                case Op::Potencia: PotenciaEnLote(a, b, 0, m, d); break;
                case Op::SumaConstante: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] + k; break;
                case Op::ProductoConstante: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] * k; break;
                case Op::CocienteConstante: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] / k; break;
                case Op::ConstanteMenos: for (std::size_t j = 0; j < m; ++j) d[j] = k - a[j]; break;
                case Op::ConstanteEntre: for (std::size_t j = 0; j < m; ++j) d[j] = k / a[j]; break;
                case Op::PotenciaConstante: PotenciaEnLote(a, nullptr, k, m, d); break;
                case Op::PotenciaEntera:
                    for (std::size_t j = 0; j < m; ++j) d[j] = PotenciaEntera(a[j], i.entero);
                    break;
                case Op::Cuadrado: for (std::size_t j = 0; j < m; ++j) d[j] = a[j] * a[j]; break;
                case Op::Negativo: for (std::size_t j = 0; j < m; ++j) d[j] = -a[j]; break;
                case Op::Exponencial: ExponencialEnLote(a, k, m, d); break;
                case Op::Funcion: FuncionEnLote(static_cast<Funcion>(i.funcion), a, m, d); break;
                // Sine to the destination row and cosine to the second; Compila reserves both
                // before releasing the argument, so neither is the input row.
                case Op::SenoCoseno: SenoCosenoEnLote(a, m, d, escribe(i.segundo)); break;
                case Op::Inversa: for (std::size_t j = 0; j < m; ++j) d[j] = InversaFinita(a[j]); break;
                case Op::RaizImpar:
                    for (std::size_t j = 0; j < m; ++j) d[j] = RaizImparDe(a[j], k, i.entero != 0);
                    break;
                case Op::Fin: break;
            }
        }
        // Read through fila because the result can also be the row of a variable or a constant,
        // when there was nothing to calculate.
        std::copy(fila[resultado_], fila[resultado_] + m, salida + desde);
    }
}

}  // namespace calquin
