#include "resultado/EncierroBolas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace calquin {

namespace {

// Bastan unas cifras más que un double para decidir el signo cerca de la raíz.
constexpr int kBits = 128;

// Pesos medidos a grandes rasgos a 128 bits: una función o una potencia de exponente no
// entero (exponencial y logaritmo) cuesta como decenas de sumas; la de exponente entero, pocas.
constexpr long kPesoFuncion = 30;
constexpr long kPesoPotenciaEntera = 3;
constexpr long kPesoPotencia = 60;

bool EsNumero(const Arbol& arbol, Nodo n) {
    while (arbol.Tipo(n) == TipoNodo::Parentesis || arbol.Tipo(n) == TipoNodo::Negativo) n = arbol.Hijo(n);
    return arbol.Tipo(n) == TipoNodo::Numero;
}

// Sin recursión: una expresión muy anidada no agota la pila.
long CosteDe(const Arbol& arbol, Nodo raiz) {
    long coste = 0;
    std::vector<Nodo> pendientes{raiz};
    while (!pendientes.empty()) {
        Nodo n = pendientes.back();
        pendientes.pop_back();
        switch (arbol.Tipo(n)) {
            case TipoNodo::Funcion: coste += kPesoFuncion; pendientes.push_back(arbol.Hijo(n)); break;
            case TipoNodo::Parentesis:
            case TipoNodo::Negativo: coste += 1; pendientes.push_back(arbol.Hijo(n)); break;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                bool base = true;
                for (const Operando& o : arbol.Operandos(n)) {
                    if (arbol.Tipo(n) != TipoNodo::Potencia || base) coste += 1;
                    else coste += EsNumero(arbol, o.nodo) ? kPesoPotenciaEntera : kPesoPotencia;
                    base = false;
                    pendientes.push_back(o.nodo);
                }
                break;
            }
            default: coste += 1; break;
        }
    }
    return std::max(coste, 1L);
}

}  // namespace

std::optional<EncierroBolas> EncierroBolas::Compila(const Arbol& arbol, Nodo n, std::string_view x) {
    const std::string_view vars[1] = {x};
    auto e = EvaluacionCertificada::Compila(arbol, n, vars);
    if (!e) return std::nullopt;
    return EncierroBolas(std::move(*e), CosteDe(arbol, n));
}

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::optional<Cota> ACota(const ValorCertificado& v) {
    if (!v.Definida() || !std::isfinite(v.valor) || !std::isfinite(v.radio)) return std::nullopt;
    if (v.radio == 0) return Cota{v.valor, v.valor};
    Cota c{std::nextafter(v.valor - v.radio, -kInf), std::nextafter(v.valor + v.radio, kInf)};
    if (!std::isfinite(c.lo) || !std::isfinite(c.hi)) return std::nullopt;
    return c;
}

Intervalo Caja(double a, double b) {
    // La caja ha de cubrir [a, b] entero aunque el centro se redondee.
    double centro = a + (b - a) / 2;
    double radio = a == b ? 0.0 : std::nextafter(std::max(centro - a, b - centro), kInf);
    return {centro, radio};
}

}  // namespace

std::optional<Cota> EncierroBolas::En(double a, double b) const {
    if (!std::isfinite(a) || !std::isfinite(b) || a > b) return std::nullopt;
    const Intervalo caja[1] = {Caja(a, b)};
    return ACota(evaluacion_.EnIntervalo(caja, kBits));
}

std::optional<Cota> EncierroBolas::Pendiente(double a, double b) const {
    if (!std::isfinite(a) || !std::isfinite(b) || a > b) return std::nullopt;
    const Intervalo caja[1] = {Caja(a, b)};
    return ACota(evaluacion_.DerivadaEnIntervalo(caja, 0, kBits));
}

}  // namespace calquin
