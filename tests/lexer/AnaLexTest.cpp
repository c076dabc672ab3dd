// Pruebas del analizador léxico.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexer/AnaLex.h"
#include "lexer/Ansi.h"
#include "lexer/Aviso.h"

using namespace calquin;

namespace {

struct Avisos {
    std::vector<std::pair<std::string, std::string>> vistos;
    ManejadorAviso anterior;
    Avisos() {
        anterior = InstalaAviso([this](std::string_view t, std::string_view m) { vistos.emplace_back(t, m); });
    }
    ~Avisos() { InstalaAviso(anterior); }
};

AnaLex Configurado() {
    AnaLex lex;
    lex.IndId(1);
    lex.IndNum(2);
    lex.IndFL(3);
    lex.IndFA(4);
    lex.IndOpr(5);
    lex.IndPC(6);
    lex.IndDesc(7);
    lex.AñadeOpr(10, "<");
    lex.AñadeOpr(11, "<=");
    lex.AñadePC(20, "Sin");
    return lex;
}

}  // namespace

TEST(AnaLex, TextoVacioDaFinDeTextoSiempre) {
    AnaLex lex = Configurado();
    lex.Buffer("");
    EXPECT_EQ(lex.SgtToken(), 4);
    EXPECT_EQ(lex.Lex(), "");
    EXPECT_EQ(lex.SgtToken(), 4);
}

TEST(AnaLex, PalabraClaveSinDistinguirMayusculas) {
    AnaLex lex = Configurado();
    lex.Buffer("SIN(x) < = 2.5E-3");
    EXPECT_EQ(lex.SgtToken(), 20);
    EXPECT_EQ(lex.Lex(), "SIN");
    EXPECT_EQ(lex.SgtToken(), 7);
    EXPECT_EQ(lex.SgtToken(), 1);
    EXPECT_EQ(lex.SgtToken(), 7);
    EXPECT_EQ(lex.SgtToken(), 11);
    EXPECT_EQ(lex.Lex(), "< =");
    EXPECT_EQ(lex.SgtToken(), 2);
    EXPECT_EQ(lex.Lex(), "2.5E-3");
}

TEST(AnaLex, AvisoDePalabraRepetida) {
    Avisos avisos;
    AnaLex lex = Configurado();
    lex.AñadePC(21, "SIN");
    ASSERT_EQ(avisos.vistos.size(), 1u);
    EXPECT_EQ(avisos.vistos[0].first, "Calquin.AnaLex.AñadePC"_ansi);
    EXPECT_EQ(avisos.vistos[0].second, "La palabra clave \"sin\" ya existe en la lista de palabras clave.");
}
