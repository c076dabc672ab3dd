// Pruebas de lo que se dibuja: selección, filas de celdas de pantalla y tramos de un solo par de colores.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "VistaPrueba.h"
#include "editor/FilasPantalla.h"
#include "editor/TramosPantalla.h"

using namespace calquin;

namespace {

using Celdas = std::set<std::pair<int32_t, int32_t>>;

// Columns run up to and including each line's length, so the set can also hold the position after
// the last character. That is how a selected line end becomes visible here, although it has no
// cell on screen.
Celdas Seleccionadas(const Seleccion& sel, const std::vector<int>& largos) {
    Celdas s;
    for (int32_t f = 0; f < static_cast<int32_t>(largos.size()); ++f)
        for (int32_t c = 0; c <= largos[static_cast<std::size_t>(f)]; ++c)
            if (EstaSeleccionado(sel, f, c)) s.insert({f, c});
    return s;
}

// The ends are stored in the order given, so a caller can build a backward selection. HaySel is
// set by hand, which lets a test clear it later and keep the ends.
Seleccion De(Posicion ancla, Posicion movil) {
    Seleccion s;
    s.PonAncla(ancla);
    s.PonMovil(movil);
    s.HaySel = true;
    return s;
}

// Fila como texto "fondo,letra:caracteres|..." por tramos de colores iguales.
std::string Describe(const FilaPantalla& fila) {
    std::string s;
    for (std::size_t i = 0; i < fila.size(); ++i) {
        // A new stretch starts at the first cell or when either colour differs from the previous
        // cell's. Because i is tested first, fila[i - 1] is never read at index 0. An empty row
        // gives an empty string.
        if (i == 0 || !fila[i].MismosColores(fila[i - 1])) {
            if (i) s += '|';
            s += std::to_string(fila[i].Fondo()) + "," + std::to_string(fila[i].Letra()) + ":";
        }
        s += static_cast<char>(fila[i].Car());
    }
    return s;
}

}  // namespace

TEST(EstaSeleccionado, DelExtremoAnteriorAlPosteriorEnCualquierOrden) {
    const std::vector<int> largos = {5, 3, 4};
    const Celdas esperadas = {{0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}};
    EXPECT_EQ(Seleccionadas(De({0, 2}, {2, 1}), largos), esperadas);
    EXPECT_EQ(Seleccionadas(De({2, 1}, {0, 2}), largos), esperadas);
    EXPECT_EQ(Seleccionadas(De({1, 3}, {1, 1}), largos), (Celdas{{1, 1}, {1, 2}}));

    Seleccion sinSel = De({0, 0}, {2, 4});
    // The ends stay in place, so this shows that HaySel alone decides whether they count.
    sinSel.HaySel = false;
    EXPECT_TRUE(Seleccionadas(sinSel, largos).empty());
}

// Cada celda de las filas de pantalla va en los colores de la selección justo cuando
// EstaSeleccionado lo dice, con la vista desplazada o no y con la última columna cortada.
TEST(ConstruyeFilas, LaSeleccionCeldaACeldaEsLaDeEstaSeleccionado) {
    EstadoEditor est;
    // The second argument is the letter colour that unselected cells show below. The four lines
    // have lengths 6, 0, 2 and 5.
    est.Filas = Documento::TextoAFilas("abcdef\r\n\r\nxy\r\nlmnop", 7);
    est.Pres.ColorFondoEditor = 15;
    est.Pres.ColorFondoSel = 1;
    est.Pres.ColorLetraSel = 14;
    est.Geo.FilasVista = 9;
    est.Geo.ColsVista = 3;
    // The list includes line starts, line ends such as (0,6) and (2,2), and the empty line.
    // Pairing it with itself covers both directions and also selections whose two ends coincide.
    const Posicion extremos[] = {{0, 0}, {0, 2}, {0, 6}, {1, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 3}, {3, 5}};
    for (int16_t primeraCol : {0, 1, 4}) {
        est.ColCursor = primeraCol;  // con ColPant = 0 la vista empieza en la columna del cursor
        for (Posicion a : extremos) {
            for (Posicion b : extremos) {
                for (bool haySel : {true, false}) {
                    est.Sel = De(a, b);
                    est.Sel.HaySel = haySel;
                    const auto filas = ConstruyeFilas(est);
                    // FilasVista leaves room for more rows than the text has, so the result must
                    // stop at the last line. The check is an ASSERT because the loop below indexes
                    // all four rows.
                    ASSERT_EQ(filas.size(), 4u);
                    for (int32_t f = 0; f < 4; ++f) {
                        FilaPantalla esperada;
                        // ColsVista is the offset of the last visible column, not a count, so up
                        // to four cells fit: with primeraCol 1, columns 1 to 4. Starting at column
                        // 4, "xy" gives an empty row and "abcdef" gives only "ef". A selected line
                        // end adds no cell.
                        for (int32_t k = primeraCol; k < est.Filas.LongFila(f) && k <= primeraCol + 3; ++k) {
                            const unsigned char car = est.Filas.Car(f, k);
                            esperada.push_back(EstaSeleccionado(est.Sel, f, k) ? CeldaPantalla(1, 14, car)
                                                                               : CeldaPantalla(15, 7, car));
                        }
                        EXPECT_EQ(filas[static_cast<std::size_t>(f)], esperada)
                            << "selección (" << a.Fila << "," << a.Col << ")-(" << b.Fila << "," << b.Col
                            << ") " << haySel << ", línea " << f << ", desde la columna " << primeraCol;
                    }
                }
            }
        }
    }
}

TEST(CeldaPantalla, EmpaquetaFondoLetraYCaracter) {
    CeldaPantalla c(1, 15, 0xF1);
    // The background fills the top four bits, the letter colour the next four and the character
    // the low byte: 1, F and F1 give 0x1FF1.
    EXPECT_EQ(c.Valor(), 0x1FF1);
    EXPECT_EQ(c.Fondo(), 1);
    EXPECT_EQ(c.Letra(), 15);
    EXPECT_EQ(c.Car(), 0xF1);
    // 0x21 keeps only 1 and 0x13 keeps only 3. Without the mask, the extra bits would spill into
    // the neighbouring fields.
    EXPECT_EQ(CeldaPantalla(0x21, 0x13, 'a').Valor(), 0x1361);  // sólo cuatro bits por color
    EXPECT_TRUE(c.MismosColores(CeldaPantalla(1, 15, 'x')));
    EXPECT_FALSE(c.MismosColores(CeldaPantalla(1, 14, 0xF1)));
}

TEST(PartirEnTramos, UnTramoPorRachaDeColoresIgualesEnSuSitio) {
    GeometriaVista geo;
    geo.AnchoCar = 8;
    geo.AltoFila = 16;
    geo.MargenIzq = 8;
    geo.MargenSup = 16;
    const std::vector<FilaPantalla> filas = {
        {{15, 0, 'a'}, {15, 0, 'b'}, {1, 15, 'c'}, {15, 0, 'd'}},
        {},
        {{15, 2, '\''}},
    };
    // X is the left margin plus 8 per column, so "c" in column 2 starts at 8 + 16 = 24. The empty
    // second row yields no stretch but still takes its height, which puts the quote at 16 + 2 * 16
    // = 48.
    const std::vector<TramoPantalla> esperados = {
        {8, 16, 16, 16, 15, 0, "ab"},
        {24, 16, 8, 16, 1, 15, "c"},
        {32, 16, 8, 16, 15, 0, "d"},
        {8, 48, 8, 16, 15, 2, "'"},
    };
    EXPECT_EQ(PartirEnTramos(filas, geo), esperados);
}

using FilasEnVista = VistaPrueba;

TEST_F(FilasEnVista, UnDocumentoVacioSoloPintaElFondo) {
    // An empty document still has one line, so the expected value is a vector with one empty row,
    // not an empty vector.
    EXPECT_EQ(ed.FilasVisibles(), std::vector<FilaPantalla>(1));
    DibujoTexto d = ed.Dibujo();
    EXPECT_EQ(d.FondoEditor, 15);
    EXPECT_TRUE(d.Tramos.empty());
}

TEST_F(FilasEnVista, LaSeleccionCubreCaracteresYNoElFinalDeLinea) {
    Carga("abcdef\r\n\r\nxy");
    ed.SeleccionaRango({0, 2}, {2, 1});
    auto filas = ed.FilasVisibles();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(Describe(filas[0]), "15,0:ab|1,15:cdef");
    EXPECT_EQ(Describe(filas[1]), "");
    EXPECT_EQ(Describe(filas[2]), "1,15:x|15,0:y");

    // Swapping the ends must leave every cell the same, since the drawing depends on the range and
    // not on its direction.
    ed.SeleccionaRango({2, 1}, {0, 2});
    EXPECT_EQ(ed.FilasVisibles(), filas);
}

TEST_F(FilasEnVista, ConLaVistaDesplazadaALaDerechaUnaLineaCortaQuedaVacia) {
    Carga("corta\r\n" + std::string(45, 'x') + "y");
    ed.MueveCursor(1, 46);  // columna 46 > 40: la vista empieza en la 6
    EXPECT_EQ(PrimeraColVisible(), 6);
    auto filas = ed.FilasVisibles();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_TRUE(filas[0].empty());
    // From column 6 on, 39 of the 45 x remain, and then the y. The first line has only five
    // characters, so nothing of it reaches that column.
    EXPECT_EQ(Describe(filas[1]), "15,0:" + std::string(39, 'x') + "y");
}

TEST_F(FilasEnVista, SoloLasLineasQueCaben) {
    Carga(Numeradas(100));
    ed.MueveCursor(50, 0);
    auto filas = ed.FilasVisibles();
    // The cursor's line becomes the last of the 21 visible rows, so the first one is 50 - 20 = 30.
    ASSERT_EQ(filas.size(), 21u);
    EXPECT_EQ(Describe(filas.front()), "15,0:l30");
    EXPECT_EQ(Describe(filas.back()), "15,0:l50");
    EXPECT_EQ(ed.Dibujo().Tramos.back().Y, 16 + 20 * 16);
}
