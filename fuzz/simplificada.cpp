// La forma simplificada de la derivada de una ecuación: con fracciones y con decimales, se lee y no es más larga.
#include <cstdint>

#include "editor/TextoDerivacion.h"
#include "lexer/Aviso.h"
#include "resultado/SimplificadaDelDocumento.h"
#include "resultado/Simplificador.h"
#include "syntax/Arbol.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    const uint8_t opciones = e.Byte();
    calquin::AjustesDerivacion ajustes;
    ajustes.OutFracc = opciones & 1;
    ajustes.CifRedExt = static_cast<int16_t>(e.Entre(0, 12));
    const std::string ecuacion(e.Resto());
    calquin::TextoDerivacion t = calquin::DerivaDocumento(ecuacion, ajustes, false, std::nullopt);
    if (t.Error.ErrNumber != 0) return 0;
    calquin::SimplificadaDelDocumento s = calquin::SimplificaDelDocumento(
        ecuacion, t.Derivada, t.Formateada, ajustes, std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
    if (s.texto) {
        calquin::Arbol a;
        if (!calquin::LeeArbol(a, *s.texto)) __builtin_trap();
        if (calquin::TamanoExpresion(*s.texto) > calquin::TamanoExpresion(t.Formateada)) __builtin_trap();
    } else if (s.aviso.empty() && s.motivo.empty()) {
        // Sin forma ni motivo sólo si la forma no se pudo leer, y eso no debe pasar.
        __builtin_trap();
    }
    return 0;
}
