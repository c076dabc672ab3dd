// Derivada de la variable dependiente en una ecuación explícita o implícita, con sus pasos.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "derivative/ReglasDerivada.h"
#include "symbolic/CalcSimbolic.h"
#include "base/InformeError.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

namespace calquin {

// Errores propios: el número es kBaseErrores + el valor.
enum class ErrorDerivada : int32_t {
    VariableInterna = 1,
    IdentificadorNoValido = 2,
    NoSeDespejo = 3,
    VariablesIguales = 4,
    // Límites de trabajo: ninguna ecuación que el editor admita debe colgar la derivación.
    DemasiadoGrande = 5,
    PasosDemasiadoLargos = 6,
    Cancelada = 7,
};

class Derivada {
public:
    Derivada() = default;

    // Como recién creado (variables, pasos, informe, cancelación), pero conserva el árbol y
    // los calculadores con lo que ya tienen (y las reglas, su memoria): derivar después da lo
    // mismo que con uno nuevo.
    void Reinicia();

    // Al asignar se valida el nombre; si no vale queda el anterior y el informe lo dice.
    const std::string& VarDep() const { return varDep_; }
    void VarDep(std::string_view nombre);
    const std::string& VarInd() const { return varInd_; }
    void VarInd(std::string_view nombre);

    bool PasToPas() const { return pasToPas_; }
    void PasToPas(bool valor) { pasToPas_ = valor; }

    // Pasos del último Derivar (sólo con PasToPas); Paso cuenta desde 1 y fuera de
    // 1..Pasos da "".
    int16_t Pasos() const;
    std::string Paso(int16_t indice) const;

    // Con true, las reglas apuntan qué regla dio cada paso (para explicar la derivada); sin
    // pedirlo, derivar no lo paga.
    void ApuntaReglas(bool valor) { apuntaReglas_ = valor; }
    // Tras un Derivar sin error con ApuntaReglas: las reglas que dieron la derivada, sobre el
    // árbol de la ecuación, y sus dos miembros. Valen hasta el siguiente Derivar.
    struct Apuntada {
        ReglasDerivada* reglas = nullptr;
        Nodo izquierdo = 0, derecho = 0;
    };
    std::optional<Apuntada> Apuntadas();

    // La derivada como texto del calculador; "" si falla, con el motivo en el informe.
    // El texto puede ocupar varias líneas (CR LF) con comentarios alrededor de la ecuación.
    std::string Derivar(std::string_view texto);

    int32_t ErrNumber() const { return informe_.ErrNumber; }
    int32_t ErrLin() const { return informe_.ErrLin; }
    int32_t ErrCol() const { return informe_.ErrCol; }
    int32_t ErrLen() const { return informe_.ErrLen; }
    const std::string& ErrDesc() const { return informe_.ErrDesc; }
    const InformeError& Informe() const { return informe_; }

    // Texto de un error propio (Windows-1252).
    static std::string_view Mensaje(ErrorDerivada e);

    // Con la bandera en true el Derivar en curso (y el calculador) para pronto con el
    // error Cancelada. nullptr la quita; la bandera debe vivir mientras se use.
    void Cancelacion(const std::atomic<bool>* bandera);

    // Caracteres de la derivada desarrollada y derivadas distintas que se hacen: cotas de
    // tiempo y memoria, muy por encima de cualquier ecuación que se despeje en un segundo.
    static constexpr std::size_t kLargoMaximoTrabajo = std::size_t{8} << 20;
    static constexpr std::size_t kEntradasMaximas = std::size_t{1} << 20;
    // Caracteres de todos los pasos juntos: bastante más de lo que cabe en un documento.
    static constexpr std::size_t kLargoMaximoPasos = std::size_t{4} << 20;

private:
    bool ValidaNombre(std::string_view nombre, std::string_view otro);
    std::string Calcula(std::string_view texto);
    std::string Desarrolla(ReglasDerivada& reglas, const Contenido& raiz, const std::string& diferencial);
    std::string ConConstantesOcultas(std::string valor, ReglasDerivada& reglas, Nodo izquierdo, Nodo derecho,
                                     const Contenido& raiz, const std::string& diferencial);
    void Anota(std::string paso);
    void Falla(int32_t numero, std::string descripcion);
    void Falla(ErrorDerivada e);
    bool Cancelado() const;

    std::string varDep_ = "Y";
    std::string varInd_ = "X";
    bool pasToPas_ = false;
    std::vector<std::string> pasos_;
    std::size_t largoPasos_ = 0;
    const std::atomic<bool>* cancelar_ = nullptr;
    std::string trabajo_;
    bool desbordo_ = false;  // el despeje par� por un n�mero que no cabe
    std::vector<Operando> terminos_;
    InformeError informe_{0, 0, 0, 0, {}};
    SintaxExp sintax_;
    CalcSimbolic calc_;
    std::optional<CalcSimbolic> calcNum_;  // evalúa las partes constantes; se crea si hace falta
    std::optional<ReglasDerivada> reglas_;  // sobre el árbol de sintax_; sus tablas pasan de una ecuación a otra
    std::optional<ReglasDerivada> otras_;   // las del reintento con partes constantes
    ReglasDerivada* usadas_ = nullptr;      // las que dieron el último resultado
    bool apuntaReglas_ = false;
};

}  // namespace calquin
