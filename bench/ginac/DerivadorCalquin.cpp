/*
 * Adapts the document deriver to the benchmark: it decodes UTF-8 to Windows-1252, derives into the
 * reused member hecha_ and takes a nonzero ErrNumber there as failure, which UltimoError can
 * describe until the next derivation.
 */
#include "DerivadorCalquin.h"

#include <algorithm>

#include "editor/Codificacion.h"

namespace medida {

std::optional<std::string> DerivadorCalquin::DerivadaAnsi(const std::string& utf8) {
    derivador_.DerivaFormateada(calquin::AnsiDeUtf8(utf8), ajustes_, hecha_);
    if (hecha_.Error.ErrNumber != 0) return std::nullopt;
    return hecha_.Formateada;
}

bool DerivadorCalquin::Deriva(const std::string& utf8, std::string& salida) {
    derivador_.DerivaFormateada(calquin::AnsiDeUtf8(utf8), ajustes_, hecha_);
    // On failure salida is left untouched, without even a newline.
    if (hecha_.Error.ErrNumber != 0) return false;
    // Como --lineas: casi todas son ASCII y se copian tal cual.
    const std::string& f = hecha_.Formateada;
    if (std::all_of(f.begin(), f.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        salida += f;
    else
        salida += calquin::Utf8DeAnsi(f);
    salida += '\n';
    return true;
}

std::string DerivadorCalquin::UltimoError() const { return calquin::Utf8DeAnsi(hecha_.Error.ErrDesc); }

}  // namespace medida
