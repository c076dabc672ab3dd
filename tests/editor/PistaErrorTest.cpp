// La pista bajo un error de derivación, a partir del error que da de verdad la derivación.
#include "editor/PistaError.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Ansi.h"
#include "editor/AjustesDerivacion.h"
#include "editor/TextoDerivacion.h"
#include "syntax/SintaxExp.h"

namespace calquin {
namespace {

// Takes the error from a real derivation and passes it to PistaError with the same text, so the
// position in the error refers to the text being searched. EXPECT_NE doesn't stop the test: a
// document that derives without error is reported here, and its hint is still returned for the
// caller to compare.
std::string Pista(std::string_view documento) {
    const TextoDerivacion t = DerivaDocumento(documento, AjustesDerivacion{}, false, std::nullopt);
    EXPECT_NE(t.Error.ErrNumber, 0) << documento;
    return PistaError(documento, t.Error);
}

TEST(PistaError, LoQueQuizaSeQuisoEscribir) {
    struct Caso {
        std::string_view documento;  // Windows-1252
        // Compared byte for byte with the hint, so expected text with accents or ¿ needs _ansi;
        // pure ASCII rows can do without it.
        std::string_view pista;
    };
    // A suggestion quotes only the pieces around the fault, with the blank removed: "y = 2 x + 1"
    // yields 2*x, without the "+ 1". Names keep the spelling typed, and Tangente shows that the
    // hint can come without a proposed name.
    const Caso casos[] = {
        {"y = 2x", "¿Quería decir 2*x? Cada producto lleva *"_ansi},
        {"y = 2 x + 1", "¿Quería decir 2*x? Cada producto lleva *"_ansi},
        {"y = 3(x+1)", "¿Quería decir 3*(x+1)? Cada producto lleva *"_ansi},
        {"y = (x+1)(x-1)", "¿Quería decir (x+1)*(x-1)? Cada producto lleva *"_ansi},
        {"y = Pi(2)", "¿Quería decir Pi*(2)? Cada producto lleva *"_ansi},
        {"y = 3,5*x", "El separador decimal es el punto: 3.5"},
        {"y = x*12,25", "El separador decimal es el punto: 12.25"},
        // El nombre más parecido de la tabla del lenguaje, con sus sinónimos castellanos.
        {"Seno(x)", "Seno no es una función del lenguaje; ¿quería decir Sen?"_ansi},
        {"y = Seno(x)", "Seno no es una función del lenguaje; ¿quería decir Sen?"_ansi},
        {"y = coseno(x)", "coseno no es una función del lenguaje; ¿quería decir Cos?"_ansi},
        {"y = ArcSeno(x)", "ArcSeno no es una función del lenguaje; ¿quería decir ArcSen?"_ansi},
        {"y = Lm(x)", "Lm no es una función del lenguaje; ¿quería decir Ln?"_ansi},
        {"y = Tangente(x)", "Tangente no es una función del lenguaje"_ansi},
        {"y = Sin x", "Sin lleva su argumento entre paréntesis: Sin(x)"_ansi},
        {"y = x^2\r\ny = x^3", "Un guion tiene una sola ecuación"_ansi},
        {"y = x = 2", "Un guion tiene una sola ecuación"_ansi},
        {"' dos\r\ny = x ' la primera\r\ny = 2*x", "Un guion tiene una sola ecuación"_ansi},
    };
    for (const Caso& c : casos) EXPECT_EQ(Pista(c.documento), c.pista) << c.documento;
}

TEST(PistaError, QueFuncionNoTieneValorYPorQue) {
    // The hint quotes the failing call as written but gives its argument already evaluated:
    // Log(2-2) is reported with 0, and the surrounding "x + 3*" is left out. In the last row the
    // two constants multiply to 1E616, beyond the range of a double.
    const std::pair<std::string_view, std::string_view> casos[] = {
        {"y = Ra\xEDz(-1)", "Raíz(-1) no tiene valor real: -1 está fuera del dominio de Raíz"_ansi},
        {"y = x + Ln(0)", "Ln(0) no tiene valor real: 0 está fuera del dominio de Ln"_ansi},
        {"y = x + 3*Log(2-2)", "Log(2-2) no tiene valor real: 0 está fuera del dominio de Log"_ansi},
        {"y = x + Ctg(0)", "Ctg(0) no tiene valor: en 0, Ctg divide por cero"},
        {"y = x/(1-1)", "El divisor (1-1) vale 0"},
        {"y = 1E308*x*1E308", "Algún número de la cuenta pasa de 1.8E+308, el mayor que se puede representar"_ansi},
    };
    for (const auto& [documento, pista] : casos) EXPECT_EQ(Pista(documento), pista) << documento;
}

// Donde el mensaje ya lo dice todo no se inventa nada.
TEST(PistaError, SinPistaQueDar) {
    // Each document must still fail to derive, because Pista checks for an error number; the empty
    // string means no hint.
    for (std::string_view documento : {"y = x +", "y = (x", "y =", "y x", "' solo un comentario", "y = x^2 + dy_dx"})
        EXPECT_EQ(Pista(documento), "") << documento;
}

// Un lugar fuera de la línea o del documento no lee fuera del texto (lo halló el fuzzing).
TEST(PistaError, LugaresFueraDelTexto) {
    // Built by hand instead of through Pista, to force positions the text doesn't have: it is a
    // single line of nine characters, against values such as 200, 7 and 900.
    const InformeError errores[] = {
        {NumeroError(ErrorSintax::EsperabaAbre), 0, 200, 1, std::string(SintaxExp::Mensaje(ErrorSintax::EsperabaAbre))},
        {NumeroError(ErrorSintax::EsperabaFinArchivo), 7, 0, 1, std::string(SintaxExp::Mensaje(ErrorSintax::EsperabaFinArchivo))},
        {kErrArgumento, 0, 4, 900, "Argumento o llamada a procedimiento no v\xE1lida"},
    };
    for (const InformeError& e : errores) EXPECT_EQ(PistaError("1 = Sin x", e), "") << e.ErrCol;
}

}  // namespace
}  // namespace calquin
