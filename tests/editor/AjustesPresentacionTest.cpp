// Pruebas de los ajustes de presentación: arranque, conversión de lo guardado, límites y guardado.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>

#include "AlmacenEnMemoria.h"
#include "editor/AjustesPresentacion.h"

using namespace calquin;

namespace {

using Escrituras = std::vector<std::pair<std::string, std::string>>;

// Los nueve campos en una tupla: se comparan y se imprimen de una vez.
auto Campos(const Presentacion& p) {
    // Copies the fields by value, so two results can be compared even if the source object changes
    // later. A field left out of this tuple would go unchecked in the tests that compare through
    // it.
    return std::tuple(p.EspTab, p.TamFuente, p.ColorLetra, p.ColorLetraSel, p.ColorFondoSel, p.ColorPC,
                      p.ColorComment, p.ColorFondoEditor, p.BarrasDespl);
}

// Gives each test its own empty store, the settings object bound to it and a default presentation.
struct AjustesConAlmacen : ::testing::Test {
    AlmacenEnMemoria almacen;
    // Takes the address of almacen, which is declared first and therefore is built before this
    // member and destroyed after it.
    AjustesPresentacion ajustes{&almacen};
    Presentacion pres;

    // Puts the value straight into the map instead of calling Escribe, so escrituras keeps just
    // what the code under test writes.
    void Guardado(std::string_view clave, std::string valor) {
        almacen.valores[AlmacenEnMemoria::Clave(kSeccionEditor, clave)] = std::move(valor);
    }
};

}  // namespace

TEST_F(AjustesConAlmacen, PrimerArranqueEscribeLasNueveClavesConSusValoresPorOmision) {
    pres.EspTab = 9;  // se sobrescribe con lo leído
    ajustes.LeeConfiguracion(pres);
    EXPECT_EQ(Campos(pres), Campos(Presentacion{}));
    // Vector equality also fixes the order of the writes. The scroll bars, on by default, are
    // stored as "-1".
    EXPECT_EQ(almacen.escrituras, (Escrituras{{"Tab", "4"},
                                              {"TamFuente", "10"},
                                              {"ColorLetra", "0"},
                                              {"ColorLetraSel", "15"},
                                              {"ColorFondoSel", "1"},
                                              {"ColorPC", "1"},
                                              {"ColorComment", "2"},
                                              {"ColorFondoEditor", "15"},
                                              {"ScrollBars", "-1"}}));
}

TEST_F(AjustesConAlmacen, UnValorGuardadoDistintoSeUsaYNoSeReescribe) {
    Guardado("TamFuente", "12");
    Guardado("ScrollBars", "0");
    Guardado("ColorComment", "4");
    ajustes.LeeConfiguracion(pres);
    EXPECT_EQ(pres.TamFuente, 12.0f);
    EXPECT_FALSE(pres.BarrasDespl);
    EXPECT_EQ(pres.ColorComment, 4);
    // Keys that already hold a value must not be written back, even when that value differs from
    // the default.
    for (const auto& [clave, valor] : almacen.escrituras) {
        EXPECT_NE(clave, "TamFuente");
        EXPECT_NE(clave, "ScrollBars");
        EXPECT_NE(clave, "ColorComment");
    }
    // Nine keys less the three stored beforehand leave six to be written with their defaults.
    EXPECT_EQ(almacen.escrituras.size(), 6u);
}

TEST_F(AjustesConAlmacen, LoGuardadoSeLeePorSuNumeroInicialRedondeadoYAcotado) {
    struct Caso {
        std::string_view clave, texto;
        Presentacion esperado;
    };
    // Builds the expected result from the defaults plus one change, so each case also checks that
    // the other fields keep their default values.
    auto con = [](auto cambio) {
        Presentacion p;
        cambio(p);
        return p;
    };
    // Text is read as a leading number, then rounded and clamped. "8 espacios" gives 8; "x" gives
    // 0, which the tab width raises to 1; "99" drops to 32; "1e9" as a font size drops to 18. The
    // font size keeps its fraction, as 12.5 shows. For the bars, nonzero means on, so "1" equals
    // the default and "no", read as 0, turns them off.
    const Caso casos[] = {
        {"Tab", "2.5", con([](Presentacion& p) { p.EspTab = 2; })},     // empate al par
        {"Tab", "3.5", con([](Presentacion& p) { p.EspTab = 4; })},
        {"Tab", "8 espacios", con([](Presentacion& p) { p.EspTab = 8; })},
        {"Tab", "99", con([](Presentacion& p) { p.EspTab = 32; })},
        {"Tab", "x", con([](Presentacion& p) { p.EspTab = 1; })},      // 0 acotado
        {"TamFuente", "12.5", con([](Presentacion& p) { p.TamFuente = 12.5f; })},
        {"TamFuente", "", con([](Presentacion& p) { p.TamFuente = 6; })},  // sin altura de fila, no
        {"TamFuente", "1e9", con([](Presentacion& p) { p.TamFuente = 18; })},
        {"ColorLetraSel", "-3", con([](Presentacion& p) { p.ColorLetraSel = 0; })},
        {"ColorFondoEditor", "20", con([](Presentacion& p) { p.ColorFondoEditor = 15; })},
        {"ColorPC", " 6", con([](Presentacion& p) { p.ColorPC = 6; })},
        {"ScrollBars", "1", con([](Presentacion&) {})},
        {"ScrollBars", "no", con([](Presentacion& p) { p.BarrasDespl = false; })},
    };
    // A new store and presentation per case keep one stored key from affecting the next.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + "=" + std::string(c.texto));
        AlmacenEnMemoria otro;
        otro.valores[AlmacenEnMemoria::Clave(kSeccionEditor, c.clave)] = c.texto;
        Presentacion leido;
        AjustesPresentacion(&otro).LeeConfiguracion(leido);
        EXPECT_EQ(Campos(leido), Campos(c.esperado));
    }
}

TEST_F(AjustesConAlmacen, FueraDeRangoNoCambiaNadaNiGuarda) {
    const Presentacion antes = pres;
    // The rejected values sit just outside the limits: 0 and 33 for a tab width of 1 to 32, 5.9
    // and 18.5 for a font size of 6 to 18.
    EXPECT_EQ(ajustes.CambiaEspTab(pres, 0), ResultadoAjuste::FueraDeRango);
    EXPECT_EQ(ajustes.CambiaEspTab(pres, 33), ResultadoAjuste::FueraDeRango);
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, 5.9f), ResultadoAjuste::FueraDeRango);
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, 18.5f), ResultadoAjuste::FueraDeRango);
    // Walks the settings table and skips what is not a colour, so a colour added to the table is
    // tested against 0 to 15 without touching this loop.
    for (const auto& d : kAjustes) {
        if (!EsColor(d.ajuste)) continue;
        EXPECT_EQ(ajustes.CambiaColor(pres, d.ajuste, -1), ResultadoAjuste::FueraDeRango);
        EXPECT_EQ(ajustes.CambiaColor(pres, d.ajuste, 16), ResultadoAjuste::FueraDeRango);
    }
    EXPECT_EQ(Campos(pres), Campos(antes));
    // A rejected change must not reach the store either, or the next start would read a value that
    // was refused.
    EXPECT_TRUE(almacen.escrituras.empty());
}

TEST_F(AjustesConAlmacen, CadaCambioQuedaGuardadoEnSuClave) {
    // Both limits, 6 and 18, are accepted. Each value differs from the one before it, so every
    // call counts as a change and produces its own write.
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, 6), ResultadoAjuste::Cambiado);
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, 18), ResultadoAjuste::Cambiado);
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, 12.5f), ResultadoAjuste::Cambiado);
    EXPECT_EQ(ajustes.CambiaEspTab(pres, 32), ResultadoAjuste::Cambiado);
    EXPECT_EQ(ajustes.CambiaColor(pres, Ajuste::ColorFondoSel, 14), ResultadoAjuste::Cambiado);
    EXPECT_EQ(ajustes.CambiaColor(pres, Ajuste::ColorComment, 0), ResultadoAjuste::Cambiado);
    ajustes.CambiaScrollBars(pres, false);
    EXPECT_EQ(pres.TamFuente, 12.5f);
    EXPECT_EQ(pres.EspTab, 32);
    EXPECT_EQ(pres.ColorFondoSel, 14);
    EXPECT_EQ(pres.ColorComment, 0);
    // The text colour was not among the changes, so it shows that CambiaColor touched just the
    // field it was asked for.
    EXPECT_EQ(pres.ColorLetra, 0);
    EXPECT_FALSE(pres.BarrasDespl);
    // The writes come in call order, one per change and with no grouping: the font size appears
    // three times. Whole sizes are written without decimals, and 12.5 with a point.
    EXPECT_EQ(almacen.escrituras, (Escrituras{{"TamFuente", "6"},
                                              {"TamFuente", "18"},
                                              {"TamFuente", "12.5"},
                                              {"Tab", "32"},
                                              {"ColorFondoSel", "14"},
                                              {"ColorComment", "0"},
                                              {"ScrollBars", "0"}}));
}

TEST_F(AjustesConAlmacen, ElMismoValorNoSeGuardaSalvoLasBarras) {
    // Passing the current value back returns SinCambio, which is distinct from both success and
    // rejection, and writes nothing.
    EXPECT_EQ(ajustes.CambiaColor(pres, Ajuste::ColorFondoSel, pres.ColorFondoSel), ResultadoAjuste::SinCambio);
    EXPECT_EQ(ajustes.CambiaEspTab(pres, pres.EspTab), ResultadoAjuste::SinCambio);
    EXPECT_EQ(ajustes.CambiaTamFuente(pres, pres.TamFuente), ResultadoAjuste::SinCambio);
    EXPECT_TRUE(almacen.escrituras.empty());
    // The scroll bars are the exception: the setter writes "-1" although the value was already
    // true.
    ajustes.CambiaScrollBars(pres, pres.BarrasDespl);
    EXPECT_EQ(almacen.escrituras, (Escrituras{{"ScrollBars", "-1"}}));
}

TEST(AjustesSinAlmacen, ArrancaConLosValoresPorOmision) {
    Presentacion pres;
    // A value other than the default proves that reading without a store resets the field rather
    // than leaving it alone.
    pres.ColorPC = 7;
    AjustesPresentacion ajustes;
    ajustes.LeeConfiguracion(pres);
    EXPECT_EQ(Campos(pres), Campos(Presentacion{}));
    // Without a store a change is still applied and reported as Cambiado.
    EXPECT_EQ(ajustes.CambiaEspTab(pres, 8), ResultadoAjuste::Cambiado);
}

TEST(NumeroInicial, TomaElNumeroDelPrincipioDelTexto) {
    // The longest valid prefix counts. An exponent needs digits, so "1E" and "1e+x" give 1, and D
    // works like E: "1D1" is 10 and "1d-1" is 0.1. Leading spaces and tabs are skipped but a line
    // feed is not, so "\n5" gives 0. A second sign or a comma ends the number: "--1" gives 0 and
    // "2,5" gives 2.
    const std::pair<std::string_view, double> casos[] = {
        {"12", 12},   {"12abc", 12}, {"  -1", -1}, {"+3", 3},   {"2.5", 2.5}, {".5", 0.5},
        {"1e2", 100}, {"1E", 1},     {"1e+x", 1},  {"1D1", 10}, {"", 0},      {"abc", 0},
        {"-", 0},     {".", 0},      {"-.25x", -0.25}, {"1e-999", 0},
        {"\t7", 7},   {"3.", 3},     {"3.e2", 300}, {"1d-1", 0.1}, {"1D", 1},   {"--1", 0},
        {"+-1", 0},   {" +.5e1x", 5}, {"\n5", 0},   {"2,5", 2},    {"1e2.5", 100},
    };
    for (const auto& [texto, valor] : casos) EXPECT_EQ(NumeroInicial(texto), valor) << texto;
    // Overflow keeps its sign and yields a huge magnitude, which a later clamp can bring to a
    // limit, instead of falling back to 0.
    EXPECT_GT(NumeroInicial("1e999"), 1e300);
    EXPECT_LT(NumeroInicial("-1e999"), -1e300);
    // Underflow keeps the sign too. The result is negative zero, which compares equal to 0, so
    // signbit is needed to tell them apart.
    EXPECT_TRUE(std::signbit(NumeroInicial("-1e-999")));
    // Fuera de rango decide la magnitud, no el signo del exponente.
    EXPECT_GT(NumeroInicial("1" + std::string(400, '0') + "e-1"), 1e300);
    // The mirror case has no exponent at all: 400 zeros after the point make 1e-401, too small for
    // a double, so it reads as 0.
    EXPECT_EQ(NumeroInicial("0." + std::string(400, '0') + "1"), 0);
}
