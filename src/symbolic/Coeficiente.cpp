#include "symbolic/Coeficiente.h"

#include <gmpxx.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>

#include "symbolic/NumeroSeguro.h"
#include "base/TextoNumero.h"
#include "base/InformeError.h"

namespace calquin {

namespace {

// Base 10 is given explicitly because GMP's default would take a leading zero as octal and read
// "010" as 8.
mpz_class LeeEntero(std::string_view texto) { return mpz_class(std::string(texto), 10); }

// Un entero de hasta 18 cifras cabe en 64 bits.
bool LeeChico(std::string_view coef, int64_t& n) {
    std::string_view cifras = coef[0] == '-' ? coef.substr(1) : coef;
    // The largest 18-digit value is just under 10^18, so the loop below cannot overflow. Longer
    // texts go to GMP, even if their extra digits are leading zeros.
    if (cifras.size() > 18) return false;
    int64_t v = 0;
    for (char c : cifras) v = v * 10 + (c - '0');
    n = coef[0] == '-' ? -v : v;
    return true;
}

__extension__ using Ent128 = __int128;
__extension__ using Nat128 = unsigned __int128;

// Hasta 38 cifras caben en 128 bits con signo: los coeficientes de un producto de muchas
// sumas pasan de 64 bits enseguida, y así no van a GMP y vuelta a texto a cada término.
constexpr std::size_t kCifras128 = 38;
constexpr std::size_t kCifrasTrozo = 19;
constexpr uint64_t kTrozo = 10000000000000000000ULL;  // 10^19

bool Lee128(std::string_view coef, Ent128& n) {
    std::string_view cifras = coef[0] == '-' ? coef.substr(1) : coef;
    if (cifras.size() > kCifras128) return false;
    // En dos trozos de 64 bits: la cuenta de 128 sólo al juntarlos.
    auto trozo = [](std::string_view c) {
        uint64_t t = 0;
        for (char d : c) t = t * 10 + static_cast<unsigned>(d - '0');
        return t;
    };
    Nat128 v;
    if (cifras.size() <= kCifrasTrozo) {
        v = trozo(cifras);
    } else {
        const std::size_t alto = cifras.size() - kCifrasTrozo;
        v = Nat128(trozo(cifras.substr(0, alto))) * kTrozo + trozo(cifras.substr(alto));
    }
    n = coef[0] == '-' ? -static_cast<Ent128>(v) : static_cast<Ent128>(v);
    return true;
}

Nat128 Magnitud(Ent128 v) { return v < 0 ? Nat128(0) - static_cast<Nat128>(v) : static_cast<Nat128>(v); }

int Bits(Nat128 m) {
    const auto alto = static_cast<uint64_t>(m >> 64), bajo = static_cast<uint64_t>(m);
    if (alto) return 128 - __builtin_clzll(alto);
    return bajo ? 64 - __builtin_clzll(bajo) : 0;
}

// Como lo escribe GMP: "-" y las cifras sin ceros delante.
std::string Texto128(Ent128 v) {
    if (v >= INT64_MIN && v <= INT64_MAX) return std::to_string(static_cast<int64_t>(v));
    Nat128 m = Magnitud(v);
    char buf[48];
    char* p = buf + sizeof buf;
    // Dos divisiones a lo sumo: el resto se escribe en trozos de 19 cifras, con sus ceros.
    while (m > UINT64_MAX) {
        const auto r = static_cast<uint64_t>(m % kTrozo);
        m /= kTrozo;
        char cifras[kCifrasTrozo];
        const std::size_t n = static_cast<std::size_t>(std::to_chars(cifras, cifras + kCifrasTrozo, r).ptr - cifras);
        p -= kCifrasTrozo;
        std::memset(p, '0', kCifrasTrozo - n);
        std::memcpy(p + kCifrasTrozo - n, cifras, n);
    }
    char cifras[20];
    const std::size_t n = static_cast<std::size_t>(std::to_chars(cifras, cifras + 20, static_cast<uint64_t>(m)).ptr - cifras);
    p -= n;
    std::memcpy(p, cifras, n);
    if (v < 0) *--p = '-';
    return std::string(p, static_cast<std::size_t>(buf + sizeof buf - p));
}

double Valor(std::string_view texto, char puntoDec) {
    auto v = ValorNumero(texto, puntoDec);
    if (!v) throw Fallo(kErrDesbordamiento);
    return *v;
}

}  // namespace

bool EsEnteroExacto(std::string_view texto) {
    if (!texto.empty() && texto[0] == '-') texto.remove_prefix(1);
    if (texto.empty()) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view EnteroSinCeros(std::string_view cifras) {
    std::size_t i = 0;
    while (i + 1 < cifras.size() && cifras[i] == '0') ++i;
    return cifras.substr(i);
}

std::string SumaCoeficientes(std::string_view a, std::string_view b, char puntoDec) {
    if (EsEnteroExacto(a) && EsEnteroExacto(b)) {
        // Con menos de 16 cifras la suma cabe de sobra en 64 bits.
        int64_t x, y;
        if (a.size() < 17 && b.size() < 17 && LeeChico(a, x) && LeeChico(b, y)) return std::to_string(x + y);
        // Dos de menos de 126 bits suman menos de 127: la suma cabe en 128 con signo.
        Ent128 p, q;
        if (Lee128(a, p) && Lee128(b, q) && Bits(Magnitud(p)) < 126 && Bits(Magnitud(q)) < 126) return Texto128(p + q);
        mpz_class s = LeeEntero(a) + LeeEntero(b);
        return s.get_str();
    }
    return TextoNumero(num::Suma(Valor(a, puntoDec), Valor(b, puntoDec)), puntoDec);
}

struct ProductoCoeficientes::Entero {
    mpz_class valor{1};
};

ProductoCoeficientes::ProductoCoeficientes(char puntoDec) : puntoDec_(puntoDec) {}

// Defined here because unique_ptr needs the complete Entero to destroy it, and the header only
// declares it.
ProductoCoeficientes::~ProductoCoeficientes() = default;


void ProductoCoeficientes::PasaAGrande() {
    grande_ = std::make_unique<Entero>();
    grande_->valor = mpz_class(Texto128(chico_), 10);
    forma_ = Forma::Grande;
}

void ProductoCoeficientes::PasaADoble() {
    // El entero pasa a double redondeado al más cercano, como si se hubiera leído escrito.
    valor_ = Valor(forma_ == Forma::Chico ? Texto128(chico_) : grande_->valor.get_str(), puntoDec_);
    grande_.reset();
    forma_ = Forma::Doble;
}

void ProductoCoeficientes::Multiplica(std::string_view coef) {
    // Por 1 nada cambia, tampoco en double: v * 1 es v.
    if (coef == "1") return;
    if (forma_ != Forma::Doble && EsEnteroExacto(coef)) {
        if (forma_ == Forma::Chico) {
            // Lo corriente, en 64 bits; dos de 64 bits siempre caben en 128.
            int64_t c, p;
            if (chico_ >= INT64_MIN && chico_ <= INT64_MAX && LeeChico(coef, c)) {
                const auto a = static_cast<int64_t>(chico_);
                if (__builtin_mul_overflow(a, c, &p))
                    chico_ = static_cast<Ent128>(a) * c;
                else
                    chico_ = p;
                return;
            }
            // Si los bits de los dos suman 127 o menos, el producto cabe.
            Ent128 n;
            if (Lee128(coef, n) && Bits(Magnitud(chico_)) + Bits(Magnitud(n)) <= 127) {
                chico_ *= n;
                return;
            }
            PasaAGrande();
        }
        if (coef == "-1") {
            grande_->valor = -grande_->valor;
            return;
        }
        // El mismo tope que una potencia exacta: pasado, el double que desborda. Sin él, unos
        // pocos productos de potencias llenaban gigas.
        const mpz_class factor = LeeEntero(coef);
        if (static_cast<double>(mpz_sizeinbase(grande_->valor.get_mpz_t(), 2) + mpz_sizeinbase(factor.get_mpz_t(), 2)) >
            kBitsPotencia + 1)
            throw Fallo(kErrDesbordamiento);
        grande_->valor *= factor;
        return;
    }
    if (forma_ != Forma::Doble) PasaADoble();
    valor_ = num::Producto(valor_, Valor(coef, puntoDec_));
}

std::string ProductoCoeficientes::Texto() const {
    if (forma_ == Forma::Chico) return Texto128(chico_);
    if (forma_ == Forma::Grande) return grande_->valor.get_str();
    return TextoNumero(num::Finito(valor_), puntoDec_);
}

std::string PotenciaEntera(std::string_view base, std::string_view exp) {
    if (!EsEnteroExacto(base) || !EsEnteroExacto(exp) || base[0] == '-' || exp[0] == '-') return {};
    // Lo corriente cabe en 64 bits: sin GMP ni memoria.
    int64_t b64, e64;
    if (LeeChico(base, b64) && LeeChico(exp, e64)) {
        // Como abajo: base 0 ó 1 se queda como está, sea cual sea el exponente.
        if (b64 < 2) return std::to_string(b64);
        // Con base 2 o más, pasados 63 productos ya no cabe.
        int64_t r = 1;
        bool cabe = true;
        for (int64_t i = 0; i < e64 && cabe; ++i) cabe = !__builtin_mul_overflow(r, b64, &r);
        if (cabe) return std::to_string(r);
    }
    mpz_class b = LeeEntero(base), e = LeeEntero(exp);
    if (b == 0 || b == 1) return b.get_str();
    if (!e.fits_ulong_p()) return {};
    double bits = static_cast<double>(mpz_sizeinbase(b.get_mpz_t(), 2)) * e.get_d();
    if (bits > kBitsPotencia) return {};
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), b.get_mpz_t(), e.get_ui());
    return r.get_str();
}

}  // namespace calquin
