/*
 * Joins the lines that Añade has gathered into one CR LF text; Termina comes after the last chunk,
 * because it settles the encoding and then empties lineas_.
 */
#include "editor/LectorGuion.h"

#include "editor/CeldaTexto.h"

namespace calquin {

LectorGuion::LectorGuion() : cortador_(kMaxFilasPartir) {}

GuionLeido LectorGuion::Termina() {
    cortador_.Termina(lineas_);
    GuionLeido guion;
    const bool utf8 = cortador_.EsUtf8();
    if (utf8)
        guion.codificacion = lineas_[0].Bytes.starts_with("\xEF\xBB\xBF") ? CodificacionGuion::Utf8ConMarca
                                                                               : CodificacionGuion::Utf8;
    guion.salto = cortador_.Salto();
    guion.cambios.LineasDeMas = cortador_.LineasDeMas();
    for (std::size_t i = 0; i < lineas_.Tamaño(); ++i) {
        // Breaks go between lines: three lines get two CR LF, and nothing follows the last.
        if (i > 0) guion.texto += "\r\n";
        guion.texto += DecodificaLinea(lineas_[i], utf8, i == 0, guion.cambios);
    }
    lineas_.Vacia();
    return guion;
}

}  // namespace calquin
