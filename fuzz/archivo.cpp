// Los bytes de un archivo pasan a documento: nunca más de lo que cabe, nunca sin líneas.
#include <cstdint>

#include "editor/CodificacionGuion.h"
#include "editor/Documento.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
    calquin::GuionLeido leido = calquin::DecodificaGuion(bytes);
    calquin::Documento doc = calquin::Documento::TextoAFilas(leido.texto, 0);
    if (doc.NumFilas() < 1) __builtin_trap();
    for (int32_t f = 0; f < doc.NumFilas(); ++f)
        if (doc.LongFila(f) < 0 || doc.LongFila(f) > 256) __builtin_trap();
    // Lo que se escribiría de vuelta se vuelve a leer igual (si se reconoce la misma codificación:
    // unos bytes de un solo byte pueden formar UTF-8 válido al recortar las líneas).
    std::string escrito = calquin::CodificaGuion(doc.GetTexto(), leido.codificacion);
    calquin::GuionLeido otra = calquin::DecodificaGuion(escrito);
    if (otra.codificacion == leido.codificacion &&
        calquin::Documento::TextoAFilas(otra.texto, 0).GetTexto() != doc.GetTexto())
        __builtin_trap();
    return 0;
}
