// Lectura de un guion por trozos: junta en memoria sólo lo que cabe en el documento.
#pragma once

#include <string>
#include <string_view>

#include "editor/CodificacionGuion.h"
#include "editor/CortadorLineas.h"

namespace calquin {

class LectorGuion {
public:
    LectorGuion();

    void Añade(std::string_view bytes);
    // Decide la codificación con todo lo leído y deja el texto del documento.
    GuionLeido Termina();

private:
    enum class Forma { PorVer, Bytes, Utf16Le, Utf16Be };
    void DecideForma(bool alFinal);
    void AñadeUtf16(std::string_view bytes);

    CortadorLineas cortador_;
    LoteLineas lineas_;
    Forma forma_ = Forma::PorVer;
    std::string principio_;  // lo leído mientras no se sabe la forma
    std::string utf8_;       // UTF-16 ya pasado a UTF-8, trozo a trozo
    int byteSuelto_ = -1;    // primer byte de una unidad de UTF-16 partida entre trozos
    char16_t alto_ = 0;      // mitad alta de un par sustituto que espera la baja
};

}  // namespace calquin
