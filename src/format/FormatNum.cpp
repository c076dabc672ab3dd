#include "format/FormatNum.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <vector>

#include "base/TextoNumero.h"
#include "format/RedondeoConjunto.h"
#include "symbolic/Coeficiente.h"

namespace calquin {

namespace {

bool EsEntero(double v) { return v == std::trunc(v); }

// Euclides sobre reales acaba en pocas decenas de pasos; el tope sólo guarda contra
// restos que el redondeo no deja bajar.
constexpr int kMaxPasosEuclides = 200;

// Los bytes que pueden hacer cambiar el texto: blancos, comentarios y cadenas, que el
// analizador quita o lee enteros; el punto y el exponente de un número que no es entero.
enum class Aviso : uint8_t { Nada, Cambia, Numero };

constexpr std::array<Aviso, 256> kAvisos = [] {
    std::array<Aviso, 256> t{};
    t[' '] = t['\t'] = t['\''] = t['"'] = Aviso::Cambia;
    t['.'] = Aviso::Numero;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = Aviso::Numero;
    return t;
}();

}  // namespace

FormatNum::FormatNum() {
    lex_.IndFA(kFinTexto);
    lex_.IndNum(kNumero);
    lex_.AñadeOpr(kPor, "*");
    lex_.AñadeOpr(kPor, "\xB7");
}

void FormatNum::CifRed(int16_t valor) {
    if (valor < 0 || valor > 300) return;
    cifRed_ = valor;
}

std::string FormatNum::TextoDe(double valor) const {
    return outFracc_ ? CFr(valor) : TextoRedondeado(valor, cifRed_);
}

// Un número que no sigue con decimales ni exponente es un entero, que sale tal cual. Se lee
// un número en cada cifra, también tras una letra: la e de x2e3 puede ser de un nombre y,
// ante la duda, se lee por piezas.
bool FormatNum::SinNadaQueCambiar(std::string_view texto) {
    const std::size_t n = texto.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (kAvisos[static_cast<unsigned char>(texto[i])]) {
            case Aviso::Nada: break;
            case Aviso::Cambia: return false;
            case Aviso::Numero: {
                const LiteralNumero numero = LeeLiteralNumero(texto, i);
                if (numero.largo > numero.enteras.size()) return false;
                if (numero.largo > 0) i += numero.largo - 1;
                break;
            }
        }
    }
    return true;
}

std::string FormatNum::FCoef(std::string_view texto) {
    std::string salida;
    FCoef(texto, salida);
    return salida;
}

void FormatNum::FCoef(std::string_view texto, std::string& salida) {
    salida.clear();
    if (!outFracc_) {
        RedondeoConjunto conjunto(cifRed_);
        if (auto t = conjunto.Redondea(texto)) {
            salida = std::move(*t);
            return;
        }
    }
    // Lo corriente: un resultado con fracciones sólo tiene enteros.
    if (SinNadaQueCambiar(texto)) {
        salida.assign(texto);
        return;
    }
    // La lista se reusa de una llamada a otra: no vuelve a crecer desde cero.
    std::vector<Pieza>& piezas = piezas_;
    piezas.clear();
    lex_.Buffer(texto);
    for (int16_t token = lex_.SgtToken(); token != kFinTexto; token = lex_.SgtToken())
        piezas.push_back({token, lex_.Lex()});
    lex_.Buffer("");

    salida.reserve(texto.size());
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        if (piezas[i].token == kNumero) {
            // Redondeado cada número por su lado, un cociente de números puede quedar en una
            // división por cero o lejos de su valor: se calcula antes de redondearlo.
            if (std::size_t fin = i; !outFracc_ && CocienteDeNumeros(piezas, i, fin)) {
                salida += TextoDe(ValorCociente(piezas, i, fin));
                i = fin;
                continue;
            }
            // Un entero sale exacto del calculador, por largo que sea: ya está redondeado.
            if (EsEnteroExacto(piezas[i].lex)) {
                salida += piezas[i].lex;
                continue;
            }
            // Un literal que no cabe en un double no sale del calculador; se deja como está.
            if (auto valor = ValorNumero(piezas[i].lex)) {
                salida += TextoDe(*valor);
                continue;
            }
        }
        salida += piezas[i].lex;
    }
}

bool FormatNum::CocienteDeNumeros(const std::vector<Pieza>& piezas, std::size_t desde, std::size_t& hasta) const {
    // Sin el operador ?: que haría una copia temporal de la pieza.
    auto lex = [&](std::size_t k) -> std::string_view {
        if (k < piezas.size()) return piezas[k].lex;
        return {};
    };
    // El primer número no puede ser divisor ni exponente de lo anterior (también "^-2").
    std::size_t antes = desde;
    while (antes > 0 && (lex(antes - 1) == "-" || lex(antes - 1) == "+")) --antes;
    if (antes > 0 && (lex(antes - 1) == "/" || lex(antes - 1) == "^")) return false;

    auto valor = ValorNumero(piezas[desde].lex);
    if (!valor) return false;
    bool cambia = RedN(*valor, cifRed_) != *valor;
    hasta = desde;
    // Cada divisor ha de ser un número entero del cociente: no la base de una potencia.
    while (lex(hasta + 1) == "/" && hasta + 2 < piezas.size() && piezas[hasta + 2].token == kNumero &&
           lex(hasta + 3) != "^") {
        auto divisor = ValorNumero(piezas[hasta + 2].lex);
        if (!divisor || *divisor == 0) return false;
        cambia = cambia || RedN(*divisor, cifRed_) != *divisor;
        hasta += 2;
    }
    // Si ningún número cambia al redondearlo, el texto ya es exacto y queda como estaba.
    return hasta > desde && cambia;
}

double FormatNum::ValorCociente(const std::vector<Pieza>& piezas, std::size_t desde, std::size_t hasta) {
    double v = *ValorNumero(piezas[desde].lex);
    for (std::size_t k = desde + 2; k <= hasta; k += 2) v /= *ValorNumero(piezas[k].lex);
    return v;
}

double FormatNum::RedN(double valor, int16_t cifras) {
    if (std::fabs(valor) > 1 && cifras > 14) cifras = 14;
    if (EsEntero(valor)) return valor;
    double t = valor * std::pow(10.0, cifras);
    double entera = std::trunc(t);
    double f = t - entera;
    if (f >= 0.5) entera += 1;
    else if (f <= -0.5) entera -= 1;
    // Se vuelve multiplicando por 10^-cifras, no dividiendo: así quedan los mismos dígitos.
    return entera * std::pow(10.0, -cifras);
}

std::string FormatNum::TextoRedondeado(double valor, int16_t cifras) {
    if (valor == 0 || !std::isfinite(valor) || std::fabs(valor) >= std::pow(10.0, -cifras))
        return TextoNumero(RedN(valor, cifras));
    // Se redondean las 15 cifras que el lenguaje escribe del n�mero, mitades lejos del cero
    // como RedN: 0.00375 con dos cifras es 3.8E-03 aunque el double quede algo por debajo.
    const std::size_t significativas = static_cast<std::size_t>(std::clamp<int>(cifras, 1, 15));
    char buf[48];
    const char* fin = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14).ptr;
    const char* e = std::find(static_cast<const char*>(buf), fin, 'e');
    int exponente = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), fin, exponente);
    std::string cifrasTexto(1, buf[0]);
    cifrasTexto.append(static_cast<const char*>(buf) + 2, e);
    const bool sube = significativas < cifrasTexto.size() && cifrasTexto[significativas] >= '5';
    cifrasTexto.resize(significativas);
    if (sube) {
        std::size_t k = significativas;
        while (k > 0 && cifrasTexto[k - 1] == '9') cifrasTexto[--k] = '0';
        if (k == 0) {
            cifrasTexto.insert(cifrasTexto.begin(), '1');
            cifrasTexto.pop_back();
            ++exponente;
        } else {
            ++cifrasTexto[k - 1];
        }
    }
    while (cifrasTexto.size() > 1 && cifrasTexto.back() == '0') cifrasTexto.pop_back();
    // Con la forma del lenguaje, la que escribe TextoNumero: 1.5E-03.
    std::string texto = valor < 0 ? "-" : "";
    texto += cifrasTexto[0];
    if (cifrasTexto.size() > 1) texto += '.' + cifrasTexto.substr(1);
    texto += exponente < 0 ? "E-" : "E+";
    if (std::abs(exponente) < 10) texto += '0';
    texto += std::to_string(std::abs(exponente));
    return texto;
}

std::string FormatNum::CFr(double valor) {
    valor = Normaliza(valor);
    if (EsEntero(valor)) return TextoNumero(valor);

    int k = 0;
    for (double v = valor; !EsEntero(v); v = Normaliza(v * 10)) ++k;
    double d = std::pow(10.0, k);
    double n = valor * d;
    // Por debajo de unos 1E-290 el denominador ya no cabe: no hay fracción que escribir.
    if (!std::isfinite(d) || !std::isfinite(n)) return TextoNumero(valor);

    // Los cocientes caben en la pila: el tope de pasos los acota.
    std::array<double, kMaxPasosEuclides> cocientes;
    std::size_t pasos = 0;
    while (pasos < cocientes.size()) {
        double ai = std::trunc(n / d);
        double r = n - d * ai;
        cocientes[pasos++] = ai;
        n = d;
        d = r;
        if (std::fabs(r) < 0.5 || !std::isfinite(r)) break;
    }
    const std::span<const double> a(cocientes.data(), pasos);

    double pElegido = a[0], qElegido = 1;
    double cota = 1;
    double pAnt = 1, qAnt = 0;  // p(-1), q(-1): así p1 = a1*a0+1 y q1 = a1
    double p = a[0], q = 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i > 0) {
            double pNuevo = a[i] * p + pAnt;
            double qNuevo = a[i] * q + qAnt;
            pAnt = p;
            qAnt = q;
            p = pNuevo;
            q = qNuevo;
        }
        // Una fracción que con 15 cifras ya es el valor lo representa exactamente: así un
        // tercio sale 1/3 y no 333333333333333/1E+15.
        double medida = Normaliza(p / q) == valor ? 0 : q * q * std::fabs(valor - p / q);
        if (medida < cota) {
            cota = medida;
            pElegido = p;
            qElegido = q;
        }
    }
    if (qElegido < 0) {
        pElegido = -pElegido;
        qElegido = -qElegido;
    }
    if (qElegido == 1) return TextoNumero(pElegido);
    std::string fraccion = "(";
    fraccion += TextoNumero(pElegido);
    fraccion += '/';
    fraccion += TextoNumero(qElegido);
    fraccion += ')';
    return fraccion;
}

}  // namespace calquin
