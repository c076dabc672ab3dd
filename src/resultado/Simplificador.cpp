#include "resultado/Simplificador.h"
#include "base/LimpiezaFlint.h"

#include <flint/fmpq.h>
#include <flint/fmpq_mpoly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_mpoly.h>
#include <flint/fmpz_mpoly_factor.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

constexpr slong kMaxTerminos = kMaxTerminosSimplificar;
constexpr slong kMaxGrado = kMaxGradoSimplificar;
constexpr ulong kMaxExponente = 200;
constexpr slong kMaxDenominadorExponente = 1000;
constexpr slong kMaxTerminosFactorizar = 40;
constexpr slong kMaxGradoFactorizar = 40;
// Por encima, sólo se separan las potencias (factores repetidos): casi nunca acorta más y
// factorizar del todo costaba la mitad del tiempo de simplificar.
constexpr slong kMaxGradoFactorizarDelTodo = 8;
constexpr int kMaxPotenciaDiez = 400;
// Una cifra decimal son log2(10) binarias.
constexpr double kMaxBits = kMaxCifrasSimplificar * 3.33;
constexpr double kHolguraTerminos = 8;
constexpr double kPocoTrabajo = 100000;
constexpr double kPocosTerminos = 64;

struct Rendicion {
    MotivoRendicion motivo;
};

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

// El valor exacto de un número escrito en decimal ("2.5", "1.5E-3"). La D de exponente no se
// ha leído nunca aquí: lo que la lleva queda sin simplificar.
bool LeeNumero(std::string_view t, fmpq_t salida) {
    constexpr FormaNumero kExacto{.exponenteD = false, .puntoFinal = true};
    const LiteralNumero n = LeeLiteralNumero(t, 0, kExacto);
    if (n.largo == 0 || n.largo != t.size()) return false;
    std::string cifras(n.enteras);
    cifras += n.decimales;
    const long decimales = static_cast<long>(n.decimales.size());
    const long exponente = ValorExponente(n);
    long potencia = exponente - decimales;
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

// Alguno de los caracteres fuera de todo paréntesis (no en el argumento de una función).
bool FueraDeParentesis(std::string_view t, std::string_view caracteres) {
    int nivel = 0;
    for (char c : t) {
        if (c == '(') ++nivel;
        else if (c == ')') --nivel;
        else if (nivel == 0 && caracteres.find(c) != std::string_view::npos) return true;
    }
    return false;
}

// La expresión tal como está en el árbol (el módulo no lleva la escritura del núcleo).
void TalCual(const Arbol& a, Nodo n, std::string& t) {
    switch (a.Tipo(n)) {
        case TipoNodo::Numero:
        case TipoNodo::Variable: t += a.Texto(n); return;
        case TipoNodo::Pi: t += NombreConstante(Constante::Pi); return;
        case TipoNodo::E: t += NombreConstante(Constante::E); return;
        case TipoNodo::Parentesis:
            t += '(';
            TalCual(a, a.Hijo(n), t);
            t += ')';
            return;
        case TipoNodo::Negativo:
            t += '-';
            TalCual(a, a.Hijo(n), t);
            return;
        case TipoNodo::Funcion:
            t += NombreFuncion(a.Fun(n));
            t += '(';
            TalCual(a, a.Hijo(n), t);
            t += ')';
            return;
        default: break;
    }
    auto ops = a.Operandos(n);
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (i > 0) t += ops[i].op;
        TalCual(a, ops[i].nodo, t);
    }
}

// Lo que una expresión exige para estar definida (u > 0, -1 <= u <= 1...), con u ya simplificado.
using Condiciones = std::vector<std::string>;

void Junta(Condiciones& a, const Condiciones& b) {
    for (const std::string& c : b)
        if (std::find(a.begin(), a.end(), c) == a.end()) a.push_back(c);
}

bool Incluye(const Condiciones& a, const Condiciones& b) {
    return std::all_of(b.begin(), b.end(), [&](const std::string& c) { return std::find(a.begin(), a.end(), c) != a.end(); });
}

// Un texto simplificado y lo que exige.
struct Parte {
    std::string texto;
    Condiciones condiciones;
    bool positiva = false;  // > 0 salvo en puntos sueltos (x^2, e^x+1): exigirlo no restringe nada
    // Si texto es c·primitivo con c un cuadrado de racional (16-x^2)/16: raizDe = "1/4", la raíz de c.
    std::string primitivo = {}, raizDe = {};
};

// Una variable del cociente de polinomios.
struct Atomo {
    std::string texto;   // como se escribe a la potencia 1
    std::string base;    // potencia de exponente racional: base^(k/denominador)
    slong denominador = 0;
    int clase = 0;  // orden al escribir: variable, constante, función, potencia
    std::optional<Funcion> funcion;  // llamada: la función y su argumento ya simplificado
    std::string argumento;           // también el exponente de e^(...)
    bool potenciaDeE = false;
    bool raiz = false;  // Raíz(base): se escribe así y vale lo mismo que base^(1/2)
    // Raíces y Abs: el nodo de la base (con hasta > 0, el prefijo de una cadena de potencias).
    std::optional<Nodo> nodoBase;
    std::size_t hastaBase = 0;
    Condiciones condArgumento;  // las de su argumento o su base
    Condiciones condiciones;    // todas: las del argumento y las suyas
    std::string escala;         // raíz cuadrada de c·u: el átomo es Raíz(u) y vale escala veces él
    bool argumentoPositivo = false;
};

Atomo Hoja(std::string texto, std::string base = {}, slong denominador = 0) {
    Atomo a;
    a.texto = std::move(texto);
    a.base = std::move(base);
    a.denominador = denominador;
    return a;
}

// Qué exige la función de su argumento u, en una clave con u; nada si vale en casi toda la recta.
std::optional<std::string> CondicionPropia(Funcion f, const std::string& u) {
    switch (f) {
        case Funcion::Log:
        case Funcion::Ln:
        case Funcion::Raiz: return "+" + u;
        case Funcion::ArcSin:
        case Funcion::ArcCos: return "[" + u;
        case Funcion::ArcSec:
        case Funcion::ArcCosec: return "]" + u;
        case Funcion::ArcCosH: return "1" + u;
        case Funcion::ArcTgH: return "(" + u;
        case Funcion::ArcCtgH: return ")" + u;
        case Funcion::ArcSecH: return "h" + u;
        default: return std::nullopt;
    }
}

// Una condición sobre un número racional que se cumple (ArcSec(1): |1| >= 1) no exige nada.
bool CumpleConstante(const std::string& condicion) {
    fmpq_t q, uno;
    fmpq_init(q);
    fmpq_init(uno);
    fmpq_one(uno);
    bool cumple = false;
    if (condicion.size() > 1 && fmpq_set_str(q, condicion.c_str() + 1, 10) == 0) {
        fmpq_t a;
        fmpq_init(a);
        fmpq_abs(a, q);
        const int conUno = fmpq_cmp(a, uno), signo = fmpq_sgn(q);
        switch (condicion[0]) {
            case '+': cumple = signo >= 0; break;
            case '[': cumple = conUno <= 0; break;
            case ']': cumple = conUno >= 0; break;
            case '1': cumple = fmpq_cmp(q, uno) >= 0; break;
            case '(': cumple = conUno < 0; break;
            case ')': cumple = conUno > 0; break;
            case 'h': cumple = signo > 0 && fmpq_cmp(q, uno) <= 0; break;
            default: break;
        }
        fmpq_clear(a);
    }
    fmpq_clear(q);
    fmpq_clear(uno);
    return cumple;
}

// Cómo se escriben los números: enteros y cocientes, o decimales que el documento redondeará.
struct Estilo {
    bool decimales = false;
    // Lo ya simplificado aparte (argumentos, bases), por nodo: las variantes lo repiten.
    std::unordered_map<std::uint64_t, Parte>* memoria = nullptr;
    bool partirExponentes = true;  // b^(u+k) como b^u·b^k
    // El trabajo gastado en toda la llamada (variantes y partes aparte): el límite que decide.
    long long* trabajo = nullptr;
};

// C(t+k-1, k), los términos de una suma de t términos a la k, sin pasar de tope.
double TerminosDePotencia(double t, ulong k, double tope) {
    double c = 1;
    for (ulong i = 1; i <= k && c <= tope; ++i) c = c * (t - 1 + static_cast<double>(i)) / static_cast<double>(i);
    return c;
}

// Un racional en decimal: exacto si acaba, si no con 20 cifras significativas.
std::string TextoDecimal(const fmpq_t q) {
    std::string signo = fmpz_sgn(fmpq_numref(q)) < 0 ? "-" : "";
    fmpz_t n, d, ent, resto, diez;
    fmpz_init(n);
    fmpz_init(d);
    fmpz_init(ent);
    fmpz_init(resto);
    fmpz_init_set_ui(diez, 10);
    fmpz_abs(n, fmpq_numref(q));
    fmpz_set(d, fmpq_denref(q));
    fmpz_fdiv_qr(ent, resto, n, d);
    std::unique_ptr<char, void (*)(void*)> e(fmpz_get_str(nullptr, 10, ent), flint_free);
    std::string t = signo + e.get();
    int significativas = fmpz_is_zero(ent) ? 0 : static_cast<int>(std::string_view(e.get()).size());
    const bool entero = fmpz_is_zero(resto);
    int ceros = 0;
    std::string fraccion;
    while (!fmpz_is_zero(resto) && significativas < 20 && ceros < 2000) {
        fmpz_mul(resto, resto, diez);
        fmpz_fdiv_qr(ent, resto, resto, d);
        char c = static_cast<char>('0' + fmpz_get_ui(ent));
        fraccion += c;
        if (significativas > 0 || c != '0') ++significativas;
        else ++ceros;
    }
    fmpz_clear(n);
    fmpz_clear(d);
    fmpz_clear(ent);
    fmpz_clear(resto);
    fmpz_clear(diez);
    if (significativas == 0) return "0";
    if (!entero && std::string_view(e.get()).size() > 15) {
        // Muchas cifras enteras y decimales: con exponente, como el documento (6.6666666666666666667E+24);
        // un entero queda exacto, como lo deja el documento.
        std::string cifras = std::string(e.get()) + fraccion;
        std::size_t enteras = std::string_view(e.get()).size();
        return signo + cifras.substr(0, 1) + "." + cifras.substr(1, 19) + "E+" + std::to_string(enteras - 1);
    }
    if (ceros >= 20) {
        // Tan pequeño que se escribe con exponente: 1.2345E-45.
        std::string cifras = fraccion.substr(static_cast<std::size_t>(ceros));
        return signo + cifras.substr(0, 1) + (cifras.size() > 1 ? "." + cifras.substr(1) : "") + "E-" +
               std::to_string(ceros + 1);
    }
    return fraccion.empty() ? t : t + "." + fraccion;
}

// Las variantes reescriben tangentes, secantes... con senos y cosenos (y e^u con SinH y
// CosH) y usan sen² + cos² = 1 (cosh² - senh² = 1) para quitar una de las dos potencias.
// Las «Doble» además escriben sen 2u y cos 2u con los de u.
enum class Variante { Tal, SinSeno, SinCoseno, DobleSinSeno, DobleSinCoseno };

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
    Conversor(const Arbol& a, std::chrono::steady_clock::time_point limite, Estilo estilo,
              Variante variante = Variante::Tal, bool identidades = true)
        : a_(a), limite_(limite), estilo_(estilo), variante_(variante), identidades_(identidades) {}

    Parte Simplifica(Nodo n) {
        Recorre(n);
        Prepara();
        Fraccion f = Convierte(n);
        Raices(f);
        if (variante_ != Variante::Tal) Pitagoras(f);
        else variantesUtiles_ = VariantesUtiles(f);
        Parte p{Escribe(f), CondicionesDe(f), Positiva(f), {}, {}};
        ContenidoCuadrado(f, p);
        return p;
    }

    // Lo que exige la expresión de partida: sus funciones, raíces y potencias, y lo que una
    // identidad quitó (e^Ln(u) exige u > 0).
    Condiciones CondicionesEntrada() const {
        Condiciones c = ocultas_;
        for (std::size_t i = 0; i < propios_; ++i) Junta(c, atomos_[i].condiciones);
        return c;
    }

    // Con senos, cosenos, hiperbólicas o e^u, las variantes pueden dar algo más corto.
    bool UsoCondicionadas() const { return usoCondicionadas_; }
    bool PartioExponentes() const { return !desplazamiento_.empty(); }

    // Algún seno, coseno o hiperbólica de un ángulo doble.
    bool ConAnguloDoble() const {
        return std::any_of(atomos_.begin(), atomos_.end(), [](const Atomo& a) {
            return a.funcion && (EsTrigonometrica(*a.funcion) || EsHiperbolica(*a.funcion)) && MitadDe(a.argumento);
        });
    }

    bool ConVariantes() const { return variantesUtiles_; }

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

    // El reloj es sólo la red: basta mirarlo de vez en cuando.
    void Comprueba() const {
        if (vecesReloj_++ % 16 == 0 && std::chrono::steady_clock::now() > limite_)
            throw Rendicion{MotivoRendicion::Tiempo};
    }

    slong Grado(const fmpq_mpoly_struct* p) const { return fmpq_mpoly_total_degree_si(p, ctx_); }

    void Comprueba(const Poli& p) const {
        if (fmpq_mpoly_length(p.p, ctx_) > kMaxTerminos) throw Rendicion{MotivoRendicion::Terminos};
        if (Grado(p.p) > kMaxGrado) throw Rendicion{MotivoRendicion::Grado};
        if (Bits(p.p) > kMaxBits) throw Rendicion{MotivoRendicion::Cifras};
    }

    // Cifras binarias de los coeficientes: las del mayor entero más las del contenido.
    double Bits(const fmpq_mpoly_struct* p) const {
        if (fmpq_mpoly_is_zero(p, ctx_)) return 0;
        const slong z = fmpz_mpoly_max_bits(p->zpoly);
        return static_cast<double>(z < 0 ? -z : z) + static_cast<double>(fmpz_bits(fmpq_numref(p->content))) +
               static_cast<double>(fmpz_bits(fmpq_denref(p->content)));
    }

    void Gasta(double unidades) const {
        if (!estilo_.trabajo) return;
        *estilo_.trabajo += static_cast<long long>(std::min(unidades, 1e15));
        if (*estilo_.trabajo > kMaxTrabajoSimplificar) throw Rendicion{MotivoRendicion::Trabajo};
    }

    static double Largo(const fmpq_mpoly_struct* p) { return static_cast<double>(std::max<slong>(1, p->zpoly->length)); }

    // Cada producto de términos cuenta antes de hacerlo.
    void Multiplica(fmpq_mpoly_struct* r, const fmpq_mpoly_struct* a, const fmpq_mpoly_struct* b) const {
        Gasta(Largo(a) * Largo(b));
        fmpq_mpoly_mul(r, a, b, ctx_);
    }

    // b^k sólo si lo que saldría cabe: los términos (una suma de t términos a la k tiene
    // C(t+k-1, k), y no más que los grados permiten) y las cifras se estiman antes de calcular.
    bool ElevaPoli(fmpq_mpoly_struct* r, const fmpq_mpoly_struct* b, ulong k) const {
        const double t = Largo(b);
        if (k > 1 && t == 1) {
            // Un monomio sigue siéndolo: sólo crecen las cifras.
            if ((Bits(b) + 1) * static_cast<double>(k) > 4 * kMaxBits) throw Rendicion{MotivoRendicion::Cifras};
        } else if (k > 1 && !fmpq_mpoly_is_zero(b, ctx_)) {
            const double tope = 1e12;
            double terminos = TerminosDePotencia(t, k, tope), porGrados = 1;
            // Con pocos términos la cota por grados no hace falta.
            if (terminos > kPocosTerminos) {
                const slong nv = ctx_->zctx->minfo->nvars;
                slong pocos[16];
                std::vector<slong> muchos;
                slong* grados = pocos;
                if (nv > 16) {
                    muchos.resize(static_cast<std::size_t>(nv));
                    grados = muchos.data();
                }
                fmpq_mpoly_degrees_si(grados, b, ctx_);
                for (slong v = 0; v < nv; ++v)
                    if (grados[v] > 0 && porGrados <= tope) porGrados *= static_cast<double>(grados[v]) * static_cast<double>(k) + 1;
                terminos = std::min(terminos, porGrados);
            }
            // Con holgura: la estimación es una cota y sólo rehúsa lo que seguro no cabe.
            if (terminos > kHolguraTerminos * static_cast<double>(kMaxTerminos)) throw Rendicion{MotivoRendicion::Terminos};
            if ((Bits(b) + std::log2(t) + 1) * static_cast<double>(k) > 4 * kMaxBits) throw Rendicion{MotivoRendicion::Cifras};
            Gasta(terminos * t);
        }
        return fmpq_mpoly_pow_ui(r, b, k, ctx_) != 0;
    }

    // Las variantes sólo pueden acortar con tangentes, secantes... (que pasan a senos y cosenos),
    // Log, un seno o coseno al cuadrado (Pitágoras) o e^u junto a e^(-u) o a hiperbólicas de u;
    // si no, darían lo mismo y costarían el doble o el triple.
    bool VariantesUtiles(const Fraccion& f) const {
        std::unordered_map<std::string, int> signos;
        std::unordered_set<std::string> hiperbolicas;
        for (std::size_t i = 0; i < propios_; ++i) {
            const Atomo& a = atomos_[i];
            if (a.potenciaDeE) {
                auto [u, signo] = ArgumentoDeE(a.argumento);
                signos[u] |= signo > 0 ? 1 : 2;
                continue;
            }
            if (!a.funcion) continue;
            const Funcion fn = *a.funcion;
            if (fn == Funcion::Sin || fn == Funcion::Cos || fn == Funcion::SinH || fn == Funcion::CosH) {
                slong v = static_cast<slong>(i);
                if (fmpq_mpoly_degree_si(f.num.p, v, ctx_) >= 2 || fmpq_mpoly_degree_si(f.den.p, v, ctx_) >= 2) return true;
                if (EsHiperbolica(fn)) hiperbolicas.insert(a.argumento);
            } else if (EsTrigonometrica(fn) || EsHiperbolica(fn) || fn == Funcion::Log) {
                return true;
            }
        }
        return std::any_of(signos.begin(), signos.end(),
                           [&](const auto& s) { return s.second == 3 || hiperbolicas.count(s.first) > 0; });
    }

    // Raíz((16-x^2)/16) = Raíz(16-x^2)/4: el contenido numérico, si es un cuadrado, sale de la raíz.
    void ContenidoCuadrado(const Fraccion& f, Parte& p) const {
        if (estilo_.decimales || fmpq_mpoly_is_zero(f.num.p, ctx_) || fmpq_mpoly_is_fmpq(f.num.p, ctx_)) return;
        Racional c;
        fmpq_div(c.q, f.num.p->content, f.den.p->content);
        // El signo queda en el polinomio: (16-x^2)/16 es 1/16 por 16-x^2.
        fmpq_abs(c.q, c.q);
        if (fmpq_is_one(c.q)) return;
        if (!fmpz_is_square(fmpq_numref(c.q)) || !fmpz_is_square(fmpq_denref(c.q))) return;
        Fraccion g{Poli(ctx_), Poli(ctx_)};
        fmpq_mpoly_scalar_div_fmpq(g.num.p, f.num.p, c.q, ctx_);
        fmpq_mpoly_set(g.den.p, f.den.p, ctx_);
        Entero a, b;
        fmpz_sqrt(a.z, fmpq_numref(c.q));
        fmpz_sqrt(b.z, fmpq_denref(c.q));
        p.primitivo = Escribe(g);
        p.raizDe = TextoEntero(a.z) + "/" + TextoEntero(b.z);
    }

    // Positiva con certeza salvo en puntos sueltos: cada término con coeficiente positivo y
    // cada átomo a potencia par o positivo él mismo (e^u, CosH, Abs, raíz cuadrada, Pi, e).
    bool Positiva(const Fraccion& f) const { return PolinomioPositivo(f.num) && PolinomioPositivo(f.den); }

    bool PolinomioPositivo(const Poli& p) const {
        slong n = fmpq_mpoly_length(p.p, ctx_);
        if (n == 0) return false;
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        Racional c;
        for (slong i = 0; i < n; ++i) {
            fmpq_mpoly_get_term_coeff_fmpq(c.q, p.p, i, ctx_);
            if (fmpq_sgn(c.q) <= 0) return false;
            fmpq_mpoly_get_term_exp_si(exps.data(), p.p, i, ctx_);
            for (std::size_t v = 0; v < atomos_.size(); ++v) {
                if (exps[v] % 2 == 0) continue;
                const Atomo& a = atomos_[v];
                const bool positivo = a.potenciaDeE || a.clase == 1 || (a.denominador > 0 && a.denominador % 2 == 0) ||
                                      a.funcion == Funcion::CosH || a.funcion == Funcion::SecH ||
                                      a.funcion == Funcion::Abs;
                if (!positivo) return false;
            }
        }
        return true;
    }

    // Lo que exigen los átomos que quedan en la fracción.
    Condiciones CondicionesDe(const Fraccion& f) const {
        Condiciones c;
        for (std::size_t i = 0; i < atomos_.size(); ++i) {
            slong v = static_cast<slong>(i);
            if (fmpq_mpoly_degree_si(f.num.p, v, ctx_) > 0 || fmpq_mpoly_degree_si(f.den.p, v, ctx_) > 0)
                Junta(c, atomos_[i].condiciones);
        }
        return c;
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

    int RegistraFuncion(Funcion f, const Parte& argumento, std::optional<Nodo> nodo = std::nullopt) {
        std::string texto = std::string(NombreFuncion(f)) + "(" + argumento.texto + ")";
        Atomo atomo = Hoja(texto);
        atomo.funcion = f;
        atomo.argumento = argumento.texto;
        atomo.condArgumento = argumento.condiciones;
        atomo.condiciones = argumento.condiciones;
        atomo.argumentoPositivo = argumento.positiva;
        auto c = CondicionPropia(f, argumento.texto);
        if (c && !(argumento.positiva && (*c)[0] == '+') && !CumpleConstante(*c)) Junta(atomo.condiciones, {*c});
        if (f == Funcion::Abs) atomo.nodoBase = nodo;
        return Registra("f" + texto, std::move(atomo));
    }

    // Raíz(u) y u^(k/q) comparten la variable t = u^(1/q).
    int RegistraRaiz(const Parte& entrada, slong q, bool raiz, Nodo nodo, std::size_t hasta) {
        Parte base = entrada;
        std::string escala;
        if (q == 2 && !base.primitivo.empty()) {
            base.texto = base.primitivo;
            escala = base.raizDe;
        }
        std::string b = Primario(base.texto);
        // u^(1/2) se escribe Raíz(u): una llamada en vez de dos operadores.
        raiz = raiz || q == 2;
        std::string texto = raiz ? "Ra\xEDz(" + base.texto + ")" : b + "^(1/" + std::to_string(q) + ")";
        Atomo atomo = Hoja(texto, b, q);
        atomo.raiz = raiz;
        atomo.escala = escala;
        // Varios nodos comparten el átomo con escalas distintas: cada uno guarda la suya.
        if (!escala.empty()) escalaDe_[{nodo, hasta}] = escala;
        atomo.nodoBase = nodo;
        atomo.hastaBase = hasta;
        atomo.condArgumento = base.condiciones;
        atomo.condiciones = base.condiciones;
        if (q % 2 == 0 && !base.positiva) Junta(atomo.condiciones, {"+" + base.texto});
        return Registra("r" + b + "/" + std::to_string(q), std::move(atomo));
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

    Parte SimplificaAparte(Nodo n) const { return SimplificaConDominio(n, 0); }

    // Con las identidades que dependen del dominio sólo si lo que sale sigue exigiéndolo.
    Parte SimplificaConDominio(Nodo n, std::size_t hasta) const {
        if (hasta == 0) {
            // Una variable o una constante no necesitan polinomios.
            Nodo m = SinParentesis(a_, n);
            if (a_.Tipo(m) == TipoNodo::Variable) return Parte{std::string(a_.Texto(m)), {}};
            if (a_.Tipo(m) == TipoNodo::Pi) return Parte{std::string(NombreConstante(Constante::Pi)), {}, true};
            if (a_.Tipo(m) == TipoNodo::E) return Parte{std::string(NombreConstante(Constante::E)), {}, true};
        }
        const std::uint64_t clave = (static_cast<std::uint64_t>(n) << 16) | hasta;
        if (estilo_.memoria) {
            auto it = estilo_.memoria->find(clave);
            if (it != estilo_.memoria->end()) return it->second;
        }
        Parte p = SimplificaSinMemoria(n, hasta);
        if (estilo_.memoria) estilo_.memoria->emplace(clave, p);
        return p;
    }

    Parte SimplificaSinMemoria(Nodo n, std::size_t hasta) const {
        // Dentro de una llamada o de una base los números quedan exactos (Cos(x/3), no
        // Cos(0.333*x)): el documento tampoco los redondea ahí.
        const Estilo exacto{false, estilo_.memoria, true, estilo_.trabajo};
        Conversor c(a_, limite_, exacto);
        Parte p = hasta ? c.SimplificaPrefijoAqui(n, hasta) : c.Simplifica(n);
        Condiciones entrada = c.CondicionesEntrada();
        if (Incluye(p.condiciones, entrada)) return p;
        if (c.usoCondicionadas_) {
            Conversor sin(a_, limite_, exacto, Variante::Tal, false);
            p = hasta ? sin.SimplificaPrefijoAqui(n, hasta) : sin.Simplifica(n);
            if (Incluye(p.condiciones, entrada)) return p;
        }
        // Ni sin ellas (0*Ln(x), Ln(x)/Ln(x)): la expresión como estaba, con lo que exige.
        if (hasta == 0) {
            p.texto.clear();
            TalCual(a_, n, p.texto);
        }
        p.condiciones = std::move(entrada);
        return p;
    }

    // Ln(e^u): el nodo de u, si n es eso.
    std::optional<Nodo> ExponenteDeE(Nodo n) const {
        n = SinParentesis(a_, n);
        if (a_.Tipo(n) != TipoNodo::Potencia) return std::nullopt;
        auto ops = a_.Operandos(n);
        if (ops.size() != 2 || a_.Tipo(SinParentesis(a_, ops[0].nodo)) != TipoNodo::E) return std::nullopt;
        return ops[1].nodo;
    }

    // f(g(u)) con g la inversa de f: el nodo de u y g. Tg(ArcTg(u)), Ctg(ArcCtg(u)) y
    // SinH(ArcSinH(u)) valen en todo u; las demás sólo donde g lo está (condicionadas).
    std::optional<std::pair<Nodo, Funcion>> DeLaInversa(Nodo n) const {
        static constexpr std::pair<Funcion, Funcion> kInversas[] = {
            {Funcion::Tg, Funcion::ArcTg},       {Funcion::Ctg, Funcion::ArcCtg},     {Funcion::SinH, Funcion::ArcSinH},
            {Funcion::Sin, Funcion::ArcSin},     {Funcion::Cos, Funcion::ArcCos},     {Funcion::Sec, Funcion::ArcSec},
            {Funcion::Cosec, Funcion::ArcCosec}, {Funcion::CosH, Funcion::ArcCosH},   {Funcion::TgH, Funcion::ArcTgH},
            {Funcion::CtgH, Funcion::ArcCtgH},   {Funcion::SecH, Funcion::ArcSecH},   {Funcion::CosecH, Funcion::ArcCosecH}};
        Nodo m = SinParentesis(a_, a_.Hijo(n));
        if (a_.Tipo(m) != TipoNodo::Funcion) return std::nullopt;
        for (auto [f, g] : kInversas) {
            if (a_.Fun(n) != f || a_.Fun(m) != g) continue;
            if (CondicionPropia(g, "") && !identidades_) return std::nullopt;
            return std::pair{a_.Hijo(m), g};
        }
        return std::nullopt;
    }

    // e^Ln(u): el nodo de u, si el exponente n es Ln(u) y se usan las identidades condicionadas.
    std::optional<Nodo> ArgumentoDeLn(Nodo n) const {
        if (!identidades_) return std::nullopt;
        n = SinParentesis(a_, n);
        if (a_.Tipo(n) != TipoNodo::Funcion || a_.Fun(n) != Funcion::Ln) return std::nullopt;
        return a_.Hijo(n);
    }

    // Primera pasada: qué variables hay. La base de una potencia no entera y el argumento de
    // una función se simplifican aparte, y su texto decide si dos son la misma.
    void Recorre(Nodo n) {
        Comprueba();
        Gasta(1);
        // Nodos iguales son el mismo nodo: cada uno se mira una vez.
        if (!vistos_.insert(n).second) return;
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: return;
            case TipoNodo::Variable: {
                std::string clave = "v";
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
                Nodo hijo = a_.Hijo(n);
                if (a_.Fun(n) == Funcion::Ln) {
                    // Ln(e^u) = u en todo u; Ln(e) = 1.
                    if (auto u = ExponenteDeE(hijo)) return Recorre(*u);
                    if (a_.Tipo(SinParentesis(a_, hijo)) == TipoNodo::E) return;
                }
                if (auto inversa = DeLaInversa(n)) {
                    // Sin(ArcSin(u)) = u donde -1 <= u <= 1: la forma debe seguir exigiéndolo.
                    if (auto g = CondicionPropia(inversa->second, "")) {
                        Parte pu = SimplificaAparte(inversa->first);
                        Junta(ocultas_, pu.condiciones);
                        Junta(ocultas_, {*CondicionPropia(inversa->second, pu.texto)});
                        usoCondicionadas_ = true;
                    }
                    return Recorre(inversa->first);
                }
                Parte argumento = SimplificaAparte(hijo);
                // Raíz(u)^2 = u y Abs(u)^2 = u^2 convierten u aquí.
                if (a_.Fun(n) == Funcion::Raiz || a_.Fun(n) == Funcion::Abs) Recorre(hijo);
                if (a_.Fun(n) == Funcion::Raiz) {
                    if (identidades_) usoCondicionadas_ = true;
                    atomoDe_[n] = RegistraRaiz(argumento, 2, true, hijo, 0);
                    return;
                }
                atomoDe_[n] = RegistraFuncion(a_.Fun(n), argumento, hijo);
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
            const bool deE = i == 1 && a_.Tipo(SinParentesis(a_, ops[0].nodo)) == TipoNodo::E;
            if (deE && !e) {
                if (auto u = ArgumentoDeLn(ops[i].nodo)) {
                    // e^Ln(u) = u donde u > 0: la forma que salga debe seguir exigiéndolo.
                    Parte pu = SimplificaAparte(*u);
                    Junta(ocultas_, pu.condiciones);
                    if (!pu.positiva) Junta(ocultas_, {"+" + pu.texto});
                    usoCondicionadas_ = true;
                    Recorre(*u);
                    continue;
                }
            }
            Parte base = i == 1 ? SimplificaAparte(ops[0].nodo) : SimplificaConDominio(n, i);
            if (e) {
                if (identidades_ && e->den % 2 == 0) usoCondicionadas_ = true;
                atomoPotencia_[{n, i}] = RegistraRaiz(base, e->den, false, n, i);
            } else {
                std::string b = Primario(base.texto);
                Parte exponente = SimplificaAparte(ops[i].nodo);
                if (!deE && estilo_.partirExponentes) {
                    // b^(u+k) = b^u·b^k: así u^x/u^(x-1) da u.
                    auto [u, k] = SeparaEntero(exponente.texto);
                    if (k != 0) {
                        exponente.texto = u;
                        desplazamiento_[{n, i}] = k;
                    }
                }
                std::string texto = b + "^" + Primario(exponente.texto);
                Atomo atomo = Hoja(texto);
                atomo.potenciaDeE = deE;
                atomo.argumento = exponente.texto;
                atomo.condArgumento = exponente.condiciones;
                atomo.condiciones = exponente.condiciones;
                Junta(atomo.condiciones, base.condiciones);
                if (!deE && !base.positiva) Junta(atomo.condiciones, {"+" + base.texto});
                atomoPotencia_[{n, i}] = Registra("p" + texto, std::move(atomo));
            }
        }
    }

    // «x-1» es x y -1; sin sumando entero, k = 0.
    static std::pair<std::string, slong> SeparaEntero(const std::string& t) {
        int nivel = 0;
        std::size_t corte = std::string::npos;
        for (std::size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c == '(') ++nivel;
            else if (c == ')') --nivel;
            else if (nivel == 0 && i > 0 && (c == '+' || c == '-') && std::string_view("*/^Ee").find(t[i - 1]) == std::string_view::npos)
                corte = i;
        }
        if (corte == std::string::npos || corte + 1 >= t.size() || t.size() - corte > 6) return {t, 0};
        for (std::size_t i = corte + 1; i < t.size(); ++i)
            if (t[i] < '0' || t[i] > '9') return {t, 0};
        slong k = std::stol(t.substr(corte + 1));
        if (k > static_cast<slong>(kMaxExponente)) return {t, 0};
        return {t.substr(0, corte), t[corte] == '-' ? -k : k};
    }

    Parte SimplificaPrefijoAqui(Nodo n, std::size_t hasta) {
        RecorrePotencia(n, hasta);
        Prepara();
        Fraccion f = ConvierteCadena(n, hasta);
        Raices(f);
        return Parte{Escribe(f), CondicionesDe(f), Positiva(f)};
    }

    // Las variables del guion primero y las constantes, funciones y potencias después, para
    // escribir «x*Ln(x)» y no «Ln(x)*x».
    void Prepara() {
        propios_ = atomos_.size();
        if (variante_ != Variante::Tal) Companeras();
        std::vector<int> orden(atomos_.size());
        std::iota(orden.begin(), orden.end(), 0);
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return atomos_[a].clase < atomos_[b].clase; });
        std::vector<int> nuevo(atomos_.size());
        std::vector<Atomo> ordenados;
        for (std::size_t i = 0; i < orden.size(); ++i) {
            nuevo[orden[i]] = static_cast<int>(i);
            ordenados.push_back(std::move(atomos_[orden[i]]));
        }
        atomos_ = std::move(ordenados);
        for (auto& [n, i] : atomoDe_) i = nuevo[i];
        for (auto& [n, i] : atomoPotencia_) i = nuevo[i];
        for (auto& [k, i] : indices_) i = nuevo[i];
        fmpq_mpoly_ctx_init(ctx_, std::max<slong>(1, static_cast<slong>(atomos_.size())), ORD_DEGLEX);
        listo_ = true;
    }

    // Senos y cosenos de cada argumento de una función trigonométrica o hiperbólica; e^u
    // cuando u es argumento de alguna hiperbólica o también está e^(-u): así (e^u+e^-u)/2
    // se reconoce como CosH(u).
    void Companeras() {
        std::vector<Atomo> originales = atomos_;
        std::unordered_map<std::string, int> signos;
        for (const Atomo& a : originales) {
            if (!a.potenciaDeE) continue;
            auto [u, signo] = ArgumentoDeE(a.argumento);
            signos[u] |= signo > 0 ? 1 : 2;
        }
        for (const Atomo& a : originales) {
            if (a.potenciaDeE) {
                auto [u, signo] = ArgumentoDeE(a.argumento);
                if (signos[u] == 3) {
                    RegistraFuncion(Funcion::SinH, Parte{u, a.condArgumento});
                    RegistraFuncion(Funcion::CosH, Parte{u, a.condArgumento});
                }
                continue;
            }
            if (!a.funcion) continue;
            Parte argumento{a.argumento, a.condArgumento};
            if (*a.funcion == Funcion::Log) {
                RegistraFuncion(Funcion::Ln, argumento);
                RegistraFuncion(Funcion::Ln, Parte{"10", {}, true});
            } else if (EsTrigonometrica(*a.funcion) || EsHiperbolica(*a.funcion)) {
                const bool hiper = EsHiperbolica(*a.funcion);
                RegistraFuncion(hiper ? Funcion::SinH : Funcion::Sin, argumento);
                RegistraFuncion(hiper ? Funcion::CosH : Funcion::Cos, argumento);
                // Con el ángulo doble, también los de la mitad.
                if (auto m = Mitad(a.argumento)) {
                    Parte mitad{*m, a.condArgumento};
                    RegistraFuncion(hiper ? Funcion::SinH : Funcion::Sin, mitad);
                    RegistraFuncion(hiper ? Funcion::CosH : Funcion::Cos, mitad);
                }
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

    // Sin(0) = 0, Cos(0) = 1, Ln(1) = 0, Abs(-3/2) = 3/2...: la función en un número que la deja exacta.
    std::optional<Fraccion> ValorConocido(Nodo n) const {
        const Atomo& a = atomos_[static_cast<std::size_t>(atomoDe_.at(n))];
        if (!a.funcion) return std::nullopt;
        auto c = Constante(a_.Hijo(n));
        if (!c && (a.argumento == "0" || a.argumento == "1")) {
            c.emplace();
            fmpq_set_si(c->q, a.argumento == "1", 1);
        }
        if (!c) return std::nullopt;
        Fraccion f = Uno();
        const bool cero = fmpq_is_zero(c->q), uno = fmpq_is_one(c->q);
        switch (*a.funcion) {
            case Funcion::Abs:
                fmpq_abs(c->q, c->q);
                fmpq_mpoly_set_fmpq(f.num.p, c->q, ctx_);
                return f;
            case Funcion::Sin: case Funcion::Tg: case Funcion::SinH: case Funcion::TgH: case Funcion::ArcSin:
            case Funcion::ArcTg: case Funcion::ArcSinH: case Funcion::ArcTgH:
                if (!cero) return std::nullopt;
                fmpq_mpoly_zero(f.num.p, ctx_);
                return f;
            case Funcion::Cos: case Funcion::Sec: case Funcion::CosH: case Funcion::SecH:
                if (!cero) return std::nullopt;
                return f;
            case Funcion::Ln: case Funcion::Log: case Funcion::ArcCos: case Funcion::ArcCosH: case Funcion::ArcSec:
            case Funcion::ArcSecH:
                if (!uno) return std::nullopt;
                fmpq_mpoly_zero(f.num.p, ctx_);
                return f;
            default: return std::nullopt;
        }
    }

    // La forma con senos y cosenos de un átomo, si la variante la usa.
    std::optional<Fraccion> Reescrito(int atomo) const {
        if (variante_ == Variante::Tal) return std::nullopt;
        const Atomo& a = atomos_[static_cast<std::size_t>(atomo)];
        if (a.potenciaDeE) {
            auto [u, signo] = ArgumentoDeE(a.argumento);
            auto s = SenoCoseno(u, true, false), c = SenoCoseno(u, true, true);
            if (!s || !c) return std::nullopt;
            // e^u = cosh u + senh u; e^(-u) = cosh u - senh u.
            Opera(*c, signo > 0 ? '+' : '-', std::move(*s));
            return std::move(*c);
        }
        if (!a.funcion) return std::nullopt;
        if (*a.funcion == Funcion::Log) {
            // Log(u) = Ln(u)/Ln(10): así Log(x^2)/Ln(x^2) se ve constante.
            auto ln = IndiceFuncion(Funcion::Ln, a.argumento), ln10 = IndiceFuncion(Funcion::Ln, "10");
            if (!ln || !ln10) return std::nullopt;
            Fraccion f = Gen(*ln);
            Opera(f, '/', Gen(*ln10));
            return f;
        }
        bool hiper = EsHiperbolica(*a.funcion);
        if (!hiper && !EsTrigonometrica(*a.funcion)) return std::nullopt;
        auto s = SenoCoseno(a.argumento, hiper, false), c = SenoCoseno(a.argumento, hiper, true);
        if (!s || !c) return std::nullopt;
        Funcion f = *a.funcion;
        Fraccion r = Uno();
        if (f == Funcion::Sin || f == Funcion::SinH) {
            // Sólo cambia si es de un ángulo doble.
            if (!Mitad(a.argumento)) return std::nullopt;
            r = std::move(*s);
        } else if (f == Funcion::Cos || f == Funcion::CosH) {
            if (!Mitad(a.argumento)) return std::nullopt;
            r = std::move(*c);
        } else if (f == Funcion::Tg || f == Funcion::TgH) {
            r = std::move(*s);
            Opera(r, '/', std::move(*c));
        } else if (f == Funcion::Ctg || f == Funcion::CtgH) {
            r = std::move(*c);
            Opera(r, '/', std::move(*s));
        } else if (f == Funcion::Sec || f == Funcion::SecH) {
            Opera(r, '/', std::move(*c));
        } else {
            Opera(r, '/', std::move(*s));
        }
        return r;
    }

    std::optional<std::string> Mitad(const std::string& argumento) const {
        if (variante_ != Variante::DobleSinSeno && variante_ != Variante::DobleSinCoseno) return std::nullopt;
        return MitadDe(argumento);
    }

    // u si el argumento es «2*u»: sen 2u = 2 sen u cos u, cos 2u = cos² u - sen² u (cosh² + senh²).
    static std::optional<std::string> MitadDe(const std::string& argumento) {
        if (argumento.size() < 3 || argumento.compare(0, 2, "2*") != 0) return std::nullopt;
        int nivel = 0;
        for (std::size_t i = 2; i < argumento.size(); ++i) {
            char c = argumento[i];
            if (c == '(') ++nivel;
            else if (c == ')') --nivel;
            else if (nivel == 0 && (c == '+' || c == '-' || c == '/')) return std::nullopt;
        }
        return argumento.substr(2);
    }

    // El seno (o el coseno) de u en las variables de la variante, por el ángulo doble si se puede.
    std::optional<Fraccion> SenoCoseno(const std::string& u, bool hiper, bool coseno) const {
        const Funcion fs = hiper ? Funcion::SinH : Funcion::Sin, fc = hiper ? Funcion::CosH : Funcion::Cos;
        if (auto m = Mitad(u)) {
            auto s = IndiceFuncion(fs, *m), c = IndiceFuncion(fc, *m);
            if (s && c) {
                Fraccion r = Gen(*s);
                if (!coseno) {
                    Opera(r, '*', Gen(*c));
                    Opera(r, '*', Constante2());
                    return r;
                }
                Fraccion c2 = Gen(*c);
                Opera(c2, '*', Gen(*c));
                Opera(r, '*', Gen(*s));
                Opera(c2, hiper ? '+' : '-', std::move(r));
                return c2;
            }
        }
        auto i = IndiceFuncion(coseno ? fc : fs, u);
        if (!i) return std::nullopt;
        return Gen(*i);
    }

    // El factor de una raíz con escala (Raíz(c·u) = escala·Raíz(u)), o nada: la del nodo
    // (nodo, hasta) o, con atomo, la del nodo que dio su base.
    std::optional<Fraccion> Escala(Nodo nodo, std::size_t hasta) const {
        auto it = escalaDe_.find({nodo, hasta});
        if (it == escalaDe_.end()) return std::nullopt;
        return Numero(it->second);
    }
    std::optional<Fraccion> Escala(int atomo) const {
        const std::string& e = atomos_[static_cast<std::size_t>(atomo)].escala;
        if (e.empty()) return std::nullopt;
        return Numero(e);
    }
    Fraccion Numero(const std::string& e) const {
        Racional r;
        if (fmpq_set_str(r.q, e.c_str(), 10) != 0) throw Rendicion{MotivoRendicion::Terminos};
        Fraccion f = Uno();
        fmpq_mpoly_set_fmpq(f.num.p, r.q, ctx_);
        return f;
    }

    Fraccion Constante2() const {
        Fraccion f = Uno();
        fmpq_mpoly_scalar_mul_si(f.num.p, f.num.p, 2, ctx_);
        return f;
    }

    // t = b^(1/q) con b polinomio: t^q vale b, y así x^(1/2)·x^(1/2)·x da x²; Abs(u)² = u².
    // Con q par sólo vale donde b >= 0: sin las identidades condicionadas no se usa.
    void Raices(Fraccion& f) const {
        bool cambia = false;
        for (std::size_t i = 0; i < atomos_.size(); ++i) {
            const Atomo& a = atomos_[i];
            const bool abs = a.funcion == Funcion::Abs;
            if (!a.nodoBase || (!abs && a.denominador <= 1)) continue;
            if (!abs && a.denominador % 2 == 0 && !identidades_) continue;
            slong v = static_cast<slong>(i), q = abs ? 2 : a.denominador;
            const bool subeAbs = abs && fmpq_mpoly_degree_si(f.den.p, v, ctx_) > 0 && fmpq_mpoly_length(f.den.p, ctx_) == 1;
            if (!subeAbs && fmpq_mpoly_degree_si(f.num.p, v, ctx_) < q && fmpq_mpoly_degree_si(f.den.p, v, ctx_) < q)
                continue;
            Fraccion b = a.hastaBase ? ConvierteCadena(*a.nodoBase, a.hastaBase) : Convierte(*a.nodoBase);
            if (!fmpq_mpoly_is_fmpq(b.den.p, ctx_)) continue;
            Racional d;
            fmpq_mpoly_get_fmpq(d.q, b.den.p, ctx_);
            fmpq_mpoly_scalar_div_fmpq(b.num.p, b.num.p, d.q, ctx_);
            if (auto e = Escala(static_cast<int>(i))) {
                // t = escala·t' con t'^2 = b/escala^2.
                Racional k;
                fmpq_mpoly_get_fmpq(k.q, e->num.p, ctx_);
                fmpq_mul(k.q, k.q, k.q);
                fmpq_mpoly_scalar_div_fmpq(b.num.p, b.num.p, k.q, ctx_);
            }
            if (abs) Multiplica(b.num.p, b.num.p, b.num.p);
            Elimina(f.num, v, b.num, q);
            Elimina(f.den, v, b.num, q);
            cambia = true;
            // u^2/Abs(u) = Abs(u): con un denominador de un término, Abs(u)^k sube al numerador.
            slong k = fmpq_mpoly_degree_si(f.den.p, v, ctx_);
            if (abs && k > 0 && fmpq_mpoly_length(f.den.p, ctx_) == 1) {
                Poli g(ctx_);
                fmpq_mpoly_gen(g.p, v, ctx_);
                if (!ElevaPoli(g.p, g.p, static_cast<ulong>(k))) continue;
                Multiplica(f.num.p, f.num.p, g.p);
                Multiplica(f.den.p, f.den.p, g.p);
                Elimina(f.num, v, b.num, q);
                Elimina(f.den, v, b.num, q);
            }
        }
        if (cambia) Reduce(f);
    }

    // Quita las potencias de grado q o más de v sustituyendo v^q por valor.
    void Elimina(Poli& p, slong v, const Poli& cuadrado, slong q = 2) const {
        slong grado = fmpq_mpoly_degree_si(p.p, v, ctx_);
        if (grado < q) return;
        Poli suma(ctx_), coef(ctx_), termino(ctx_), potencia(ctx_), gen(ctx_);
        fmpq_mpoly_gen(gen.p, v, ctx_);
        for (slong k = 0; k <= grado; ++k) {
            ulong kk = static_cast<ulong>(k);
            fmpq_mpoly_get_coeff_vars_ui(coef.p, p.p, &v, &kk, 1, ctx_);
            if (fmpq_mpoly_is_zero(coef.p, ctx_)) continue;
            if (!ElevaPoli(potencia.p, cuadrado.p, static_cast<ulong>(k / q))) throw Rendicion{MotivoRendicion::Terminos};
            Multiplica(termino.p, coef.p, potencia.p);
            if (k % q) {
                Poli g(ctx_);
                if (!ElevaPoli(g.p, gen.p, static_cast<ulong>(k % q))) throw Rendicion{MotivoRendicion::Terminos};
                Multiplica(termino.p, termino.p, g.p);
            }
            fmpq_mpoly_add(suma.p, suma.p, termino.p, ctx_);
            Comprueba(suma);
        }
        p = std::move(suma);
    }

    void Pitagoras(Fraccion& f) const {
        for (std::size_t i = 0; i < atomos_.size(); ++i) {
            const Atomo& a = atomos_[i];
            if (!a.funcion || (*a.funcion != Funcion::Sin && *a.funcion != Funcion::SinH)) continue;
            bool hiper = *a.funcion == Funcion::SinH;
            auto c = IndiceFuncion(hiper ? Funcion::CosH : Funcion::Cos, a.argumento);
            if (!c) continue;
            slong s = static_cast<slong>(i);
            // sen² = 1 - cos², cos² = 1 - sen²; senh² = cosh² - 1, cosh² = senh² + 1.
            bool quitaSeno = variante_ == Variante::SinSeno || variante_ == Variante::DobleSinSeno;
            slong quita = quitaSeno ? s : *c, queda = quitaSeno ? *c : s;
            Poli cuadrado(ctx_), uno(ctx_);
            fmpq_mpoly_gen(cuadrado.p, queda, ctx_);
            Multiplica(cuadrado.p, cuadrado.p, cuadrado.p);
            fmpq_mpoly_one(uno.p, ctx_);
            if (!hiper) fmpq_mpoly_sub(cuadrado.p, uno.p, cuadrado.p, ctx_);
            else if (quitaSeno) fmpq_mpoly_sub(cuadrado.p, cuadrado.p, uno.p, ctx_);
            else fmpq_mpoly_add(cuadrado.p, cuadrado.p, uno.p, ctx_);
            Elimina(f.num, quita, cuadrado);
            Elimina(f.den, quita, cuadrado);
        }
        Reduce(f);
    }

    // Si seguro no tienen factor común: en cada variable v, con las demás en valores fijos (así
    // decide lo mismo siempre), las dos quedan sin factor en v. Sin perder grado en v, un factor
    // común de grado positivo en v sobreviviría. false si no se sabe.
    bool Coprimos(const Poli& a, const Poli& b, const std::vector<slong>& ga, const std::vector<slong>& gb) const {
        static constexpr int kValores[] = {3, 5, 7, 11, 13, 17, 19, 23};
        const slong nv = static_cast<slong>(ga.size());
        Gasta((Largo(a.p) + Largo(b.p)) * static_cast<double>(nv * nv));
        Racional valor;
        for (slong v = 0; v < nv; ++v) {
            if (ga[v] == 0 || gb[v] == 0) continue;
            Poli ia(ctx_), ib(ctx_), g(ctx_);
            fmpq_mpoly_set(ia.p, a.p, ctx_);
            fmpq_mpoly_set(ib.p, b.p, ctx_);
            for (slong w = 0; w < nv; ++w) {
                if (w == v || (ga[w] == 0 && gb[w] == 0)) continue;
                fmpq_set_si(valor.q, kValores[w % 8] + static_cast<int>(w / 8), 1);
                if (!fmpq_mpoly_evaluate_one_fmpq(ia.p, ia.p, w, valor.q, ctx_) ||
                    !fmpq_mpoly_evaluate_one_fmpq(ib.p, ib.p, w, valor.q, ctx_))
                    return false;
            }
            if (fmpq_mpoly_degree_si(ia.p, v, ctx_) != ga[v] || fmpq_mpoly_degree_si(ib.p, v, ctx_) != gb[v]) return false;
            if (!fmpq_mpoly_gcd(g.p, ia.p, ib.p, ctx_) || fmpq_mpoly_degree_si(g.p, v, ctx_) > 0) return false;
        }
        return true;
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
        if (fmpq_mpoly_is_zero(f.den.p, ctx_)) throw Rendicion{MotivoRendicion::Terminos};
        if (fmpq_mpoly_is_zero(f.num.p, ctx_)) {
            fmpq_mpoly_one(f.den.p, ctx_);
            return;
        }
        // Un denominador numérico pasa al numerador sin buscar el máximo común divisor.
        if (fmpq_mpoly_is_fmpq(f.den.p, ctx_)) {
            Racional d;
            fmpq_mpoly_get_fmpq(d.q, f.den.p, ctx_);
            fmpq_mpoly_scalar_div_fmpq(f.num.p, f.num.p, d.q, ctx_);
            fmpq_mpoly_one(f.den.p, ctx_);
            Comprueba(f.num);
            return;
        }
        Poli g(ctx_);
        // El máximo común divisor y las dos divisiones: como un producto de los dos, o, con
        // grados altos y números largos (se calcula con primos y evaluaciones), por grado y cifras.
        const double producto = 3 * Largo(f.num.p) * Largo(f.den.p);
        const double cifras = std::max(Bits(f.num.p), Bits(f.den.p)) / 32 + 1;
        const double grado = static_cast<double>(
            std::max(Grado(f.num.p), Grado(f.den.p)) + 1);
        if (grado * grado * grado * cifras / 8 <= producto) {
            // Ni con todo el grado en dos variables pasaría del producto.
            Gasta(producto);
        } else {
            const slong nv = ctx_->zctx->minfo->nvars;
            std::vector<slong> gn(static_cast<std::size_t>(nv)), gd(static_cast<std::size_t>(nv));
            fmpq_mpoly_degrees_si(gn.data(), f.num.p, ctx_);
            fmpq_mpoly_degrees_si(gd.data(), f.den.p, ctx_);
            // Se interpola en las dos variables de más grado, una vez por cada grado de la mayor:
            // con grados altos cuesta aunque haya pocos términos.
            slong g1 = 0, g2 = 0;
            for (slong v = 0; v < nv; ++v) {
                const slong g = std::max(gn[v], gd[v]);
                if (g > g1) {
                    g2 = g1;
                    g1 = g;
                } else if (g > g2) {
                    g2 = g;
                }
            }
            double denso = static_cast<double>(g1 + 1);
            if (g2 > 0) denso *= static_cast<double>(g2 + 1) * static_cast<double>(g1 + 1);
            const double interpolado = denso * cifras / 8;
            // Sin factor común el máximo común divisor sale pronto: basta lo del producto. Mirarlo
            // cuesta otro máximo común divisor por variable; con poco en juego no se mira.
            if (interpolado <= producto) Gasta(producto);
            else if (interpolado <= kPocoTrabajo || !Coprimos(f.num, f.den, gn, gd)) Gasta(interpolado);
            else Gasta(producto);
        }
        if (!fmpq_mpoly_gcd(g.p, f.num.p, f.den.p, ctx_)) throw Rendicion{MotivoRendicion::Terminos};
        if (!fmpq_mpoly_is_one(g.p, ctx_)) {
            if (!fmpq_mpoly_divides(f.num.p, f.num.p, g.p, ctx_) || !fmpq_mpoly_divides(f.den.p, f.den.p, g.p, ctx_))
                throw Rendicion{MotivoRendicion::Terminos};
        }
        Racional lc;
        fmpq_mpoly_get_term_coeff_fmpq(lc.q, f.den.p, 0, ctx_);
        fmpq_mpoly_scalar_div_fmpq(f.num.p, f.num.p, lc.q, ctx_);
        fmpq_mpoly_scalar_div_fmpq(f.den.p, f.den.p, lc.q, ctx_);
        Comprueba(f.num);
        Comprueba(f.den);
    }

    void Opera(Fraccion& a, char op, Fraccion b) const {
        switch (op) {
            case '+':
            case '-': {
                Poli t(ctx_), u(ctx_);
                Multiplica(t.p, a.num.p, b.den.p);
                Multiplica(u.p, b.num.p, a.den.p);
                if (op == '+') fmpq_mpoly_add(a.num.p, t.p, u.p, ctx_);
                else fmpq_mpoly_sub(a.num.p, t.p, u.p, ctx_);
                Multiplica(a.den.p, a.den.p, b.den.p);
                break;
            }
            case '/':
                std::swap(b.num, b.den);
                [[fallthrough]];
            default:
                Multiplica(a.num.p, a.num.p, b.num.p);
                Multiplica(a.den.p, a.den.p, b.den.p);
                break;
        }
        Reduce(a);
    }

    void Eleva(Fraccion& f, slong k) const {
        if (k < 0) {
            std::swap(f.num, f.den);
            k = -k;
        }
        auto grado = std::max(Grado(f.num.p), Grado(f.den.p));
        if (grado * k > kMaxGrado) throw Rendicion{MotivoRendicion::Terminos};
        if (!ElevaPoli(f.num.p, f.num.p, static_cast<ulong>(k)) ||
            !ElevaPoli(f.den.p, f.den.p, static_cast<ulong>(k)))
            throw Rendicion{MotivoRendicion::Terminos};
        Reduce(f);
    }

    Fraccion Convierte(Nodo n) const {
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero: {
                Racional r;
                if (!LeeNumero(a_.Texto(n), r.q)) throw Rendicion{MotivoRendicion::Terminos};
                Fraccion f = Uno();
                fmpq_mpoly_set_fmpq(f.num.p, r.q, ctx_);
                return f;
            }
            case TipoNodo::Funcion: {
                if (a_.Fun(n) == Funcion::Ln) {
                    if (auto u = ExponenteDeE(a_.Hijo(n))) return Convierte(*u);
                    if (a_.Tipo(SinParentesis(a_, a_.Hijo(n))) == TipoNodo::E) return Uno();
                }
                if (auto inversa = DeLaInversa(n)) return Convierte(inversa->first);
                // Abs(u) = u si u > 0 (Abs(Pi), Abs(x^2+1)).
                if (a_.Fun(n) == Funcion::Abs && atomos_[static_cast<std::size_t>(atomoDe_.at(n))].argumentoPositivo)
                    return Convierte(a_.Hijo(n));
                if (auto v = ValorConocido(n)) return std::move(*v);
                if (auto r = Reescrito(atomoDe_.at(n))) return std::move(*r);
                Fraccion g = Gen(atomoDe_.at(n));
                if (auto e = Escala(a_.Hijo(n), 0)) Opera(g, '*', std::move(*e));
                return g;
            }
            case TipoNodo::Variable:
            case TipoNodo::Pi:
            case TipoNodo::E: return Gen(atomoDe_.at(n));
            case TipoNodo::Parentesis: return Convierte(a_.Hijo(n));
            case TipoNodo::Negativo: {
                Fraccion f = Convierte(a_.Hijo(n));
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
        throw Rendicion{MotivoRendicion::Terminos};
    }

    Fraccion ConvierteCadena(Nodo n, std::size_t hasta) const {
        auto ops = a_.Operandos(n);
        Fraccion f = Convierte(ops[0].nodo);
        for (std::size_t i = 1; i < hasta; ++i) {
            auto e = ExponenteRacional(ops[i].nodo);
            if (e && e->den == 1) {
                Eleva(f, e->num);
                continue;
            }
            if (!e && i == 1 && a_.Tipo(SinParentesis(a_, ops[0].nodo)) == TipoNodo::E) {
                if (auto u = ArgumentoDeLn(ops[i].nodo)) {
                    f = Convierte(*u);
                    continue;
                }
            }
            auto it = atomoPotencia_.find({n, i});
            if (it == atomoPotencia_.end()) throw Rendicion{MotivoRendicion::Terminos};
            if (!e) {
                if (auto d = desplazamiento_.find({n, i}); d != desplazamiento_.end()) {
                    Fraccion base{Poli(ctx_), Poli(ctx_)};
                    fmpq_mpoly_set(base.num.p, f.num.p, ctx_);
                    fmpq_mpoly_set(base.den.p, f.den.p, ctx_);
                    Eleva(base, d->second);
                    f = Gen(it->second);
                    Opera(f, '*', std::move(base));
                    continue;
                }
                auto r = Reescrito(it->second);
                f = r ? std::move(*r) : Gen(it->second);
                continue;
            }
            // b^(p/q) = b^m · t^r con t = b^(1/q): así x^(3/2)·x^(1/2) da x².
            slong m = e->num / e->den, r = e->num % e->den;
            // Sin identidades condicionadas b^m no sustituye a t^(m·q): con q par, t sigue exigiendo b >= 0.
            if (!identidades_ && e->den % 2 == 0) {
                m = 0;
                r = e->num;
            }
            Fraccion t = Gen(it->second);
            if (auto esc = Escala(n, i)) Opera(t, '*', std::move(*esc));
            Eleva(t, r);
            Eleva(f, m);
            Opera(f, '*', std::move(t));
        }
        return f;
    }

    // Escritura -------------------------------------------------------------------------

    std::string Potencia(int atomo, slong k) const {
        const Atomo& a = atomos_[static_cast<std::size_t>(atomo)];
        // Raíz(u)^k, o (u^(1/q))^k cuando t^q = u no se usó.
        if (a.denominador > 0 && (a.raiz || k >= a.denominador))
            return k == 1 ? a.texto : Primario(a.texto) + "^" + std::to_string(k);
        if (a.denominador > 0) {
            slong g = static_cast<slong>(std::gcd(static_cast<unsigned long>(k), static_cast<unsigned long>(a.denominador)));
            slong p = k / g, q = a.denominador / g;
            if (q == 1) return p == 1 ? a.base : a.base + "^" + std::to_string(p);
            return a.base + "^(" + std::to_string(p) + "/" + std::to_string(q) + ")";
        }
        if (k == 1) return a.texto;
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
        return Factores(std::move(t), exps);
    }

    // El coeficiente (sin signo, vacío si es 1) y las potencias de los átomos.
    std::string Factores(std::string t, const std::vector<slong>& exps) const {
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
        std::string opuesto = {};  // si todos los términos son negativos, la suma cambiada de signo
    };

    Texto Desarrollado(const fmpz_mpoly_t z, const fmpz_t mult) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        slong n = fmpz_mpoly_length(z, zc);
        std::vector<std::pair<bool, std::string>> terminos;  // negativo, texto
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        Entero c;
        for (slong i = 0; i < n; ++i) {
            fmpz_mpoly_get_term_coeff_fmpz(c.z, z, i, zc);
            fmpz_mul(c.z, c.z, mult);
            fmpz_mpoly_get_term_exp_si(exps.data(), z, i, zc);
            terminos.emplace_back(fmpz_sgn(c.z) < 0, Monomio(c.z, exps));
        }
        return JuntaTerminos(std::move(terminos));
    }

    Texto Factorizado(const fmpz_mpoly_t z, const fmpz_t mult, bool completo) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        fmpz_mpoly_factor_t f;
        fmpz_mpoly_factor_init(f, zc);
        Texto t;
        if (!(completo ? fmpz_mpoly_factor(f, z, zc) : fmpz_mpoly_factor_squarefree(f, z, zc))) {
            fmpz_mpoly_factor_clear(f, zc);
            return Desarrollado(z, mult);
        }
        Entero c(f->constant);
        fmpz_mul(c.z, c.z, mult);
        std::vector<std::string> partes;
        Entero uno;
        fmpz_one(uno.z);
        bool cambiaSigno = false;
        for (slong i = 0; i < f->num; ++i) {
            Texto p = Desarrollado(f->poly + i, uno.z);
            std::string s = p.s;
            slong e = fmpz_get_si(f->exp + i);
            // (y+2) mejor que (-y-2): el signo pasa delante.
            if (!p.opuesto.empty()) {
                s = p.opuesto;
                if (e % 2) cambiaSigno = !cambiaSigno;
            }
            if (p.suma || p.negativo) s = "(" + s + ")";
            else if (e > 1 && !EsPrimario(s)) s = "(" + s + ")";
            if (e > 1) s += "^" + std::to_string(e);
            partes.push_back(s);
        }
        fmpz_mpoly_factor_clear(f, zc);
        if ((fmpz_sgn(c.z) < 0) != cambiaSigno) t.negativo = true;
        Entero a(c.z);
        fmpz_abs(a.z, a.z);
        if (!fmpz_is_one(a.z) || partes.empty()) partes.insert(partes.begin(), TextoEntero(a.z));
        if (t.negativo) t.s = "-";
        for (std::size_t i = 0; i < partes.size(); ++i) {
            if (i > 0) t.s += '*';
            t.s += partes[i];
        }
        t.producto = partes.size() > 1;
        return t;
    }

    // x^2*y+x*y^2 = x*y*(x+y): el monomio común, sin factorizar.
    std::optional<Texto> SinMonomioComun(const fmpz_mpoly_t z, const fmpz_t mult) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        slong n = fmpz_mpoly_length(z, zc);
        std::size_t nv = std::max<std::size_t>(1, atomos_.size());
        std::vector<slong> minimo(nv), exps(nv);
        fmpz_mpoly_get_term_exp_si(minimo.data(), z, 0, zc);
        for (slong i = 1; i < n; ++i) {
            fmpz_mpoly_get_term_exp_si(exps.data(), z, i, zc);
            for (std::size_t v = 0; v < nv; ++v) minimo[v] = std::min(minimo[v], exps[v]);
        }
        if (std::all_of(minimo.begin(), minimo.end(), [](slong e) { return e == 0; })) return std::nullopt;
        fmpz_mpoly_t resto, m;
        fmpz_mpoly_init(resto, zc);
        fmpz_mpoly_init(m, zc);
        std::vector<ulong> sinSigno(minimo.begin(), minimo.end());
        fmpz_mpoly_set_coeff_ui_ui(m, 1, sinSigno.data(), zc);
        fmpz_mpoly_divides(resto, z, m, zc);
        Entero uno;
        fmpz_one(uno.z);
        Texto p = Desarrollado(resto, mult);
        fmpz_mpoly_clear(resto, zc);
        fmpz_mpoly_clear(m, zc);
        Texto t;
        if (!p.opuesto.empty()) {
            // -x*(y+2) mejor que x*(-y-2).
            t.s = "-" + Monomio(uno.z, minimo) + "*(" + p.opuesto + ")";
            t.negativo = true;
        } else {
            t.s = Monomio(uno.z, minimo) + "*" + (p.suma || p.negativo ? "(" + p.s + ")" : p.s);
        }
        t.producto = true;
        return t;
    }

    Texto Mejor(const fmpz_mpoly_t z, const fmpz_t mult) const {
        Texto d = Desarrollado(z, mult);
        slong terminos = fmpz_mpoly_length(z, ctx_->zctx);
        if (terminos < 2) return d;
        // Dos términos sin monomio común no se acortan factorizando (x^2-1 = (x-1)*(x+1)).
        if (terminos == 2) {
            auto m = SinMonomioComun(z, mult);
            return m && TamanoExpresion(m->s) < TamanoExpresion(d.s) ? *m : d;
        }
        // Factorizar no se puede interrumpir: sólo polinomios pequeños.
        if (terminos > kMaxTerminosFactorizar || fmpz_mpoly_total_degree_si(z, ctx_->zctx) > kMaxGradoFactorizar)
            return d;
        Comprueba();
        Gasta(static_cast<double>(terminos) * static_cast<double>(terminos) *
              static_cast<double>(fmpz_mpoly_total_degree_si(z, ctx_->zctx) + 1));
        // La factorización completa cuesta mucho más que separar potencias: sólo en grado bajo.
        Texto f = Factorizado(z, mult, fmpz_mpoly_total_degree_si(z, ctx_->zctx) <= kMaxGradoFactorizarDelTodo);
        int td = TamanoExpresion(d.s), tf = TamanoExpresion(f.s);
        if (tf < td || (tf == td && f.s.size() < d.s.size())) return f;
        return d;
    }

    // Con decimales: cada término con su coeficiente c·r en decimal, sin cociente de números.
    Texto DesarrolladoDecimal(const fmpz_mpoly_t z, const fmpq_t r) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        slong n = fmpz_mpoly_length(z, zc);
        std::vector<std::pair<bool, std::string>> terminos;
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        Racional c;
        for (slong i = 0; i < n; ++i) {
            fmpz_mpoly_get_term_coeff_fmpz(fmpq_numref(c.q), z, i, zc);
            fmpz_one(fmpq_denref(c.q));
            fmpq_mul(c.q, c.q, r);
            fmpz_mpoly_get_term_exp_si(exps.data(), z, i, zc);
            bool negativo = fmpq_sgn(c.q) < 0;
            fmpq_abs(c.q, c.q);
            bool hayFactores = std::any_of(exps.begin(), exps.end(), [](slong e) { return e != 0; });
            std::string coef = fmpq_is_one(c.q) && hayFactores ? "" : TextoDecimal(c.q);
            terminos.emplace_back(negativo, Factores(coef, exps));
        }
        return JuntaTerminos(std::move(terminos));
    }

    static Texto JuntaTerminos(std::vector<std::pair<bool, std::string>> terminos) {
        if (terminos.empty()) return {"0"};
        // Mejor «y-x» que «-x+y».
        if (terminos[0].first) {
            auto pos = std::find_if(terminos.begin(), terminos.end(), [](const auto& t) { return !t.first; });
            if (pos != terminos.end()) std::rotate(terminos.begin(), pos, pos + 1);
        }
        Texto t;
        bool todos = true;
        for (std::size_t i = 0; i < terminos.size(); ++i) {
            if (terminos[i].first) t.s += '-';
            else if (i > 0) t.s += '+';
            t.s += terminos[i].second;
            todos = todos && terminos[i].first;
            if (i > 0) t.opuesto += '+';
            t.opuesto += terminos[i].second;
        }
        if (!todos || terminos.size() < 2) t.opuesto.clear();
        t.suma = terminos.size() > 1;
        t.negativo = terminos[0].first;
        t.producto = !t.suma && FueraDeParentesis(t.s, "*/");
        return t;
    }

    static std::string Cociente(const Texto& n, const Texto& d) {
        // «-(x+1)/y» mejor que «(-x-1)/y».
        std::string s = !n.opuesto.empty() ? "-(" + n.opuesto + ")" : n.suma ? "(" + n.s + ")" : n.s;
        s += '/';
        s += (d.suma || d.producto || d.negativo) ? "(" + d.s + ")" : d.s;
        return s;
    }

    // La recíproca de una función, si el lenguaje la tiene: 1/Cos(u)^k = Sec(u)^k.
    static std::optional<Funcion> Reciproca(Funcion f) {
        switch (f) {
            case Funcion::Sin: return Funcion::Cosec;
            case Funcion::Cos: return Funcion::Sec;
            case Funcion::Tg: return Funcion::Ctg;
            case Funcion::SinH: return Funcion::CosecH;
            case Funcion::CosH: return Funcion::SecH;
            case Funcion::TgH: return Funcion::CtgH;
            default: return std::nullopt;
        }
    }

    // Con un denominador de un solo término, sus senos y cosenos suben como Cosec y Sec.
    std::optional<std::string> ConReciprocas(const Texto& n, const fmpz_mpoly_t zD, const fmpz_t mult) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        if (fmpz_mpoly_length(zD, zc) != 1) return std::nullopt;
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        fmpz_mpoly_get_term_exp_si(exps.data(), zD, 0, zc);
        std::string arriba;
        for (std::size_t v = 0; v < atomos_.size(); ++v) {
            const Atomo& a = atomos_[v];
            if (exps[v] == 0 || !a.funcion) continue;
            auto r = Reciproca(*a.funcion);
            if (!r) continue;
            if (!arriba.empty()) arriba += '*';
            arriba += std::string(NombreFuncion(*r)) + "(" + a.argumento + ")";
            if (exps[v] > 1) arriba += "^" + std::to_string(exps[v]);
            exps[v] = 0;
        }
        if (arriba.empty()) return std::nullopt;
        Entero c;
        fmpz_mpoly_get_term_coeff_fmpz(c.z, zD, 0, zc);
        fmpz_mul(c.z, c.z, mult);
        std::string abajo = Monomio(c.z, exps);
        std::string s;
        if (n.s == "1") s = arriba;
        else if (n.s == "-1") s = "-" + arriba;
        else s = (n.suma ? "(" + n.s + ")" : n.s) + "*" + arriba;
        if (abajo != "1") s += "/" + (abajo.find('*') != std::string::npos ? "(" + abajo + ")" : abajo);
        return s;
    }

    // La fracción, o su parte entera más el resto si acorta: 1-1/(3*(x-y)^2).
    std::string Escribe(const Fraccion& f) const {
        std::string s = EscribeCociente(f);
        if (fmpq_mpoly_is_fmpq(f.den.p, ctx_) ||
            Grado(f.num.p) < Grado(f.den.p))
            return s;
        Comprueba();
        Fraccion resto{Poli(ctx_), Poli(ctx_)}, entera = Uno();
        Gasta(Largo(f.num.p) * Largo(f.den.p));
        fmpq_mpoly_divrem(entera.num.p, resto.num.p, f.num.p, f.den.p, ctx_);
        if (fmpq_mpoly_is_zero(entera.num.p, ctx_) || fmpq_mpoly_is_zero(resto.num.p, ctx_)) return s;
        fmpq_mpoly_set(resto.den.p, f.den.p, ctx_);
        Comprueba(entera.num);
        Reduce(resto);
        std::string e = EscribeCociente(entera), r = EscribeCociente(resto);
        std::string otra = e + (r[0] == '-' ? "" : "+") + r;
        return TamanoExpresion(otra) < TamanoExpresion(s) ? otra : s;
    }

    std::string EscribeCociente(const Fraccion& f) const {
        if (fmpq_mpoly_is_zero(f.num.p, ctx_)) return "0";
        // num = cN·zN y den = cD·zD con zN, zD enteros primitivos: r = cN/cD.
        Racional r;
        fmpq_div(r.q, f.num.p->content, f.den.p->content);
        const fmpz_mpoly_struct* zN = f.num.p->zpoly;
        const fmpz_mpoly_struct* zD = f.den.p->zpoly;
        bool denUno = fmpz_mpoly_is_one(zD, ctx_->zctx);
        Texto n, d;
        Entero denNum;
        if (estilo_.decimales) {
            n = DesarrolladoDecimal(zN, r.q);
            if (denUno) return n.s;
            fmpz_one(denNum.z);
            d = Mejor(zD, denNum.z);
        } else {
            n = Mejor(zN, fmpq_numref(r.q));
            fmpz_set(denNum.z, fmpq_denref(r.q));
            if (denUno && fmpz_is_one(denNum.z)) {
                auto doble = ConSenoDoble(zN, fmpq_numref(r.q));
                return doble && TamanoExpresion(*doble) < TamanoExpresion(n.s) ? *doble : n.s;
            }
            d = denUno ? Texto{TextoEntero(denNum.z)} : Mejor(zD, denNum.z);
        }
        std::string s = Cociente(n, d);
        if (!estilo_.decimales) {
            // 2*Sin(u)*Cos(u) = Sin(2*u) con un numerador de un término.
            if (auto doble = ConSenoDoble(zN, fmpq_numref(r.q))) {
                Texto nd{*doble, false, FueraDeParentesis(*doble, "*/"), (*doble)[0] == '-'};
                std::string otra = Cociente(nd, d);
                if (TamanoExpresion(otra) < TamanoExpresion(s)) s = std::move(otra);
            }
        }
        if (!denUno) {
            auto otra = ConReciprocas(n, zD, denNum.z);
            if (otra && TamanoExpresion(*otra) < TamanoExpresion(s)) s = std::move(*otra);
            if (!estilo_.decimales) {
                auto tg = ConTangentes(zN, fmpq_numref(r.q), zD, denNum.z);
                if (tg && TamanoExpresion(*tg) < TamanoExpresion(s)) s = std::move(*tg);
            }
        }
        return s;
    }

    // El monomio con un par Sin(u)·Cos(u) (o SinH·CosH) y coeficiente par escrito con Sin(2*u).
    std::optional<std::string> ConSenoDoble(const fmpz_mpoly_t zN, const fmpz_t cN) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        if (fmpz_mpoly_length(zN, zc) != 1) return std::nullopt;
        Entero c;
        fmpz_mpoly_get_term_coeff_fmpz(c.z, zN, 0, zc);
        fmpz_mul(c.z, c.z, cN);
        if (!fmpz_is_even(c.z)) return std::nullopt;
        std::vector<slong> exps(std::max<std::size_t>(1, atomos_.size()));
        fmpz_mpoly_get_term_exp_si(exps.data(), zN, 0, zc);
        for (std::size_t v = 0; v < atomos_.size(); ++v) {
            const Atomo& a = atomos_[v];
            if ((a.funcion != Funcion::Sin && a.funcion != Funcion::SinH) || exps[v] < 1) continue;
            const bool hiper = a.funcion == Funcion::SinH;
            auto w = IndiceFuncion(hiper ? Funcion::CosH : Funcion::Cos, a.argumento);
            if (!w || exps[static_cast<std::size_t>(*w)] < 1) continue;
            --exps[v];
            --exps[static_cast<std::size_t>(*w)];
            fmpz_divexact_si(c.z, c.z, 2);
            std::string u = a.argumento;
            std::string doble = std::string(NombreFuncion(*a.funcion)) + "(2*" +
                                (FueraDeParentesis(u, "+-") ? "(" + u + ")" : u) + ")";
            std::string resto = Monomio(c.z, exps);
            std::string t = fmpz_sgn(c.z) < 0 ? "-" : "";
            t += resto == "1" ? doble : resto + "*" + doble;
            return t;
        }
        return std::nullopt;
    }

    // Sin(u)/Cos(u) = Tg(u) y Cos(u)/Sin(u) = Ctg(u), también las hiperbólicas, con numerador y
    // denominador de un término.
    std::optional<std::string> ConTangentes(const fmpz_mpoly_t zN, const fmpz_t cN, const fmpz_mpoly_t zD,
                                            const fmpz_t cD) const {
        const fmpz_mpoly_ctx_struct* zc = ctx_->zctx;
        if (fmpz_mpoly_length(zN, zc) != 1 || fmpz_mpoly_length(zD, zc) != 1) return std::nullopt;
        const std::size_t nv = std::max<std::size_t>(1, atomos_.size());
        std::vector<slong> arriba(nv), abajo(nv);
        fmpz_mpoly_get_term_exp_si(arriba.data(), zN, 0, zc);
        fmpz_mpoly_get_term_exp_si(abajo.data(), zD, 0, zc);
        std::string factores;
        auto pon = [&](Funcion f, const std::string& u, slong k) {
            if (k <= 0) return;
            if (!factores.empty()) factores += '*';
            factores += std::string(NombreFuncion(f)) + "(" + u + ")";
            if (k > 1) factores += "^" + std::to_string(k);
        };
        for (std::size_t v = 0; v < atomos_.size(); ++v) {
            const Atomo& a = atomos_[v];
            if (a.funcion != Funcion::Sin && a.funcion != Funcion::SinH) continue;
            const bool hiper = a.funcion == Funcion::SinH;
            auto c = IndiceFuncion(hiper ? Funcion::CosH : Funcion::Cos, a.argumento);
            if (!c) continue;
            const auto w = static_cast<std::size_t>(*c);
            slong tg = std::min(arriba[v], abajo[w]), ctg = std::min(arriba[w], abajo[v]);
            arriba[v] -= tg;
            abajo[w] -= tg;
            arriba[w] -= ctg;
            abajo[v] -= ctg;
            pon(hiper ? Funcion::TgH : Funcion::Tg, a.argumento, tg);
            pon(hiper ? Funcion::CtgH : Funcion::Ctg, a.argumento, ctg);
        }
        if (factores.empty()) return std::nullopt;
        Entero n, d;
        fmpz_mpoly_get_term_coeff_fmpz(n.z, zN, 0, zc);
        fmpz_mul(n.z, n.z, cN);
        fmpz_mpoly_get_term_coeff_fmpz(d.z, zD, 0, zc);
        fmpz_mul(d.z, d.z, cD);
        const bool negativo = fmpz_sgn(n.z) * fmpz_sgn(d.z) < 0;
        std::string texto = Monomio(n.z, arriba);
        texto = (negativo ? "-" : "") + (texto == "1" ? factores : texto + "*" + factores);
        std::string resto = Monomio(d.z, abajo);
        if (resto != "1") texto += "/" + (FueraDeParentesis(resto, "*/") ? "(" + resto + ")" : resto);
        return texto;
    }

    const Arbol& a_;
    std::chrono::steady_clock::time_point limite_;
    Estilo estilo_;
    std::vector<Atomo> atomos_;
    std::size_t propios_ = 0;  // los átomos de la expresión; después, los compañeros de las variantes
    Condiciones ocultas_;
    bool usoCondicionadas_ = false;
    bool variantesUtiles_ = false;
    std::unordered_map<std::string, int> indices_;
    std::unordered_map<Nodo, int> atomoDe_;
    std::unordered_set<Nodo> vistos_;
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
    std::unordered_map<ClavePotencia, slong, HashPotencia> desplazamiento_;
    std::unordered_map<ClavePotencia, std::string, HashPotencia> escalaDe_;
    Variante variante_;
    bool identidades_;
    fmpq_mpoly_ctx_t ctx_;
    bool listo_ = false;
    mutable unsigned vecesReloj_ = 0;
};

}  // namespace

// Measures how complex a text looks: one unit per operator and one per function call. Names,
// digits and grouping parentheses are free, so "Sin(x)+2" counts 2 and "(x+1)^2" also counts 2.
int TamanoExpresion(std::string_view t) {
    int n = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '\xB7') {
            // Tras cifra y E, el signo es del exponente de un número y no cuenta. También tras un
            // nombre como m_11e: contarlo ahí cambiaría qué forma sale, y lo que sale se guarda.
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

namespace {

// Si lo que sale deja de exigir algo que la expresión exigía (Raíz(x)^2 = x pierde x >= 0),
// se repite sin las identidades que sólo valen en parte del dominio.
std::string SimplificaVariante(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite, Estilo estilo,
                               Variante v, bool* conVariantes, bool* conDoble, bool* partio = nullptr) {
    Conversor c(arbol, limite, estilo, v);
    Parte p = c.Simplifica(n);
    if (conVariantes) *conVariantes = c.ConVariantes();
    if (conDoble) *conDoble = c.ConAnguloDoble();
    if (partio) *partio = c.PartioExponentes();
    const Condiciones entrada = c.CondicionesEntrada();
    if (Incluye(p.condiciones, entrada)) return std::move(p.texto);
    if (c.UsoCondicionadas()) {
        Conversor sin(arbol, limite, estilo, v, false);
        p = sin.Simplifica(n);
        if (Incluye(p.condiciones, entrada)) return std::move(p.texto);
    }
    // Lo que sale estaría definido donde la expresión no lo está: se queda como estaba.
    std::string t;
    TalCual(arbol, n, t);
    return t;
}

}  // namespace

Simplificacion SimplificaDetallado(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite,
                                   const OpcionesSimplificar& opciones) {
    LimpiaFlintAlAcabarElHilo();
    Simplificacion r;
    std::unordered_map<std::uint64_t, Parte> memoria;
    long long trabajo = 0;
    Estilo estilo{opciones.decimales, &memoria, true, &trabajo};
    bool variantes = false, doble = false, partio = false;
    for (Variante v : {Variante::Tal, Variante::SinSeno, Variante::SinCoseno, Variante::DobleSinSeno,
                       Variante::DobleSinCoseno}) {
        const bool conDoble = v == Variante::DobleSinSeno || v == Variante::DobleSinCoseno;
        if (v != Variante::Tal && (conDoble ? !doble : !variantes)) continue;
        try {
            const bool primera = v == Variante::Tal;
            std::string s = SimplificaVariante(arbol, n, limite, estilo, v, primera ? &variantes : nullptr,
                                               primera ? &doble : nullptr, primera ? &partio : nullptr);
            // A igual tamaño gana la primera: la que no reescribe funciones, más cerca del documento.
            if (!r.texto || TamanoExpresion(s) < TamanoExpresion(*r.texto)) r.texto = std::move(s);
            if (primera && partio) {
                // Partir los exponentes no siempre acorta: también la forma sin partirlos.
                Estilo entero = estilo;
                entero.partirExponentes = false;
                std::string t = SimplificaVariante(arbol, n, limite, entero, v, nullptr, nullptr);
                if (TamanoExpresion(t) < TamanoExpresion(*r.texto)) r.texto = std::move(t);
            }
        } catch (const Rendicion& e) {
            if (e.motivo == MotivoRendicion::Tiempo) {
                // Lo que el reloj cortó depende de la máquina: nada de lo hecho hasta ahí sale.
                r.texto.reset();
                r.motivo = MotivoRendicion::Tiempo;
                break;
            }
            // Una variante que pasa de un límite no quita la que ya se tiene.
            if (!r.texto) r.motivo = e.motivo;
        } catch (const std::bad_alloc&) {
            if (!r.texto) r.motivo = MotivoRendicion::Terminos;
        }
        if (!r.texto) break;
    }
    if (r.texto) r.motivo = MotivoRendicion::Ninguno;
    return r;
}

std::optional<std::string> Simplifica(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite) {
    LimpiaFlintAlAcabarElHilo();
    return SimplificaDetallado(arbol, n, limite).texto;
}

}  // namespace calquin
