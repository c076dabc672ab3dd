// Simplifica y TamanoExpresion de calquin-derivar: llaman al módulo, que se abre la primera vez.
#include <cstdio>
#include <new>

#include "cli/CargaModulo.h"
#include "cli/ModuloSimplificador.h"
#include "resultado/Simplificador.h"

namespace calquin {

namespace {

// El arranque no carga FLINT (un milisegundo largo por proceso): sólo quien simplifica lo paga.
struct Modulo {
    SimplificaModulo* simplifica = nullptr;
    TamanoExpresionModulo* tamano = nullptr;
};

const Modulo& Cargado() {
    static const Modulo m = [] {
        Modulo r;
        std::string error;
        void* s = CargaFuncionDeModulo(kArchivoModuloSimplificador, kFuncionSimplifica, "de simplificación",
                                       "no se simplifica", error);
        void* t = s ? CargaFuncionDeModulo(kArchivoModuloSimplificador, kFuncionTamanoExpresion,
                                           "de simplificación", "no se simplifica", error)
                    : nullptr;
        if (s == nullptr || t == nullptr) {
            // Una vez: quien pidió --simplificar sabe así por qué no sale simplificada.
            std::fprintf(stderr, "calquin-derivar: %s\n", error.c_str());
            return r;
        }
        r.simplifica = reinterpret_cast<SimplificaModulo*>(s);
        r.tamano = reinterpret_cast<TamanoExpresionModulo*>(t);
        return r;
    }();
    return m;
}

}  // namespace

bool SimplificadorDisponible() { return Cargado().simplifica != nullptr; }

Simplificacion SimplificaDetallado(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite,
                                   const OpcionesSimplificar& opciones) {
    const Modulo& m = Cargado();
    if (m.simplifica == nullptr) return {};
    Simplificacion salida;
    if (!m.simplifica(arbol, n, limite, opciones, salida)) throw std::bad_alloc();
    return salida;
}

std::optional<std::string> Simplifica(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite) {
    return SimplificaDetallado(arbol, n, limite).texto;
}

// Sólo se mide lo que el módulo simplificó: sin él no se llega aquí.
int TamanoExpresion(std::string_view texto) {
    const Modulo& m = Cargado();
    return m.tamano ? m.tamano(texto) : 0;
}

}  // namespace calquin
