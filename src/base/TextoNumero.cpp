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

}  // namespace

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
    // El texto con el punto y la e que lee from_chars; sin pedir memoria si es corto.
    char corto[64];
    std::string largo;
    char* t = corto;
    if (texto.size() > sizeof corto) {
        largo.resize(texto.size());
        t = largo.data();
    }
    bool exponenteNegativo = false;
    bool enExponente = false;
    std::size_t n = 0;
    for (char c : texto) {
        if (c == puntoDec) {
            t[n++] = '.';
        } else if (c == 'd' || c == 'D' || c == 'e' || c == 'E') {
            t[n++] = 'e';
            enExponente = true;
        } else {
            if (enExponente && c == '-') exponenteNegativo = true;
            t[n++] = c;
        }
    }
    const std::string_view leido(t, n);
    double valor = 0;
    auto [fin, error] = std::from_chars(t, t + n, valor);
    if (error == std::errc::result_out_of_range) {
        // Fuera de rango: demasiado pequeño si el exponente es negativo o la mantisa es
        // 0,000...; si no, desbordamiento.
        auto primera = leido.find_first_of("123456789");
        auto punto = leido.find('.');
        bool mantisaPequeña = punto != std::string_view::npos && primera != std::string_view::npos && primera > punto;
        if (exponenteNegativo || mantisaPequeña) return 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || fin != t + n || !std::isfinite(valor)) return std::nullopt;
    return valor;
}

}  // namespace

double Normaliza(double valor) {
    // Se llama por cada número que se escribe como fracción: el texto va en la pila.
    char texto[kLargoTexto];
    auto v = ValorNumero(std::string_view(texto, Escribe(valor, '.', texto)));
    return v ? *v : valor;
}

}  // namespace calquin
