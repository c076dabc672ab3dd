// Lo que escriben las órdenes de derivada segunda (y de orden 3 y 4): cabecera y resultado, una sola pieza.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "derivative/DerivadaSuperior.h"
#include "editor/AjustesDerivacion.h"
#include "editor/TextoDerivacion.h"
#include "format/FormatNum.h"

namespace calquin {

// «segunda», «tercera», «cuarta»; "" fuera de 2 a 4.
std::string_view NombreOrden(int orden);

// «d2y/dx2» para el orden 2 con y, x; el orden 1 es el «dy/dx» de siempre.
std::string SimboloDerivada(int orden, std::string_view dep, std::string_view ind);

// El simplificador acorta cada derivada antes de la siguiente y la que se escribe; sin él se
// escribe la forma del calculador. Está por encima del editor, así que el programa lo pone al
// arrancar; los derivadores que se creen después lo usan.
using SimplificaTexto = std::optional<std::string> (*)(std::string_view texto);
void PonSimplificadorDerivadas(SimplificaTexto s);

// Deriva documentos uno tras otro con ajustes.Orden (2 a 4), con el mismo calculador.
class DerivadorOrden {
public:
    DerivadorOrden();

    // Como DerivaDocumento sin pasos. t.Derivada es la derivada pedida (la primera, en
    // Derivadas()); las piezas son una sola: la orden se deshace de una vez.
    void Deriva(std::string_view documento, const AjustesDerivacion& ajustes, std::optional<int16_t> colsVista,
                const std::atomic<bool>* cancelar, TextoDerivacion& t);

    // De la primera a la pedida, sin formatear, del último Deriva que fue bien.
    const std::vector<std::string>& Derivadas() const { return superior_.Derivadas(); }

private:
    DerivadaSuperior superior_;
    FormatNum formato_;
};

TextoDerivacion DerivaDocumentoOrden(std::string_view documento, const AjustesDerivacion& ajustes,
                                     std::optional<int16_t> colsVista, const std::atomic<bool>* cancelar = nullptr);

}  // namespace calquin
