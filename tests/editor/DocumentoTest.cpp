// Pruebas de las líneas del documento: conversión de texto y lectura.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Documento.h"

using namespace calquin;

namespace {
std::vector<std::string> Lineas(const Documento& d) {
    std::vector<std::string> v;
    for (int32_t f = 0; f < d.NumFilas(); ++f) v.push_back(d.GetTextFila(f));
    return v;
}
using V = std::vector<std::string>;
}  // namespace

TEST(Documento, TextoAFilasCortaPorCadaFinDeLinea) {
    struct Caso {
        std::string texto;
        V lineas;
    } casos[] = {
        {"", {""}},
        {"a\r\n", {"a", ""}},
        {"\n\r", {"", "", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n\r\n", {"", "", ""}},
        {"\t\x01x", {"\t\x01x"}},
    };
    for (const auto& c : casos) EXPECT_EQ(Lineas(Documento::TextoAFilas(c.texto, 0)), c.lineas) << c.texto;
}

TEST(Documento, LineaLargaSeCortaEn256YCeldasLlevanElColor) {
    auto d = Documento::TextoAFilas(std::string(300, 'z') + "\r\nq", 7);
    ASSERT_EQ(d.NumFilas(), 2);
    EXPECT_EQ(d.LongFila(0), 256);
    EXPECT_EQ(d.GetTextFila(1), "q");
    EXPECT_EQ(d.Celda(1, 0).Valor(), 7 * 256 + 'q');
}

TEST(Documento, TextoCompletoYLongitudes) {
    auto d = Documento::TextoAFilas("a\r\n\r\nb", 0);
    EXPECT_EQ(d.GetTexto(), "a\r\n\r\nb");
    EXPECT_EQ(d.LongTexto(), 6);
    EXPECT_TRUE(d.HayTexto());
    EXPECT_FALSE(Documento().HayTexto());
    EXPECT_TRUE(Documento::TextoAFilas("\r\n", 0).HayTexto());
    EXPECT_EQ(d.LongFila(3), 0);
    EXPECT_EQ(d.LongFila(-1), 0);
    EXPECT_EQ(d.GetTextFila(9), "");
}

TEST(Documento, TextoEntreEnCualquierOrden) {
    auto d = Documento::TextoAFilas("hola\r\nmundo\r\nadios", 0);
    EXPECT_EQ(d.TextoEntre({2, 3}, {0, 1}), "ola\r\nmundo\r\nadi");
    EXPECT_EQ(d.TextoEntre({0, 1}, {2, 3}), "ola\r\nmundo\r\nadi");
    EXPECT_EQ(d.LongEntre({2, 3}, {0, 1}), 15);
    EXPECT_EQ(d.TextoEntre({1, 4}, {1, 1}), "und");
}

TEST(Documento, SangriaBlancosYNoBlanco) {
    auto d = Documento::TextoAFilas("   x  y\r\n    \r\n", 0);
    EXPECT_EQ(d.Sangria(0), 3);
    EXPECT_EQ(d.Sangria(1), 4);
    EXPECT_EQ(d.Sangria(2), 0);
    EXPECT_EQ(d.BlancosAntes(0, 6), 2);
    EXPECT_EQ(d.BlancosAntes(0, 3), 3);
    EXPECT_EQ(d.BlancosAntes(0, 4), 0);
    EXPECT_TRUE(d.EsNoBlanco(0, 3));
    EXPECT_FALSE(d.EsNoBlanco(0, 2));
    EXPECT_FALSE(d.EsNoBlanco(0, 7));
    EXPECT_FALSE(d.EsNoBlanco(5, 0));
}
