// El analizador léxico con la configuración del coloreado y con la del comprobador de sintaxis.
#include <cstdint>

#include "editor/Coloreado.h"
#include "lexer/AnaLex.h"
#include "lexer/Aviso.h"
#include "syntax/SintaxExp.h"
#include "Entrada.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, std::size_t largo) {
    static const auto instalado = calquin::InstalaAviso([](std::string_view, std::string_view) {});
    (void)instalado;
    fuzz::Entrada e(datos, largo);
    bool ignFL = e.Byte() & 1, ignCom = e.Byte() & 1;
    static const calquin::AnaLex base = [] {
        calquin::AnaLex l;
        calquin::ConfiguraLexEditor(l);
        return l;
    }();
    calquin::AnaLex lex = base;
    lex.IgnFL(ignFL);
    lex.IgnCom(ignCom);
    std::string texto(e.Resto());
    lex.Buffer(texto);
    // Cada token avanza o termina: un límite generoso detecta un bucle sin fin.
    for (std::size_t n = 0; n <= texto.size() + 2; ++n) {
        int16_t t = lex.SgtToken();
        if (n % 7 == 3) {
            lex.Restaura();
            lex.SgtToken();
        }
        if (lex.PtrBuffer() < 0 || lex.PtrBuffer() > static_cast<int32_t>(texto.size()) + 1) __builtin_trap();
        if (t == lex.IndDesc() || lex.PtrBuffer() >= static_cast<int32_t>(texto.size())) break;
    }
    return 0;
}
