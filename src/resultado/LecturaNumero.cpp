/*
 * Turns text typed by a user into one double, or into a message saying why it cannot be one. The
 * text is trimmed, parsed as an expression with no variables and evaluated with error bounds;
 * plain doubles take over when that compilation fails without naming an unknown variable. Each
 * failure leaves through Error, so a result holds either a value or a message.
 */
#include "resultado/LecturaNumero.h"

#include <cmath>
#include <span>

#include "base/Ansi.h"
#include "resultado/EvaluacionCertificada.h"
#include "resultado/ProgramaNumerico.h"
#include "syntax/SintaxExp.h"

namespace calquin {

namespace {

constexpr std::string_view kVacio = "Falta el número"_ansi;
constexpr std::string_view kLargo = "El número es demasiado largo: se admiten 256 caracteres"_ansi;
constexpr std::string_view kConVariable = "Un número no puede llevar variables: "_ansi;
constexpr std::string_view kSinValor = "El número no tiene valor real"_ansi;
constexpr std::string_view kGrande = "El número es demasiado grande"_ansi;
constexpr std::string_view kIncierto = "No se pudo calcular el número con precisión"_ansi;

NumeroLeido Error(std::string_view e) { return {std::nullopt, std::string(e)}; }

bool Blanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

NumeroLeido LeeNumeroEscrito(std::string_view texto) {
    while (!texto.empty() && Blanco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && Blanco(texto.back())) texto.remove_suffix(1);
    if (texto.empty()) return Error(kVacio);
    // Measured after trimming, so surrounding blanks do not count towards the limit.
    if (texto.size() > kLargoMaximoNumero) return Error(kLargo);
    SintaxExp sintax;
    if (!sintax.SintaxExpr(texto)) return Error(sintax.ErrDesc());
    const Arbol& a = sintax.Arbol();
    const Nodo n = sintax.Izquierdo();
    std::string desconocida;
    // Con bolas: Pi/2 da su valor verdadero y 1/Sin(Pi) no da un número enorme.
    if (auto c = EvaluacionCertificada::Compila(a, n, {}, &desconocida)) {
        // Asks for a relative error of 1e-15 with 256 as the last argument; an answer still
        // undecided then is reported as kIncierto rather than guessed.
        const ValorCertificado v = c->En({}, 1e-15, 256);
        switch (v.certeza) {
            case Certeza::Valor: return {v.valor, {}};
            case Certeza::NoDefinida: return Error(kSinValor);
            case Certeza::Desborda: return Error(kGrande);
            case Certeza::Incierta: return Error(kIncierto);
        }
    }
    // A name here means the text has a variable, which doubles could not resolve either.
    if (!desconocida.empty()) return Error(std::string(kConVariable) + desconocida);
    // Sin el módulo de bolas, con doubles.
    auto p = ProgramaNumerico::Compila(a, n, {}, &desconocida);
    if (!p) return Error(std::string(kConVariable) + desconocida);
    const double v = p->Evalua(nullptr);
    // NaN is tested first because isfinite also rejects it and would report it as too large.
    if (std::isnan(v)) return Error(kSinValor);
    if (!std::isfinite(v)) return Error(kGrande);
    return {v, {}};
}

}  // namespace calquin
