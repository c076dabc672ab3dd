// Pruebas de las líneas del documento: conversión de texto y lectura.
#include <gtest/gtest.h>

#include <functional>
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

// CR, LF and the pair CR LF each end one line, and the pair counts once. "\r\r\n\n" is therefore
// CR, CR LF, LF: three ends and four lines, while "\n\r" is two ends. Text with n ends gives n + 1
// lines, so empty text still has one. Zero bytes and control characters stay in the line.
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
        {"\r", {"", ""}},
        {"\r\r\n\n", {"", "", "", ""}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
        {std::string(257, 'z') + "\r", {std::string(256, 'z'), ""}},
        {"x\r\n" + std::string(300, 'y'), {"x", std::string(256, 'y')}},
    };
    for (const auto& c : casos) EXPECT_EQ(Lineas(Documento::TextoAFilas(c.texto, 0)), c.lineas) << c.texto;
}

TEST(Documento, LineaLargaSeCortaEn256YCeldasLlevanElColor) {
    auto d = Documento::TextoAFilas(std::string(300, 'z') + "\r\nq", 7);
    ASSERT_EQ(d.NumFilas(), 2);
    EXPECT_EQ(d.LongFila(0), 256);
    EXPECT_EQ(d.GetTextFila(1), "q");
    // A cell packs colour and character in one value: 7*256 + 113 = 1905 for "q" in colour 7.
    EXPECT_EQ(d.Celda(1, 0).Valor(), 7 * 256 + 'q');
}

TEST(Documento, TextoCompletoYLongitudes) {
    auto d = Documento::TextoAFilas("a\r\n\r\nb", 0);
    EXPECT_EQ(d.GetTexto(), "a\r\n\r\nb");
    // Line ends count as two characters: 1 + 2 + 0 + 2 + 1 = 6.
    EXPECT_EQ(d.LongTexto(), 6);
    EXPECT_TRUE(d.HayTexto());
    EXPECT_FALSE(Documento().HayTexto());
    // Two empty lines already count as text; only a single empty line does not.
    EXPECT_TRUE(Documento::TextoAFilas("\r\n", 0).HayTexto());
    EXPECT_EQ(d.LongFila(3), 0);
    EXPECT_EQ(d.LongFila(-1), 0);
    EXPECT_EQ(d.GetTextFila(9), "");
}

TEST(Documento, TextoEntreEnCualquierOrden) {
    auto d = Documento::TextoAFilas("hola\r\nmundo\r\nadios", 0);
    EXPECT_EQ(d.TextoEntre({2, 3}, {0, 1}), "ola\r\nmundo\r\nadi");
    EXPECT_EQ(d.TextoEntre({0, 1}, {2, 3}), "ola\r\nmundo\r\nadi");
    // The two ends may come in either order, and the later column is excluded: 3 + 2 + 5 + 2 + 3 =
    // 15, with two for each line end.
    EXPECT_EQ(d.LongEntre({2, 3}, {0, 1}), 15);
    EXPECT_EQ(d.TextoEntre({1, 4}, {1, 1}), "und");
}

TEST(Documento, SangriaBlancosYNoBlanco) {
    auto d = Documento::TextoAFilas("   x  y\r\n    \r\n", 0);
    EXPECT_EQ(d.Sangria(0), 3);
    // A line of blanks only is indentation up to its end.
    EXPECT_EQ(d.Sangria(1), 4);
    EXPECT_EQ(d.Sangria(2), 0);
    // Counts the blanks just left of the column. Before column 6 there are two; before column 4
    // stands the "x", so none.
    EXPECT_EQ(d.BlancosAntes(0, 6), 2);
    EXPECT_EQ(d.BlancosAntes(0, 3), 3);
    EXPECT_EQ(d.BlancosAntes(0, 4), 0);
    EXPECT_TRUE(d.EsNoBlanco(0, 3));
    EXPECT_FALSE(d.EsNoBlanco(0, 2));
    EXPECT_FALSE(d.EsNoBlanco(0, 7));
    EXPECT_FALSE(d.EsNoBlanco(5, 0));
}

// Cualquier paso que toque una línea le quita la marca del coloreado; las demás la conservan y
// se mueven con su línea.
TEST(Documento, CadaPasoQuitaLaMarcaDeColoreoDeLasLineasQueToca) {
    using Marcas = std::vector<uint32_t>;
    auto marcas = [](const Documento& d) {
        Marcas m;
        for (int32_t f = 0; f < d.NumFilas(); ++f) m.push_back(d.MarcaColoreo(f));
        return m;
    };
    const CeldaTexto z{'z', 3};
    struct Caso {
        const char* paso;
        std::function<void(Documento&)> aplica;
        Marcas esperadas;
    } casos[] = {
        {"PonCelda", [&](Documento& d) { d.PonCelda(1, 0, z); }, {10, 0, 12, 13}},
        {"PonColor", [](Documento& d) { d.PonColor(2, 1, 5); }, {10, 11, 0, 13}},
        {"PonColores", [](Documento& d) { d.PonColores(3, 0, 2, 5); }, {10, 11, 12, 0}},
        {"AbreHueco", [&](Documento& d) { d.AbreHueco(0, 1, 2, z); }, {0, 11, 12, 13}},
        {"AñadeCeldas", [&](Documento& d) { d.AñadeCeldas(2, d.Fila(3).Celdas); }, {10, 11, 0, 13}},
        {"BorraCeldas", [](Documento& d) { d.BorraCeldas(1, 2, 2); }, {10, 0, 12, 13}},
        {"CortaDesde", [](Documento& d) { d.CortaDesde(3, 1); }, {10, 11, 12, 0}},
        {"PonFila", [&](Documento& d) { d.PonFila(0, d.Fila(1)); }, {0, 11, 12, 13}},
        {"PonTexto", [](Documento& d) { d.PonTexto(2, "q", 0); }, {10, 11, 0, 13}},
        {"AbreFilas", [](Documento& d) { d.AbreFilas(1, 2); }, {10, 0, 0, 11, 12, 13}},
        {"QuitaFilas", [](Documento& d) { d.QuitaFilas(3, 2); }, {10, 13}},
        {"QuitaFilas todas", [](Documento& d) { d.QuitaFilas(4, 4); }, {0}},
        {"copia", [](Documento& d) { d = Documento(d); }, {10, 11, 12, 13}},
        {"TextoAFilas", [](Documento& d) { d = Documento::TextoAFilas("a\r\nb", 0); }, {0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        Documento d = Documento::TextoAFilas("ab\r\ncd\r\nef\r\ngh", 0);
        EXPECT_EQ(marcas(d), (Marcas{0, 0, 0, 0}));
        // Distinct marks other than zero show both which line lost its mark and where the others
        // moved.
        for (int32_t f = 0; f < 4; ++f) d.PonMarcaColoreo(f, static_cast<uint32_t>(10 + f));
        c.aplica(d);
        EXPECT_EQ(marcas(d), c.esperadas);
    }
}
