/*
 * Checks how slider settings are remembered for each document. TextoRecordado writes a path and
 * its sliders as one line of text, LeeRecordado reads it back and drops what is not valid, and
 * ParametrosRecordados keeps a limited list of such entries in a store, newest first. The tests
 * use a store in memory, which lets them count writes and spoil an entry.
 */
#include "resultado/ParametrosRecordados.h"

#include <gtest/gtest.h>

#include "../editor/AlmacenEnMemoria.h"

namespace calquin {
namespace {

// Plain == without tolerance: the saved text must carry enough digits to give back the same
// double.
bool Igual(const AjusteDeslizador& a, const AjusteDeslizador& b) {
    return a.valor == b.valor && a.desde == b.desde && a.hasta == b.hasta && a.paso == b.paso;
}

TEST(ParametrosRecordados, IdaYVueltaConRutasYNombresDeCualquierByteYValoresExactos) {
    // The path contains a space, = and %, which have a meaning of their own in the saved line, and
    // a letter outside ASCII.
    const std::string ruta = "/home/ana/cálculo 2/ej 1=a b%.txt";
    // 0.30000000000000004 is the double just above 0.3; written with 16 digits it would come back
    // as 0.3.
    const AjustesDeslizadores ajustes{{"a", {0.30000000000000004, -5, 5, 0.1}},
                                      {"\xf1u", {-1e-7, -2e-7, 1e-7, 1e-9}},
                                      {"k", {10, -1e3, 1e3, 0.5}}};
    const auto leido = LeeRecordado(TextoRecordado(ruta, ajustes));
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->first, ruta);
    ASSERT_EQ(leido->second.size(), ajustes.size());
    for (std::size_t i = 0; i < ajustes.size(); ++i) {
        EXPECT_EQ(leido->second[i].first, ajustes[i].first);
        EXPECT_TRUE(Igual(leido->second[i].second, ajustes[i].second)) << i;
    }
    // El almacén sólo guarda ASCII.
    for (char c : TextoRecordado(ruta, ajustes)) EXPECT_TRUE(c >= ' ' && c < 127) << int(c);
}

// Lo guardado se puede editar a mano: lo que no vale se descarta sin tocar lo demás.
TEST(ParametrosRecordados, LoGuardadoQueNoValeSeIgnora) {
    struct Caso {
        const char* texto;
        // Whether the path could be read. Without it the whole line is rejected, however good its
        // sliders are.
        bool conRuta;
        std::size_t ajustes;  // los que se leen
    };
    // A slider is name=value,from,to,step. The value must lie within the range, so 9 in -5 to 5 is
    // dropped; a step of 1e-9 over a range of 10 would mean 1e10 positions and is dropped too.
    // With a, b and c in one line, b has equal ends, so two remain.
    const Caso casos[] = {
        {"/d/a.txt a=2,-5,5,0.1", true, 1},
        {"", false, 0},
        {" a=2,-5,5,0.1", false, 0},
        {"%zz a=2,-5,5,0.1", false, 0},
        {"/d/a%4 a=2,-5,5,0.1", false, 0},
        {"/d/a%", false, 0},
        {"/d/\xe1.txt a=1,-5,5,0.1", false, 0},
        {"/d/a.txt", true, 0},
        {"/d/a.txt a", true, 0},
        {"/d/a.txt =1,-5,5,0.1", true, 0},
        {"/d/a.txt 2a=1,-5,5,0.1", true, 0},
        {"/d/a.txt a=1,-5,5", true, 0},
        {"/d/a.txt a=1,-5,5,0.1,7", true, 0},
        {"/d/a.txt a=uno,-5,5,0.1", true, 0},
        {"/d/a.txt a=1,-5,5,0.1x", true, 0},
        {"/d/a.txt a=nan,-5,5,0.1", true, 0},
        {"/d/a.txt a=inf,-5,5,0.1", true, 0},
        {"/d/a.txt a=1,-5,1e400,0.1", true, 0},
        // Las formas que se escriben: "-", punto sin cifras a un lado y exponente con e.
        {"/d/a.txt a=1E0,-5.,5,.5", true, 1},
        {"/d/a.txt a=+1,-5,5,0.1", true, 0},
        {"/d/a.txt a=1D0,-5,5,0.1", true, 0},
        {"/d/a.txt a=-1e-400,-5,5,0.1", true, 0},
        {"/d/a.txt a=1,5,-5,0.1", true, 0},
        {"/d/a.txt a=1,-5,5,0", true, 0},
        {"/d/a.txt a=1,-5,5,-0.1", true, 0},
        {"/d/a.txt a=1,-5,5,1e-9", true, 0},
        {"/d/a.txt a=9,-5,5,0.1", true, 0},
        {"/d/a.txt a=1,-1e13,5,0.1", true, 0},
        {"/d/a.txt a=1,,5,0.1", true, 0},
        {"/d/a.txt a=1,-5,5,0.1 b=1,5,5,1 c=0,-1,1,1", true, 2},
        {"/d/a.txt a=1,-5,5,0.1 a=2,-5,5,0.1", true, 1},
        {"/d/a.txt  a=1,-5,5,0.1  ", true, 1},
    };
    for (const Caso& c : casos) {
        const auto r = LeeRecordado(c.texto);
        EXPECT_EQ(r.has_value(), c.conRuta) << c.texto;
        if (r) {
            EXPECT_EQ(r->second.size(), c.ajustes) << c.texto;
        }
    }
    // Uno repetido se queda con el primero.
    EXPECT_EQ(LeeRecordado("/d/a.txt a=1,-5,5,0.1 a=2,-5,5,0.1")->second[0].second.valor, 1);
    // Too long by the three characters of "/a ", and rejected whole, path included.
    EXPECT_FALSE(LeeRecordado("/a " + std::string(kMaxTextoRecordado, 'x')).has_value());
}

TEST(ParametrosRecordados, PorDocumentoElMasRecientePrimeroYElMasAntiguoSeOlvida) {
    AlmacenEnMemoria almacen;
    ParametrosRecordados r(&almacen);
    auto ruta = [](int i) { return "/d/" + std::to_string(i) + ".txt"; };
    // The <= saves one document more than fit, which pushes out number 0. Taking i % 5 keeps each
    // value inside -5 to 5, as reading requires.
    for (int i = 0; i <= kMaxDocumentosRecordados; ++i) r.Guarda(ruta(i), {{"a", {double(i % 5), -5, 5, 1}}});
    EXPECT_TRUE(r.Lee(ruta(0)).empty());
    for (int i = 1; i <= kMaxDocumentosRecordados; ++i) {
        const auto a = r.Lee(ruta(i));
        ASSERT_EQ(a.size(), 1u) << i;
        EXPECT_EQ(a[0].second.valor, i % 5);
    }
    EXPECT_TRUE(r.Lee("").empty());

    // Volver a guardar el más reciente escribe una sola clave; uno antiguo sube sin duplicarse.
    almacen.escrituras.clear();
    // This document is already at the front, so its position does not change and a single key is
    // written.
    r.Guarda(ruta(kMaxDocumentosRecordados), {{"a", {4, -5, 5, 1}}});
    EXPECT_EQ(almacen.escrituras.size(), 1u);
    // Document 1 was the oldest and moves to the front, so the next new document pushes out 2
    // instead.
    r.Guarda(ruta(1), {{"a", {3, -5, 5, 1}}});
    // Saved without sliders, it still takes a place in the list.
    r.Guarda(ruta(kMaxDocumentosRecordados + 1), {});
    EXPECT_EQ(r.Lee(ruta(1))[0].second.valor, 3);
    EXPECT_TRUE(r.Lee(ruta(2)).empty());
    EXPECT_EQ(r.Lee(ruta(kMaxDocumentosRecordados))[0].second.valor, 4);

    // Una entrada estropeada deja su sitio y no impide leer las demás.
    almacen.valores[AlmacenEnMemoria::Clave(kSeccionParametros, "Documento2")] = "%%%";
    // The order is now the newest document, then 1, then this one. The spoiled second entry
    // belongs to document 1, and the search must go on past it.
    EXPECT_EQ(r.Lee(ruta(kMaxDocumentosRecordados))[0].second.valor, 4);
    r.Guarda("/d/nuevo.txt", {});
    // Saving a new document shifts the list with the unreadable entry in it, and the entries
    // behind it must survive.
    EXPECT_EQ(r.Lee(ruta(kMaxDocumentosRecordados))[0].second.valor, 4);

    // Sin almacén no se recuerda nada, y no falla.
    ParametrosRecordados sin(nullptr);
    sin.Guarda("/d/x.txt", {{"a", {1, -5, 5, 1}}});
    EXPECT_TRUE(sin.Lee("/d/x.txt").empty());
}

}  // namespace
}  // namespace calquin
