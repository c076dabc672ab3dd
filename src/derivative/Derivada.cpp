#include "derivative/Derivada.h"

#include <algorithm>
#include <array>
#include <exception>
#include <limits>
#include <new>

#include "derivative/ComprobacionConstantes.h"
#include "derivative/ConstantesOcultas.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "derivative/TextoExpresion.h"
#include "base/Ansi.h"
#include "base/NombreVariable.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {

namespace {

// Indexed by the enum value minus 1, so the order must follow ErrorDerivada: VariableInterna (1)
// is entry 0 and Cancelada (7) is entry 6. The size also tells Derivar which numbers are its own.
constexpr std::array<std::string_view, 7> kMensajes = {
    "La variable dy_dx es de uso interno por el programa",
    "El identificador no es válido"_ansi,
    "No se pudo despejar el cociente de diferenciales",
    "La variable dependiente debe ser distinta a la variable independiente",
    "La derivada es demasiado grande para calcularla",
    "Los pasos de la derivación son demasiado largos para escribirlos"_ansi,
    "Derivación cancelada"_ansi,
};

constexpr int32_t Numero(ErrorDerivada e) { return kBaseErrores + static_cast<int32_t>(e); }

// Errores del calculador que dicen por qué paró: llegan tal cual al usuario.
bool EsLimiteDelCalculador(int32_t numero) {
    // Other calculator failures become NoSeDespejo, except cancellation, which Desarrolla handles
    // before asking here.
    return numero == NumeroError(ErrorCalc::DemasiadoAnidada) || numero == NumeroError(ErrorCalc::DemasiadoLarga);
}

// Número y texto de la plataforma para la falta de memoria.
constexpr int32_t kErrMemoria = 7;

}  // namespace

std::string_view Derivada::Mensaje(ErrorDerivada e) {
    return kMensajes[static_cast<std::size_t>(e) - 1];
}

void Derivada::Falla(ErrorDerivada e) { Falla(Numero(e), std::string(Mensaje(e))); }

// The flag must reach both calculators, because either can be the one working when it is raised.
// calcNum_ may not exist yet; Calcula passes it the stored pointer on creating it.
void Derivada::Cancelacion(const std::atomic<bool>* bandera) {
    cancelar_ = bandera;
    calc_.Cancelacion(bandera);
    if (calcNum_) calcNum_->Cancelacion(bandera);
}

// Relaxed order is enough: only the flag itself is read, and no other data is published through
// it.
bool Derivada::Cancelado() const { return cancelar_ != nullptr && cancelar_->load(std::memory_order_relaxed); }

// Line -1 marks an error with no place in the text. The column and length are left untouched.
void Derivada::Falla(int32_t numero, std::string descripcion) {
    informe_.ErrNumber = numero;
    informe_.ErrLin = -1;
    informe_.ErrDesc = std::move(descripcion);
}

bool Derivada::ValidaNombre(std::string_view nombre, std::string_view otro) {
    informe_.ErrNumber = 0;
    ErrorDerivada error;
    // El nombre interno se compara sin escribirlo: se valida en cada ecuación.
    FalloNombre fallo = ValidaNombreVariable(nombre, {}, otro);
    if (fallo != FalloNombre::NoEsIdentificador && EsNombreDiferencial(nombre, varDep_, varInd_))
        fallo = FalloNombre::Interna;
    switch (fallo) {
        case FalloNombre::Interna: error = ErrorDerivada::VariableInterna; break;
        case FalloNombre::NoEsIdentificador: error = ErrorDerivada::IdentificadorNoValido; break;
        case FalloNombre::IgualALaOtra: error = ErrorDerivada::VariablesIguales; break;
        default: return true;
    }
    Falla(error);
    return false;
}

void Derivada::Reinicia() {
    varDep_ = "Y";
    varInd_ = "X";
    pasToPas_ = false;
    apuntaReglas_ = false;
    usadas_ = nullptr;
    pasos_.clear();
    largoPasos_ = 0;
    informe_ = InformeError{0, 0, 0, 0, {}};
    Cancelacion(nullptr);
}

// With Y and X in force, VarDep("X") is refused as equal to the other, so swapping the two names
// needs a third one in between.
void Derivada::VarDep(std::string_view nombre) {
    if (ValidaNombre(nombre, varInd_)) varDep_ = nombre;
}

void Derivada::VarInd(std::string_view nombre) {
    if (ValidaNombre(nombre, varDep_)) varInd_ = nombre;
}

// Capped at 32767 to fit the return type. Paso uses the same bound, so later steps are stored but
// cannot be asked for.
int16_t Derivada::Pasos() const {
    return static_cast<int16_t>(std::min<std::size_t>(pasos_.size(), std::numeric_limits<int16_t>::max()));
}

std::string Derivada::Paso(int16_t indice) const {
    if (indice < 1 || indice > Pasos()) return {};
    return pasos_[static_cast<std::size_t>(indice - 1)];
}

// The length is checked before storing, so the step that passes the limit is not kept. The
// exception also ends the expansion that was producing steps.
void Derivada::Anota(std::string paso) {
    if (!pasToPas_) return;
    largoPasos_ += paso.size();
    if (largoPasos_ > kLargoMaximoPasos) throw Fallo(Numero(ErrorDerivada::PasosDemasiadoLargos));
    pasos_.push_back(std::move(paso));
}

std::optional<Derivada::Apuntada> Derivada::Apuntadas() {
    // Una copia apuntaría a las reglas del original.
    const bool propias = (reglas_ && usadas_ == &*reglas_) || (otras_ && usadas_ == &*otras_);
    if (!propias || informe_.ErrNumber != 0) return std::nullopt;
    return Apuntada{usadas_, sintax_.Izquierdo(), sintax_.Derecho()};
}

std::string Derivada::Derivar(std::string_view texto) {
    informe_.ErrNumber = 0;
    usadas_ = nullptr;
    pasos_.clear();
    largoPasos_ = 0;
    trabajo_.clear();
    desbordo_ = false;
    std::string resultado;
    try {
        resultado = Calcula(texto);
        // Sin despeje por desbordar: se dice lo que pas�, no que la ecuaci�n no se despeja.
        if (informe_.ErrNumber == Numero(ErrorDerivada::NoSeDespejo) && desbordo_)
            Falla(kErrDesbordamiento, DescripcionEstandar(kErrDesbordamiento));
    } catch (const Fallo& f) {
        int64_t n = int64_t{f.Numero()} - kBaseErrores;
        if (n >= 1 && n <= static_cast<int64_t>(kMensajes.size()))
            Falla(static_cast<ErrorDerivada>(n));
        else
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
    // Sólo la ecuación: los comentarios, como los pasos ya escritos, no son parte de ella.
    if (ContieneNombre(sintax_.Expr(), diferencial)) {
        Falla(ErrorDerivada::VariableInterna);
        return {};
    }

    // L - (R) sobre el árbol que dejó la comprobación, como la suma que daría leer su texto.
    const std::string& expr = sintax_.Expr();
    const std::size_t igual = expr.find('=');
    Arbol& arbol = sintax_.Arbol();
    const Nodo izquierdo = sintax_.Izquierdo();
    const Nodo derecho = sintax_.Derecho();
    terminos_.clear();
    if (arbol.Tipo(izquierdo) == TipoNodo::Suma) {
        auto ops = arbol.Operandos(izquierdo);
        terminos_.assign(ops.begin(), ops.end());
    } else {
        terminos_.push_back({'+', izquierdo});
    }
    terminos_.push_back({'-', arbol.Parentesis(derecho)});
    const Contenido raiz{arbol.Cadena(TipoNodo::Suma, terminos_)};

    // Una copia de este objeto traería reglas sobre el árbol de otro: se rehacen.
    if (reglas_ && &reglas_->Arbol_() == &arbol) reglas_->Reinicia(varDep_, varInd_);
    else reglas_.emplace(arbol, varDep_, varInd_);
    ReglasDerivada& reglas = *reglas_;
    if (apuntaReglas_) reglas.ApuntaReglas(true);
    usadas_ = &reglas;
    // Una parte constante sin valor desaparecería de la derivada: se dice dónde está.
    if (!calcNum_) {
        calcNum_.emplace();
        calcNum_->CalcExpNum(true);
        calcNum_->Cancelacion(cancelar_);
    }
    ComprobacionConstantes constantes(reglas, *calcNum_);
    auto parte = constantes.Primera(izquierdo, 0);
    if (!parte) parte = constantes.Primera(derecho, igual + 1);
    if (parte) {
        const PosicionTexto pos = PosicionEnDocumento(texto, expr, parte->desde, parte->largo);
        informe_ = {parte->numero, pos.lin, pos.col, pos.largo, std::move(parte->descripcion)};
        return {};
    }
    std::string valor = Desarrolla(reglas, raiz, diferencial);
    return ConConstantesOcultas(std::move(valor), reglas, izquierdo, derecho, raiz, diferencial);
}

std::string Derivada::Desarrolla(ReglasDerivada& reglas, const Contenido& raiz, const std::string& diferencial) {
    Arbol& arbol = sintax_.Arbol();
    DesarrolloDerivada desarrollo(reglas, cancelar_);
    // El calculador toma el desarrollo en nodos; sólo lo que no se lee así (anidado de más,
    // o demasiado grande) pasa por su texto, con el mismo resultado.
    std::optional<Nodo> arbolTrabajo;
    if (pasToPas_) {
        std::string paso;
        reglas.Escribe(raiz, paso);
        Anota(paso + " = 0 -->");
        trabajo_ = desarrollo.ConPasos(raiz, [this](std::string p) { Anota(std::move(p)); });
        arbolTrabajo = desarrollo.CompletoArbol(raiz, kLargoMaximoTrabajo, kEntradasMaximas);
    } else {
        arbolTrabajo = desarrollo.CompletoArbol(raiz, kLargoMaximoTrabajo, kEntradasMaximas);
        if (!arbolTrabajo) {
            auto completo = desarrollo.Completo(raiz, kLargoMaximoTrabajo, kEntradasMaximas);
            if (!completo) throw Fallo(Numero(ErrorDerivada::DemasiadoGrande));
            trabajo_ = std::move(*completo);
        }
    }
    if (Cancelado()) throw Fallo(Numero(ErrorDerivada::Cancelada));

    std::string valor = arbolTrabajo ? calc_.Desp_axNb(arbol, *arbolTrabajo, diferencial)
                                     : calc_.Desp_axNb(trabajo_, diferencial);
    if (calc_.ErrNumber() != 0) {
        // Una sola cancelación para quien la pidió, pare donde pare.
        if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado)) throw Fallo(Numero(ErrorDerivada::Cancelada));
        if (EsLimiteDelCalculador(calc_.ErrNumber()))
            Falla(calc_.ErrNumber(), calc_.ErrDesc());
        else
            Falla(ErrorDerivada::NoSeDespejo);
        desbordo_ = desbordo_ || calc_.ErrNumber() == kErrDesbordamiento;
        return {};
    }
    if (pasToPas_) {
        Anota(std::string(QuitaParentesis(trabajo_)) + " = 0 -->");
        Anota(diferencial + " = " + valor);
    }
    return valor;
}


// Una función o potencia que sólo nombra la variable (ArcSin(x/x)) deja en su regla un 0/0
// que el despeje no resuelve. Sólo si la derivación falla así, o da un texto sin valor en
// ningún punto, se repite con esas partes constantes; si tampoco sale, queda lo de antes.
std::string Derivada::ConConstantesOcultas(std::string valor, ReglasDerivada& reglas, Nodo izquierdo, Nodo derecho,
                                           const Contenido& raiz, const std::string& diferencial) {
    const bool fallo = informe_.ErrNumber == Numero(ErrorDerivada::NoSeDespejo);
    if (!fallo && informe_.ErrNumber != 0) return valor;
    ConstantesOcultas ocultas(reglas, *calcNum_, varDep_, varInd_);
    if (!fallo && !(ocultas.LlamaConConstante(valor) && ocultas.SinValorEnNingunPunto(valor))) return valor;
    std::vector<Nodo> constantes;
    if (!ocultas.Busca(izquierdo, constantes) || !ocultas.Busca(derecho, constantes) || constantes.empty())
        return valor;

    std::vector<std::string> pasos = std::move(pasos_);
    const std::size_t largoPasos = largoPasos_;
    InformeError informe = informe_;
    pasos_.clear();
    largoPasos_ = 0;
    informe_.ErrNumber = 0;
    ReglasDerivada& otras = otras_.emplace(sintax_.Arbol(), varDep_, varInd_);
    otras.ApuntaReglas(apuntaReglas_);
    for (Nodo n : constantes) otras.Constante(n);
    std::string nuevo;
    try {
        nuevo = Desarrolla(otras, raiz, diferencial);
    } catch (const Fallo& f) {
        // Un límite de trabajo en el reintento no cambia el error que ya había.
        if (f.Numero() == Numero(ErrorDerivada::Cancelada)) throw;
        informe_.ErrNumber = f.Numero();
    }
    if (informe_.ErrNumber == 0 && !ocultas.SinValorEnNingunPunto(nuevo)) {
        usadas_ = &otras;
        return nuevo;
    }
    pasos_ = std::move(pasos);
    largoPasos_ = largoPasos;
    informe_ = std::move(informe);
    return valor;
}

}  // namespace calquin
