// Pruebas de la vuelta atrás del analizador (pila de 16 estados) y de la mirada adelante.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/AnaLex.h"
#include "base/Ansi.h"
#include "lexer/AyudaLex.h"

using namespace calquin;
using namespace calquin::prueba;

namespace {

struct Foto {
    int32_t ptr, lin, col;
    std::string lex, lexCad;
    int16_t ultInd, indCls;
    bool operator==(const Foto&) const = default;
};

Foto Fotografia(const AnaLex& l) {
    return {l.PtrBuffer(), l.Lin(), l.Col(), l.Lex(), l.LexCad(), l.UltInd(), l.IndCls()};
}

}  // namespace

TEST(AnaLexPila, GuardaLosDieciseisUltimosYTiraElMasViejo) {
    AvisosRegistrados avisos;
    AnaLex lex = Configurado();
    // Una línea por token para que cambien posición, línea, columna, lexema y cadena.
    lex.Buffer("\"a\"\r\nb\r\n\"c\"\r\nd\r\n\"e\"\r\nf\r\n\"g\"\r\nh\r\n\"i\"");
    std::vector<Foto> fotos{Fotografia(lex)};
    for (int i = 0; i < 17; ++i) {
        lex.SgtToken();
        fotos.push_back(Fotografia(lex));
    }
    for (int i = 16; i >= 1; --i) {
        lex.Restaura();
        EXPECT_EQ(Fotografia(lex), fotos[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_TRUE(avisos.vistos.empty());
    lex.Restaura();  // el estado inicial ya se tiró
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].first, "Calquin.AnaLex");
    EXPECT_EQ(avisos.vistos[0].second, "No hay estados en la pila del analizador léxico."_ansi);
    EXPECT_EQ(Fotografia(lex), fotos[1]);
    // Se sigue leyendo desde ahí.
    lex.SgtToken();
    EXPECT_EQ(Fotografia(lex), fotos[2]);
}

TEST(AnaLexPila, RestauraNoTocaAntInd) {
    AnaLex lex = Configurado();
    lex.Buffer("x + 1");
    lex.SgtToken();
    lex.SgtToken();
    lex.SgtToken();
    ASSERT_EQ(lex.AntInd(), kMas);
    lex.Restaura();
    EXPECT_EQ(lex.UltInd(), kMas);
    EXPECT_EQ(lex.AntInd(), kMas);
    lex.Restaura();
    EXPECT_EQ(lex.UltInd(), kId);
    EXPECT_EQ(lex.AntInd(), kMas);
}

TEST(AnaLexPila, CargarUnTextoVaciaLaPila) {
    AvisosRegistrados avisos;
    AnaLex lex = Configurado();
    lex.Restaura();
    lex.Buffer("\"uno\" dos");
    lex.SgtToken();
    lex.SgtToken();
    lex.Buffer("tres");
    lex.Restaura();
    EXPECT_EQ(avisos.vistos.size(), 2u);
    EXPECT_EQ(lex.Lex(), "dos");
    // Lo leído antes de cargar vuelve al retroceder sobre el primer token del texto nuevo.
    lex.SgtToken();
    EXPECT_EQ(lex.Lex(), "tres");
    lex.Restaura();
    EXPECT_EQ(lex.Lex(), "dos");
    EXPECT_EQ(lex.LexCad(), "uno");
    EXPECT_EQ(lex.UltInd(), kId);
    EXPECT_EQ(lex.PtrBuffer(), 0);
}

TEST(AnaLexPila, MirarAdelanteNoConsume) {
    AnaLex lex = Configurado();
    lex.Buffer("x\r\n  <= 2");
    lex.SgtToken();
    lex.SgtToken();
    const Foto antes = Fotografia(lex);
    EXPECT_TRUE(lex.VieneToken(kMenorIgual));
    EXPECT_FALSE(lex.VieneToken(kOpr));  // la clase no es el índice
    EXPECT_TRUE(lex.VieneIndCls(kOpr));
    EXPECT_FALSE(lex.VieneIndCls(kMenorIgual));
    EXPECT_EQ(Fotografia(lex), antes);
    EXPECT_EQ(lex.AntInd(), lex.UltInd());
    EXPECT_FALSE(lex.AvanzaToken(kMenor));
    EXPECT_EQ(Fotografia(lex), antes);
    EXPECT_TRUE(lex.AvanzaToken(kMenorIgual));
    EXPECT_EQ(lex.Lex(), "<=");
    EXPECT_EQ(lex.Lin(), 1);
    EXPECT_EQ(lex.Col(), 4);
    EXPECT_EQ(lex.SgtToken(), kNum);
    // Al final del texto también.
    EXPECT_TRUE(lex.VieneToken(kFA));
    EXPECT_TRUE(lex.AvanzaToken(kFA));
    EXPECT_EQ(lex.SgtToken(), kFA);
}

TEST(AnaLexPila, MirarAdelanteGastaUnHuecoDeLaPila) {
    // Cada mirada empuja y saca un estado: con la pila llena, el más viejo se pierde.
    AvisosRegistrados avisos;
    AnaLex lex = Configurado();
    lex.Buffer(std::string(40, 'x').insert(0, "a b c d e f g h i j k l m n o p q "));
    for (int i = 0; i < 16; ++i) lex.SgtToken();
    lex.VieneToken(kId);
    for (int i = 0; i < 15; ++i) lex.Restaura();
    EXPECT_TRUE(avisos.vistos.empty());
    EXPECT_EQ(lex.Lex(), "a");
    lex.Restaura();
    EXPECT_EQ(avisos.vistos.size(), 1u);
}

TEST(AnaLexPila, LargoLexEsElDeLexEnCadaEstado) {
    AvisosRegistrados avisos;
    AnaLex lex = Configurado();
    lex.IgnCom(false);
    auto comprueba = [&](const char* donde) {
        EXPECT_EQ(lex.LargoLex(), static_cast<int32_t>(lex.Lex().size())) << donde << ": " << lex.Lex();
    };
    comprueba("recién creado");
    // Cada clase de token, un operador con blancos dentro, CR LF y el fin del texto.
    lex.Buffer("Sin(x1) <  = 3.5e2 \"a \"\"b\" ' nota\r\n_ \xB7\r");
    for (int i = 0; i < 14; ++i) {
        lex.SgtToken();
        comprueba("tras SgtToken");
    }
    for (int i = 0; i < 6; ++i) {
        lex.Restaura();
        comprueba("tras Restaura");
    }
    // Recién cargado vale el Lex de antes, también al volver sobre el primer token.
    lex.Buffer("largo");
    comprueba("tras Buffer");
    lex.SgtToken();
    comprueba("primer token");
    lex.Restaura();
    comprueba("vuelta al de antes");
    lex.Buffer("");
    lex.SgtToken();
    comprueba("texto vacío");
}
