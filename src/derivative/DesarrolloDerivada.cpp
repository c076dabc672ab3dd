#include "derivative/DesarrolloDerivada.h"

#include <algorithm>
#include <limits>

#include "base/InformeError.h"
#include "derivative/Derivada.h"
#include "derivative/TextoExpresion.h"

namespace calquin {

namespace {

constexpr uint64_t kSinLargo = std::numeric_limits<uint64_t>::max();

[[noreturn]] void Lanza(ErrorDerivada e) { throw Fallo(kBaseErrores + static_cast<int32_t>(e)); }

}  // namespace

DesarrolloDerivada::DesarrolloDerivada(ReglasDerivada& reglas, const std::atomic<bool>* cancelar)
    : reglas_(reglas), cancelar_(cancelar) {}

void DesarrolloDerivada::MiraCancelacion() {
    if (cancelar_ != nullptr && (++vueltas_ & 255) == 0 && cancelar_->load(std::memory_order_relaxed))
        Lanza(ErrorDerivada::Cancelada);
}

// Largo del desarrollo de una entrada, sin escribirlo: con pila propia, porque una suma
// larga anida tantas derivadas como términos. Se satura en tope.
uint64_t DesarrolloDerivada::LargoDe(uint32_t raiz, uint64_t tope, std::size_t entradasMaximas) {
    struct Marco {
        uint32_t entrada;
        uint32_t siguiente;
        uint64_t suma;
    };
    std::vector<Marco> pila{{raiz, 0, 0}};
    while (!pila.empty()) {
        Marco& m = pila.back();
        auto trozos = reglas_.Trozos(m.entrada);
        if (m.siguiente == trozos.size()) {
            const uint64_t largo = std::min(m.suma, tope);
            const uint32_t hecha = m.entrada;
            if (hecha >= largos_.size()) largos_.resize(reglas_.Entradas(), kSinLargo);
            largos_[hecha] = largo;
            pila.pop_back();
            if (!pila.empty()) pila.back().suma = std::min(pila.back().suma + largo, tope);
            continue;
        }
        const Trozo t = trozos[m.siguiente++];
        switch (t.tipo) {
            case Trozo::Tipo::Texto: m.suma = std::min(m.suma + t.texto.size(), tope); break;
            case Trozo::Tipo::Contenido: m.suma = std::min(m.suma + reglas_.Largo(t.contenido), tope); break;
            case Trozo::Tipo::Marca: {
                MiraCancelacion();
                const uint32_t e = reglas_.Entrada(t.contenido);
                if (reglas_.Entradas() > entradasMaximas) return kSinLargo;
                if (e < largos_.size() && largos_[e] != kSinLargo) {
                    pila.back().suma = std::min(pila.back().suma + largos_[e], tope);
                } else {
                    pila.push_back({e, 0, 0});
                }
                break;
            }
        }
    }
    return largos_[raiz];
}

std::optional<std::string> DesarrolloDerivada::Completo(const Contenido& raiz, uint64_t largoMaximo,
                                                        std::size_t entradasMaximas) {
    const uint32_t primera = reglas_.Entrada(raiz);
    const uint64_t largo = LargoDe(primera, largoMaximo + 1, entradasMaximas);
    if (largo > largoMaximo) return std::nullopt;

    std::string salida;
    salida.reserve(static_cast<std::size_t>(largo));
    struct Marco {
        uint32_t entrada;
        uint32_t siguiente;
    };
    std::vector<Marco> pila{{primera, 0}};
    while (!pila.empty()) {
        Marco& m = pila.back();
        auto trozos = reglas_.Trozos(m.entrada);
        if (m.siguiente == trozos.size()) {
            pila.pop_back();
            continue;
        }
        const Trozo t = trozos[m.siguiente++];
        switch (t.tipo) {
            case Trozo::Tipo::Texto: salida += t.texto; break;
            case Trozo::Tipo::Contenido: reglas_.Escribe(t.contenido, salida); break;
            case Trozo::Tipo::Marca: pila.push_back({reglas_.Entrada(t.contenido), 0}); break;
        }
    }
    return salida;
}

std::string DesarrolloDerivada::ConPasos(const Contenido& raiz, const std::function<void(std::string)>& anota) {
    std::string hecho;              // lo que ya no tiene derivadas pendientes
    std::vector<Trozo> resto;       // al revés: el último es el siguiente
    resto.push_back({Trozo::Tipo::Marca, {}, raiz});
    for (;;) {
        while (!resto.empty() && resto.back().tipo != Trozo::Tipo::Marca) {
            const Trozo& t = resto.back();
            if (t.tipo == Trozo::Tipo::Texto)
                hecho += t.texto;
            else
                reglas_.Escribe(t.contenido, hecho);
            resto.pop_back();
        }
        if (resto.empty()) return hecho;
        MiraCancelacion();

        std::string paso = hecho;
        for (std::size_t i = resto.size(); i-- > 0;) {
            const Trozo& t = resto[i];
            if (t.tipo == Trozo::Tipo::Texto) {
                paso += t.texto;
            } else if (t.tipo == Trozo::Tipo::Contenido) {
                reglas_.Escribe(t.contenido, paso);
            } else {
                paso += "D(";
                reglas_.Escribe(t.contenido, paso);
                paso += ')';
            }
        }
        std::string_view sin = QuitaParentesis(paso);
        anota(std::string(sin) + " = ");

        const Contenido marca = resto.back().contenido;
        resto.pop_back();
        auto trozos = reglas_.Aplica(marca);
        resto.insert(resto.end(), trozos.rbegin(), trozos.rend());
    }
}

std::optional<std::string> DesarrollaEcuacion(std::string_view expr, std::string_view varDep, std::string_view varInd) {
    const std::size_t igual = expr.find('=');
    if (igual == std::string_view::npos) return std::nullopt;
    Arbol arbol;
    auto raiz = LeeArbol(arbol, std::string(expr.substr(0, igual)) + "-(" + std::string(expr.substr(igual + 1)) + ")");
    if (!raiz) return std::nullopt;
    ReglasDerivada reglas(arbol, varDep, varInd);
    return DesarrolloDerivada(reglas, nullptr).Completo(Contenido{*raiz}, Derivada::kLargoMaximoTrabajo,
                                                        Derivada::kEntradasMaximas);
}

}  // namespace calquin
