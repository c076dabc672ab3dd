#include "derivative/ComprobacionConstantes.h"

#include <cmath>

#include "base/InformeError.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {

namespace {

// Lo que dice que la parte no tiene valor; un desbordamiento o un límite no lo dicen.
bool SinValor(int32_t numero) {
    return numero == NumeroError(ErrorCalc::DivisionPorCero) || numero == kErrDivisionCero || numero == kErrArgumento;
}

// El valor de un texto del calculador que es sólo un número, con su signo.
std::optional<double> ValorDeTexto(std::string_view t) {
    bool negativo = false;
    std::size_t i = 0;
    while (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo ^= t[i++] == '-';
    if (i == t.size() || LargoLiteralNumero(t, i) != t.size() - i) return std::nullopt;
    auto v = ValorNumero(t.substr(i));
    if (!v) return std::nullopt;
    return negativo ? -*v : *v;
}

// El error con que el calculador rechaza la función fuera de su dominio; un desbordamiento
// no quita el valor.
std::optional<int32_t> ErrorDeEstado(EstadoValor e) {
    switch (e) {
        case EstadoValor::FueraDeDominio: return kErrArgumento;
        case EstadoValor::DivisionCero: return kErrDivisionCero;
        default: return std::nullopt;
    }
}

bool EsHoja(TipoNodo t) {
    return t == TipoNodo::Numero || t == TipoNodo::Variable || t == TipoNodo::Pi || t == TipoNodo::E;
}

// Sumas y productos de números que sólo dividen por un número distinto de 0: el calculador
// no puede quedarse sin valor en ellos, y no hace falta preguntárselo.
bool SiempreVale(const Arbol& a, Nodo n) {
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return std::isfinite(a.Valor(n));
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return SiempreVale(a, a.Hijo(n));
        case TipoNodo::Suma:
        case TipoNodo::Producto:
            for (const Operando& o : a.Operandos(n)) {
                if (o.op != '/') {
                    if (!SiempreVale(a, o.nodo)) return false;
                } else if (a.Tipo(o.nodo) != TipoNodo::Numero || !std::isfinite(a.Valor(o.nodo)) ||
                           a.Valor(o.nodo) == 0) {
                    return false;
                }
            }
            return true;
        default: return false;
    }
}

}  // namespace

std::optional<ParteSinValor> ComprobacionConstantes::Primera(Nodo lado, std::size_t desde) {
    auto r = Mira(lado, false);
    if (r) r->desde += desde;
    return r;
}

std::optional<ParteSinValor> ComprobacionConstantes::Mira(Nodo n, bool divisor) {
    Arbol& a = reglas_.Arbol_();
    const TipoNodo tipo = a.Tipo(n);
    // Los largos sólo hacen falta para decir dónde está lo que no vale.
    auto largo = [&] { return static_cast<std::size_t>(reglas_.Largo(Contenido{n})); };
    if (!reglas_.Depende(Contenido{n})) {
        if (EsHoja(tipo) && !(divisor && tipo == TipoNodo::Numero && a.Valor(n) == 0)) return std::nullopt;
        if (!divisor && SiempreVale(a, n)) return std::nullopt;
        std::string texto = a.Escribe(n);
        if (divisor) texto = "1/(" + texto + ")";
        calc_.Calc(texto);
        if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
            throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
        if (SinValor(calc_.ErrNumber())) return ParteSinValor{calc_.ErrNumber(), calc_.ErrDesc(), 0, largo()};
        if (calc_.ErrNumber() != 0) return std::nullopt;
        if (auto numero = FuncionSinValor(n)) return ParteSinValor{*numero, TextoError(*numero), 0, largo()};
        return std::nullopt;
    }
    // Lo que se halla dentro lleva su lugar desde el principio de lo de dentro: se le suma
    // lo de delante al volver.
    std::optional<ParteSinValor> r;
    switch (tipo) {
        case TipoNodo::Funcion:
            if ((r = Mira(a.Hijo(n), false))) r->desde += a.Texto(n).size() + 1;
            return r;
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo:
            if ((r = Mira(a.Hijo(n), false))) r->desde += 1;
            return r;
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            auto ops = a.Operandos(n);
            for (std::size_t i = 0; i < ops.size(); ++i) {
                if (!(r = Mira(ops[i].nodo, tipo == TipoNodo::Producto && ops[i].op == '/'))) continue;
                for (std::size_t j = 0; j < i; ++j) r->desde += reglas_.Largo(Contenido{ops[j].nodo}) + 1;
                return r;
            }
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

std::optional<int32_t> ComprobacionConstantes::FuncionSinValor(Nodo n) {
    Arbol& a = reglas_.Arbol_();
    switch (a.Tipo(n)) {
        case TipoNodo::Funcion: {
            if (auto r = FuncionSinValor(a.Hijo(n))) return r;
            const std::string argumento = calc_.Calc(a.Escribe(a.Hijo(n)));
            if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
                throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
            const auto u = calc_.ErrNumber() == 0 ? ValorDeTexto(argumento) : std::nullopt;
            if (!u) return std::nullopt;
            return ErrorDeEstado(Fila(a.Fun(n)).valor(*u).estado);
        }
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return FuncionSinValor(a.Hijo(n));
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia:
            for (const Operando& o : a.Operandos(n))
                if (auto r = FuncionSinValor(o.nodo)) return r;
            return std::nullopt;
        default: return std::nullopt;
    }
}

PosicionTexto PosicionEnDocumento(std::string_view doc, std::string_view normalizado, std::size_t desde,
                                  std::size_t largo) {
    // Se recorren los dos a la par: lo que sobra en el documento se salta.
    std::size_t i = 0, j = 0;
    std::size_t inicio = 0, fin = 0;
    const std::size_t ultimo = desde + (largo > 0 ? largo - 1 : 0);
    while (i < doc.size() && j <= ultimo && j < normalizado.size()) {
        if (doc[i] == normalizado[j]) {
            if (j == desde) inicio = i;
            if (j == ultimo) fin = i;
            ++i;
            ++j;
        } else if (doc[i] == '\'') {
            while (i < doc.size() && doc[i] != '\r' && doc[i] != '\n') ++i;
        } else {
            ++i;
        }
    }
    PosicionTexto pos{0, 0, 0};
    std::size_t inicioLinea = 0;
    for (std::size_t k = 0; k < inicio; ++k)
        if (doc[k] == '\n') {
            ++pos.lin;
            inicioLinea = k + 1;
        }
    pos.col = static_cast<int32_t>(inicio - inicioLinea);
    // Si sigue en otra línea, hasta el final de la primera.
    std::size_t finLinea = doc.find_first_of("\r\n", inicio);
    if (finLinea == std::string_view::npos) finLinea = doc.size();
    pos.largo = static_cast<int32_t>((fin < finLinea ? fin + 1 : finLinea) - inicio);
    return pos;
}

}  // namespace calquin
