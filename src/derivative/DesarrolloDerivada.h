// Desarrollo de las derivadas pendientes hasta que no queda ninguna, con sus pasos si se piden.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "derivative/ReglasDerivada.h"

namespace calquin {

class DesarrolloDerivada {
public:
    // La bandera, si la hay, se mira a menudo: en true se levanta el error de cancelación.
    DesarrolloDerivada(ReglasDerivada& reglas, const std::atomic<bool>* cancelar);

    // El texto con todas las derivadas hechas. Cada contenido se deriva una sola vez aunque
    // aparezca muchas; nullopt si el texto pasaría de largoMaximo o las derivadas distintas
    // de entradasMaximas.
    std::optional<std::string> Completo(const Contenido& raiz, uint64_t largoMaximo, std::size_t entradasMaximas);

    // El árbol que daría leer el texto de Completo, sin escribirlo: cada regla rellena los
    // nodos de su plantilla, y los contenidos entran como los nodos que ya son. nullopt si
    // pasa de los límites o si el texto no se leería así (anidado de más): entonces hay que
    // leer el texto.
    std::optional<Nodo> CompletoArbol(const Contenido& raiz, uint64_t largoMaximo, std::size_t entradasMaximas);

    // Como Completo, pero hace las derivadas de una en una, de izquierda a derecha, y antes de
    // cada una entrega el texto con las pendientes escritas «D(...)».
    std::string ConPasos(const Contenido& raiz, const std::function<void(std::string)>& anota);

private:
    uint64_t LargoDe(uint32_t entrada, uint64_t tope, std::size_t entradasMaximas);
    void MiraCancelacion();

    ReglasDerivada& reglas_;
    const std::atomic<bool>* cancelar_;
    std::vector<uint64_t> largos_;  // por entrada; kSinLargo si no se sabe
    unsigned vueltas_ = 0;
};

// El texto desarrollado de L-(R) para la ecuación normalizada «L=R» (el Expr de SintaxExp),
// sin despejar; nullopt si no se lee o pasa de los límites de Derivada.
std::optional<std::string> DesarrollaEcuacion(std::string_view expr, std::string_view varDep, std::string_view varInd);

}  // namespace calquin
