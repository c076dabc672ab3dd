#include "base/TextoNumero.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace calquin {

namespace {

// Largo máximo de lo que escribe Escribe: signo, 15 cifras, punto, ceros y exponente.
constexpr std::size_t kLargoTexto = 48;

// El texto de TextoNumero en salida, sin pedir memoria; devuelve su largo.
std::size_t Escribe(double valor, char puntoDec, char (&salida)[kLargoTexto]) {
    if (!std::isfinite(valor) || valor == 0) {
        salida[0] = '0';
        return 1;
    }
    // d.ddde±XX con 15 cifras significativas como mucho, sin pasar por printf, que era lo más
    // caro de escribir un número. La forma más corta que relee el mismo valor cuesta aún
    // menos; con 15 cifras o menos es el redondeo a 15, porque un double normal dista de ella
    // menos de media unidad de la cifra 15. Los subnormales tienen menos precisión.
    const double absoluto = std::fabs(valor);
    const bool normal = absoluto >= std::numeric_limits<double>::min();
    char buf[40];
    char* fin = buf;
    const char* posE = buf;
    if (normal) {
        fin = std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::scientific).ptr;
        posE = std::find(buf, fin, 'e');
    }
    if (!normal || posE - buf > 16) {
        fin = std::to_chars(buf, buf + sizeof buf, absoluto, std::chars_format::scientific, 14).ptr;
        posE = std::find(buf, fin, 'e');
    }
    int exponente = 0;
    std::from_chars(posE + (posE[1] == '+' ? 2 : 1), fin, exponente);
    // Cifras sin el punto: la primera y las que siguen, sin ceros al final.
    char cifras[16];
    cifras[0] = buf[0];
    std::size_t n = 1;
    for (const char* c = buf + 2; c < posE; ++c) cifras[n++] = *c;
    while (n > 1 && cifras[n - 1] == '0') --n;

    std::size_t k = 0;
    if (valor < 0) salida[k++] = '-';
    auto copia = [&](std::size_t desde, std::size_t hasta) {
        for (std::size_t i = desde; i < hasta; ++i) salida[k++] = cifras[i];
    };
    if (exponente >= 15 || exponente < -4) {
        salida[k++] = cifras[0];
        if (n > 1) {
            salida[k++] = puntoDec;
            copia(1, n);
        }
        const int absoluto = std::abs(exponente);
        salida[k++] = 'E';
        salida[k++] = exponente < 0 ? '-' : '+';
        if (absoluto < 10) salida[k++] = '0';
        k = static_cast<std::size_t>(std::to_chars(salida + k, salida + sizeof salida, absoluto).ptr - salida);
    } else if (exponente < 0) {
        salida[k++] = '0';
        salida[k++] = puntoDec;
        for (int i = 0; i < -exponente - 1; ++i) salida[k++] = '0';
        copia(0, n);
    } else {
        auto enteras = static_cast<std::size_t>(exponente) + 1;
        if (n <= enteras) {
            copia(0, n);
            for (std::size_t i = n; i < enteras; ++i) salida[k++] = '0';
        } else {
            copia(0, enteras);
            salida[k++] = puntoDec;
            copia(enteras, n);
        }
    }
    return k;
}

}  // namespace

std::string TextoNumero(double valor, char puntoDec) {
    char salida[kLargoTexto];
    return std::string(salida, Escribe(valor, puntoDec, salida));
}

namespace {

// 15 cifras caben de sobra en los 53 bits de un double: sumarlas da el valor exacto, el
// mismo que la lectura general.
constexpr std::size_t kCifrasExactas = 15;

// En un entero y convertido al final: la suma en coma flotante esperaba cada multiplicación.
std::optional<double> ValorEntero(std::string_view cifras, bool negativo) {
    uint64_t v = 0;
    for (char c : cifras) v = v * 10 + static_cast<uint64_t>(c - '0');
    const auto d = static_cast<double>(v);
    return negativo ? -d : d;
}

// Aparte y sin ir en línea: su marco en la pila (el texto corto) no lo paga el camino de los
// enteros.
[[gnu::noinline]] std::optional<double> ValorGeneral(std::string_view texto, char puntoDec);

// Fuera de rango, la posición decimal de la primera cifra no nula decide: por debajo de las
// unidades es diminuto y si no desborda. Mirar sólo el signo del exponente leía 0.001E400
// como 0.
RangoNumero FueraDeRango(const LiteralNumero& n) {
    const std::size_t total = n.enteras.size() + n.decimales.size();
    std::size_t k = 0;
    auto cifra = [&](std::size_t i) { return i < n.enteras.size() ? n.enteras[i] : n.decimales[i - n.enteras.size()]; };
    while (k < total && cifra(k) == '0') ++k;
    const long posicion = static_cast<long>(n.enteras.size()) - 1 - static_cast<long>(k) + ValorExponente(n);
    return posicion < 0 ? RangoNumero::Diminuto : RangoNumero::Desborda;
}

}  // namespace

namespace {

// Si el literal ya se escribió como lo lee from_chars: sin "+" delante, con punto y con e o E.
bool LoLeeTalCual(const LiteralNumero& n) {
    const std::size_t signo = static_cast<std::size_t>(n.enteras.data() - n.texto.data());
    if (signo > 0 && n.texto[0] == '+') return false;
    std::size_t mantisa = n.texto.size();
    if (!n.exponente.empty()) {
        mantisa = static_cast<std::size_t>(n.exponente.data() - n.texto.data()) - (n.signoExponente != 0 ? 2 : 1);
        if (n.texto[mantisa] != 'e' && n.texto[mantisa] != 'E') return false;
    }
    const std::size_t separador = signo + n.enteras.size();
    return separador >= mantisa || n.texto[separador] == '.';
}

}  // namespace

NumeroConvertido ConvierteLiteral(const LiteralNumero& n) {
    NumeroConvertido r;
    auto lee = [&](const char* desde, const char* hasta) {
        if (std::from_chars(desde, hasta, r.valor).ec != std::errc::result_out_of_range) return r;
        r.rango = FueraDeRango(n);
        const double magnitud = r.rango == RangoNumero::Diminuto ? 0.0 : std::numeric_limits<double>::infinity();
        r.valor = n.negativo ? -magnitud : magnitud;
        return r;
    };
    if (LoLeeTalCual(n)) return lee(n.texto.data(), n.texto.data() + n.texto.size());
    // Si no, otro texto con el punto y la e; sin pedir memoria si es corto.
    const std::size_t largo = 4 + n.enteras.size() + n.decimales.size() + n.exponente.size();
    char corto[64];
    std::string grande;
    char* t = corto;
    if (largo > sizeof corto) {
        grande.resize(largo);
        t = grande.data();
    }
    std::size_t k = 0;
    auto pon = [&](std::string_view v) {
        for (char c : v) t[k++] = c;
    };
    if (n.negativo) t[k++] = '-';
    pon(n.enteras);
    if (!n.decimales.empty()) {
        t[k++] = '.';
        pon(n.decimales);
    }
    if (!n.exponente.empty()) {
        t[k++] = 'e';
        if (n.signoExponente == '-') t[k++] = '-';
        pon(n.exponente);
    }
    return lee(t, t + k);
}

std::optional<double> ValorNumero(std::string_view texto, char puntoDec) {
    // Casi todos los números que se leen son enteros cortos.
    const bool negativo = !texto.empty() && texto[0] == '-';
    const std::string_view cifras = texto.substr(negativo ? 1 : 0);
    if (!cifras.empty() && cifras.size() <= kCifrasExactas &&
        std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return ValorEntero(cifras, negativo);
    return ValorGeneral(texto, puntoDec);
}

namespace {

std::optional<double> ValorGeneral(std::string_view texto, char puntoDec) {
    return ValorLiteral(texto, {.puntoDec = puntoDec, .signo = SignoNumero::Menos, .puntoFinal = true});
}

}  // namespace

std::optional<double> ValorLiteral(std::string_view texto, FormaNumero forma) {
    const LiteralNumero n = LeeLiteralNumero(texto, 0, forma);
    if (n.largo == 0 || n.largo != texto.size()) return std::nullopt;
    const NumeroConvertido v = ConvierteLiteral(n);
    switch (v.rango) {
        case RangoNumero::Dentro:
        case RangoNumero::Diminuto: return v.valor;
        case RangoNumero::Desborda:
            // Los guiones guardados leen así 0.1E3083333 o 1000…0E-1 cuando no caben: 0, no
            // desbordamiento. Se mantiene por ellos.
            if (n.signoExponente == '-' || n.enteras.find_first_not_of('0') == std::string_view::npos)
                return n.negativo ? -0.0 : 0.0;
            return std::nullopt;
    }
    return std::nullopt;
}

double Normaliza(double valor) {
    // Se llama por cada número que se escribe como fracción: el texto va en la pila.
    char texto[kLargoTexto];
    auto v = ValorNumero(std::string_view(texto, Escribe(valor, '.', texto)));
    return v ? *v : valor;
}

}  // namespace calquin
