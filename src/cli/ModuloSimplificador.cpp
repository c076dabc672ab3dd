// Sólo va en el módulo: calquin-derivar llega a estas funciones por SimplificadorCargado.
#include "cli/ModuloSimplificador.h"

#include <new>
#include <type_traits>

#include "resultado/Simplificador.h"

extern "C" __attribute__((visibility("default"))) bool calquin_simplifica_2(
    const calquin::Arbol& arbol, calquin::Nodo n, std::chrono::steady_clock::time_point limite,
    const calquin::OpcionesSimplificar& opciones, calquin::Simplificacion& salida) {
    static_assert(std::is_same_v<decltype(calquin_simplifica_2), calquin::SimplificaModulo>);
    try {
        salida = calquin::SimplificaDetallado(arbol, n, limite, opciones);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (...) {
        // Lo que no se esperaba se toma como una simplificación que no sale.
        salida = calquin::Simplificacion{};
        return true;
    }
}

extern "C" __attribute__((visibility("default"))) int calquin_tamano_expresion_1(std::string_view texto) {
    static_assert(std::is_same_v<decltype(calquin_tamano_expresion_1), calquin::TamanoExpresionModulo>);
    return calquin::TamanoExpresion(texto);
}
