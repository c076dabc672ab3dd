#include "editor/CodificacionGuion.h"

#include <algorithm>

#include "editor/Codificacion.h"

namespace calquin {

namespace {
constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
}

GuionLeido DecodificaGuion(std::string_view bytes) {
    GuionLeido guion;
    // Lo corriente es un guion todo ASCII: se reconoce sin decodificar carácter a carácter.
    const bool ascii =
        std::none_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii || !EsUtf8NoAscii(bytes)) {
        guion.texto.assign(bytes);
        return guion;
    }
    guion.codificacion = CodificacionGuion::Utf8;
    // Sin quitarla, la marca sería un "?" al principio del documento y del archivo guardado.
    if (bytes.starts_with(kMarcaUtf8)) {
        bytes.remove_prefix(kMarcaUtf8.size());
        guion.codificacion = CodificacionGuion::Utf8ConMarca;
    }
    guion.texto = AnsiDeUtf8(bytes);
    return guion;
}

std::string CodificaGuion(std::string_view texto, CodificacionGuion codificacion) {
    switch (codificacion) {
        case CodificacionGuion::Ansi: return std::string(texto);
        case CodificacionGuion::Utf8: return Utf8DeAnsi(texto);
        case CodificacionGuion::Utf8ConMarca: return std::string(kMarcaUtf8) + Utf8DeAnsi(texto);
    }
    return std::string(texto);
}

}  // namespace calquin
