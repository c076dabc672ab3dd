// Texto mal formado: el analizador nunca se cuelga ni lee fuera del texto, y avanza siempre.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lexer/AnaLex.h"
#include "lexer/AyudaLex.h"

using namespace calquin;
using namespace calquin::prueba;

namespace {

// Recorre todo el texto comprobando que cada token es el tramo que acaba en la posición y
// que la posición crece; devuelve cuántos tokens hubo.
std::size_t Recorre(AnaLex& lex, const std::string& texto) {
    lex.Buffer(texto);
    std::size_t tokens = 0;
    int32_t ptr = 0;
    while (lex.SgtToken() != lex.IndFA()) {
        const std::string& l = lex.Lex();
        const auto fin = static_cast<std::size_t>(lex.PtrBuffer());
        bool bien = lex.PtrBuffer() > ptr && fin <= texto.size() && l.size() <= fin &&
                    texto.compare(fin - l.size(), l.size(), l) == 0;
        if (!bien || ++tokens > texto.size()) {
            ADD_FAILURE() << "token " << tokens << " en " << fin << ": \"" << l.substr(0, 20) << "\"";
            break;
        }
        ptr = lex.PtrBuffer();
    }
    EXPECT_EQ(lex.SgtToken(), lex.IndFA());
    return tokens;
}

}  // namespace

TEST(AnaLexEntradaMala, CasosExtremos) {
    const std::string casos[] = {
        std::string("\0\0x\0", 4),
        std::string(1 << 20, '('),
        std::string(100000, '"'),
        std::string(100001, '"'),
        "\"" + std::string(100000, 'a'),
        std::string(100000, '_'),
        " _", "_", "\r", "\n", "'", "\"", ".", "1e", "1e-", "a _\r",
        std::string(70000, '1') + "e+",
    };
    for (bool ignFL : {false, true})
        for (bool ignCom : {false, true})
            for (const auto& texto : casos) {
                AnaLex lex = Configurado();
                lex.IgnFL(ignFL);
                lex.IgnCom(ignCom);
                Recorre(lex, texto);
            }
}

TEST(AnaLexEntradaMala, TodosLosBytes) {
    std::string texto;
    for (int c = 0; c < 256; ++c) texto += static_cast<char>(c);
    AnaLex lex = Configurado();
    Recorre(lex, texto);
}

TEST(AnaLexEntradaMala, TextosAlAzar) {
    // Bytes al azar sesgados hacia los que tienen regla propia.
    const std::string favoritos = " \t\r\n'\"_.,eE+-<=*0123456789aZ\xB7\xF1";
    std::mt19937 azar(12345);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        std::string texto(azar() % 200, ' ');
        for (char& c : texto)
            c = azar() % 4 ? favoritos[azar() % favoritos.size()] : static_cast<char>(azar() % 256);
        AnaLex lex = Configurado();
        lex.IgnFL(vuelta % 2);
        lex.IgnCom(vuelta % 3 == 0);
        Recorre(lex, texto);
    }
}
