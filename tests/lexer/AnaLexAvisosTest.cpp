// Pruebas de los rechazos de la configuración: título y texto del aviso, y estado intacto.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "lexer/AnaLex.h"
#include "base/Ansi.h"
#include "lexer/AyudaLex.h"

using namespace calquin;
using namespace calquin::prueba;

namespace {

// Drives the lexer's configuration calls with bad and good values and compares the notices they
// raise. Each rejected case runs on a newly configured lexer while AvisosRegistrados collects the
// notices, and a probe text is then tokenized to show that the lists and the separator still work
// as before. Valid values must raise no notice and take effect, and without a handler a bad value
// must still be refused. The helper here builds the expected text by putting the rejected name in
// double quotes between two fragments.
std::string Mensaje(std::string_view inicio, std::string_view nombre, std::string_view fin) {
    return std::string(inicio) + '"' + std::string(nombre) + '"' + std::string(fin);
}

// These endings start with a blank because Mensaje closes the quotes right before them: El
// Operador "a" no posee la sintaxis de los operadores.
const std::string kNoEsPalabra = " no posee la sintaxis de los identificadores.";
const std::string kPalabraRepetida = " ya existe en la lista de palabras clave.";
const std::string kNoEsOperador = " no posee la sintaxis de los operadores.";
const std::string kOperadorRepetido = " ya existe en la lista de operadores.";

}  // namespace

TEST(AnaLexAvisos, CadaRechazoConSuTituloYTexto) {
    constexpr std::string_view kPC = ".AnaLex.AñadePC"_ansi, kOpr = ".AnaLex.AñadeOpr"_ansi;
    // The conversion to std::string has to be explicit: a string_view does not turn into the
    // string fields of the table by itself.
    const std::string tituloPC(kPC), tituloOpr(kOpr);
    // titulo leaves out the "Calquin" prefix, which the loop adds. Rejected keywords are expected
    // in lower case, whatever the case given: "1ABC" is reported as "1abc", and "SIN" collides
    // with the configured "sin".
    const struct {
        const char* caso;
        std::function<void(AnaLex&)> accion;
        std::string titulo, texto;
    } casos[] = {
        {"separador x", [](AnaLex& l) { l.PuntoDec("x"); }, ".AnaLex.PuntoDec",
         std::string("El separador decimal sólo puede ser el punto o la coma."_ansi)},
        {"separador vacío", [](AnaLex& l) { l.PuntoDec(""); }, ".AnaLex.PuntoDec",
         std::string("El separador decimal sólo puede ser el punto o la coma."_ansi)},
        {"separador doble", [](AnaLex& l) { l.PuntoDec(".,"); }, ".AnaLex.PuntoDec",
         std::string("El separador decimal sólo puede ser el punto o la coma."_ansi)},
        {"palabra con cifra delante", [](AnaLex& l) { l.AñadePC(50, "1ABC"); }, tituloPC,
         Mensaje("La palabra clave ", "1abc", kNoEsPalabra)},
        {"palabra vacía", [](AnaLex& l) { l.AñadePC(50, ""); }, tituloPC, Mensaje("La palabra clave ", "", kNoEsPalabra)},
        {"palabra con blanco", [](AnaLex& l) { l.AñadePC(50, "Mi Clave"); }, tituloPC,
         Mensaje("La palabra clave ", "mi clave", kNoEsPalabra)},
        {"palabra con guion delante", [](AnaLex& l) { l.AñadePC(50, "_x"); }, tituloPC,
         Mensaje("La palabra clave ", "_x", kNoEsPalabra)},
        {"palabra con ü", [](AnaLex& l) { l.AñadePC(50, "G\xFC" "e"); }, tituloPC,
         Mensaje("La palabra clave ", "g\xFC" "e", kNoEsPalabra)},
        {"palabra repetida", [](AnaLex& l) { l.AñadePC(50, "SIN"); }, tituloPC,
         Mensaje("La palabra clave ", "sin", kPalabraRepetida)},
        {"palabra repetida con acento", [](AnaLex& l) { l.AñadePC(50, "a\xF1O"); }, tituloPC,
         Mensaje("La palabra clave ", "a\xF1o", kPalabraRepetida)},
        {"operador letra", [](AnaLex& l) { l.AñadeOpr(50, "a"); }, tituloOpr, Mensaje("El Operador ", "a", kNoEsOperador)},
        {"operador cifra", [](AnaLex& l) { l.AñadeOpr(50, "1"); }, tituloOpr, Mensaje("El Operador ", "1", kNoEsOperador)},
        {"operador blanco", [](AnaLex& l) { l.AñadeOpr(50, "< ="); }, tituloOpr,
         Mensaje("El Operador ", "< =", kNoEsOperador)},
        {"operador apóstrofo", [](AnaLex& l) { l.AñadeOpr(50, "'"); }, tituloOpr,
         Mensaje("El Operador ", "'", kNoEsOperador)},
        {"operador comillas", [](AnaLex& l) { l.AñadeOpr(50, "=\""); }, tituloOpr,
         Mensaje("El Operador ", "=\"", kNoEsOperador)},
        {"operador guion bajo", [](AnaLex& l) { l.AñadeOpr(50, "_"); }, tituloOpr,
         Mensaje("El Operador ", "_", kNoEsOperador)},
        {"operador vacío", [](AnaLex& l) { l.AñadeOpr(50, ""); }, tituloOpr, Mensaje("El Operador ", "", kNoEsOperador)},
        {"operador de control", [](AnaLex& l) { l.AñadeOpr(50, "\t"); }, tituloOpr,
         Mensaje("El Operador ", "\t", kNoEsOperador)},
        {"operador ñ", [](AnaLex& l) { l.AñadeOpr(50, "\xF1"); }, tituloOpr,
         Mensaje("El Operador ", "\xF1", kNoEsOperador)},
        {"operador repetido", [](AnaLex& l) { l.AñadeOpr(50, "<="); }, tituloOpr,
         Mensaje("El Operador ", "<=", kOperadorRepetido)},
        {"pila vacía", [](AnaLex& l) { l.Restaura(); }, ".AnaLex",
         std::string("No hay estados en la pila del analizador léxico."_ansi)},
    };
    for (const auto& c : casos) {
        // Declared before the lexer, so a notice raised while configuring it would also count and
        // break the expected total of one.
        AvisosRegistrados avisos;
        AnaLex lex = Configurado();
        // Loads a text so that there is a position to disturb; it must still be 0 after the
        // rejected call.
        lex.Buffer("x");
        c.accion(lex);
        // ASSERT rather than EXPECT, because the next lines read vistos[0]. A failure here ends
        // the test and the remaining cases do not run.
        ASSERT_EQ(avisos.vistos.size(), 1u) << c.caso;
        EXPECT_EQ(avisos.vistos[0].first, "Calquin" + c.titulo) << c.caso;
        EXPECT_EQ(avisos.vistos[0].second, c.texto) << c.caso;
        // Nada cambió: mismo separador, mismas listas, misma posición.
        EXPECT_EQ(lex.PuntoDec(), ".") << c.caso;
        EXPECT_EQ(lex.PtrBuffer(), 0) << c.caso;
        // Goes after the position check, since it analyses another text. With a comma as separator
        // "1,5" would not split into three tokens, and "a" or "_" would change code if the
        // rejected operators had been stored.
        EXPECT_EQ(Tokens(lex, "1,5 sin <= a _x"),
                  (std::vector<Token>{{kNum, "1"}, {kComa, ","}, {kNum, "5"}, {kSin, "sin"}, {kMenorIgual, "<="},
                                      {kId, "a"}, {kDesc, "_"}, {kId, "x"}}))
            << c.caso;
    }
}

TEST(AnaLexAvisos, LoValidoSeAceptaSinAviso) {
    AvisosRegistrados avisos;
    AnaLex lex = Configurado();
    // Both accepted separators, with the point last so that the lexer ends with the one it had.
    lex.PuntoDec(",");
    lex.PuntoDec(".");
    // Digits and underscores are valid inside a keyword; the table above rejects them in front.
    lex.AñadePC(50, "Mi_Clave2");
    lex.AñadePC(51, "\xC9xito");
    lex.AñadeOpr(52, "^");
    // Together with "^", this covers the ASCII punctuation except the double quote, the apostrophe
    // and the underscore, which the table above expects to be refused.
    lex.AñadeOpr(53, "!#$%&()*+,-./:;<=>?@[\\]`{|}~");
    EXPECT_TRUE(avisos.vistos.empty());
    // Keywords match in any case, accented letters included (\xC9 against \xE9), yet the token
    // keeps the spelling of the text.
    EXPECT_EQ(Tokens(lex, "MI_CLAVE2 \xE9XITO ^"),
              (std::vector<Token>{{50, "MI_CLAVE2"}, {51, "\xE9XITO"}, {52, "^"}}));
}

TEST(AnaLexAvisos, SinManejadorNoPasaNada) {
    // The handler outlives this test, so the previous one is kept and put back at the end;
    // otherwise later tests would run without it.
    auto anterior = InstalaAviso(nullptr);
    AnaLex lex = Configurado();
    lex.Restaura();
    lex.PuntoDec("x");
    // The refusal does not depend on anyone listening: "x" is discarded and the point remains.
    EXPECT_EQ(lex.PuntoDec(), ".");
    InstalaAviso(anterior);
}
