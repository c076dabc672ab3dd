// La pista de un error: con el error que da la derivación del texto, o con cualquier número y
// lugar, que pueden caer fuera de la línea o del documento.
#include <array>
#include <cstdint>

#include "base/InformeError.h"
#include "editor/AjustesDerivacion.h"
#include "editor/PistaError.h"
#include "editor/TextoDerivacion.h"
#include "lexer/Aviso.h"
#include "symbolic/ErroresCalc.h"
#include "syntax/SintaxExp.h"
#include "Entrada.h"

// Hands PistaError an arbitrary text and an error, and checks only that the call returns. With the
// low bit of the first byte set, the error is the one DerivaDocumento reports for that text;
// otherwise its number and message come from a fixed choice and its place straight from the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const uint8_t opciones = e.Byte();
    // The line goes from -1 (no place in the text) to 4, column and length from 0 to 255, whatever
    // the size of the text.
    calquin::InformeError error{0, e.Byte() % 6 - 1, e.Byte(), e.Byte(), {}};
    const std::string texto(e.Resto());
    if (opciones & 1) {
        const calquin::TextoDerivacion t = calquin::DerivaDocumento(texto, calquin::AjustesDerivacion{}, false, std::nullopt);
        calquin::PistaError(texto, t.Error);
        return 0;
    }
    // With opciones 20, caso is 10 and takes kOtros[2]; cases 0 to 7 become ErrorSintax 1 to 8.
    const int caso = (opciones >> 1) % 12;
    if (caso < 8) {
        const auto s = static_cast<calquin::ErrorSintax>(caso + 1);
        error.ErrNumber = calquin::NumeroError(s);
        error.ErrDesc = calquin::SintaxExp::Mensaje(s);
    } else {
        constexpr std::array<int32_t, 4> kOtros = {calquin::kErrArgumento, calquin::kErrDivisionCero,
                                                   calquin::NumeroError(calquin::ErrorCalc::DivisionPorCero),
                                                   calquin::kErrDesbordamiento};
        error.ErrNumber = kOtros[static_cast<std::size_t>(caso - 8)];
        error.ErrDesc = calquin::TextoError(error.ErrNumber);
    }
    calquin::PistaError(texto, error);
    return 0;
}
