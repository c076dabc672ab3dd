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
    // Lo que se escribiría de vuelta, con la codificación que elige guardar, se vuelve a leer
    // siempre igual.
    const std::string texto = doc.GetTexto();
    const calquin::CodificacionGuion codificacion = calquin::CodificacionParaGuardar(texto, leido.codificacion);
    std::string escrito = calquin::CodificaGuion(texto, codificacion, leido.salto, leido.saltoFinal);
    calquin::GuionLeido otra = calquin::DecodificaGuion(escrito);
    if (calquin::Documento::TextoAFilas(otra.texto, 0).GetTexto() != texto) __builtin_trap();
    if (otra.saltoFinal != leido.saltoFinal) __builtin_trap();
    return 0;
}
