#include "derivative/ComprobacionConstantes.h"

#include <array>
#include <cmath>

#include "base/Caracteres.h"
#include "base/InformeError.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "derivative/ConstanteExacta.h"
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
    // Each minus sign toggles the result, so --3 gives 3. A text with anything besides the
    // literal, such as 1/2, is not taken as a number.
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

// Por debajo de esto un divisor o el punto crítico de una función puede ser un 0 exacto
// redondeado (Sin(Pi) da 1.2E-16 con el Pi de 15 cifras).
constexpr double kCasiCero = 1e-10;

bool CasiCero(double v) { return std::isfinite(v) && std::fabs(v) < kCasiCero; }

// El valor en doubles de una parte constante y el error del primer sitio dudoso: un divisor
// casi 0, o una función casi en un polo o en el borde de su dominio.
struct Dudoso {
    double v = NAN;
    std::optional<int32_t> numero;
};

std::optional<int32_t> SitioDeFuncion(Funcion f, double u) {
    const double a = std::fabs(u);
    switch (f) {
        case Funcion::Tg:
        case Funcion::Sec: return CasiCero(std::cos(u)) ? std::optional<int32_t>(kErrDivisionCero) : std::nullopt;
        case Funcion::Ctg:
        case Funcion::Cosec: return CasiCero(std::sin(u)) ? std::optional<int32_t>(kErrDivisionCero) : std::nullopt;
        case Funcion::CtgH:
        case Funcion::CosecH:
        case Funcion::ArcCosecH:
        case Funcion::ArcSecH: return CasiCero(u) ? std::optional<int32_t>(kErrDivisionCero) : std::nullopt;
        case Funcion::Ln:
        case Funcion::Log:
        case Funcion::Raiz: return CasiCero(u) ? std::optional<int32_t>(kErrArgumento) : std::nullopt;
        case Funcion::ArcSin:
        case Funcion::ArcCos:
        case Funcion::ArcSec:
        case Funcion::ArcCosec: return CasiCero(a - 1) ? std::optional<int32_t>(kErrArgumento) : std::nullopt;
        case Funcion::ArcCosH: return CasiCero(u - 1) ? std::optional<int32_t>(kErrArgumento) : std::nullopt;
        case Funcion::ArcTgH:
        case Funcion::ArcCtgH: return CasiCero(a - 1) ? std::optional<int32_t>(kErrDivisionCero) : std::nullopt;
        default: return std::nullopt;
    }
}

Dudoso BuscaDudoso(const Arbol& a, Nodo n, int profundidad = 0) {
    if (profundidad > 64) return {};
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: return {a.Valor(n), {}};
        case TipoNodo::Pi: return {ValorConstante(Constante::Pi), {}};
        case TipoNodo::E: return {ValorConstante(Constante::E), {}};
        case TipoNodo::Variable: return {};
        case TipoNodo::Parentesis: return BuscaDudoso(a, a.Hijo(n), profundidad + 1);
        case TipoNodo::Negativo: {
            Dudoso d = BuscaDudoso(a, a.Hijo(n), profundidad + 1);
            d.v = -d.v;
            return d;
        }
        case TipoNodo::Funcion: {
            Dudoso d = BuscaDudoso(a, a.Hijo(n), profundidad + 1);
            if (!d.numero) d.numero = SitioDeFuncion(a.Fun(n), d.v);
            d.v = EvaluaFuncion(a.Fun(n), d.v);
            return d;
        }
        default: break;
    }
    auto ops = a.Operandos(n);
    Dudoso r = BuscaDudoso(a, ops[0].nodo, profundidad + 1);
    for (std::size_t i = 1; i < ops.size(); ++i) {
        Dudoso b = BuscaDudoso(a, ops[i].nodo, profundidad + 1);
        if (!r.numero) r.numero = b.numero;
        switch (ops[i].op) {
            case '+': r.v += b.v; break;
            case '-': r.v -= b.v; break;
            case '/':
                if (!r.numero && CasiCero(b.v)) r.numero = NumeroError(ErrorCalc::DivisionPorCero);
                r.v /= b.v;
                break;
            case '^':
                if (!r.numero && CasiCero(r.v) && b.v < 0) r.numero = NumeroError(ErrorCalc::DivisionPorCero);
                r.v = std::pow(r.v, b.v);
                break;
            default: r.v *= b.v; break;
        }
    }
    return r;
}

// Cifras decimales de todos los números que se multiplican o elevan, juntas: por debajo, ningún
// producto de ellos se queda en 0 ni desborda un double (1E-300*x*1E-300 el calculador lo deja
// en 0*x, una constante).
constexpr double kCifrasSeguras = 200;

// Una hoja constante que no puede valer 0 en ninguna cuenta; cifras lleva lo que suman sus
// órdenes de magnitud.
bool HojaNoNula(const Arbol& a, Nodo n, double& cifras) {
    while (a.Tipo(n) == TipoNodo::Parentesis || a.Tipo(n) == TipoNodo::Negativo) n = a.Hijo(n);
    switch (a.Tipo(n)) {
        case TipoNodo::Numero: {
            const double v = a.Valor(n);
            if (!std::isfinite(v) || v == 0) return false;
            cifras += std::fabs(std::log10(std::fabs(v)));
            return cifras <= kCifrasSeguras;
        }
        case TipoNodo::Pi:
        case TipoNodo::E:
        case TipoNodo::Variable: return true;
        default: return false;
    }
}

}  // namespace

// Cada variable una sola vez, y sólo sumada, multiplicada por constantes que no valen 0,
// elevada a un número distinto de 0 o dentro de una función: nada se cancela ni se anula, y
// el calculador no dejaría una constante. No hace falta pedírselo.
bool ComprobacionConstantes::SiempreDepende(Nodo n, std::array<Nodo, 2>& vistas, std::size_t& cuantas,
                                            double& cifras) {
    Arbol& a = reglas_.Arbol_();
    switch (a.Tipo(n)) {
        case TipoNodo::Variable: {
            if (!reglas_.Depende(Contenido{n})) return false;
            // "x" y "X" son nodos distintos de la misma variable.
            for (std::size_t i = 0; i < cuantas; ++i)
                if (CoincideSinMayusculas(a.Texto(vistas[i]), a.Texto(n))) return false;
            if (cuantas == vistas.size()) return false;
            vistas[cuantas++] = n;
            return true;
        }
        case TipoNodo::Funcion:
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return SiempreDepende(a.Hijo(n), vistas, cuantas, cifras);
        case TipoNodo::Suma:
        case TipoNodo::Producto: {
            const bool suma = a.Tipo(n) == TipoNodo::Suma;
            bool alguna = false;
            for (const Operando& o : a.Operandos(n)) {
                if (reglas_.Depende(Contenido{o.nodo})) {
                    if (!SiempreDepende(o.nodo, vistas, cuantas, cifras)) return false;
                    alguna = true;
                } else if (!suma && !HojaNoNula(a, o.nodo, cifras)) {
                    return false;
                }
            }
            return alguna;
        }
        case TipoNodo::Potencia: {
            auto ops = a.Operandos(n);
            return ops.size() == 2 && a.Tipo(ops[1].nodo) == TipoNodo::Numero && HojaNoNula(a, ops[1].nodo, cifras) &&
                   SiempreDepende(ops[0].nodo, vistas, cuantas, cifras);
        }
        default: return false;
    }
}

bool ComprobacionConstantes::ValeDeVerdad(Nodo n) {
    return DecideConstante(reglas_.Arbol_(), n) == Exacta::Definida;
}

std::optional<int32_t> ComprobacionConstantes::SinValorExacto(Nodo n, bool divisor) {
    Arbol& a = reglas_.Arbol_();
    const Dudoso d = BuscaDudoso(a, n);
    std::optional<int32_t> numero = d.numero;
    if (!numero && divisor && CasiCero(d.v)) numero = NumeroError(ErrorCalc::DivisionPorCero);
    if (!numero) return std::nullopt;
    Nodo exacto = n;
    if (divisor) {
        const Operando cociente[2] = {{'*', a.Numero("1")}, {'/', a.Parentesis(n)}};
        exacto = a.Cadena(TipoNodo::Producto, cociente);
    }
    if (DecideConstante(a, exacto) != Exacta::SinValor) return std::nullopt;
    return numero;
}

std::optional<bool> ComprobacionConstantes::ConstanteDisfrazadaVale(Nodo n) {
    auto numero = ErrorDeDisfrazada(n);
    if (!numero) return std::nullopt;
    return *numero == 0;
}

std::optional<int32_t> ComprobacionConstantes::ErrorDeDisfrazada(Nodo n) {
    Arbol& a = reglas_.Arbol_();
    if (a.Tipo(n) != TipoNodo::Funcion || !reglas_.Depende(Contenido{n})) return std::nullopt;
    // Sólo argumentos cortos: un guion no esconde una constante en una expresión larga.
    if (reglas_.Largo(Contenido{a.Hijo(n)}) > 64) return std::nullopt;
    std::array<Nodo, 2> vistas{};
    std::size_t cuantas = 0;
    double cifras = 0;
    if (SiempreDepende(a.Hijo(n), vistas, cuantas, cifras)) return std::nullopt;
    const std::string argumento = calc_.Calc(a.Escribe(a.Hijo(n)));
    if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
        throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
    if (calc_.ErrNumber() != 0) return std::nullopt;
    const auto u = LeeArbol(a, argumento);
    if (!u || reglas_.Depende(Contenido{*u})) return std::nullopt;
    const Nodo constante = a.Func(a.Fun(n), a.Parentesis(*u));
    calc_.Calc(a.Escribe(constante));
    if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
        throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
    // Los mismos criterios que una parte constante escrita como tal.
    if (SinValor(calc_.ErrNumber())) return ValeDeVerdad(constante) ? 0 : calc_.ErrNumber();
    if (auto e = FuncionSinValor(constante)) return ValeDeVerdad(constante) ? 0 : *e;
    return SinValorExacto(constante, false).value_or(0);
}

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
        // Los doubles fallan también en el borde de un dominio donde la función vale
        // (ArcSin(1) es Pi/2): sólo se rechaza lo que la cuenta exacta no salva.
        if (SinValor(calc_.ErrNumber())) {
            ParteSinValor p{calc_.ErrNumber(), calc_.ErrDesc(), 0, largo()};
            if (!divisor && ValeDeVerdad(n)) return std::nullopt;
            return p;
        }
        if (calc_.ErrNumber() != 0) return std::nullopt;
        if (auto numero = FuncionSinValor(n)) {
            if (ValeDeVerdad(n)) return std::nullopt;
            return ParteSinValor{*numero, TextoError(*numero), 0, largo()};
        }
        if (auto numero = SinValorExacto(n, divisor)) return ParteSinValor{*numero, TextoError(*numero), 0, largo()};
        return std::nullopt;
    }
    // Una función de la variable que vale lo mismo en todo punto se mira como constante.
    if (tipo == TipoNodo::Funcion) {
        if (auto numero = ErrorDeDisfrazada(n); numero && *numero != 0)
            return ParteSinValor{*numero, TextoError(*numero), 0, largo()};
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
            // The argument is searched first, so the innermost failure is the one reported.
            if (auto r = FuncionSinValor(a.Hijo(n))) return r;
            const std::string argumento = calc_.Calc(a.Escribe(a.Hijo(n)));
            if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
                throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
            const auto u = calc_.ErrNumber() == 0 ? ValorDeTexto(argumento) : std::nullopt;
            // An argument that does not reduce to a plain number is left undecided, not reported.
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
    // Index of the last character of the part, inclusive; a length of 0 is treated as 1.
    const std::size_t ultimo = desde + (largo > 0 ? largo - 1 : 0);
    while (i < doc.size() && j <= ultimo && j < normalizado.size()) {
        // With "x + 1/0" in the document and "x+1/0" normalized, desde 2 and largo 3 give inicio 4
        // and fin 6. If desde is never reached, both stay at 0.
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
    // Line and column count from 0. Only LF starts a new line, which also serves for CRLF.
    for (std::size_t k = 0; k < inicio; ++k)
        if (doc[k] == '\n') {
            ++pos.lin;
            inicioLinea = k + 1;
        }
    pos.col = static_cast<int32_t>(inicio - inicioLinea);
    // Si sigue en otra línea, hasta el final de la primera.
    std::size_t finLinea = doc.find_first_of("\r\n", inicio);
    if (finLinea == std::string_view::npos) finLinea = doc.size();
    // fin is inclusive, hence the added 1: in the example above, 6 + 1 - 4 gives 3.
    pos.largo = static_cast<int32_t>((fin < finLinea ? fin + 1 : finLinea) - inicio);
    return pos;
}

}  // namespace calquin
