#include "editor/LectorGuion.h"

#include "editor/CeldaTexto.h"

namespace calquin {

LectorGuion::LectorGuion() : cortador_(kMaxFilasPartir) {}

GuionLeido LectorGuion::Termina() {
    cortador_.Termina(lineas_);
    GuionLeido guion;
    const bool utf8 = cortador_.EsUtf8();
    if (utf8)
        guion.codificacion = lineas_.front().Bytes.starts_with("\xEF\xBB\xBF") ? CodificacionGuion::Utf8ConMarca
                                                                               : CodificacionGuion::Utf8;
    guion.salto = cortador_.Salto();
    guion.cambios.LineasDeMas = cortador_.LineasDeMas();
    std::size_t total = 0;
    for (const auto& l : lineas_) total += l.Bytes.size() + 2;
    guion.texto.reserve(total);
    for (std::size_t i = 0; i < lineas_.size(); ++i) {
        if (i > 0) guion.texto += "\r\n";
        guion.texto += DecodificaLinea(lineas_[i], utf8, i == 0, guion.cambios);
    }
    lineas_.clear();
    return guion;
}

}  // namespace calquin
