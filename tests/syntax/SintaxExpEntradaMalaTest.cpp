// Texto mal formado o enorme: el comprobador informa de un error y nunca se cuelga ni agota la pila.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Ansi.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// Closes once per level, so apertura must hold exactly one opening parenthesis: two levels of
// "-Ln(" give "-Ln(-Ln(x))".
std::string Anidado(int niveles, std::string_view apertura = "(") {
    std::string t;
    for (int i = 0; i < niveles; ++i) t += apertura;
    t += "x";
    t.append(static_cast<std::size_t>(niveles), ')');
    return t;
}

// Largos de las líneas tal como las cuenta el analizador (retorno, o retorno y salto).
std::vector<std::size_t> Lineas(const std::string& t) {
    std::vector<std::size_t> largos{0};
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r') {
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
            largos.push_back(0);
        } else {
            ++largos.back();
        }
    }
    return largos;
}

}  // namespace

TEST(SintaxExpEntradaMala, AnidamientoHastaElLimite) {
    SintaxExp s;
    const int limite = SintaxExp::kMaxAnidamiento;
    EXPECT_TRUE(s.SintaxExpr(Anidado(limite)));
    EXPECT_TRUE(s.SintaxExpr(Anidado(limite, "Sin(")));
    // Each half reaches only half the limit, and the level must come down again between them.
    EXPECT_TRUE(s.SintaxExpr(Anidado(limite / 2, "(") + "+" + Anidado(limite / 2, "-Ln(")));

    // Columns count from 0 and point at parenthesis number limite + 1. With "Sin(" the earlier
    // levels fill 4 * limite characters and the parenthesis is 3 further on; "y = " shifts the
    // last formula by 4.
    const struct {
        std::string texto;
        int32_t col;  // del paréntesis que pasa del límite
    } casos[] = {
        {Anidado(limite + 1), limite},
        {Anidado(limite + 1, "Sin("), 4 * limite + 3},
        {Anidado(limite + 1, "-("), 2 * limite + 1},
        {"y = " + Anidado(limite + 1, "x^("), 4 + 3 * limite + 2},
        {std::string(1 << 20, '('), limite},
    };
    for (const auto& c : casos) {
        // The texts without an equals sign go through the equation check too: the nesting error
        // must come out before the missing sign is noticed.
        EXPECT_FALSE(s.SintaxEcu(c.texto));
        EXPECT_EQ(s.ErrNumber(), NumeroError(ErrorSintax::DemasiadoAnidada));
        EXPECT_EQ(s.ErrDesc(), "Demasiados paréntesis anidados"_ansi);
        EXPECT_EQ(s.ErrLin(), 0);
        EXPECT_EQ(s.ErrCol(), c.col);
        EXPECT_EQ(s.ErrLen(), 1);
    }
    // Muchos paréntesis uno tras otro no son anidamiento.
    std::string seguidos = "y = 0";
    for (int i = 0; i < 10000; ++i) seguidos += "+(x)";
    EXPECT_TRUE(s.SintaxEcu(seguidos));
}

TEST(SintaxExpEntradaMala, TextosRarosDanError) {
    constexpr int32_t kBien = 0;
    const int32_t expresion = NumeroError(ErrorSintax::EsperabaExpresion);
    const int32_t fin = NumeroError(ErrorSintax::EsperabaFinArchivo);
    // The texts with a null character give their length, since a plain literal would end at it.
    // Overflow is an error but a value too small to represent is not: 400 nines fail, while 1E-400
    // passes.
    const struct {
        std::string texto;
        int32_t numero;
    } casos[] = {
        {std::string("y = \0", 5), expresion},
        {std::string("y = x\0", 6), fin},
        {"y = \x01\x02", expresion},
        {"_", expresion},
        {" _", expresion},
        {"y = \"abc", expresion},
        {"y = x \"", fin},
        {"y = \n x", expresion},
        {std::string(1 << 20, '-'), expresion},
        {"y = " + std::string(1 << 20, 'x'), kBien},  // un identificador enorme es válido
        {std::string(100000, '"'), expresion},
        {"y = " + std::string(400, '9'), kErrDesbordamiento},
        {"y = 0." + std::string(400, '0') + "1", kBien},
        {"y = 1E-400", kBien},
    };
    // One checker serves all cases, so a valid text after a failed one must bring the error number
    // back to 0.
    SintaxExp s;
    for (const auto& c : casos) {
        // The message shows only the first 20 characters because some texts are a megabyte long.
        EXPECT_EQ(s.SintaxEcu(c.texto), c.numero == kBien) << c.texto.substr(0, 20);
        EXPECT_EQ(s.ErrNumber(), c.numero) << c.texto.substr(0, 20);
    }
}

TEST(SintaxExpEntradaMala, TextosAlAzar) {
    // Trozos del lenguaje y bytes sueltos: lo aceptado se vuelve a aceptar igual y el tramo
    // de un error cae siempre dentro del texto.
    const std::vector<std::string> trozos = {"x", "y", "2", ".5", "1E3", "+", "-", "*", "\xB7", "/", "^", "(", ")",
                                             "=", "<=", "< =", ">", "Sin", "pi", "E", " ", "\t", "\r\n", "\r",
                                             "'c", " _\r\n", "\"s\"", "\n", "_", "$", "1E999"};
    // The fixed seed makes the sequence repeatable, so a failing text comes up again on the next
    // run.
    std::mt19937 azar(2024);
    SintaxExp s;
    int aceptados = 0;
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        std::string texto;
        // Joins 0 to 11 pieces, the empty text included; about one in ten is a single random byte
        // instead of a piece from the list.
        for (int k = static_cast<int>(azar() % 12); k > 0; --k)
            texto += azar() % 10 ? trozos[azar() % trozos.size()] : std::string(1, static_cast<char>(azar() % 256));
        for (int orden = 0; orden < 3; ++orden) {
            bool bien = orden == 0 ? s.SintaxExpr(texto) : orden == 1 ? s.SintaxEcu(texto) : s.SintaxDes(texto);
            if (bien) {
                ++aceptados;
                // A copy is kept to compare with, because the next check replaces the checker's
                // result. The normalized text must be accepted by the same check and come back
                // unchanged.
                const std::string expr = s.Expr();
                bool otraVez = orden == 0 ? s.SintaxExpr(expr) : orden == 1 ? s.SintaxEcu(expr) : s.SintaxDes(expr);
                EXPECT_TRUE(otraVez) << texto;
                EXPECT_EQ(s.Expr(), expr) << texto;
                continue;
            }
            EXPECT_NE(s.ErrNumber(), 0);
            EXPECT_FALSE(s.ErrDesc().empty());
            const auto lineas = Lineas(texto);
            ASSERT_GE(s.ErrLin(), 0) << texto;
            ASSERT_LT(static_cast<std::size_t>(s.ErrLin()), lineas.size()) << texto;
            EXPECT_GE(s.ErrCol(), 0) << texto;
            EXPECT_GE(s.ErrLen(), 0) << texto;
            // The span may reach the end of its line but not pass it; an error at the very end can
            // therefore have length 0.
            EXPECT_LE(static_cast<std::size_t>(s.ErrCol() + s.ErrLen()), lineas[static_cast<std::size_t>(s.ErrLin())])
                << texto;
        }
    }
    EXPECT_GT(aceptados, 100);  // el generador produce también textos válidos
}
