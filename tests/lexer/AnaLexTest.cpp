// Pruebas del analizador léxico: propiedades, clases de token, blancos, líneas y reconocedores.
#include <gtest/gtest.h>

#include <string>

#include "lexer/AnaLex.h"
#include "base/Ansi.h"
#include "lexer/AyudaLex.h"

using namespace calquin;
using namespace calquin::prueba;

// Built without Configurado, so every class index is still 0. The Clase values of the helper start
// at 1, so an index that was never set cannot pass for a configured one in the other tests.
TEST(AnaLex, ValoresAlCrearlo) {
    AnaLex lex;
    EXPECT_FALSE(lex.IgnFL());
    EXPECT_TRUE(lex.IgnCom());
    EXPECT_EQ(lex.PuntoDec(), ".");
    EXPECT_EQ(lex.Buffer(), "");
    EXPECT_EQ(lex.PtrBuffer(), 0);
    EXPECT_EQ(lex.Lin(), 0);
    EXPECT_EQ(lex.Col(), 0);
    EXPECT_EQ(lex.Lex(), "");
    EXPECT_EQ(lex.LexCad(), "");
    const int16_t clases[] = {lex.IndCom(), lex.IndCad(), lex.IndNum(), lex.IndId(), lex.IndPC(),
                              lex.IndOpr(), lex.IndFL(),  lex.IndFA(),  lex.IndDesc(), lex.IndCls(),
                              lex.UltInd(), lex.AntInd()};
    for (int16_t c : clases) EXPECT_EQ(c, 0);
}

// Configurado gives the nine classes nine different values, so a setter that wrote into another
// property would fail here. The two flags are then set to the opposite of their initial values,
// because setting the same value again would prove nothing.
TEST(AnaLex, CadaPropiedadGuardaLoSuyo) {
    AnaLex lex = Configurado();
    EXPECT_EQ(lex.IndCom(), kCom);
    EXPECT_EQ(lex.IndCad(), kCad);
    EXPECT_EQ(lex.IndNum(), kNum);
    EXPECT_EQ(lex.IndId(), kId);
    EXPECT_EQ(lex.IndPC(), kPC);
    EXPECT_EQ(lex.IndOpr(), kOpr);
    EXPECT_EQ(lex.IndFL(), kFL);
    EXPECT_EQ(lex.IndFA(), kFA);
    EXPECT_EQ(lex.IndDesc(), kDesc);
    lex.IgnFL(true);
    lex.IgnCom(false);
    lex.PuntoDec(",");
    EXPECT_TRUE(lex.IgnFL());
    EXPECT_FALSE(lex.IgnCom());
    EXPECT_EQ(lex.PuntoDec(), ",");
}

// SgtToken and UltInd give the index, IndCls the class. They differ only for keywords and
// operators: SIN has index kSin and class kPC, <= has index kMenorIgual and class kOpr. For the
// rest of the tokens listed here both are the same number.
TEST(AnaLex, ClaseEIndiceDeCadaToken) {
    AnaLex lex = Configurado();
    // Comments are skipped by default; without this the kCom row would never arrive and the rows
    // after it would be compared with the wrong token.
    lex.IgnCom(false);
    lex.Buffer("\"c\" 7 x SIN <= $' nota\r\n");
    const struct {
        int16_t clase, indice;
        std::string lex;
    } esperados[] = {
        {kCad, kCad, "\"c\""}, {kNum, kNum, "7"},   {kId, kId, "x"},       {kPC, kSin, "SIN"},
        {kOpr, kMenorIgual, "<="}, {kDesc, kDesc, "$"}, {kCom, kCom, "' nota"}, {kFL, kFL, "\r\n"},
        {kFA, kFA, ""},        {kFA, kFA, ""},
    };
    // AntInd runs one token behind UltInd and starts at 0. The table ends with kFA twice, so the
    // last pass also checks that reading again at the end moves kFA into AntInd.
    int16_t anterior = 0;
    for (const auto& e : esperados) {
        EXPECT_EQ(lex.SgtToken(), e.indice) << e.lex;
        EXPECT_EQ(lex.UltInd(), e.indice) << e.lex;
        EXPECT_EQ(lex.IndCls(), e.clase) << e.lex;
        EXPECT_EQ(lex.AntInd(), anterior) << e.lex;
        EXPECT_EQ(lex.Lex(), e.lex);
        anterior = e.indice;
    }
}

// Reading at the end of the text must be repeatable: each further call returns kFA again and
// leaves the position alone, so a caller may ask once too often without harm.
TEST(AnaLex, TextoVacioDaSiempreFinDeTextoSinMoverse) {
    AnaLex lex = Configurado();
    lex.Buffer("");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lex.SgtToken(), kFA);
        EXPECT_EQ(lex.Lex(), "");
        EXPECT_EQ(lex.PtrBuffer(), 0);
        EXPECT_EQ(lex.Col(), 0);
    }
    lex.Buffer("x  ");
    lex.SgtToken();
    // After x the pointer is at 1. The first end of text consumes the two trailing blanks and
    // stops at 3; the second one starts at 3 and stays there.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lex.SgtToken(), kFA);
        EXPECT_EQ(lex.PtrBuffer(), 3);
        EXPECT_EQ(lex.Col(), 3);
    }
}

TEST(AnaLex, LineaYColumna) {
    const struct {
        const char* texto;
        int lin, col, ptr;  // tras el último token antes del fin
        std::string ultimo;
    } casos[] = {
        {"\tx", 0, 2, 2, "x"},                   // el tabulador cuenta 1
        {"ab  <  =", 0, 8, 8, "<  ="},           // los blancos dentro del operador cuentan
        {"x\r", 1, 0, 2, "\r"},                  // retorno solo
        {"x\r\n", 1, 0, 3, "\r\n"},              // retorno y salto
        {"x\r\n\r\n  y", 2, 3, 8, "y"},
        {"x\n", 0, 2, 2, "\n"},                  // salto suelto: carácter no reconocido
        {"a _\r\nb", 1, 1, 6, "b"},              // continuación de línea
        {"a\t_\r  b", 1, 3, 7, "b"},
    };
    for (const auto& c : casos) {
        AnaLex l = Configurado();
        l.Buffer(c.texto);
        std::string ultimo;
        int lin = 0, col = 0, ptr = 0;
        // The position is saved inside the loop, before the call that returns kFA, so it belongs
        // to the last real token. If the text had no tokens, the values would stay at 0 and the
        // lexeme empty.
        while (l.SgtToken() != kFA) {
            ultimo = l.Lex();
            lin = l.Lin();
            col = l.Col();
            ptr = l.PtrBuffer();
        }
        EXPECT_EQ(ultimo, c.ultimo) << c.texto;
        EXPECT_EQ(lin, c.lin) << c.texto;
        EXPECT_EQ(col, c.col) << c.texto;
        EXPECT_EQ(ptr, c.ptr) << c.texto;
    }
}

// 70000 blanks and one letter give column 70001, beyond the 65535 of an unsigned 16-bit counter,
// which would wrap round to 4465.
TEST(AnaLex, ColumnaDeTreintaYDosBits) {
    AnaLex lex = Configurado();
    std::string texto(70000, ' ');
    texto += "x";
    lex.Buffer(texto);
    lex.SgtToken();
    EXPECT_EQ(lex.Col(), 70001);
    EXPECT_EQ(lex.Lin(), 0);
}

TEST(AnaLex, FinesDeLineaYContinuacion) {
    // A return, alone or followed by a line feed, is one line break; a line feed alone is an
    // unrecognised character, so it does not complete a continuation either. IgnFL removes only
    // the kFL tokens. In the last row the second "_" also continues the line, since the blanks
    // that open its line count as the blank in front of it.
    const struct {
        bool ignFL;
        const char* texto;
        std::vector<Token> tokens;
    } casos[] = {
        {false, "a\rb\r\nc", {{kId, "a"}, {kFL, "\r"}, {kId, "b"}, {kFL, "\r\n"}, {kId, "c"}}},
        {true, "a\rb\r\n\r\nc", {{kId, "a"}, {kId, "b"}, {kId, "c"}}},
        {false, "a\n\rb", {{kId, "a"}, {kDesc, "\n"}, {kFL, "\r"}, {kId, "b"}}},
        // Continuación: blanco, "_" y retorno; vale también con IgnFL falso.
        {false, "a _\r\nb", {{kId, "a"}, {kId, "b"}}},
        {true, "a _\rb", {{kId, "a"}, {kId, "b"}}},
        // Sin blanco delante, el "_" es parte del identificador.
        {false, "a_\r\nb", {{kId, "a_"}, {kFL, "\r\n"}, {kId, "b"}}},
        // Sin retorno detrás, o al principio o al final del texto, no es continuación.
        {false, "a _b", {{kId, "a"}, {kDesc, "_"}, {kId, "b"}}},
        {false, "_\r\nb", {{kDesc, "_"}, {kFL, "\r\n"}, {kId, "b"}}},
        {false, "a _", {{kId, "a"}, {kDesc, "_"}}},
        {false, "a _\n", {{kId, "a"}, {kDesc, "_"}, {kDesc, "\n"}}},
        {false, "a + _\r\n  _\r\n b", {{kId, "a"}, {kMas, "+"}, {kId, "b"}}},
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        lex.IgnFL(c.ignFL);
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.texto;
    }
}

TEST(AnaLex, ComentariosSaltadosODevueltos) {
    // A comment runs from the apostrophe up to the return or the end of the text, and the return
    // is not part of it. Skipping a comment therefore still yields its kFL unless IgnFL is on as
    // well: the two flags are independent, and the rows cover their four combinations.
    const struct {
        bool ignCom, ignFL;
        const char* texto;
        std::vector<Token> tokens;
    } casos[] = {
        {true, false, "x ' nota\r\ny", {{kId, "x"}, {kFL, "\r\n"}, {kId, "y"}}},
        {false, false, "x ' nota\r\ny", {{kId, "x"}, {kCom, "' nota"}, {kFL, "\r\n"}, {kId, "y"}}},
        {true, true, "x ' nota\r\ny", {{kId, "x"}, {kId, "y"}}},
        {false, true, "x 'a\r'b", {{kId, "x"}, {kCom, "'a"}, {kCom, "'b"}}},
        {true, false, "x 'hasta el fin", {{kId, "x"}}},
        {false, false, "'", {{kCom, "'"}}},
        // Dentro de un comentario no hay cadenas ni continuaciones.
        {false, false, "' \"a\" _\r\nz", {{kCom, "' \"a\" _"}, {kFL, "\r\n"}, {kId, "z"}}},
        // Dentro de una cadena el apóstrofo no empieza comentario.
        {true, false, "\"it's\" x", {{kCad, "\"it's\""}, {kId, "x"}}},
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        lex.IgnCom(c.ignCom);
        lex.IgnFL(c.ignFL);
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.texto;
    }
    // The second call passes over the comment and returns the break that follows it, so one
    // SgtToken may cross several lexemes. Lin is already 1 because the break has been consumed.
    AnaLex lex = Configurado();
    lex.Buffer("ab ' nota\r\n");
    lex.SgtToken();
    lex.SgtToken();  // el salto de línea, tras el comentario saltado
    EXPECT_EQ(lex.Lex(), "\r\n");
    EXPECT_EQ(lex.Lin(), 1);
}

TEST(AnaLex, CadenasLiterales) {
    // Lex keeps the quotes as written, while LexCad drops the outer ones and turns each doubled
    // quote into one. In the row with "a"" the final pair reads as a doubled quote, so nothing
    // closes the string: the first quote comes out as kDesc, then a, and the pair left over is an
    // empty string.
    const struct {
        const char* texto;
        std::vector<Token> tokens;
        const char* lexCad;  // contenido de la última cadena leída
    } casos[] = {
        {"\"abc\"", {{kCad, "\"abc\""}}, "abc"},
        {"\"\"", {{kCad, "\"\""}}, ""},
        {"\"a\"\"b\"", {{kCad, "\"a\"\"b\""}}, "a\"b"},
        {"\"\"\"\"", {{kCad, "\"\"\"\""}}, "\""},
        {"\"a\" \"b\"", {{kCad, "\"a\""}, {kCad, "\"b\""}}, "b"},
        // Sin comilla de cierre en la línea: la comilla no se reconoce y se sigue tras ella.
        {"\"abc\r\n\"", {{kDesc, "\""}, {kId, "abc"}, {kFL, "\r\n"}, {kDesc, "\""}}, ""},
        {"\"abc", {{kDesc, "\""}, {kId, "abc"}}, ""},
        {"\"a\"\"", {{kDesc, "\""}, {kId, "a"}, {kCad, "\"\""}}, ""},
        {"\"x\ny\"", {{kCad, "\"x\ny\""}}, "x\ny"},  // un salto suelto no corta la cadena
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.texto;
        // Tokens has already read up to the end of the text, so this also shows that LexCad
        // outlives the tokens after the string. Where no string was recognised it is still empty,
        // as in a new lexer.
        EXPECT_EQ(lex.LexCad(), c.lexCad) << c.texto;
    }
    AnaLex lex = Configurado();
    lex.Buffer("\"uno\" x 2");
    lex.SgtToken();
    lex.SgtToken();
    lex.SgtToken();
    EXPECT_EQ(lex.LexCad(), "uno");  // los demás tokens no la tocan
    EXPECT_EQ(lex.Col(), 9);
}

TEST(AnaLex, Numeros) {
    // The decimal point and the exponent are taken only when a digit follows, with an optional
    // sign in the exponent. Otherwise the number ends before them and reading resumes there: "1e+"
    // gives 1, then the keyword e, then the operator +. A number has at most one point and one
    // exponent, so "1e5e5" leaves e5 as an identifier.
    const struct {
        const char* puntoDec;
        const char* texto;
        std::vector<Token> tokens;
    } casos[] = {
        {".", "12", {{kNum, "12"}}},
        {".", "12.5", {{kNum, "12.5"}}},
        {".", ".5", {{kNum, ".5"}}},
        {".", "12.", {{kNum, "12"}, {kDesc, "."}}},
        {".", "2.5E-3", {{kNum, "2.5E-3"}}},
        {".", "2.5d3", {{kNum, "2.5d3"}}},
        {".", "1D+2e", {{kNum, "1D+2"}, {kE, "e"}}},
        {".", "7e12", {{kNum, "7e12"}}},
        {".", "3e", {{kNum, "3"}, {kE, "e"}}},
        {".", "1e+", {{kNum, "1"}, {kE, "e"}, {kMas, "+"}}},
        {".", "1e-x", {{kNum, "1"}, {kE, "e"}, {kMenos, "-"}, {kId, "x"}}},
        {".", "5E", {{kNum, "5"}, {kE, "E"}}},
        {".", "1.2.3", {{kNum, "1.2"}, {kNum, ".3"}}},
        {".", "1.e5", {{kNum, "1"}, {kDesc, "."}, {kId, "e5"}}},
        {".", "..5", {{kDesc, "."}, {kNum, ".5"}}},
        {".", "1e5e5", {{kNum, "1e5"}, {kId, "e5"}}},
        {".", "0x1F", {{kNum, "0"}, {kId, "x1F"}}},
        {".", "1,5", {{kNum, "1"}, {kComa, ","}, {kNum, "5"}}},
        {",", "1,5", {{kNum, "1,5"}}},
        {",", "1.5", {{kNum, "1"}, {kDesc, "."}, {kNum, "5"}}},
        {",", ",5e-1", {{kNum, ",5e-1"}}},
        {",", "1,", {{kNum, "1"}, {kComa, ","}}},
        {".", "-2", {{kMenos, "-"}, {kNum, "2"}}},  // el signo nunca es parte del número
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        // Changing the separator does not alter the operator list. With "," as separator, "1,5" is
        // one number but "1," still ends in kComa, whereas the dot, which no operator uses,
        // becomes kDesc.
        lex.PuntoDec(c.puntoDec);
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.puntoDec << " " << c.texto;
    }
}

TEST(AnaLex, IdentificadoresYPalabrasClave) {
    // The whole identifier is read first and then looked up without regard to case, so Sinh is not
    // Sin plus h. The lookup also folds \xF1 and \xD1, although the keyword was registered with
    // the capital. Lex keeps the case of the text. An underscore may continue an identifier but
    // not start one.
    const struct {
        const char* texto;
        std::vector<Token> tokens;
    } casos[] = {
        {"SIN(x)", {{kSin, "SIN"}, {kAbre, "("}, {kId, "x"}, {kCierra, ")"}}},
        {"sin Sin sIN COS Cos", {{kSin, "sin"}, {kSin, "Sin"}, {kSin, "sIN"}, {kCos, "COS"}, {kCos, "Cos"}}},
        {"E e", {{kE, "E"}, {kE, "e"}}},
        {"Sinh Si Cosx", {{kId, "Sinh"}, {kId, "Si"}, {kId, "Cosx"}}},
        {"x_1 _x", {{kId, "x_1"}, {kDesc, "_"}, {kId, "x"}}},
        {"a\xF1o A\xD1O \xC1rea", {{kAño, "a\xF1o"}, {kAño, "A\xD1O"}, {kId, "\xC1rea"}}},
        {"9x", {{kNum, "9"}, {kId, "x"}}},
        {"x\xFC", {{kId, "x"}, {kDesc, "\xFC"}}},  // ü no es letra
        {"\xB7x", {{kPunto, "\xB7"}, {kId, "x"}}},
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.texto;
    }
}

TEST(AnaLex, OperadoresElMasLargoConBlancosDentro) {
    // The longest registered operator wins, even with blanks or tabs between its characters, which
    // then stay in Lex. Blanks are kept only if the operator goes on after them: "<  " gives just
    // "<". After "**" has been taken from "***", the search starts afresh with the last asterisk.
    const struct {
        const char* texto;
        std::vector<Token> tokens;
    } casos[] = {
        {"<=", {{kMenorIgual, "<="}}},
        {"< =", {{kMenorIgual, "< ="}}},
        {"<\t \t=x", {{kMenorIgual, "<\t \t="}, {kId, "x"}}},
        {"<>", {{kMenor, "<"}, {kMayor, ">"}}},
        {"<", {{kMenor, "<"}}},
        {"<  ", {{kMenor, "<"}}},
        {"< x", {{kMenor, "<"}, {kId, "x"}}},
        {"***", {{kPotencia, "**"}, {kPor, "*"}}},
        {"* * *", {{kPotencia, "* *"}, {kPor, "*"}}},
        {"<\r\n=", {{kMenor, "<"}, {kFL, "\r\n"}, {kIgual, "="}}},  // el salto corta el operador
        {"< _\r\n=", {{kMenor, "<"}, {kIgual, "="}}},                // la continuación también
        {"=<", {{kIgual, "="}, {kMenor, "<"}}},
        {"$#", {{kDesc, "$"}, {kDesc, "#"}}},
    };
    for (const auto& c : casos) {
        AnaLex lex = Configurado();
        EXPECT_EQ(Tokens(lex, c.texto), c.tokens) << c.texto;
    }
    // The inner blanks count in the column: x, a blank and < make 3, two more blanks 5, and =
    // closes the operator at 6.
    AnaLex lex = Configurado();
    lex.Buffer("x <  = y");
    lex.SgtToken();
    lex.SgtToken();
    EXPECT_EQ(lex.Col(), 6);
}

TEST(AnaLex, VariasFormasConUnMismoIndice) {
    AnaLex lex = Configurado();
    // Without this second spelling "=<" would come out as kIgual followed by kMenor, as in the
    // previous test. Adding it must not replace the first one, so both are read.
    lex.AñadeOpr(kMenorIgual, "=<");
    EXPECT_EQ(Tokens(lex, "<= =<"), (std::vector<Token>{{kMenorIgual, "<="}, {kMenorIgual, "=<"}}));
}

// Las copias comparten las listas: lo que una registra después no debe llegar a las otras,
// ni a la original, y registrar tras haber leído tokens vale desde el token siguiente.
TEST(AnaLex, LoRegistradoEnUnaCopiaEsSoloSuyo) {
    const AnaLex original = Configurado();
    AnaLex copia = original;
    AnaLex otra = copia;
    copia.Buffer("tg >>");
    // tg is read before it is registered, so it is still an identifier. The text stays loaded, and
    // ">>" must be recognised by the very next call without loading it again.
    ASSERT_EQ(copia.SgtToken(), kId);
    copia.AñadePC(kCos, "tg");
    copia.AñadeOpr(kMayor, ">>");
    EXPECT_EQ(copia.SgtToken(), kMayor);
    EXPECT_EQ(copia.Lex(), ">>");
    EXPECT_EQ(Tokens(copia, "tg >>"), (std::vector<Token>{{kCos, "tg"}, {kMayor, ">>"}}));
    // The loop works on copies because Tokens needs a lexer it can modify and original is const.
    // Two separate > tokens show that the longer operator did not reach them.
    for (AnaLex lex : {original, otra})
        EXPECT_EQ(Tokens(lex, "tg >>"), (std::vector<Token>{{kId, "tg"}, {kMayor, ">"}, {kMayor, ">"}}));
    // A new lexer must have empty lists too. The classes have to be set because Tokens stops when
    // IndCls equals IndFA: with all of them at 0 it would stop at the first token.
    AnaLex vacio;
    vacio.IndId(kId);
    vacio.IndDesc(kDesc);
    vacio.IndFA(kFA);
    EXPECT_EQ(Tokens(vacio, "sin<"), (std::vector<Token>{{kId, "sin"}, {kDesc, "<"}}));
}

TEST(AnaLex, CargarUnTextoReiniciaLaPosicionYConservaLoDemas) {
    AnaLex lex = Configurado();
    lex.IgnFL(true);
    lex.Buffer("\"c\" x\r\n  Sin");
    // IgnFL drops the line break, so the token before Sin is x; that is why AntInd is kId further
    // down and not kFL.
    while (lex.SgtToken() != kSin) {
    }
    ASSERT_EQ(lex.Lin(), 1);
    lex.Buffer("12");
    EXPECT_EQ(lex.Buffer(), "12");
    EXPECT_EQ(lex.PtrBuffer(), 0);
    EXPECT_EQ(lex.Lin(), 0);
    EXPECT_EQ(lex.Col(), 0);
    EXPECT_EQ(lex.Lex(), "Sin");
    EXPECT_EQ(lex.LexCad(), "c");
    EXPECT_EQ(lex.IndCls(), kPC);
    EXPECT_EQ(lex.UltInd(), kSin);
    EXPECT_EQ(lex.AntInd(), kId);
    EXPECT_TRUE(lex.IgnFL());
    // The first token of the new text takes the last one of the old text as its predecessor.
    EXPECT_EQ(lex.SgtToken(), kNum);
    EXPECT_EQ(lex.AntInd(), kSin);
    lex.Buffer("sin");
    EXPECT_EQ(lex.SgtToken(), kSin);  // las listas siguen ahí
}

// El largo sin componer Lex debe seguir a Lex en cada token, tras retroceder y tras recargar.
TEST(AnaLex, LargoLexYLexVistaSiguenALex) {
    AnaLex lex = Configurado();
    EXPECT_EQ(lex.LargoLex(), 0);
    EXPECT_EQ(lex.LexVista(), "");
    auto siguen = [&lex] {
        return lex.LargoLex() == static_cast<int32_t>(lex.Lex().size()) && lex.LexVista() == lex.Lex();
    };
    for (const char* texto : {"Sin(x) <= 12.5E-3 * \"a\"\"b\"", "  x _\r\n + 'nota\r\n año", "", "<>>=^"}) {
        lex.Buffer(texto);
        EXPECT_TRUE(siguen()) << texto;
        // t starts at 0, which is not kFA, so the first pass checks the state just after loading,
        // when Lex still comes from the previous text. The Restaura below then undoes the reading
        // of the end of text; with the empty text that leads back to this same state.
        for (int16_t t = 0; t != kFA; t = lex.SgtToken()) EXPECT_TRUE(siguen()) << texto << " en " << lex.PtrBuffer();
        lex.Restaura();
        EXPECT_TRUE(siguen()) << texto;
    }
    // Tras recargar vale el Lex del texto anterior.
    lex.Buffer("Sin");
    lex.SgtToken();
    lex.Buffer("x");
    // The text now loaded has a single character, so a length of 3 can only come from the lexeme
    // kept from before, not from positions in the new text.
    EXPECT_EQ(lex.LargoLex(), 3);
    EXPECT_EQ(lex.LexVista(), "Sin");
}
