// Sólo va en el módulo: calquin-derivar llega a estas funciones por EvaluacionCertificadaCargada.
#include "cli/ModuloCertificada.h"

#include <new>
#include <type_traits>

#include "resultado/MotorCertificado.h"

// A C linkage symbol carries no parameter types, so looking it up by name cannot detect a changed
// signature. The static_assert ties the definition to the alias the caller casts to; the name must
// also match the string in the header.
extern "C" __attribute__((visibility("default"))) const void* calquin_certificada_compila_1(
    const calquin::Arbol& arbol, calquin::Nodo n, std::span<const std::string_view> variables,
    std::string* desconocida, bool& sinMemoria) {
    static_assert(std::is_same_v<decltype(calquin_certificada_compila_1), calquin::CompilaCertificadoModulo>);
    // Reset on entry so the caller can tell two null results apart: with false the expression did
    // not compile, with true memory ran out.
    sinMemoria = false;
    try {
        return calquin::CompilaCertificado(arbol, n, variables, desconocida);
    } catch (const std::bad_alloc&) {
        sinMemoria = true;
        return nullptr;
    }
}

// It ends up as the deleter of the shared_ptr that Compila creates, so it runs when the last copy
// of the evaluation is destroyed.
extern "C" __attribute__((visibility("default"))) void calquin_certificada_libera_1(const void* programa) {
    static_assert(std::is_same_v<decltype(calquin_certificada_libera_1), calquin::LiberaCertificadoModulo>);
    calquin::LiberaCertificado(programa);
}

// El valor sale por referencia: una función de enlace C no devuelve bien un tipo de C++.
extern "C" __attribute__((visibility("default"))) void calquin_certificada_evalua_2(
    const void* programa, const calquin::PedidoCertificado& pedido, calquin::ValorCertificado& valor) {
    static_assert(std::is_same_v<decltype(calquin_certificada_evalua_2), calquin::EvaluaCertificadoModulo>);
    try {
        // The assignment is inside the try too, and if anything throws, the caller receives a
        // default ValorCertificado instead of a partial one.
        valor = calquin::EvaluaCertificado(programa, pedido);
    } catch (...) {
        // Sin memoria para los registros: no se sabe.
        valor = {};
    }
}

extern "C" __attribute__((visibility("default"))) bool calquin_certificada_usa_1(const void* programa,
                                                                                 std::size_t variable) {
    static_assert(std::is_same_v<decltype(calquin_certificada_usa_1), calquin::UsaCertificadoModulo>);
    return calquin::UsaCertificado(programa, variable);
}

extern "C" __attribute__((visibility("default"))) calquin::Exacta calquin_decide_constante_1(const calquin::Arbol& arbol,
                                                                                          calquin::Nodo n) {
    static_assert(std::is_same_v<decltype(calquin_decide_constante_1), calquin::DecideConstanteModulo>);
    try {
        return calquin::DecideConstante(arbol, n);
    } catch (...) {
        // The same answer that calquin-derivar gives when the module cannot be opened, so whoever
        // asks has a single undecided case to handle.
        return calquin::Exacta::NoSeSabe;
    }
}
