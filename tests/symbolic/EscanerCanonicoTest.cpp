// La lectura rápida del texto canónico parte igual que el analizador general.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/AnaLex.h"
#include "symbolic/EscanerCanonico.h"
#include "symbolic/TokensCalc.h"

using namespace calquin;

namespace {

// Builds the expected pieces with the general analyser, in the same form that EscaneaCanonico
// fills in. The end-of-text token closes the loop and is not stored.
std::vector<PiezaTexto> ConAnalizador(std::string_view texto, char punto) {
    AnaLex lexer;
    ConfiguraAnalizador(lexer);
    lexer.PuntoDec(std::string(1, punto));
    lexer.Buffer(texto);
    std::vector<PiezaTexto> piezas;
    for (;;) {
        auto tok = static_cast<Tok>(lexer.SgtToken());
        if (tok == Tok::FinTexto) break;
        // The analyser has tokens of its own for functions, pi and e, while the quick scan reports
        // plain identifiers; without this folding Sin or pi would never match.
        if (EsFuncion(tok) || tok == Tok::Pi || tok == Tok::E) tok = Tok::Identificador;
        // After a token the analyser stands just past it, so subtracting the length gives the
        // start: a piece of 3 characters that ends at 7 begins at 4.
        piezas.push_back({tok, lexer.PtrBuffer() - lexer.LargoLex(), lexer.LargoLex()});
    }
    return piezas;
}

TEST(EscanerCanonico, PiezasComoElAnalizador) {
    struct Caso {
        std::string texto;
        char punto;
    };
    const std::vector<Caso> casos = {
        {"", '.'},
        {"-3*x^2+y", '.'},
        {"(x+1)^(1/2)/(2*y)", '.'},
        {"1.5E-07*x+2E+16", '.'},
        {"2e*x-3.25d2", '.'},  // exponente con e minúscula y con d
        {"2E*x", '.'},         // "E" sin cifras detrás no es exponente
        {"1,5*x^0,25", ','},
        {".5*x", '.'},
        {"Sin(x)*ArcTgH(y)^2-Ln(e)+pi", '.'},
        {"-\xF1" "and\xFA_2\xB7x", '.'},  // "-ñandú_2·x" en Windows-1252
        {"\xC1rbol1*x2y", '.'},     // "Árbol1*x2y"
        {"007*x", '.'},
    };
    for (const auto& c : casos) {
        std::vector<PiezaTexto> rapido;
        ASSERT_TRUE(EscaneaCanonico(c.texto, c.punto, rapido)) << c.texto;
        auto general = ConAnalizador(c.texto, c.punto);
        // The sizes must agree before the loop below indexes both lists with the same k.
        ASSERT_EQ(rapido.size(), general.size()) << c.texto;
        for (std::size_t k = 0; k < rapido.size(); ++k) {
            EXPECT_EQ(rapido[k].tok, general[k].tok) << c.texto << " pieza " << k;
            EXPECT_EQ(rapido[k].ini, general[k].ini) << c.texto << " pieza " << k;
            EXPECT_EQ(rapido[k].largo, general[k].largo) << c.texto << " pieza " << k;
        }
    }
}

// A false result hands the text over to the general analyser. Spaces, line breaks and quotes are
// enough for that, and so are a point without digits and a name that begins with an underscore,
// although an underscore inside a name is accepted above.
TEST(EscanerCanonico, DejaLoRaroAlAnalizador) {
    std::vector<PiezaTexto> piezas;
    for (std::string_view texto : {"x = 1", "x 'nota", "a\r\nb", "x_ \r\ny", "\"c\"", "x%2", ".x", "_x"})
        EXPECT_FALSE(EscaneaCanonico(texto, '.', piezas)) << texto;
    // Con coma decimal el punto es un símbolo desconocido.
    EXPECT_FALSE(EscaneaCanonico("1.5", ',', piezas));
}

// Las marcas deciden sin partir el texto: un bit de más o de menos cambia un corte.
TEST(EscanerCanonico, MarcasFueraDeParentesis) {
    using namespace marca;
    struct Caso {
        std::string texto;
        char punto;
        uint16_t marcas;
    };
    const std::vector<Caso> casos = {
        {"", '.', kCanonico},
        {"-x*y", '.', kCanonico | kMenosInicial | kPor},
        {"+2", '.', kCanonico | kMasInicial},
        {"(a+b)^2/c", '.', kCanonico | kElevado | kEntre},
        {"(x+1)", '.', kCanonico | kEnvuelto},
        {"(x)*(y)", '.', kCanonico | kPor},
        {"(a)+(b)", '.', kCanonico | kMas},
        {"((x)", '.', kCanonico | kEnvuelto},  // como lo ve ParentesisEnvuelve
        {"1E-05+x", '.', kCanonico | kDudoso | kMas},  // ¿signo del exponente o resta?
        {"xE-y", '.', kCanonico | kDudoso},
        {"x^-1", '.', kCanonico | kElevado},         // el signo es del factor
        {"x*-y+1", '.', kCanonico | kPor | kMas},
        {"x/+y", '.', kCanonico | kEntre},
        {"a+-b", '.', kCanonico | kMas | kMenos},
        {"x\xB7y", '.', kCanonico | kPunto},
        {"Sin(x*y)", '.', kCanonico},
        {".5*x", '.', kCanonico | kPor},
        {"1,5*x", ',', kCanonico | kPor},
        // Lo que la lectura rápida no parte, o parte sin piezas fiables, no tiene marcas.
        {"1.5", ',', 0},
        {"x.", '.', 0},
        {"x_1", '.', 0},
        {"x = 1", '.', 0},
        {"*x", '.', 0},
        {"^2", '.', 0},
    };
    for (const auto& c : casos) EXPECT_EQ(MarcaCanonico(c.texto, c.punto), c.marcas) << c.texto;
}

}  // namespace
