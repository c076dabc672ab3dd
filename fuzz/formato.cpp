// El formato de números: FCoef con fracciones o decimales, y las conversiones numéricas sueltas.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "format/FormatNum.h"
#include "lexer/Aviso.h"
#include "Entrada.h"

// Splits the input into an options byte, eight bytes of a double, a signed digit count and
// leftover text, then runs the formatter and static conversions, where only a crash counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    uint8_t opciones = e.Byte();
    double valor = 0;
    unsigned char bytes[sizeof valor];
    for (auto& b : bytes) b = e.Byte();
    // Copying raw bits lets NaN, infinities and subnormals through.
    std::memcpy(&valor, bytes, sizeof valor);
    calquin::FormatNum f;
    f.OutFracc(opciones & 1);
    f.CifRed(static_cast<int16_t>(static_cast<int8_t>(e.Byte())));
    f.FCoef(e.Resto());
    calquin::FormatNum::CFr(valor);
    // Reuses the options byte: 200 gives -56 here and 8 below.
    calquin::FormatNum::RedN(valor, static_cast<int16_t>(static_cast<int8_t>(opciones)));
    calquin::FormatNum::TextoRedondeado(valor, static_cast<int16_t>(opciones % 32));
    return 0;
}
