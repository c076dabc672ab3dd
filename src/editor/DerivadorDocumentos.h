// Derivación de un documento tras otro con la misma Derivada y el mismo FormatNum.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include <memory>

#include "derivative/Derivada.h"
#include "editor/AjustesDerivacion.h"
#include "editor/TextoDerivacion.h"
#include "format/FormatNum.h"

namespace calquin {

// Lo que DerivaDocumento escribe, sin rehacer en cada documento el derivador, el
// calculador y sus tablas: quien deriva muchos seguidos (un hilo de --lineas) guarda uno.
// El resultado de cada documento es el mismo que daría un derivador nuevo.
class DerivadorDocumentos {
public:
    // Como DerivaDocumento; t se vacía y se rellena, y sus cadenas se reutilizan.
    void Deriva(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar, TextoDerivacion& t);

    // Sólo Error, Derivada y Formateada, sin partir ni piezas: lo que imprime --lineas.
    void DerivaFormateada(std::string_view documento, const AjustesDerivacion& ajustes, TextoDerivacion& t);

private:
    bool Calcula(std::string_view documento, const AjustesDerivacion& ajustes, bool pasoAPaso,
                 const std::atomic<bool>* cancelar, TextoDerivacion& t);

    Derivada derivada_;
    FormatNum formato_;
    std::shared_ptr<class DerivadorOrden> orden_;  // sólo si se pide un orden mayor que 1
};

}  // namespace calquin
