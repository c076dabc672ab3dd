// El calculador: Calc (y otra vez sobre su propio resultado), IguCero y Desp_axNb.
#include <cstdint>

#include "lexer/Aviso.h"
#include "symbolic/CalcSimbolic.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    uint8_t opciones = e.Byte();
    std::string nombre = e.Texto(8);
    std::string texto(e.Resto());
    calquin::CalcSimbolic calc;
    if (opciones & 1) calc.CalcExpNum(true);
    if (opciones & 2) calc.PuntoDec(",");
    switch ((opciones >> 2) % 3) {
        case 0: {
            std::string r = calc.Calc(texto);
            if (calc.ErrNumber() == 0) {
                // Lo que escribe el calculador se vuelve a leer: no debe romper nada.
                calc.Calc(r);
            }
            break;
        }
        case 1:
            calc.IguCero(texto);
            break;
        default:
            calc.Desp_axNb(texto, nombre.empty() ? std::string("x") : nombre);
            break;
    }
    return 0;
}
