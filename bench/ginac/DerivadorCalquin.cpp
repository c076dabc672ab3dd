#include "DerivadorCalquin.h"

#include "editor/Codificacion.h"
#include "editor/TextoDerivacion.h"

namespace medida {

std::optional<std::string> DerivadorCalquin::DerivadaAnsi(const std::string& utf8) const {
    calquin::TextoDerivacion t = calquin::DerivaDocumento(calquin::AnsiDeUtf8(utf8), ajustes_, false, std::nullopt);
    if (t.Error.ErrNumber != 0) return std::nullopt;
    return std::move(t.Formateada);
}

std::optional<std::string> DerivadorCalquin::Deriva(const std::string& utf8) const {
    std::optional<std::string> d = DerivadaAnsi(utf8);
    if (!d) return std::nullopt;
    return calquin::Utf8DeAnsi(*d) + "\n";
}

}  // namespace medida
