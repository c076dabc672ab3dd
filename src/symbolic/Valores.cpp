#include "symbolic/Valores.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "base/Caracteres.h"
#include "base/TextoNumero.h"
#include "base/Verificacion.h"

namespace calquin {

namespace {

// Qué operadores hay fuera de paréntesis, un bit cada uno: se sabe sin recorrer el texto.
namespace marca {
// "+" y "-" fuera de la posición 0 que cuentan: no van tras "*", "·", "/" ni "^".
constexpr uint16_t kMas = 1;
constexpr uint16_t kMenos = 2;
constexpr uint16_t kPor = 4;
constexpr uint16_t kPunto = 8;  // "·"
constexpr uint16_t kEntre = 16;
constexpr uint16_t kElevado = 32;
constexpr uint16_t kMasInicial = 64;
constexpr uint16_t kMenosInicial = 128;
// Empieza por "(" y ningún ")" de antes del último vuelve al nivel 0.
constexpr uint16_t kEnvuelto = 256;

constexpr uint16_t DeOperador(char c) {
    switch (c) {
        case '+': return kMas;
        case '-': return kMenos;
        case '*': return kPor;
        case '\xB7': return kPunto;
        case '/': return kEntre;
        case '^': return kElevado;
        default: return 0;
    }
}
constexpr uint16_t DeOperadores(std::string_view ops) {
    uint16_t m = 0;
    for (char c : ops) m |= DeOperador(c);
    return m;
}
constexpr uint16_t kIniciales = kMasInicial | kMenosInicial;
// Las de un texto escrito detrás de "*", "/" o "^": su signo de delante es del factor.
constexpr uint16_t TrasFactor(uint16_t m) { return m & ~(kEnvuelto | kIniciales); }
// Las de un texto escrito detrás de un signo o de otro término: su signo de delante cuenta.
constexpr uint16_t TrasTermino(uint16_t m) {
    return TrasFactor(m) | ((m & kMasInicial) ? kMas : 0) | ((m & kMenosInicial) ? kMenos : 0);
}
constexpr uint16_t DeSigno(char c) { return c == '+' ? kMasInicial : kMenosInicial; }
bool EsSigno(char c) { return c == '+' || c == '-'; }
}  // namespace marca

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

// Lo que mide el nombre o el número que empieza en i, que se salta entero: así el signo de
// "2E-5" es del número y no un operador. 0 en un operador o un paréntesis.
std::size_t LargoPieza(std::string_view t, std::size_t i, char punto) {
    const char c = t[i];
    if (EsLetra(c)) return LargoIdentificador(t, i);
    if (EsCifra(c) || c == punto) return std::max<std::size_t>(1, LargoLiteralNumero(t, i, punto));
    return 0;
}

// Cada operador de ops fuera de paréntesis, con su posición, hasta que hallado devuelva true.
// Un signo tras "*", "·", "/" o "^" es del factor y no cuenta; el de la posición 0 sí.
template <class Hallado>
void RecorreTexto(std::string_view t, char punto, uint16_t ops, Hallado&& hallado) {
    constexpr uint16_t kPideFactor = marca::kPor | marca::kPunto | marca::kEntre | marca::kElevado;
    int nivel = 0;
    char anterior = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (const std::size_t n = LargoPieza(t, i, punto); n > 0) {
            anterior = t[i];
            i += n;
            continue;
        }
        const char c = t[i];
        if (c == '(') ++nivel;
        if (c == ')') --nivel;
        if (nivel == 0) {
            const uint16_t bit = marca::DeOperador(c) & ops;
            const bool cuenta =
                (bit & (marca::kMas | marca::kMenos)) == 0 || (marca::DeOperador(anterior) & kPideFactor) == 0;
            if (bit && cuenta && hallado(i)) return;
        }
        anterior = c;
        ++i;
    }
}

constexpr std::string_view kTodos = "+-*\xB7/^";
constexpr uint16_t kTodosBits = marca::DeOperadores(kTodos);
constexpr uint32_t kClaveAtomo = 0x80000000u;

// Casi todos los textos caben en 16 bytes: compararlos y copiarlos sin llamar a la biblioteca,
// con dos lecturas solapadas.
template <class U>
U Lee(const char* p) {
    U u;
    std::memcpy(&u, p, sizeof(U));
    return u;
}

bool MismosBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        if (n > 16) return std::memcmp(a, b, n) == 0;
        return ((Lee<uint64_t>(a) ^ Lee<uint64_t>(b)) | (Lee<uint64_t>(a + n - 8) ^ Lee<uint64_t>(b + n - 8))) == 0;
    }
    if (n >= 4)
        return ((Lee<uint32_t>(a) ^ Lee<uint32_t>(b)) | (Lee<uint32_t>(a + n - 4) ^ Lee<uint32_t>(b + n - 4))) == 0;
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

void CopiaBytes(char* d, const char* o, std::size_t n) {
    if (n > 16) {
        std::memcpy(d, o, n);
    } else if (n >= 8) {
        const auto x = Lee<uint64_t>(o), y = Lee<uint64_t>(o + n - 8);
        std::memcpy(d, &x, 8);
        std::memcpy(d + n - 8, &y, 8);
    } else if (n >= 4) {
        const auto x = Lee<uint32_t>(o), y = Lee<uint32_t>(o + n - 4);
        std::memcpy(d, &x, 4);
        std::memcpy(d + n - 4, &y, 4);
    } else if (n > 0) {
        const char a = o[0], b = o[n / 2], c = o[n - 1];
        d[0] = a;
        d[n / 2] = b;
        d[n - 1] = c;
    }
}

}  // namespace

// Con kVerifica no se anota nada: cada corte anotado se compara con el que da recorrer el
// texto, y uno distinto para el programa. Así la construcción con sanitizadores contrasta
// todas las pruebas, el registro entero incluido.
namespace {
// Sin kVerifica nadie la llama.
[[maybe_unused]] [[noreturn]] void CorteDistinto(std::string_view que, std::string_view texto) {
    std::fprintf(stderr, "corte anotado distinto (%.*s): [%.*s]\n", static_cast<int>(que.size()), que.data(),
                 static_cast<int>(texto.size()), texto.data());
    std::abort();
}
}  // namespace

Valores::Valores(ControlProfundidad& profundidad) : prof_(profundidad) {
    Vacia();
}

Valores::~Valores() = default;

void Valores::PuntoDec(char punto) {
    punto_ = punto;
    Vacia();
}

void Valores::Vacia() {
    if (info_.capacity() > 4 * kValoresGuardados) {
        // Como las tablas: lo que pidió una operación enorme no se queda para siempre.
        info_ = {};
        textoDe_ = {};
        tuplaDe_ = {};
    }
    info_.clear();
    textoDe_.clear();
    indice_.Vacia();
    claves_.Vacia();
    tuplaDe_.clear();
    tuplas_.Vacia();
    hechos_.Vacia();
    textos_.Vacia();
    listas_.Vacia();
    partes_.clear();
    cortos_.fill(Corto{});
    bytes_ = 0;
    cuantosAlEmpezar_ = 0;
    bytesAlEmpezar_ = 0;
    cero_ = Interna("0");
    uno_ = Interna("1");
    menosUno_ = Interna("-1");
    vacio_ = Interna("");
}

std::string_view Valores::GuardaTexto(std::string_view texto) {
    if (texto.empty()) return {};
    char* p = textos_.Pide(texto.size());
    CopiaBytes(p, texto.data(), texto.size());
    bytes_ += texto.size();
    return {p, texto.size()};
}

Val Valores::Interna(std::string_view texto) {
    const auto hash = static_cast<uint32_t>(HashTexto(texto));
    std::size_t hueco;
    Val hallado = indice_.Busca(
        hash,
        [&](Val v) {
            const std::string_view t = textoDe_[v];
            return t.size() == texto.size() && MismosBytes(t.data(), texto.data(), t.size());
        },
        hueco);
    if (hallado != TablaIndices::kVacio) return hallado;
    auto v = static_cast<Val>(info_.size());
    // Cada tanto se mira la bandera de cancelación y el trabajo hecho; tras un texto largo
    // (un entero enorme), enseguida.
    if ((v & 255) == 0 || texto.size() > 4096) {
        prof_.Comprueba();
        if (v - cuantosAlEmpezar_ > kValoresMaximos || bytes_ - bytesAlEmpezar_ > kBytesMaximos)
            Lanza(ErrorCalc::DemasiadoLarga);
    }
    textoDe_.push_back(GuardaTexto(texto));
    // Copiar una plantilla se hace con unas pocas escrituras anchas; construirla en su sitio
    // pasa por un rep stos, lento en tan pocos bytes.
    static constexpr Info kSinCalcular{};
    info_.push_back(kSinCalcular);
    indice_.Inserta(hueco, hash, v);
    return v;
}

Val Valores::InternaCorto(std::string_view texto) {
    const std::size_t n = texto.size();
    if (n == 0 || n > 8) return Interna(texto);
    uint64_t bytes = 0;
    for (std::size_t i = 0; i < n; ++i) bytes |= static_cast<uint64_t>(static_cast<unsigned char>(texto[i])) << (8 * i);
    Corto& c = cortos_[((bytes ^ n) * 0x9E3779B97F4A7C15ULL) >> (64 - std::countr_zero(kCortos))];
    if (c.bytes == bytes && c.largo == n) return c.v;
    c = {bytes, static_cast<uint32_t>(n), Interna(texto)};
    return c.v;
}

uint16_t Valores::Marcas(Val v) {
    Info& i = info_[v];
    if (!i.marcado) {
        const std::string_view t = textoDe_[v];
        uint16_t m = 0;
        RecorreTexto(t, punto_, kTodosBits, [&](std::size_t p) {
            m |= p > 0 ? marca::DeOperador(t[p]) : t[0] == '+' ? marca::kMasInicial : marca::kMenosInicial;
            return false;
        });
        if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
            // Los paréntesis nunca están dentro de un nombre ni de un número: bastan los bytes.
            int nivel = 0;
            bool envuelto = true;
            for (std::size_t k = 0; k + 1 < t.size() && envuelto; ++k) {
                nivel += t[k] == '(' ? 1 : t[k] == ')' ? -1 : 0;
                envuelto = nivel > 0;
            }
            if (envuelto) m |= marca::kEnvuelto;
        }
        i.marcas = m;
        i.marcado = true;
    }
    return i.marcas;
}

bool Valores::MarcasSabidas(Val s, uint16_t& m) {
    // Recorrer una parte sólo para componer costaría más que lo que ahorra: muchos valores
    // hechos nunca piden sus marcas. Con kVerifica se recorre, y se contrasta todo.
    if (!kVerifica && !info_[s].marcado) return false;
    m = Marcas(s);
    return true;
}

void Valores::AnotaMarcas(Val s, uint16_t m) {
    if constexpr (kVerifica) {
        if (Marcas(s) != m) CorteDistinto("marcas", textoDe_[s]);
        return;
    }
    Info& i = info_[s];
    if (i.marcado) return;
    i.marcas = m;
    i.marcado = true;
}

void Valores::ComponeUnion(Val r, char op, std::span<const Val> partes, uint32_t parentesis) {
    if (partes.size() < 2) return;
    uint16_t m = marca::DeOperador(op);
    for (std::size_t k = 0; k < partes.size(); ++k) {
        // Una parte vacía dejaría el operador al principio: la cuenta no vale.
        if (textoDe_[partes[k]].empty()) return;
        uint16_t mk = marca::kEnvuelto;
        if (!(k < 32 && ((parentesis >> k) & 1)) && !MarcasSabidas(partes[k], mk)) return;
        m |= k == 0 ? static_cast<uint16_t>(mk & ~marca::kEnvuelto) : marca::TrasFactor(mk);
    }
    AnotaMarcas(r, m);
}

void Valores::ComponeSuma(Val r, std::span<const Val> terminos) {
    if (terminos.size() < 2) return;
    uint16_t m = 0;
    for (std::size_t k = 0; k < terminos.size(); ++k) {
        const std::string_view t = textoDe_[terminos[k]];
        uint16_t mk;
        if (t.empty() || !MarcasSabidas(terminos[k], mk)) return;
        if (k > 0) {
            m |= marca::TrasTermino(mk) | (marca::EsSigno(t[0]) ? 0 : marca::kMas);
        } else if (t[0] == '+') {
            // Sin su "+", un signo detrás pasaría a ser el inicial.
            if (t.size() < 2 || marca::EsSigno(t[1])) return;
            m |= static_cast<uint16_t>(mk & ~(marca::kMasInicial | marca::kEnvuelto));
        } else {
            m |= static_cast<uint16_t>(mk & ~marca::kEnvuelto);
        }
    }
    AnotaMarcas(r, m);
}

void Valores::ComponeSigno(Val r, char signo, Val t, bool quitaSigno) {
    const std::string_view tt = textoDe_[t];
    uint16_t m;
    if (!MarcasSabidas(t, m)) return;
    if (quitaSigno) {
        if (tt.empty() || !marca::EsSigno(tt[0])) return;
        // Lo que queda, solo, podría empezar por un signo o estar envuelto.
        if (signo == 0 && tt.size() > 1 && (marca::EsSigno(tt[1]) || tt[1] == '(')) return;
        m = static_cast<uint16_t>(m & ~marca::kIniciales);
    } else {
        m = marca::TrasTermino(m);
    }
    if (signo != 0) {
        if (!marca::EsSigno(signo)) return;
        m |= marca::DeSigno(signo);
    }
    AnotaMarcas(r, m);
}

void Valores::ComponeTermino(Val t, Val coef, Val resto) {
    const std::string_view c = textoDe_[coef], r = textoDe_[resto];
    if (c.empty()) return;
    uint16_t m, mc = 0, mr = 0;
    const bool conCoef = r.empty() || (c != "1" && c != "-1");
    if ((conCoef && !MarcasSabidas(coef, mc)) || (!r.empty() && !MarcasSabidas(resto, mr))) return;
    bool signo;
    if (r.empty()) {
        m = mc;
        signo = marca::EsSigno(c[0]);
    } else if (c == "1") {
        m = mr;
        signo = marca::EsSigno(r[0]);
    } else if (c == "-1") {
        m = marca::kMenosInicial | marca::TrasTermino(mr);
        signo = true;
    } else {
        m = static_cast<uint16_t>((mc & ~marca::kEnvuelto) | marca::kPor | marca::TrasFactor(mr));
        signo = marca::EsSigno(c[0]);
    }
    if (!signo) m = marca::kMasInicial | marca::TrasTermino(m);
    AnotaMarcas(t, m);
}

bool Valores::Hay(Val v, uint16_t ops, bool inicio) {
    uint16_t pedidos = ops;
    if (inicio && (ops & marca::kMas)) pedidos |= marca::kMasInicial;
    if (inicio && (ops & marca::kMenos)) pedidos |= marca::kMenosInicial;
    return (Marcas(v) & pedidos) != 0;
}

template <class Hallado>
void Valores::RecorreOperadores(Val v, std::string_view ops, Hallado&& hallado) {
    const uint16_t bits = marca::DeOperadores(ops);
    // Las marcas dicen sin recorrer nada si no hay ninguno.
    if (Marcas(v) & (bits | marca::kMasInicial | marca::kMenosInicial))
        RecorreTexto(textoDe_[v], punto_, bits, [&](std::size_t p) { return hallado(static_cast<int32_t>(p)); });
}

bool Valores::HayOperador(Val s, std::string_view ops) { return Hay(s, marca::DeOperadores(ops), true); }

int32_t Valores::BuscaOpr(Val s, std::string_view ops, int32_t inicio) {
    int32_t primero = 0;
    RecorreOperadores(s, ops, [&](int32_t pos) {
        // Positions are counted from 0 inside and from 1 outside. For "-a+b" with "+-" and inicio
        // 2, the sign at 0 is skipped (0 + 1 < 2) and the one at 2 gives 3. The walk starts at the
        // beginning of the text even for a later inicio, so the parenthesis level is right.
        if (pos + 1 < inicio) return false;
        primero = pos + 1;
        return true;
    });
    return primero;
}

namespace {
// Casi todo valor tiene pocos cortes: se guardan sin pedir memoria, y sólo los que sobran van
// al vector. Es local porque Interna puede volver a cortar otro valor.
class CortesPaso {
public:
    void Agrega(int32_t c) {
        if (n_ < kFijos)
            fijos_[n_] = c;
        else
            mas_.push_back(c);
        ++n_;
    }
    std::size_t Cuantos() const { return n_; }
    // The index runs over both stores as one list: cut 31 is the last in fijos_ and cut 32 is
    // mas_[0]. Only indices below Cuantos() hold a value.
    int32_t operator[](std::size_t i) const { return i < kFijos ? fijos_[i] : mas_[i - kFijos]; }

private:
    static constexpr std::size_t kFijos = 32;
    int32_t fijos_[kFijos];
    std::size_t n_ = 0;
    std::vector<int32_t> mas_;
};
}  // namespace

std::span<const Val> Valores::Sumandos(Val s) {
    if (!info_[s].sumandos) {
        CortesPaso cortes;
        if (Hay(s, marca::kMas | marca::kMenos, false)) {
            RecorreOperadores(s, "+-", [&](int32_t pos) {
                // Un signo en la primera posición se queda con el primer término.
                if (pos != 0) cortes.Agrega(pos);
                return false;
            });
        }
        std::string_view t = textoDe_[s];
        Val* p = listas_.Pide(cortes.Cuantos() + 1);
        std::size_t desde = 0, k = 0;
        for (std::size_t i = 0; i < cortes.Cuantos(); ++i) {
            auto pos = static_cast<std::size_t>(cortes[i]);
            p[k++] = Interna(t.substr(desde, pos - desde));
            desde = pos;
        }
        // Sin cortes el único término es el valor mismo.
        p[k++] = desde == 0 ? s : Interna(t.substr(desde));
        info_[s].sumP = p;
        info_[s].sumN = static_cast<uint32_t>(k);
        info_[s].sumandos = true;
    }
    return {info_[s].sumP, info_[s].sumN};
}

std::span<const Val> Valores::Factores(Val s) {
    if (!info_[s].factores) {
        CortesPaso cortes;
        RecorreOperadores(s, "*\xB7", [&](int32_t pos) {
            cortes.Agrega(pos);
            return false;
        });
        std::string_view t = textoDe_[s];
        Val* p = listas_.Pide(cortes.Cuantos() + 1);
        std::size_t desde = 0, k = 0;
        for (std::size_t i = 0; i < cortes.Cuantos(); ++i) {
            auto pos = static_cast<std::size_t>(cortes[i]);
            p[k++] = Interna(t.substr(desde, pos - desde));
            desde = pos + 1;
        }
        p[k++] = desde == 0 ? s : Interna(t.substr(desde));
        info_[s].facP = p;
        info_[s].facN = static_cast<uint32_t>(k);
        info_[s].factores = true;
    }
    return {info_[s].facP, info_[s].facN};
}

void Valores::AnotaSumandos(Val s, std::span<const Val> terminos) {
    if (info_[s].sumandos) return;
    if constexpr (kVerifica) {
        auto leidos = Sumandos(s);
        if (!std::equal(leidos.begin(), leidos.end(), terminos.begin(), terminos.end())) CorteDistinto("sumandos", textoDe_[s]);
        return;
    }
    Val* p = listas_.Pide(terminos.size());
    std::copy(terminos.begin(), terminos.end(), p);
    info_[s].sumP = p;
    info_[s].sumN = static_cast<uint32_t>(terminos.size());
    info_[s].sumandos = true;
}

void Valores::AnotaFactores(Val s, std::span<const Val> factores) {
    if (info_[s].factores) return;
    if constexpr (kVerifica) {
        auto leidos = Factores(s);
        if (!std::equal(leidos.begin(), leidos.end(), factores.begin(), factores.end())) CorteDistinto("factores", textoDe_[s]);
        return;
    }
    Val* p = listas_.Pide(factores.size());
    std::copy(factores.begin(), factores.end(), p);
    info_[s].facP = p;
    info_[s].facN = static_cast<uint32_t>(factores.size());
    info_[s].factores = true;
}

void Valores::AnotaCoef(Val t, Val coef, Val resto) {
    if (info_[t].coef != kSinValor) return;
    if constexpr (kVerifica) {
        auto leido = Coef(t);
        if (leido.coef != coef || leido.resto != resto) CorteDistinto("coef", textoDe_[t]);
        return;
    }
    info_[t].coef = coef;
    info_[t].resto = resto;
}

void Valores::AnotaPotencia(Val f, Val base, Val exp) {
    if (info_[f].base != kSinValor) return;
    if constexpr (kVerifica) {
        auto leido = Potencia(f);
        if (leido.base != base || leido.exp != exp) CorteDistinto("potencia", textoDe_[f]);
        return;
    }
    info_[f].base = base;
    info_[f].exp = exp;
}

void Valores::AnotaFraccion(Val s, bool fraccion) {
    if (info_[s].fraccion >= 0) return;
    if constexpr (kVerifica) {
        if (EsFraccion(s) != fraccion) CorteDistinto("fraccion", textoDe_[s]);
        return;
    }
    info_[s].fraccion = fraccion ? 1 : 0;
}

void Valores::AnotaCociente(Val s, Val n, Val d) {
    if (info_[s].num != kSinValor) return;
    // Quitar los paréntesis de "(n)" da lo mismo que quitárselos a n.
    Val num = QuitaParentesis(n), den = QuitaParentesis(d);
    if constexpr (kVerifica) {
        auto leida = SeparaFraccion(s);
        if (leida.num != num || leida.den != den) CorteDistinto("cociente", textoDe_[s]);
        return;
    }
    info_[s].num = num;
    info_[s].den = den;
}

Valores::CoefResto Valores::Coef(Val v) {
    if (info_[v].coef != kSinValor) return {info_[v].coef, info_[v].resto};
    const CoefResto cr = CoefBytes(v);
    info_[v].coef = cr.coef;
    info_[v].resto = cr.resto;
    return cr;
}

// En el texto canónico un número empieza por cifra o por el separador (siempre con cifra
// detrás) y llega hasta donde lo haría la lectura rápida.
Valores::CoefResto Valores::CoefBytes(Val v) {
    std::string_view t = textoDe_[v];
    std::size_t i = 0;
    char signo = 0;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        signo = t[0];
        i = 1;
    }
    std::size_t largo = 0;
    if (i < t.size() && (EsCifra(t[i]) || t[i] == punto_)) largo = LargoLiteralNumero(t, i, punto_);
    const std::size_t fin = i + largo;
    if (largo == 0 || (fin < t.size() && t[fin] != '*' && t[fin] != '\xB7'))
        return {signo == '-' ? menosUno_ : uno_, signo == '+' ? SinSigno(v) : signo ? InternaCorto(t.substr(1)) : v};
    std::string_view cifras = t.substr(i, largo);
    Val coef;
    if (signo == '-') {
        paso_.assign(1, '-');
        paso_ += cifras;
        coef = InternaCorto(paso_);
    } else {
        coef = InternaCorto(cifras);
    }
    return {coef, fin < t.size() ? Interna(t.substr(fin + 1)) : vacio_};
}

int32_t Valores::PrimeroDe(Val s, std::string_view ops) {
    int32_t pos = -1;
    RecorreOperadores(s, ops, [&](int32_t p) {
        pos = p;
        return true;
    });
    return pos;
}

Valores::BaseExp Valores::Potencia(Val f) {
    if (info_[f].base != kSinValor) return {info_[f].base, info_[f].exp};
    Val base = f, exp = uno_;
    // "/" también impide el corte: en "x/y^2" la potencia es sólo del denominador.
    if (!HayOperador(f, "+-*\xB7/")) {
        const int32_t pos = PrimeroDe(f, "^");
        if (pos >= 0) {
            std::string_view t = textoDe_[f];
            auto k = static_cast<std::size_t>(pos);
            base = Interna(t.substr(0, k));
            exp = Interna(t.substr(k + 1));
        }
    }
    info_[f].base = base;
    info_[f].exp = exp;
    return {base, exp};
}

// Looks for a "/" outside parentheses, so "x/y" is a fraction and "(x/y)" is not.
bool Valores::EsFraccion(Val s) {
    if (info_[s].fraccion < 0) info_[s].fraccion = HayOperador(s, "/") ? 1 : 0;
    return info_[s].fraccion == 1;
}

Valores::Fraccion Valores::SeparaFraccion(Val s) {
    if (info_[s].num != kSinValor) return {info_[s].num, info_[s].den};
    Val num = s, den = uno_;
    const int32_t pos = PrimeroDe(s, "/");
    if (pos >= 0) {
        std::string_view t = textoDe_[s];
        auto k = static_cast<std::size_t>(pos);
        Val n = Interna(t.substr(0, k));
        Val d = Interna(t.substr(k + 1));
        num = QuitaParentesis(n);
        den = QuitaParentesis(d);
    }
    info_[s].num = num;
    info_[s].den = den;
    return {num, den};
}

Val Valores::QuitaParentesis(Val v) {
    if (info_[v].sinParentesis != kSinValor) return info_[v].sinParentesis;
    Val s = v;
    for (;;) {
        std::string_view t = textoDe_[s];
        if (t.size() < 2 || t.front() != '(' || t.back() != ')') break;
        if (Hay(s, kTodosBits, true) || !(Marcas(s) & marca::kEnvuelto)) break;
        s = Interna(t.substr(1, t.size() - 2));
    }
    info_[v].sinParentesis = s;
    return s;
}

void Valores::Trozos(Val s, std::string_view ops, std::vector<Trozo>& trozos) {
    // Las posiciones primero: Interna no toca lo que recorre RecorreOperadores, pero sí podría
    // mover la lista si se añadiera mientras.
    CortesPaso cortes;
    RecorreOperadores(s, ops, [&](int32_t pos) {
        cortes.Agrega(pos);
        return false;
    });
    if (cortes.Cuantos() == 0) {
        trozos.push_back({0, s});
        return;
    }
    std::string_view t = textoDe_[s];
    std::size_t desde = 0;
    char op = 0;
    for (std::size_t i = 0; i < cortes.Cuantos(); ++i) {
        auto pos = static_cast<std::size_t>(cortes[i]);
        trozos.push_back({op, Interna(t.substr(desde, pos - desde))});
        op = t[pos] == '\xB7' ? '*' : t[pos];
        desde = pos + 1;
    }
    trozos.push_back({op, Interna(t.substr(desde))});
}

Val Valores::QuitaSigno(Val t) { return Interna(textoDe_[t].substr(1)); }

Valores::Compuesto Valores::Envoltura(Val b) {
    const int32_t abre = AbreCompuesto(b);
    if (abre < 0) return {};
    std::string_view t = textoDe_[b];
    const auto desde = static_cast<std::size_t>(abre) + 1;
    return {t.substr(0, static_cast<std::size_t>(abre)), Interna(t.substr(desde, t.size() - 1 - desde))};
}

bool Valores::EsNumero(Val s) {
    std::string_view t = textoDe_[s];
    return !t.empty() && (EsCifra(t[0]) || t[0] == punto_) && LargoLiteralNumero(t, 0, punto_) == t.size();
}

std::optional<double> Valores::ValorLiteral(Val s) {
    std::string_view t = textoDe_[QuitaParentesis(s)];
    bool negativo = false;
    std::size_t i = 0;
    for (; i < t.size() && (t[i] == '+' || t[i] == '-'); ++i) negativo = negativo != (t[i] == '-');
    t.remove_prefix(i);
    if (t.empty() || !(EsCifra(t[0]) || t[0] == punto_) || LargoLiteralNumero(t, 0, punto_) != t.size())
        return std::nullopt;
    auto valor = ValorNumero(t, PuntoDec());
    if (!valor) return std::nullopt;
    return negativo ? -*valor : *valor;
}

std::optional<double> Valores::ValorConstante(Val s) {
    Val t = QuitaParentesis(s);
    if (!EsFraccion(t)) return ValorLiteral(t);
    auto f = SeparaFraccion(t);
    auto n = ValorLiteral(f.num);
    auto d = ValorLiteral(f.den);
    // A part that is not a literal and a denominator of 0 both give nullopt, so the caller cannot
    // tell "x/2" from "1/0".
    if (!n || !d || *d == 0) return std::nullopt;
    return *n / *d;
}

Val Valores::ConSigno(Val t) {
    if (info_[t].conSigno != kSinValor) return info_[t].conSigno;
    std::string_view texto = textoDe_[t];
    Val r = t;
    if (texto.empty() || (texto[0] != '+' && texto[0] != '-')) {
        paso_.assign(1, '+');
        paso_ += texto;
        r = Interna(paso_);
        AnotaSigno(r, '+', t, false);
        // "+t" tiene el coeficiente y el resto de t.
        auto cr = Coef(t);
        AnotaCoef(r, cr.coef, cr.resto);
        info_[r].sinSigno = t;
    }
    info_[t].conSigno = r;
    return r;
}

Val Valores::SinSigno(Val t) {
    if (info_[t].sinSigno != kSinValor) return info_[t].sinSigno;
    std::string_view texto = textoDe_[t];
    const Val r = !texto.empty() && texto[0] == '+' ? Interna(texto.substr(1)) : t;
    if (r != t) AnotaSigno(r, 0, t, true);
    info_[t].sinSigno = r;
    return r;
}

Val Valores::Parentiza(Val s) {
    paso_.assign(1, '(');
    paso_ += textoDe_[s];
    paso_ += ')';
    const Val r = Interna(paso_);
    // Los valores cierran sus paréntesis: nada queda fuera de los nuevos.
    AnotaMarcas(r, marca::kEnvuelto);
    return r;
}

Val Valores::ParentizaBase(Val s) {
    if (info_[s].parBase == kSinValor) {
        // Lo mismo que BuscaOpr(s, "+-*/^", 1) != 0, sin recorrer el texto.
        const bool con = Hay(s, marca::DeOperadores("+-*/^"), true);
        if constexpr (kVerifica) {
            if (con != (BuscaOpr(s, "+-*/^", 1) != 0)) CorteDistinto("base", textoDe_[s]);
        }
        Val r = con ? Parentiza(s) : s;
        info_[s].parBase = r;
    }
    return info_[s].parBase;
}

bool Valores::ExpConParentesis(Val s) {
    // El texto entre paréntesis nunca es el mismo valor.
    if (info_[s].parExp != kSinValor) return info_[s].parExp != s;
    // Un "-" sólo cuenta después del principio: es la marca kMenos.
    const bool con = (Marcas(s) & (marca::DeOperadores("+*/^") | marca::kMasInicial | marca::kMenos)) != 0;
    if constexpr (kVerifica) {
        if (con != (BuscaOpr(s, "+*/^", 1) != 0 || BuscaOpr(s, "-", 2) != 0)) CorteDistinto("exponente", textoDe_[s]);
    }
    return con;
}

Val Valores::ParentizaExp(Val s) {
    if (info_[s].parExp == kSinValor) info_[s].parExp = ExpConParentesis(s) ? Parentiza(s) : s;
    return info_[s].parExp;
}

bool Valores::SumaConParentesis(Val s) {
    // Con los sumandos ya partidos, hay "+" o "-" fuera de paréntesis si hay más de uno o si
    // el único lleva signo.
    if (info_[s].sumandos) {
        std::string_view t = textoDe_[s];
        const bool conSigno = info_[s].sumN > 1 || (!t.empty() && (t[0] == '+' || t[0] == '-'));
        if constexpr (kVerifica) {
            if (conSigno != (BuscaOpr(s, "+-", 1) != 0)) CorteDistinto("signos", t);
        }
        return conSigno;
    }
    const bool con = Hay(s, marca::kMas | marca::kMenos, true);
    if constexpr (kVerifica) {
        if (con != (BuscaOpr(s, "+-", 1) != 0)) CorteDistinto("signos", textoDe_[s]);
    }
    return con;
}

// --- Claves ---

Val Valores::MinusculasTexto(std::string_view t) {
    std::string m(t);
    std::transform(m.begin(), m.end(), m.begin(), Minuscula);
    return Interna(m);
}

Val Valores::Minusculas(Val v) {
    if (info_[v].minusculas != kSinValor) return info_[v].minusculas;
    std::string_view t = textoDe_[v];
    // When nothing changes, the value is its own lower-case form, and neither a copy nor a lookup
    // is needed.
    const bool igual = std::none_of(t.begin(), t.end(), [](char c) { return Minuscula(c) != c; });
    Val r = igual ? v : MinusculasTexto(t);
    info_[v].minusculas = r;
    return r;
}

// Gives equal tuples the same number, so comparing two keys is comparing two integers. The parts
// are themselves keys or value indices, which keeps the comparison one level deep. The type letter
// goes first and keeps apart tuples of different kinds with equal parts. Order matters here, so
// sums and products sort their parts before calling.
uint32_t Valores::ClaveTupla(char tipo, std::span<const uint32_t> partes) {
    constexpr uint64_t kImpar = 0x9E3779B97F4A7C15ULL;
    const auto t = static_cast<uint32_t>(static_cast<unsigned char>(tipo));
    uint64_t h = (t + 1) * kImpar;
    for (uint32_t p : partes) h = std::rotl((h ^ p) * kImpar, 29);
    const auto hash = static_cast<uint32_t>(MezclaHash(h));
    std::size_t hueco;
    uint32_t k = claves_.Busca(
        hash,
        [&](uint32_t c) {
            auto g = tuplaDe_[c];
            // The stored tuple is compared in full, so a hash collision cannot give two different
            // tuples the same key.
            return g.size() == partes.size() + 1 && g[0] == t && std::equal(partes.begin(), partes.end(), g.begin() + 1);
        },
        hueco);
    if (k != TablaIndices::kVacio) return k;
    k = static_cast<uint32_t>(tuplaDe_.size());
    // The parts usually lie in a local array or in partes_, which are soon gone or overwritten, so
    // the tuple keeps its own copy.
    uint32_t* copia = tuplas_.Pide(partes.size() + 1);
    copia[0] = t;
    std::copy(partes.begin(), partes.end(), copia + 1);
    tuplaDe_.emplace_back(copia, partes.size() + 1);
    claves_.Inserta(hueco, hash, k);
    return k;
}

// Numerator and denominator keep their order and nothing is simplified: "a/b" and "(2*a)/(2*b)"
// get different keys.
uint32_t Valores::ClaveFraccion(Val s) {
    auto f = SeparaFraccion(s);
    const uint32_t partes[2] = {ClaveSuma(f.num), ClaveSuma(f.den)};
    return ClaveTupla('Q', partes);
}

// A cheap filter before building keys: "a+b" and "a+b+c" have different numbers of terms and so
// cannot match. Fractions are let through, as their keys do not depend on that count.
bool Valores::PuedenSerIguales(Val a, Val b) {
    // La clave de una suma lleva la de cada término.
    return a == b || EsFraccion(a) || EsFraccion(b) || Sumandos(a).size() == Sumandos(b).size();
}

// Compares form, not mathematical value: "a+b" equals "b+a", but "x+x" and "2*x" are different.
bool Valores::SonIguales(Val a, Val b) {
    if (a == b) return true;
    if (!PuedenSerIguales(a, b)) return false;
    return ClaveSuma(a) == ClaveSuma(b);
}

uint32_t Valores::ClaveSuma(Val s) {
    if (info_[s].claveSuma != kSinValor) return info_[s].claveSuma;
    ControlProfundidad::Nivel nivel(prof_);
    uint32_t clave;
    if (EsFraccion(s)) {
        clave = ClaveFraccion(s);
    } else {
        // Las claves de los hijos se apilan sobre partes_; cada hijo deja la pila como la halló.
        auto terminos = Sumandos(s);
        std::size_t desde = partes_.size();
        for (Val t : terminos) {
            uint32_t k = ClaveTermino(t);
            partes_.push_back(k);
        }
        std::sort(partes_.begin() + static_cast<std::ptrdiff_t>(desde), partes_.end());
        // Una suma de un término tiene la clave del término: en su lugar sólo se compara con
        // otras sumas, y la de varios términos es otra tupla.
        clave = partes_.size() - desde == 1 ? partes_[desde]
                                            : ClaveTupla('S', std::span<const uint32_t>(partes_).subspan(desde));
        partes_.resize(desde);
    }
    info_[s].claveSuma = clave;
    return clave;
}

uint32_t Valores::ClaveTermino(Val t) {
    if (info_[t].claveTermino != kSinValor) return info_[t].claveTermino;
    auto cr = Coef(t);
    const uint32_t partes[2] = {ClaveProducto(cr.resto), Minusculas(cr.coef)};
    // Con coeficiente 1, la del producto: ninguna clave de producto es la tupla de un término.
    const uint32_t clave = partes[1] == Minusculas(uno_) ? partes[0] : ClaveTupla('t', partes);
    info_[t].claveTermino = clave;
    return clave;
}

uint32_t Valores::ClaveProducto(Val resto) {
    if (info_[resto].claveProducto != kSinValor) return info_[resto].claveProducto;
    auto factores = Factores(resto);
    std::size_t desde = partes_.size();
    for (Val f : factores) {
        uint32_t k = ClaveFactor(f);
        partes_.push_back(k);
    }
    std::sort(partes_.begin() + static_cast<std::ptrdiff_t>(desde), partes_.end());
    // Igual que en ClaveSuma: un solo factor no hace tupla.
    const uint32_t clave = partes_.size() - desde == 1
                               ? partes_[desde]
                               : ClaveTupla('T', std::span<const uint32_t>(partes_).subspan(desde));
    partes_.resize(desde);
    info_[resto].claveProducto = clave;
    return clave;
}

uint32_t Valores::ClaveFactor(Val f) {
    auto be = Potencia(f);
    const uint32_t base = ClaveBase(be.base), exp = ClaveBase(be.exp);
    // Con exponente 1, la clave de la base: sólo se compara con otros factores, y los de otro
    // exponente son tuplas.
    if (exp == ClaveBase(uno_)) return base;
    const uint32_t partes[2] = {base, exp};
    return ClaveTupla('P', partes);
}

int32_t Valores::AbreCompuesto(Val b) {
    std::string_view t = textoDe_[b];
    // Cada paréntesis es un byte, y el nombre el identificador del principio.
    const std::size_t abre = LargoIdentificador(t);
    if (abre >= t.size() || t[abre] != '(' || t.size() - abre < 2 || t.back() != ')') return -1;
    int nivel = 0;
    for (std::size_t i = abre; i < t.size(); ++i) {
        if (t[i] == '(') ++nivel;
        if (t[i] == ')' && --nivel == 0 && i + 1 < t.size()) return -1;
    }
    return static_cast<int32_t>(abre);
}

uint32_t Valores::ClaveBase(Val b) {
    if (info_[b].claveBase != kSinValor) return info_[b].claveBase;
    ControlProfundidad::Nivel nivel(prof_);
    uint32_t clave;
    // Un nombre o un número es su texto en minúsculas: su clave no necesita tupla y no se
    // confunde con ninguna, que llevan el bit alto a 0.
    auto atomo = [&] { return kClaveAtomo | Minusculas(b); };
    if (EsFraccion(b)) {
        clave = ClaveFraccion(b);
    } else {
        const int32_t abre = AbreCompuesto(b);
        const bool compuesto = abre >= 0;
        if (!compuesto) {
            clave = atomo();
        } else {
            std::string_view t = textoDe_[b];
            auto desde = static_cast<std::size_t>(abre) + 1;
            auto hasta = t.size() - 1;
            Val nombre = abre == 0 ? kSinValor : MinusculasTexto(t.substr(0, static_cast<std::size_t>(abre)));
            uint32_t interior = ClaveSuma(Interna(textoDe_[b].substr(desde, hasta - desde)));
            if (abre == 0) {
                const uint32_t partes[1] = {interior};
                clave = ClaveTupla('(', partes);
            } else {
                const uint32_t partes[2] = {nombre, interior};
                clave = ClaveTupla('F', partes);
            }
        }
    }
    info_[b].claveBase = clave;
    return clave;
}

}  // namespace calquin
