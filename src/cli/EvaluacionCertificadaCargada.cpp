// La evaluación certificada de calquin-derivar: llama al módulo, que se abre la primera vez que hace falta.
#include <cstdio>
#include <new>

#include "cli/CargaModulo.h"
#include "cli/ModuloCertificada.h"
#include "derivative/ConstanteExacta.h"
#include "resultado/EvaluacionCertificada.h"

namespace calquin {

namespace {

// Arb y FLINT no se cargan al arrancar: sólo quien comprueba o evalúa en un punto los paga.
struct Modulo {
    CompilaCertificadoModulo* compila = nullptr;
    LiberaCertificadoModulo* libera = nullptr;
    EvaluaCertificadoModulo* evalua = nullptr;
    UsaCertificadoModulo* usa = nullptr;
    DecideConstanteModulo* decide = nullptr;
};

// The initializer of a local static runs once even if several threads arrive together, so the
// module is looked up, and a failure printed, one time. Later calls get the same table, either
// complete or all null.
const Modulo& Cargado() {
    static const Modulo m = [] {
        Modulo r;
        std::string error;
        auto carga = [&](const char* funcion) {
            // Once error holds a reason the remaining lookups are skipped and give nullptr, so the
            // message is about the first function that could not be loaded.
            return error.empty() ? CargaFuncionDeModulo(kArchivoModuloCertificada, funcion, "de evaluación certificada",
                                                        "se evalúa sólo con doubles", error)
                                 : nullptr;
        };
        void* c = carga(kFuncionCompilaCertificado);
        void* l = carga(kFuncionLiberaCertificado);
        void* e = carga(kFuncionEvaluaCertificado);
        void* u = carga(kFuncionUsaCertificado);
        void* d = carga(kFuncionDecideConstante);
        // All or nothing: if one of the five is missing, r goes back with null pointers, which
        // lets callers test a single pointer to know about the rest.
        if (!c || !l || !e || !u || !d) {
            std::fprintf(stderr, "calquin-derivar: %s\n", error.c_str());
            return r;
        }
        r.compila = reinterpret_cast<CompilaCertificadoModulo*>(c);
        r.libera = reinterpret_cast<LiberaCertificadoModulo*>(l);
        r.evalua = reinterpret_cast<EvaluaCertificadoModulo*>(e);
        r.usa = reinterpret_cast<UsaCertificadoModulo*>(u);
        r.decide = reinterpret_cast<DecideConstanteModulo*>(d);
        return r;
    }();
    return m;
}

}  // namespace

std::optional<EvaluacionCertificada> EvaluacionCertificada::Compila(const Arbol& arbol, Nodo n,
                                                                    std::span<const std::string_view> variables,
                                                                    std::string* desconocida) {
    const Modulo& m = Cargado();
    if (m.compila == nullptr) return std::nullopt;
    bool sinMemoria = false;
    const void* p = m.compila(arbol, n, variables, desconocida, sinMemoria);
    // The module reports lack of memory through the flag; here it becomes an exception again, so
    // it is not mistaken for an expression that does not compile.
    if (sinMemoria) throw std::bad_alloc();
    if (p == nullptr) return std::nullopt;
    EvaluacionCertificada e;
    // The module's own release function is the deleter, and copies of the object share the program
    // until the last one goes.
    e.programa_ = std::shared_ptr<const void>(p, m.libera);
    return e;
}

ValorCertificado EvaluacionCertificada::Evalua(const PedidoCertificado& pedido) const {
    ValorCertificado valor;
    // Needs an object obtained from a successful Compila: that is what guarantees a loaded table,
    // and the pointer is called without testing it.
    Cargado().evalua(programa_.get(), pedido, valor);
    return valor;
}

bool EvaluacionCertificada::Usa(std::size_t variable) const { return Cargado().usa(programa_.get(), variable); }

// La derivación sólo la pide donde los doubles no deciden: el módulo se abre entonces.
Exacta DecideConstante(const Arbol& arbol, Nodo n) {
    const Modulo& m = Cargado();
    return m.decide ? m.decide(arbol, n) : Exacta::NoSeSabe;
}

}  // namespace calquin
