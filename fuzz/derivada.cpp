// La derivación del documento entero: varios pares de variables, pasos, decimales y partición en líneas.
#include <cstdint>

#include "editor/TextoDerivacion.h"
#include "lexer/Aviso.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    static const char* const kPares[][2] = {{"y", "x"}, {"t", "x"}, {"y", "t"}, {"x", "y"}, {"Y", "X"}, {"v_1", "s"}};
    fuzz::Entrada e(datos, largo);
    // Bit 0 asks for fractions, bit 1 for steps, bit 2 for a view width, and bits 4 and 5 set the
    // second argument of PartirResultado: 0x35 turns on OutFracc, leaves pasos off, passes cols as
    // vista and gives 1 + 3 = 4.
    uint8_t opciones = e.Byte();
    int par = e.Byte() % 6;
    // From -2 to 120, so zero and negative widths are tried too; an exhausted input gives -2.
    int cols = e.Entre(-2, 120);
    calquin::AjustesDerivacion ajustes;
    ajustes.VarDep = kPares[par][0];
    ajustes.VarInd = kPares[par][1];
    ajustes.OutFracc = opciones & 1;
    ajustes.CifRedExt = static_cast<int16_t>(e.Entre(0, 15));
    bool pasos = opciones & 2;
    std::string documento(e.Resto());
    std::optional<int16_t> vista;
    if (opciones & 4) vista = static_cast<int16_t>(cols);
    calquin::TextoDerivacion t = calquin::DerivaDocumento(documento, ajustes, pasos, vista);
    // Exactly one of the two must come back: an error number or at least one piece.
    if (t.Error.ErrNumber == 0 && t.Piezas.empty()) __builtin_trap();
    if (t.Error.ErrNumber != 0 && !t.Piezas.empty()) __builtin_trap();
    calquin::PartirResultado(documento, 1 + (opciones >> 4) % 4, static_cast<int16_t>(cols));
    return 0;
}
