/*
 * Rewrites an expression tree as one reduced quotient of two polynomials with rational
 * coefficients and prints it back as script text. Whatever is not polynomial (variables,
 * constants, calls, roots, powers with a symbolic exponent) becomes an "atom", which is one
 * variable of those polynomials, identified by its text. A converter first walks the tree to
 * collect atoms, then fixes their order and creates the FLINT context, and then converts, applies
 * the relations between atoms and writes. Exceeding a size limit or the deadline throws Rendicion,
 * which ends that attempt. The entry point at the end tries three variants and keeps the text with
 * the fewest operators and calls.
 */
#include "resultado/Simplificador.h"

#include <flint/fmpq.h>
#include <flint/fmpq_mpoly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>
#include <flint/fmpz_mpoly_factor.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"

namespace calquin {

namespace {

// Límites que cortan a tiempo lo que crecería sin medida.
constexpr slong kMaxTerminos = 3000;
// Applies to the total degree, all variables together. Comprueba tests it on finished polynomials,
// and Eleva tests the predicted degree before it raises anything.
constexpr slong kMaxGrado = 120;
// Bounds the absolute value of an exponent, whole or fractional: 401/2 passes neither this limit
// nor the fast path and is treated as a symbolic power.
constexpr ulong kMaxExponente = 200;
constexpr slong kMaxDenominadorExponente = 1000;
// This limit and the next are much tighter than the general ones because the factoring call does
// not look at the deadline while it runs.
constexpr slong kMaxTerminosFactorizar = 40;
constexpr slong kMaxGradoFactorizar = 40;
constexpr int kMaxPotenciaDiez = 400;

// Thrown to abandon a whole conversion from any depth. It carries no data: Simplifica catches it
// and treats the variant as having no result.
struct Rendicion {};

// Owns one FLINT rational. The explicit copies are needed because copying the raw handle would
// leave two owners of the same big integers, and both destructors would release them.
class Racional {
public:
    Racional() { fmpq_init(q); }
    ~Racional() { fmpq_clear(q); }
    Racional(const Racional& o) {
        fmpq_init(q);
        fmpq_set(q, o.q);
    }
    Racional& operator=(const Racional& o) {
        fmpq_set(q, o.q);
        return *this;
    }
    fmpq_t q;
};

// Same ownership rule as Racional for a big integer. Assignment is deleted, so a value is changed
// through z with the FLINT calls.
class Entero {
public:
    Entero() { fmpz_init(z); }
    explicit Entero(const fmpz_t v) {
        fmpz_init(z);
        fmpz_set(z, v);
    }
    ~Entero() { fmpz_clear(z); }
    Entero(const Entero& o) : Entero(o.z) {}
    Entero& operator=(const Entero&) = delete;
    fmpz_t z;
};

std::string TextoEntero(const fmpz_t z) {
    // FLINT allocates the string when it is given a null buffer, so it has to go back through
    // flint_free and not through delete.
    std::unique_ptr<char, void (*)(void*)> s(fmpz_get_str(nullptr, 10, z), flint_free);
    return s.get();
}

// El valor exacto de un número escrito en decimal ("2.5", "1.5E-3").
bool LeeNumero(std::string_view t, fmpq_t salida) {
    std::string cifras;
    long decimales = 0, exponente = 0;
    std::size_t i = 0;
    bool punto = false;
    for (; i < t.size() && t[i] != 'E' && t[i] != 'e'; ++i) {
        if (t[i] == '.') {
            punto = true;
        } else if (t[i] >= '0' && t[i] <= '9') {
            cifras += t[i];
            if (punto) ++decimales;
        } else {
            return false;
        }
    }
    if (i < t.size()) {
        ++i;
        bool negativo = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativo = t[i++] == '-';
        if (i >= t.size()) return false;
        for (; i < t.size(); ++i) {
            // The size test comes before the multiplication, so the exponent stays at or below
            // 1000009 and cannot overflow a long.
            if (t[i] < '0' || t[i] > '9' || exponente > 100000) return false;
            exponente = exponente * 10 + (t[i] - '0');
        }
        if (negativo) exponente = -exponente;
    }
    if (cifras.empty()) return false;
    // Each decimal digit lowers the power by one: "2.5" gives 25 and -1.
    long potencia = exponente - decimales;
    // Tested before the power of ten is computed, because a short text such as 1E99999 would
    // otherwise build a huge integer. The negative side has 1000 more units of room, since long
    // runs of decimals also count there.
    if (potencia > kMaxPotenciaDiez || potencia < -kMaxPotenciaDiez - 1000) return false;
    fmpz_t m, diez;
    fmpz_init(m);
    fmpz_init(diez);
    fmpz_set_str(m, cifras.c_str(), 10);
    fmpz_set_ui(diez, 10);
    fmpz_pow_ui(diez, diez, static_cast<ulong>(potencia < 0 ? -potencia : potencia));
    if (potencia >= 0) {
        fmpz_mul(m, m, diez);
        fmpq_set_fmpz(salida, m);
    } else {
        // This call reduces the fraction, so 25/10 is stored as 5/2.
        fmpq_set_fmpz_frac(salida, m, diez);
    }
    fmpz_clear(m);
    fmpz_clear(diez);
    return true;
}

// Tells whether t can be the base or exponent of a power without extra parentheses. "(a)+(b)"
// fails because the first parenthesis closes before the end, and "Ln(x)*y" fails because the part
// from its parenthesis on does not close at the end. A leading minus also fails.
bool EsPrimario(std::string_view t) {
    // Un nombre, un número entero, una llamada o algo entre paréntesis que lo abarca todo.
    if (t.empty()) return false;
    if (t.front() == '(') {
        int nivel = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '(') ++nivel;
            else if (t[i] == ')' && --nivel == 0) return i + 1 == t.size();
        }
        return false;
    }
    std::size_t i = 0;
    while (i < t.size() && (SigueIdentificador(t[i]) || t[i] == '.')) ++i;
    if (i == t.size()) return true;
    if (t[i] != '(' || i == 0) return false;
    // After a name, what is left must be one parenthesis that reaches the end, which the first
    // branch of this same function checks.
    return EsPrimario(t.substr(i));
}

// The text built here also forms part of the keys of root and power atoms, so a change in when
// parentheses are added changes which atoms are taken as equal.
std::string Primario(const std::string& t) { return EsPrimario(t) ? t : "(" + t + ")"; }

// Una variable del cociente de polinomios.
struct Atomo {
    std::string texto;   // como se escribe a la potencia 1
    std::string base;    // potencia de exponente racional: base^(k/denominador)
    // Zero means the atom is not a root. With a value q, the atom stands for base^(1/q), and
    // Potencia writes its k-th power from base rather than from texto.
    slong denominador = 0;
    // Filled in by Registra from the first letter of the key, so a value set before registering is
    // overwritten.
    int clase = 0;  // orden al escribir: variable, constante, función, potencia
    std::optional<Funcion> funcion;  // llamada: la función y su argumento ya simplificado
    std::string argumento;           // también el exponente de e^(...)
    // Set when the power has the constant e as its first base. Reescrito uses it to look for the
    // hyperbolic pair with the same argumento.
    bool potenciaDeE = false;
};

Atomo Hoja(std::string texto, std::string base = {}, slong denominador = 0) {
    Atomo a;
    a.texto = std::move(texto);
    a.base = std::move(base);
    a.denominador = denominador;
    return a;
}

// Las variantes reescriben tangentes, secantes... con senos y cosenos (y e^u con SinH y
// CosH) y usan sen² + cos² = 1 (cosh² - senh² = 1) para quitar una de las dos potencias.
enum class Variante { Tal, SinSeno, SinCoseno };

bool EsTrigonometrica(Funcion f) {
    return f == Funcion::Sin || f == Funcion::Cos || f == Funcion::Tg || f == Funcion::Ctg || f == Funcion::Sec ||
           f == Funcion::Cosec;
}
bool EsHiperbolica(Funcion f) {
    return f == Funcion::SinH || f == Funcion::CosH || f == Funcion::TgH || f == Funcion::CtgH || f == Funcion::SecH ||
           f == Funcion::CosecH;
}

class Conversor {
public:
    // Keeps a reference to the tree, which must outlive the converter. limite is a point in time
    // and not a duration, so nested converters that receive it do not extend the total.
    Conversor(const Arbol& a, std::chrono::steady_clock::time_point limite, Variante variante = Variante::Tal)
        : a_(a), limite_(limite), variante_(variante) {}

    // While converting, a root or a sine is an independent variable and its relation to other
    // atoms is unknown to FLINT. Raices and Pitagoras apply those relations afterwards, on the
    // finished quotient, and each reduces again because new common factors may appear.
    std::string Simplifica(Nodo n) {
        Recorre(n);
        Prepara();
        Fraccion f = Convierte(n);
        Raices(f);
        if (variante_ != Variante::Tal) Pitagoras(f);
        return Escribe(f);
    }

    ~Conversor() {
        // Recorre can throw before Prepara has created the context, and clearing an uninitialised
        // one would be undefined behaviour.
        if (listo_) fmpq_mpoly_ctx_clear(ctx_);
    }

private:
    // Owns a polynomial tied to the converter's context, which must still exist when the
    // polynomial is cleared; that is why they are kept in locals and not in members. It can be
    // moved but not copied.
    class Poli {
    public:
        explicit Poli(const fmpq_mpoly_ctx_struct* c) : c_(c) { fmpq_mpoly_init(p, c_); }
        ~Poli() { fmpq_mpoly_clear(p, c_); }
        Poli(Poli&& o) noexcept : c_(o.c_) {
            // The new object starts as zero and swaps, so the source stays initialised and its
            // destructor still has something valid to clear.
            fmpq_mpoly_init(p, c_);
            fmpq_mpoly_swap(p, o.p, c_);
        }
        Poli(const Poli&) = delete;
        Poli& operator=(Poli&& o) noexcept {
            fmpq_mpoly_swap(p, o.p, c_);
            return *this;
        }
        fmpq_mpoly_t p;

    private:
        const fmpq_mpoly_ctx_struct* c_;
    };
    struct Fraccion {
        Poli num, den;
    };

    // Checks the clock only. It is called at each node of the first pass and in each reduction,
    // which bounds the wait to the length of one FLINT operation.
    void Comprueba() const {
        if (std::chrono::steady_clock::now() > limite_) throw Rendicion{};
    }

    void Comprueba(const Poli& p) const {
        if (fmpq_mpoly_length(p.p, ctx_) > kMaxTerminos || fmpq_mpoly_total_degree_si(p.p, ctx_) > kMaxGrado)
            throw Rendicion{};
    }

    // Returns the index of the atom with that key and creates it the first time. The first letter
    // of the key gives the class and also keeps kinds apart: "vx" for a variable, "fLn(x)" for a
    // call, "rx/2" for a root. If the key exists, the atom passed in is dropped and the first
    // spelling stays.
    int Registra(std::string clave, Atomo atomo) {
        // Must be computed before clave is moved into the map. Roots and symbolic powers
        // (positions 3 and 4) share class 3.
        int clase = static_cast<int>(std::min<std::size_t>(3, std::string_view("vcfrp").find(clave[0])));
        auto [it, nuevo] = indices_.try_emplace(std::move(clave), static_cast<int>(atomos_.size()));
        if (nuevo) {
            atomo.clase = clase;
            atomos_.push_back(std::move(atomo));
        }
        return it->second;
    }

    // The argument has to be already simplified text, since calls are equal when their texts are:
    // Sin(x+x) and Sin(2*x) end up as the same atom.
    int RegistraFuncion(Funcion f, const std::string& argumento) {
        std::string texto = std::string(NombreFuncion(f)) + "(" + argumento + ")";
        Atomo atomo = Hoja(texto);
        atomo.funcion = f;
        atomo.argumento = argumento;
        return Registra("f" + texto, std::move(atomo));
    }

    static Nodo SinParentesis(const Arbol& a, Nodo n) {
        while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
        return n;
    }

    // Valor racional de una expresión sin variables, si lo tiene.
    std::optional<Racional> Constante(Nodo n) const {
        Racional r;
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero:
                if (!LeeNumero(a_.Texto(n), r.q)) return std::nullopt;
                return r;
            case TipoNodo::Parentesis: return Constante(a_.Hijo(n));
            case TipoNodo::Negativo: {
                auto h = Constante(a_.Hijo(n));
                if (!h) return std::nullopt;
                fmpq_neg(h->q, h->q);
                return h;
            }
            case TipoNodo::Suma:
            case TipoNodo::Producto: {
                auto ops = a_.Operandos(n);
                auto acc = Constante(ops[0].nodo);
                if (!acc) return std::nullopt;
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    auto v = Constante(ops[i].nodo);
                    if (!v) return std::nullopt;
                    switch (ops[i].op) {
                        case '+': fmpq_add(acc->q, acc->q, v->q); break;
                        case '-': fmpq_sub(acc->q, acc->q, v->q); break;
                        case '/':
                            // A division by zero is not a constant here; the expression then
                            // follows the path of symbolic exponents.
                            if (fmpq_is_zero(v->q)) return std::nullopt;
                            fmpq_div(acc->q, acc->q, v->q);
                            break;
                        default: fmpq_mul(acc->q, acc->q, v->q); break;
                    }
                    // Stops long products of constants from growing without bound inside what
                    // should be a small exponent.
                    if (fmpz_bits(fmpq_numref(acc->q)) > 2000 || fmpz_bits(fmpq_denref(acc->q)) > 2000)
                        return std::nullopt;
                }
                return acc;
            }
            default: return std::nullopt;
        }
    }

    // Exponente de una potencia: entero pequeño, racional de denominador pequeño o nada.
    struct Exponente {
        slong num = 0, den = 1;
    };
    std::optional<Exponente> ExponenteRacional(Nodo n) const {
        auto c = Constante(n);
        if (!c || !fmpz_fits_si(fmpq_numref(c->q)) || !fmpz_fits_si(fmpq_denref(c->q))) return std::nullopt;
        Exponente e{fmpz_get_si(fmpq_numref(c->q)), fmpz_get_si(fmpq_denref(c->q))};
        // The denominator is tested first, so it is at most 1000 when it is multiplied by 200 and
        // the products cannot overflow. The result satisfies |num/den| <= 200.
        if (e.den > kMaxDenominadorExponente || e.num > static_cast<slong>(kMaxExponente) * e.den ||
            e.num < -static_cast<slong>(kMaxExponente) * e.den)
            return std::nullopt;
        return e;
    }

    // Uses a new converter, with its own atoms and context, and the plain variant whatever the
    // variant of this one. The text is the identity of the atom, so it must not depend on which
    // trigonometric form is being tried.
    std::string SimplificaAparte(Nodo n) const {
        Conversor c(a_, limite_);
        return c.Simplifica(n);
    }

    // Primera pasada: qué variables hay. La base de una potencia no entera y el argumento de
    // una función se simplifican aparte, y su texto decide si dos son la misma.
    void Recorre(Nodo n) {
        // Comes before the visited test, so the deadline is seen even in trees where most nodes
        // repeat.
        Comprueba();
        // Nodos iguales son el mismo nodo: cada uno se mira una vez.
        if (!vistos_.insert(n).second) return;
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: return;
            case TipoNodo::Variable: {
                std::string clave = "v";
                // Variables are compared without regard to case: X and x share an atom and are
                // written as whichever appeared first.
                for (char c : a_.Texto(n)) clave += Minuscula(c);
                atomoDe_[n] = Registra(clave, Hoja(std::string(a_.Texto(n))));
                return;
            }
            case TipoNodo::Pi:
            case TipoNodo::E: {
                std::string texto(NombreConstante(a_.Tipo(n) == TipoNodo::Pi ? Constante::Pi : Constante::E));
                atomoDe_[n] = Registra("c" + texto, Hoja(texto));
                return;
            }
            case TipoNodo::Parentesis:
            case TipoNodo::Negativo: Recorre(a_.Hijo(n)); return;
            case TipoNodo::Funcion: {
                // The argument is not walked by this converter, so its variables do not become
                // atoms here: Sin(x)*y needs two atoms, Sin(x) and y.
                std::string argumento = SimplificaAparte(a_.Hijo(n));
                atomoDe_[n] = RegistraFuncion(a_.Fun(n), argumento);
                return;
            }
            case TipoNodo::Suma:
            case TipoNodo::Producto:
                for (const Operando& o : a_.Operandos(n)) Recorre(o.nodo);
                return;
            case TipoNodo::Potencia: RecorrePotencia(n, a_.Operandos(n).size()); return;
        }
    }

    // Los hasta primeros operandos de la cadena de potencias n.
    void RecorrePotencia(Nodo n, std::size_t hasta) {
        auto ops = a_.Operandos(n);
        Recorre(ops[0].nodo);
        for (std::size_t i = 1; i < hasta; ++i) {
            auto e = ExponenteRacional(ops[i].nodo);
            if (e && e->den == 1) continue;
            std::string b = Primario(i == 1 ? SimplificaAparte(ops[0].nodo) : SimplificaPrefijo(n, i));
            if (e) {
                std::string texto = b + "^(1/" + std::to_string(e->den) + ")";
                // The numerator of the exponent is left out of the key, so x^(1/2) and x^(3/2)
                // share the atom "rx/2" and can be combined. Different denominators give different
                // atoms.
                atomoPotencia_[{n, i}] = Registra("r" + b + "/" + std::to_string(e->den), Hoja(texto, b, e->den));
            } else {
                std::string exponente = SimplificaAparte(ops[i].nodo);
                std::string texto = b + "^" + Primario(exponente);
                Atomo atomo = Hoja(texto);
                atomo.potenciaDeE = i == 1 && a_.Tipo(SinParentesis(a_, ops[0].nodo)) == TipoNodo::E;
                atomo.argumento = exponente;
                atomoPotencia_[{n, i}] = Registra("p" + texto, std::move(atomo));
            }
        }
    }

    // Runs the same stages as Simplifica on part of a chain, since a prefix has no node of its own
    // to pass to it. The order matters: the context does not exist until Prepara.
    std::string SimplificaPrefijo(Nodo n, std::size_t hasta) const {
        Conversor c(a_, limite_);
        c.RecorrePotencia(n, hasta);
        c.Prepara();
        return c.Escribe(c.ConvierteCadena(n, hasta));
    }

    // Las variables del guion primero y las constantes, funciones y potencias después, para
    // escribir «x*Ln(x)» y no «Ln(x)*x».
    void Prepara() {
        // Has to run before sorting and before the context is created, because it can add atoms.
        if (variante_ != Variante::Tal) Companeras();
        std::vector<int> orden(atomos_.size());
        std::iota(orden.begin(), orden.end(), 0);
        // A stable sort keeps the order of appearance within a class. For Ln(x)*x the atoms arrive
        // as Ln(x)=0 and x=1 and leave as x=0 and Ln(x)=1, with nuevo = {1, 0}.
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return atomos_[a].clase < atomos_[b].clase; });
        std::vector<int> nuevo(atomos_.size());
        std::vector<Atomo> ordenados;
        for (std::size_t i = 0; i < orden.size(); ++i) {
            nuevo[orden[i]] = static_cast<int>(i);
            ordenados.push_back(std::move(atomos_[orden[i]]));
        }
        atomos_ = std::move(ordenados);
        // All three maps hold old indices; leaving one out would make its entries point to another
        // atom.
        for (auto& [n, i] : atomoDe_) i = nuevo[i];
        for (auto& [n, i] : atomoPotencia_) i = nuevo[i];
        for (auto& [k, i] : indices_) i = nuevo[i];
        // An expression made of numbers has no atoms, and one variable is created all the same.
        // The order compares total degree first, which gives the order in which terms are written.
        fmpq_mpoly_ctx_init(ctx_, std::max<slong>(1, static_cast<slong>(atomos_.size())), ORD_DEGLEX);
        listo_ = true;
    }

    // Senos y cosenos de cada argumento de una función trigonométrica o hiperbólica; e^u
    // sólo si u es argumento de alguna hiperbólica.
    void Companeras() {
        // Iterates over a copy because RegistraFuncion appends to atomos_ and could invalidate the
        // references of the loop.
        std::vector<Atomo> originales = atomos_;
        for (const Atomo& a : originales) {
            if (!a.funcion) continue;
            if (EsTrigonometrica(*a.funcion)) {
                RegistraFuncion(Funcion::Sin, a.argumento);
                RegistraFuncion(Funcion::Cos, a.argumento);
            } else if (EsHiperbolica(*a.funcion)) {
                RegistraFuncion(Funcion::SinH, a.argumento);
                RegistraFuncion(Funcion::CosH, a.argumento);
            }
        }
    }

    // e^u o e^(-u): u y su signo.
    static std::pair<std::string, int> ArgumentoDeE(const std::string& v) {
        if (v.size() > 1 && v[0] == '-') {
            int nivel = 0;
            bool suma = false;
            for (std::size_t i = 1; i < v.size(); ++i) {
                if (v[i] == '(') ++nivel;
                else if (v[i] == ')') --nivel;
                else if (nivel == 0 && (v[i] == '+' || v[i] == '-')) suma = true;
            }
            if (!suma) return {v.substr(1), -1};
        }
        return {v, 1};
    }

    std::optional<int> Indice(const std::string& clave) const {
        auto it = indices_.find(clave);
        if (it == indices_.end()) return std::nullopt;
        return it->second;
    }
    std::optional<int> IndiceFuncion(Funcion f, const std::string& argumento) const {
        // Must build exactly the key that RegistraFuncion builds, or the lookup finds nothing and
        // the rewriting is silently skipped.
        return Indice("f" + std::string(NombreFuncion(f)) + "(" + argumento + ")");
    }

    // La forma con senos y cosenos de un átomo, si la variante la usa.
    std::optional<Fraccion> Reescrito(int atomo) const {
        if (variante_ == Variante::Tal) return std::nullopt;
        const Atomo& a = atomos_[static_cast<std::size_t>(atomo)];
        if (a.potenciaDeE) {
            auto [u, signo] = ArgumentoDeE(a.argumento);
            auto s = IndiceFuncion(Funcion::SinH, u), c = IndiceFuncion(Funcion::CosH, u);
            // Without the pair there is no atom to express e^u with, so the power stays as it is.
            if (!s || !c) return std::nullopt;
            // e^u = cosh u + senh u; e^(-u) = cosh u - senh u.
            Fraccion f = Gen(*c);
            Opera(f, signo > 0 ? '+' : '-', Gen(*s));
            return f;
        }
        if (!a.funcion) return std::nullopt;
        bool hiper = EsHiperbolica(*a.funcion);
        if (!hiper && !EsTrigonometrica(*a.funcion)) return std::nullopt;
        auto s = IndiceFuncion(hiper ? Funcion::SinH : Funcion::Sin, a.argumento);
        auto c = IndiceFuncion(hiper ? Funcion::CosH : Funcion::Cos, a.argumento);
        if (!s || !c) return std::nullopt;
        Funcion f = *a.funcion;
        // Starting from 1 lets secants and cosecants be a single division; tangents and cotangents
        // replace it with their numerator first.
        Fraccion r = Uno();
        if (f == Funcion::Tg || f == Funcion::TgH) {
            r = Gen(*s);
            Opera(r, '/', Gen(*c));
        } else if (f == Funcion::Ctg || f == Funcion::CtgH) {
            r = Gen(*c);
            Opera(r, '/', Gen(*s));
        } else if (f == Funcion::Sec || f == Funcion::SecH) {
            Opera(r, '/', Gen(*c));
        } else if (f == Funcion::Cosec || f == Funcion::CosecH) {
            Opera(r, '/', Gen(*s));
        } else {
            return std::nullopt;
        }
        return r;
    }

    // t = b^(1/q) con b polinomio: t^q vale b, y así x^(1/2)·x^(1/2)·x da x².
    void Raices(Fraccion& f) const {
        std::vector<bool> hecho(atomos_.size());
        bool cambia = false;
        for (const auto& [clave, i] : atomoPotencia_) {
            const Atomo& a = atomos_[static_cast<std::size_t>(i)];
            // Skips symbolic powers, which have denominator 0, and roots already treated: several
            // places in the tree can point to the same atom.
            if (a.denominador <= 1 || hecho[static_cast<std::size_t>(i)]) continue;
            hecho[static_cast<std::size_t>(i)] = true;
            Fraccion b = ConvierteCadena(clave.n, clave.i);
            // The relation is applied if the base is a polynomial, perhaps divided by a number;
            // the next lines move that number into the numerator. With a variable in the
            // denominator, the atom is left as it was.
            if (!fmpq_mpoly_is_fmpq(b.den.p, ctx_)) continue;
            Racional d;
            fmpq_mpoly_get_fmpq(d.q, b.den.p, ctx_);
            fmpq_mpoly_scalar_div_fmpq(b.num.p, b.num.p, d.q, ctx_);
            Elimina(f.num, i, b.num, a.denominador);
            Elimina(f.den, i, b.num, a.denominador);
            cambia = true;
        }
        if (cambia) Reduce(f);
    }

    // Quita las potencias de grado q o más de v sustituyendo v^q por valor.
    void Elimina(Poli& p, slong v, const Poli& cuadrado, slong q = 2) const {
        slong grado = fmpq_mpoly_degree_si(p.p, v, ctx_);
        // Also covers the zero polynomial, whose degree FLINT gives as -1.
        if (grado < q) return;
        Poli suma(ctx_), coef(ctx_), termino(ctx_), potencia(ctx_), gen(ctx_);
        fmpq_mpoly_gen(gen.p, v, ctx_);
        for (slong k = 0; k <= grado; ++k) {
            ulong kk = static_cast<ulong>(k);
            fmpq_mpoly_get_coeff_vars_ui(coef.p, p.p, &v, &kk, 1, ctx_);
            if (fmpq_mpoly_is_zero(coef.p, ctx_)) continue;
            if (!fmpq_mpoly_pow_ui(potencia.p, cuadrado.p, static_cast<ulong>(k / q), ctx_)) throw Rendicion{};
            fmpq_mpoly_mul(termino.p, coef.p, potencia.p, ctx_);
            if (k % q) {
                Poli g(ctx_);
                if (!fmpq_mpoly_pow_ui(g.p, gen.p, static_cast<ulong>(k % q), ctx_)) throw Rendicion{};
                fmpq_mpoly_mul(termino.p, termino.p, g.p, ctx_);
            }
            fmpq_mpoly_add(suma.p, suma.p, termino.p, ctx_);
            // Tested after each addition, because replacing one variable with a long polynomial
            // can multiply the terms quickly.
            Comprueba(suma);
        }
        p = std::move(suma);
    }

    // Applies the identity once per argument that has both functions. Sec(x)^2-Tg(x)^2 arrives as
    // (1-s²)/c²; without sines the numerator becomes 1-(1-c²) = c² and the quotient reduces to 1.
    void Pitagoras(Fraccion& f) const {
        for (std::size_t i = 0; i < atomos_.size(); ++i) {
            const Atomo& a = atomos_[i];
            if (!a.funcion || (*a.funcion != Funcion::Sin && *a.funcion != Funcion::SinH)) continue;
            bool hiper = *a.funcion == Funcion::SinH;
            auto c = IndiceFuncion(hiper ? Funcion::CosH : Funcion::Cos, a.argumento);
            if (!c) continue;
            slong s = static_cast<slong>(i);
            // sen² = 1 - cos², cos² = 1 - sen²; senh² = cosh² - 1, cosh² = senh² + 1.
            bool quitaSeno = variante_ == Variante::SinSeno;
            // One function is eliminated and the other kept throughout; replacing both would turn
            // each into the other again.
            slong quita = quitaSeno ? s : *c, queda = quitaSeno ? *c : s;
            Poli cuadrado(ctx_), uno(ctx_);
            fmpq_mpoly_gen(cuadrado.p, queda, ctx_);
            fmpq_mpoly_mul(cuadrado.p, cuadrado.p, cuadrado.p, ctx_);
            fmpq_mpoly_one(uno.p, ctx_);
            if (!hiper) fmpq_mpoly_sub(cuadrado.p, uno.p, cuadrado.p, ctx_);
            else if (quitaSeno) fmpq_mpoly_sub(cuadrado.p, cuadrado.p, uno.p, ctx_);
            else fmpq_mpoly_add(cuadrado.p, cuadrado.p, uno.p, ctx_);
            Elimina(f.num, quita, cuadrado);
            Elimina(f.den, quita, cuadrado);
        }
        Reduce(f);
    }

    Fraccion Uno() const {
        Fraccion f{Poli(ctx_), Poli(ctx_)};
        fmpq_mpoly_one(f.num.p, ctx_);
        fmpq_mpoly_one(f.den.p, ctx_);
        return f;
    }

    Fraccion Gen(int i) const {
        Fraccion f = Uno();
        fmpq_mpoly_gen(f.num.p, i, ctx_);
        return f;
    }

    // Cancela el máximo común divisor; el denominador queda con coeficiente principal 1.
    void Reduce(Fraccion& f) const {
        Comprueba();
        // Reached with divisions such as 1/(x-x), and also when a relation between atoms shows
        // that the denominator is zero. The conversion is abandoned.
        if (fmpq_mpoly_is_zero(f.den.p, ctx_)) throw Rendicion{};
        if (fmpq_mpoly_is_zero(f.num.p, ctx_)) {
            fmpq_mpoly_one(f.den.p, ctx_);
            return;
        }
        Poli g(ctx_);
        if (!fmpq_mpoly_gcd(g.p, f.num.p, f.den.p, ctx_)) throw Rendicion{};
        if (!fmpq_mpoly_is_one(g.p, ctx_)) {
            if (!fmpq_mpoly_divides(f.num.p, f.num.p, g.p, ctx_) || !fmpq_mpoly_divides(f.den.p, f.den.p, g.p, ctx_))
                throw Rendicion{};
        }
        // Term 0 is the leading one in the order of the context. For 2x/(4x²), cancelling x leaves
        // 2/(4x), and dividing both by 4 gives (1/2)/x.
        Racional lc;
        fmpq_mpoly_get_term_coeff_fmpq(lc.q, f.den.p, 0, ctx_);
        fmpq_mpoly_scalar_div_fmpq(f.num.p, f.num.p, lc.q, ctx_);
        fmpq_mpoly_scalar_div_fmpq(f.den.p, f.den.p, lc.q, ctx_);
        Comprueba(f.num);
        Comprueba(f.den);
    }

    // Takes b by value so that division can exchange its two parts and continue as a product.
    // Dividing by zero puts a zero in the denominator, and Reduce gives up.
    void Opera(Fraccion& a, char op, Fraccion b) const {
        switch (op) {
            case '+':
            case '-': {
                Poli t(ctx_), u(ctx_);
                fmpq_mpoly_mul(t.p, a.num.p, b.den.p, ctx_);
                // Uses the old denominator of a, so both cross products have to be ready before
                // the denominator is updated below.
                fmpq_mpoly_mul(u.p, b.num.p, a.den.p, ctx_);
                if (op == '+') fmpq_mpoly_add(a.num.p, t.p, u.p, ctx_);
                else fmpq_mpoly_sub(a.num.p, t.p, u.p, ctx_);
                fmpq_mpoly_mul(a.den.p, a.den.p, b.den.p, ctx_);
                break;
            }
            case '/':
                std::swap(b.num, b.den);
                [[fallthrough]];
            default:
                fmpq_mpoly_mul(a.num.p, a.num.p, b.num.p, ctx_);
                fmpq_mpoly_mul(a.den.p, a.den.p, b.den.p, ctx_);
                break;
        }
        Reduce(a);
    }

    // A negative k inverts the fraction first. If it was zero, the denominator becomes zero and
    // Reduce gives up.
    void Eleva(Fraccion& f, slong k) const {
        if (k < 0) {
            std::swap(f.num, f.den);
            k = -k;
        }
        auto grado = std::max(fmpq_mpoly_total_degree_si(f.num.p, ctx_), fmpq_mpoly_total_degree_si(f.den.p, ctx_));
        // Checked before raising, since the power itself could take very long: (x^30)^5 would have
        // degree 150 and is rejected.
        if (grado * k > kMaxGrado) throw Rendicion{};
        if (!fmpq_mpoly_pow_ui(f.num.p, f.num.p, static_cast<ulong>(k), ctx_) ||
            !fmpq_mpoly_pow_ui(f.den.p, f.den.p, static_cast<ulong>(k), ctx_))
            throw Rendicion{};
        // Needed even though powers of coprime polynomials stay coprime: after an inversion the
        // new denominator may have a leading coefficient other than 1.
        Reduce(f);
    }

    // Needs the atoms that Recorre assigned and the numbering that Prepara fixed; a node that was
    // not visited makes at() throw. It returns a reduced fraction, because each operation reduces
    // its result.
    Fraccion Convierte(Nodo n) const {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: {
                Racional r;
                if (!LeeNumero(a_.Texto(n), r.q)) throw Rendicion{};
                Fraccion f = Uno();
                fmpq_mpoly_set_fmpq(f.num.p, r.q, ctx_);
                return f;
            }
            case TipoNodo::Funcion:
                if (auto r = Reescrito(atomoDe_.at(n))) return std::move(*r);
                return Gen(atomoDe_.at(n));
            case TipoNodo::Variable:
            case TipoNodo::Pi:
            case TipoNodo::E: return Gen(atomoDe_.at(n));
            case TipoNodo::Parentesis: return Convierte(a_.Hijo(n));
            case TipoNodo::Negativo: {
                Fraccion f = Convierte(a_.Hijo(n));
                // Changing the sign of the numerator keeps the fraction reduced, so Reduce is not
                // called.
                fmpq_mpoly_neg(f.num.p, f.num.p, ctx_);
                return f;
            }
            case TipoNodo::Suma:
            case TipoNodo::Producto: {
                auto ops = a_.Operandos(n);
                Fraccion f = Convierte(ops[0].nodo);
                for (std::size_t i = 1; i < ops.size(); ++i) Opera(f, ops[i].op, Convierte(ops[i].nodo));
                return f;
            }
            case TipoNodo::Potencia: {
                return ConvierteCadena(n, a_.Operandos(n).size());
            }
        }
        throw Rendicion{};
    }

    // Applies the first hasta operands from left to right: x^2^3 is (x^2)^3 = x^6. Passing fewer
    // operands than the chain has gives the base of a later exponent, which is how Raices and
    // SimplificaPrefijo use it.
    Fraccion ConvierteCadena(Nodo n, std::size_t hasta) const {
        auto ops = a_.Operandos(n);
        Fraccion f = Convierte(ops[0].nodo);
        for (std::size_t i = 1; i < hasta; ++i) {
            auto e = ExponenteRacional(ops[i].nodo);
            if (e && e->den == 1) {
                Eleva(f, e->num);
                continue;
            }
            // The position within the chain is part of the key because one node can have several
            // exponents that are not integers.
            auto it = atomoPotencia_.find({n, i});
            if (it == atomoPotencia_.end()) throw Rendicion{};
            if (!e) {
                auto r = Reescrito(it->second);
                f = r ? std::move(*r) : Gen(it->second);
                continue;
            }
            // b^(p/q) = b^m · t^r con t = b^(1/q): así x^(3/2)·x^(1/2) da x².
            slong m = e->num / e->den, r = e->num % e->den;
            // For 3/2, m = 1 and r = 1, giving x·t. For -3/2 the division truncates towards zero,
            // so m = -1 and r = -1, giving 1/(x·t). Raices later turns t² into x.
            Fraccion t = Gen(it->second);
            Eleva(t, r);
            Eleva(f, m);
            Opera(f, '*', std::move(t));
        }
        return f;
    }

    // Escritura -------------------------------------------------------------------------

    std::string Potencia(int atomo, slong k) const {
        const Atomo& a = atomos_[static_cast<std::size_t>(atomo)];
        if (a.denominador > 0) {
            // Reduces the exponent k/q: the square of b^(1/4) is written b^(1/2). If the whole
            // denominator cancels, the root disappears and base remains, with an integer exponent
            // if that is not 1.
            slong g = static_cast<slong>(std::gcd(static_cast<unsigned long>(k), static_cast<unsigned long>(a.denominador)));
            slong p = k / g, q = a.denominador / g;
            if (q == 1) return p == 1 ? a.base : a.base + "^" + std::to_string(p);
            return a.base + "^(" + std::to_string(p) + "/" + std::to_string(q) + ")";
        }
        if (k == 1) return a.texto;
        // A symbolic power is not a primary text, so its square is written (a^n)^2 and not a^n^2.
        return Primario(a.texto) + "^" + std::to_string(k);
    }

    // Un término sin signo: |coeficiente| y factores.
    std::string Monomio(const fmpz_t coef, const std::vector<slong>& exps) const {
        std::string t;
        bool uno = fmpz_is_pm1(coef);
        if (!uno) {
            Entero a(coef);
            fmpz_abs(a.z, a.z);
            t = TextoEntero(a.z);
        }
        for (std::size_t v = 0; v < atomos_.size(); ++v) {
            if (exps[v] == 0) continue;
            if (!t.empty()) t += '*';
            t += Potencia(static_cast<int>(v), exps[v]);
        }
        return t.empty() ? "1" : t;
    }

    // Polinomio entero (por multiplicador) desarrollado, con los términos en orden de grado.
    struct Texto {
        std::string s;
        bool suma = false;      // tiene + o - fuera de paréntesis
        bool producto = false;  // tiene * o / fuera de paréntesis
        bool negativo = false;  // empieza por menos
    };

    // mult is the numeric factor that Escribe assigns to this side of the quotient. It can be
    // negative, so signs are looked at after multiplying.
    Texto Desarrollado(const fmpz_mpoly_t z, const fmpz_t mult) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        slong n = fmpz_mpoly_length(z, zc);
        std::vector<std::pair<bool, std::string>> terminos;  // negativo, texto
        // Holds at least one position because the context has at least one variable, and FLINT
        // writes one exponent for each.
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        Entero c;
        for (slong i = 0; i < n; ++i) {
            fmpz_mpoly_get_term_coeff_fmpz(c.z, z, i, zc);
            fmpz_mul(c.z, c.z, mult);
            fmpz_mpoly_get_term_exp_si(exps.data(), z, i, zc);
            terminos.emplace_back(fmpz_sgn(c.z) < 0, Monomio(c.z, exps));
        }
        if (terminos.empty()) return {"0"};
        // Mejor «y-x» que «-x+y».
        if (terminos[0].first) {
            auto pos = std::find_if(terminos.begin(), terminos.end(), [](const auto& t) { return !t.first; });
            // Moves the first positive term to the front and keeps the order of the rest: -x+y-z
            // becomes y-x-z. If all are negative nothing moves, and the text begins with a minus.
            if (pos != terminos.end()) std::rotate(terminos.begin(), pos, pos + 1);
        }
        Texto t;
        for (std::size_t i = 0; i < terminos.size(); ++i) {
            if (terminos[i].first) t.s += '-';
            else if (i > 0) t.s += '+';
            t.s += terminos[i].second;
        }
        t.suma = terminos.size() > 1;
        t.negativo = terminos[0].first;
        t.producto = !t.suma && t.s.find_first_of("*/") != std::string::npos;
        return t;
    }

    Texto Factorizado(const fmpz_mpoly_t z, const fmpz_t mult) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        fmpz_mpoly_factor_t f;
        fmpz_mpoly_factor_init(f, zc);
        Texto t;
        if (!fmpz_mpoly_factor(f, z, zc)) {
            fmpz_mpoly_factor_clear(f, zc);
            // The factor structure has been released just above, so this path owes nothing to
            // FLINT.
            return Desarrollado(z, mult);
        }
        // The number that multiplies the factors and the external multiplier are joined, so a
        // single coefficient is written at the front.
        Entero c(f->constant);
        fmpz_mul(c.z, c.z, mult);
        std::vector<std::string> partes;
        int sumas = 0;
        Entero uno;
        fmpz_one(uno.z);
        for (slong i = 0; i < f->num; ++i) {
            Texto p = Desarrollado(f->poly + i, uno.z);
            std::string s = p.s;
            slong e = fmpz_get_si(f->exp + i);
            // A sum needs parentheses even with exponent 1, because it is going to be multiplied.
            // The next case adds them to a single term such as a^n when it has an exponent of its
            // own.
            if (p.suma || p.negativo) s = "(" + s + ")";
            else if (e > 1 && !EsPrimario(s)) s = "(" + s + ")";
            if (e > 1) s += "^" + std::to_string(e);
            if (p.suma) ++sumas;
            partes.push_back(s);
        }
        fmpz_mpoly_factor_clear(f, zc);
        if (fmpz_sgn(c.z) < 0) t.negativo = true;
        Entero a(c.z);
        fmpz_abs(a.z, a.z);
        // A coefficient of 1 is omitted unless it is all there is to write, since the text cannot
        // be empty.
        if (!fmpz_is_one(a.z) || partes.empty()) partes.insert(partes.begin(), TextoEntero(a.z));
        if (t.negativo) t.s = "-";
        for (std::size_t i = 0; i < partes.size(); ++i) {
            if (i > 0) t.s += '*';
            t.s += partes[i];
        }
        t.producto = partes.size() > 1;
        return t;
    }

    // Compares the two ways of writing the same polynomial. x^2+2*x+1 counts 4 operators and
    // (x+1)^2 counts 2, so the factored form wins.
    Texto Mejor(const fmpz_mpoly_t z, const fmpz_t mult) const {
        Texto d = Desarrollado(z, mult);
        // Factorizar no se puede interrumpir: sólo polinomios pequeños.
        slong terminos = fmpz_mpoly_length(z, ctx_->zctx);
        // With a single term there is nothing to gain from factoring, so fewer than two terms also
        // return the expanded form.
        if (terminos > kMaxTerminosFactorizar || terminos < 2 || fmpz_mpoly_total_degree_si(z, ctx_->zctx) > kMaxGradoFactorizar)
            return d;
        Comprueba();
        Texto f = Factorizado(z, mult);
        int td = TamanoExpresion(d.s), tf = TamanoExpresion(f.s);
        // On equal counts the shorter text wins. That discards a factorisation with a single
        // factor: "(x+1)" loses to "x+1".
        if (tf < td || (tf == td && f.s.size() < d.s.size())) return f;
        return d;
    }

    std::string Escribe(const Fraccion& f) const {
        if (fmpq_mpoly_is_zero(f.num.p, ctx_)) return "0";
        // num = cN·zN y den = cD·zD con zN, zD enteros primitivos: r = cN/cD.
        Racional r;
        // Gathers the numeric factors of both parts in one reduced fraction whose numerator goes
        // above and denominator below. (1/2)/x gives r = 1/2 and is written "1/(2*x)", without
        // fractions inside fractions.
        fmpq_div(r.q, f.num.p->content, f.den.p->content);
        const fmpz_mpoly_struct* zN = f.num.p->zpoly;
        const fmpz_mpoly_struct* zD = f.den.p->zpoly;
        Texto n = Mejor(zN, fmpq_numref(r.q));
        Entero denNum(fmpq_denref(r.q));
        bool denUno = fmpz_mpoly_is_one(zD, ctx_->zctx);
        // With denominator 1 no bar is written, and a sum at the top level does not need
        // parentheses.
        if (denUno && fmpz_is_one(denNum.z)) return n.s;
        Texto d = denUno ? Texto{TextoEntero(denNum.z)} : Mejor(zD, denNum.z);
        std::string s = n.suma ? "(" + n.s + ")" : n.s;
        s += '/';
        // A product below the bar needs parentheses as well: 1/2*x would be read as (1/2)*x.
        s += (d.suma || d.producto || d.negativo) ? "(" + d.s + ")" : d.s;
        return s;
    }

    const Arbol& a_;
    std::chrono::steady_clock::time_point limite_;
    // After Prepara, position i describes variable i of the polynomials, so the order must not be
    // touched while polynomials exist.
    std::vector<Atomo> atomos_;
    std::unordered_map<std::string, int> indices_;
    std::unordered_map<Nodo, int> atomoDe_;
    std::unordered_set<Nodo> vistos_;
    // Identifies an exponent by the node of its chain and its operand position, which starts at 1
    // because operand 0 is the first base.
    struct ClavePotencia {
        Nodo n;
        std::size_t i;
        bool operator==(const ClavePotencia&) const = default;
    };
    struct HashPotencia {
        // Collisions between nodes cost time but do not mix entries, since equality compares both
        // fields.
        std::size_t operator()(const ClavePotencia& c) const { return std::hash<uint64_t>()((uint64_t(c.n) << 16) ^ c.i); }
    };
    std::unordered_map<ClavePotencia, int, HashPotencia> atomoPotencia_;
    Variante variante_;
    fmpq_mpoly_ctx_t ctx_;
    // Tells whether ctx_ has been created, and therefore whether the destructor has to clear it.
    bool listo_ = false;
};

}  // namespace

// Measures how complex a text looks: one unit per operator and one per function call. Names,
// digits and grouping parentheses are free, so "Sin(x)+2" counts 2 and "(x+1)^2" also counts 2.
int TamanoExpresion(std::string_view t) {
    int n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '\xB7') {
            // El signo del exponente de un número escrito con E no es un operador.
            if ((c == '-' || c == '+') && i >= 2 && (t[i - 1] == 'E' || t[i - 1] == 'e') &&
                t[i - 2] >= '0' && t[i - 2] <= '9')
                continue;
            ++n;
        } else if (c == '(' && i > 0 && SigueIdentificador(t[i - 1])) {
            // A parenthesis directly after an identifier character opens a call; any other only
            // groups.
            ++n;
        }
    }
    return n;
}

// Returns no value if the plain variant does not finish. The variants share the deadline, so the
// later ones have whatever time is left.
std::optional<std::string> Simplifica(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite) {
    std::optional<std::string> mejor;
    for (Variante v : {Variante::Tal, Variante::SinSeno, Variante::SinCoseno}) {
        try {
            Conversor c(arbol, limite, v);
            std::string s = c.Simplifica(n);
            // The comparison is strict, so on a tie the earlier variant stays and tangents and
            // secants are not rewritten without gain.
            if (!mejor || TamanoExpresion(s) < TamanoExpresion(*mejor)) mejor = std::move(s);
        } catch (const Rendicion&) {
            // Una variante que no acaba a tiempo no quita la que ya se tiene.
        } catch (const std::bad_alloc&) {
        }
        // The other variants do the same work and more, so if the plain one has failed they are
        // not tried.
        if (!mejor) break;
    }
    return mejor;
}

}  // namespace calquin
