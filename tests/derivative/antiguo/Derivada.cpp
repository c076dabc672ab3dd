/*
 * Derives an equation implicitly, working on plain text. The equation is checked, turned into left
 * side minus right side inside one derivative mark, and expanded mark by mark until none is left;
 * the calculator then solves the result for the differential. The two variable names, validated
 * when they are set, decide what the rules treat as variable. Failures end up in the shared
 * report, which Derivar and the name setters reset at the start.
 */
#include "Derivada.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <new>

#include "ReglasDerivada.h"
#include "TextoExpresion.h"
#include "base/Ansi.h"

namespace calquin::antiguo {

namespace {

// The order follows ErrorDerivada, whose values start at 1: Mensaje subtracts 1 to get the index.
constexpr std::array<std::string_view, 4> kMensajes = {
    "La variable dy_dx es de uso interno por el programa",
    "El identificador no es válido"_ansi,
    "No se pudo despejar el cociente de diferenciales",
    "La variable dependiente debe ser distinta a la variable independiente",
};

// Número y texto de la plataforma para la falta de memoria.
constexpr int32_t kErrMemoria = 7;

// Replaces in one pass and does not look again at inserted text. "de" must not be empty, since an
// empty one would match at the same place forever.
void Reemplaza(std::string& texto, std::string_view de, std::string_view por) {
    std::string salida;
    salida.reserve(texto.size());
    std::size_t desde = 0;
    for (std::size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, desde)) {
        salida.append(texto, desde, p - desde);
        salida += por;
        desde = p + de.size();
    }
    salida.append(texto, desde);
    texto = std::move(salida);
}

}  // namespace

std::string_view Derivada::Mensaje(ErrorDerivada e) {
    return kMensajes[static_cast<std::size_t>(e) - 1];
}

void Derivada::Falla(int32_t numero, std::string descripcion) {
    informe_.ErrNumber = numero;
    informe_.ErrLin = -1;
    informe_.ErrDesc = std::move(descripcion);
}

// The first check that matches decides the error. The name is compared with the names in force, so
// exchanging Y and X needs a third name in between: VarDep("X") is refused while the independent
// variable is still X.
bool Derivada::ValidaNombre(std::string_view nombre, std::string_view otro) {
    informe_.ErrNumber = 0;
    ErrorDerivada error;
    if (IgualSinCaso(nombre, NombreDiferencial(varDep_, varInd_)))
        error = ErrorDerivada::VariableInterna;
    else if (!TieneSintaxisIdentificador(nombre))
        error = ErrorDerivada::IdentificadorNoValido;
    else if (IgualSinCaso(nombre, otro))
        error = ErrorDerivada::VariablesIguales;
    else
        return true;
    Falla(kBaseErrores + static_cast<int32_t>(error), std::string(Mensaje(error)));
    return false;
}

void Derivada::VarDep(std::string_view nombre) {
    if (ValidaNombre(nombre, varInd_)) varDep_ = nombre;
}

void Derivada::VarInd(std::string_view nombre) {
    if (ValidaNombre(nombre, varDep_)) varInd_ = nombre;
}

int16_t Derivada::Pasos() const {
    // The count is capped at 32767 to fit the return type; Paso uses the same limit, so later
    // steps cannot be asked for.
    return static_cast<int16_t>(std::min<std::size_t>(pasos_.size(), std::numeric_limits<int16_t>::max()));
}

std::string Derivada::Paso(int16_t indice) const {
    if (indice < 1 || indice > Pasos()) return {};
    return pasos_[static_cast<std::size_t>(indice - 1)];
}

void Derivada::Anota(std::string paso) {
    if (pasToPas_) pasos_.push_back(std::move(paso));
}

// Exceptions of the two kinds caught here become a report and an empty result. Steps noted before
// a failure stay readable until the next call.
std::string Derivada::Derivar(std::string_view texto) {
    informe_.ErrNumber = 0;
    pasos_.clear();
    trabajo_.clear();
    std::string resultado;
    try {
        resultado = Calcula(texto);
    } catch (const Fallo& f) {
        Falla(f.Numero(), DescripcionEstandar(f.Numero()));
    } catch (const std::bad_alloc&) {
        Falla(kErrMemoria, "Memoria insuficiente");
    }
    trabajo_.clear();
    if (informe_.ErrNumber != 0) return {};
    return resultado;
}

std::string Derivada::Calcula(std::string_view texto) {
    if (!sintax_.SintaxEcu(texto)) {
        informe_ = sintax_.Informe();
        return {};
    }
    const std::string diferencial = NombreDiferencial(varDep_, varInd_);
    // The differential is the unknown to be solved for at the end, so the user's text may not
    // contain it.
    if (ContieneNombre(texto, diferencial)) {
        Falla(kBaseErrores + static_cast<int32_t>(ErrorDerivada::VariableInterna),
              std::string(Mensaje(ErrorDerivada::VariableInterna)));
        return {};
    }

    const std::string& expr = sintax_.Expr();
    std::size_t igual = expr.find('=');
    // "y=x-1" becomes "@(y-(x-1))@". Without the inner parentheses the minus would reach only the
    // first term of the right side.
    trabajo_ = "@(";
    trabajo_.append(expr, 0, igual);
    trabajo_ += "-(";
    trabajo_.append(expr, igual + 1);
    trabajo_ += "))@";

    if (pasToPas_) {
        std::string paso = trabajo_;
        Reemplaza(paso, kAbreMarca, "");
        Reemplaza(paso, kCierraMarca, "");
        Anota(paso + " = 0 -->");
    }
    ReglasDerivada reglas(varDep_, varInd_);
    // An expansion may bring new marks, so the loop runs until no "@" is left. The step is noted
    // before expanding, with marks shown as D(...).
    while (trabajo_.find('@') != std::string::npos) {
        if (pasToPas_) {
            std::string paso = trabajo_;
            Reemplaza(paso, kAbreMarca, "D(");
            Reemplaza(paso, kCierraMarca, ")");
            Anota(std::string(QuitaParentesis(paso)) + " = ");
        }
        trabajo_ = reglas.ExpandePrimera(trabajo_);
    }

    std::string valor = calc_.Desp_axNb(trabajo_, diferencial);
    // The calculator's own error number is not passed on; the caller sees NoSeDespejo instead.
    if (calc_.ErrNumber() != 0) {
        Falla(kBaseErrores + static_cast<int32_t>(ErrorDerivada::NoSeDespejo),
              std::string(Mensaje(ErrorDerivada::NoSeDespejo)));
        return {};
    }
    if (pasToPas_) {
        Anota(std::string(QuitaParentesis(trabajo_)) + " = 0 -->");
        Anota(diferencial + " = " + valor);
    }
    return valor;
}

}  // namespace calquin::antiguo
