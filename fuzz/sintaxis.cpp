// El comprobador de sintaxis: expresión, ecuación e inecuación; el texto normalizado se vuelve a aceptar.
#include <cstdint>

#include "lexer/Aviso.h"
#include "syntax/SintaxExp.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    int forma = e.Byte() % 3;
    std::string texto(e.Resto());
    calquin::SintaxExp s;
    bool bien = forma == 0 ? s.SintaxExpr(texto) : forma == 1 ? s.SintaxEcu(texto) : s.SintaxDes(texto);
    if (!bien) {
        if (s.ErrNumber() == 0 || s.ErrDesc().empty()) __builtin_trap();
        return 0;
    }
    if (s.ErrNumber() != 0) __builtin_trap();
    // Lo normalizado es de la misma forma y se normaliza en sí mismo.
    std::string expr = s.Expr();
    calquin::SintaxExp otra;
    bool otraVez = forma == 0 ? otra.SintaxExpr(expr) : forma == 1 ? otra.SintaxEcu(expr) : otra.SintaxDes(expr);
    if (!otraVez || otra.Expr() != expr) __builtin_trap();
    return 0;
}
