/*
 * Looks up constants and functions in the language table and turns the state that comes with each
 * function value into either a number or a thrown Fallo.
 */
#include "symbolic/FuncionesCalc.h"

#include "base/InformeError.h"
#include "base/Lenguaje.h"

namespace calquin {

double ValorConst(std::string_view nombre) {
    const auto c = BuscaConstante(nombre);
    return c ? ValorConstante(*c) : 0;
}

double EvalFuncion(Tok codigo, double x) {
    if (!EsFuncion(codigo)) return 0;
    const ValorFuncion v = Fila(FuncionDe(codigo)).valor(x);
    switch (v.estado) {
        case EstadoValor::Bien: return v.valor;
        case EstadoValor::FueraDeDominio: throw Fallo(kErrArgumento);
        case EstadoValor::DivisionCero: throw Fallo(kErrDivisionCero);
        case EstadoValor::Desborda: throw Fallo(kErrDesbordamiento);
    }
    // Reached only if estado matches no case.
    return 0;
}

}  // namespace calquin
