// Pruebas de las medidas de la vista: redondeo, márgenes, filas y columnas que caben y posición del ratón.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "editor/MedidasVista.h"

using namespace calquin;

TEST(MedidasVista, RedondeoConEmpatesAlPar) {
    const std::pair<double, int16_t> casos[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.49, 2}, {1e9, 32767},
                                                {-1e9, -32768}, {NAN, 0}, {INFINITY, 0}};
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(Redondea16(valor), esperado) << valor;
}

TEST(MedidasVista, LasBarrasEntranEnLosMargenesDerechoEInferior) {
    GeometriaVista geo;
    geo.AnchoCar = 8;
    geo.AltoFila = 16;
    MedidasSuperficie sup{400, 300, 17, 15};
    CalculaMargenes(geo, true, sup);
    auto margenes = [&] { return std::array{geo.MargenIzq, geo.MargenSup, geo.MargenDer, geo.MargenInf}; };
    EXPECT_EQ(margenes(), (std::array{8.f, 16.f, 25.f, 31.f}));
    CalculaMargenes(geo, false, sup);
    EXPECT_EQ(margenes(), (std::array{8.f, 16.f, 8.f, 16.f}));
}

TEST(MedidasVista, FilasYColumnasQueCabenSeRedondean) {
    GeometriaVista geo;
    geo.AnchoCar = 10;
    geo.AltoFila = 10;
    geo.MargenSup = geo.MargenInf = geo.MargenIzq = geo.MargenDer = 10;
    struct Caso {
        float medida;
        int16_t ultima;
    };
    // Sin sitio para una fila la cuenta se queda en 0: negativa, AvPág y RePág salían del documento.
    const Caso casos[] = {{20 + 105, 9}, {20 + 115, 11}, {20 + 100, 9}, {20, 0}, {0, 0}};
    for (const auto& c : casos) {
        EXPECT_EQ(CalculaFilasVista(geo, {0, c.medida, 0, 0}), c.ultima) << c.medida;
        EXPECT_EQ(CalculaColsVista(geo, {c.medida, 0, 0, 0}), c.ultima) << c.medida;
    }
    geo.AltoFila = 0;  // aún sin medir
    EXPECT_EQ(CalculaFilasVista(geo, {0, 100, 0, 0}), 0);
}

TEST(MedidasVista, ElRatonCaeEnLaCeldaMasProximaDentroDelTexto) {
    EstadoEditor est;
    est.Filas = Documento::TextoAFilas("abcdef\r\nxy\r\nlarga linea", 0);
    auto& g = est.Geo;
    g.AnchoCar = 8;
    g.AltoFila = 16;
    g.MargenIzq = 8;
    g.MargenSup = 16;
    g.FilasVista = 20;
    g.ColsVista = 40;
    struct Caso {
        float x, y;
        Posicion pos;
    };
    const Caso casos[] = {
        {8 + 3, 16 + 8, {0, 0}},         // mitad izquierda de "a"
        {8 + 5, 16 + 8, {0, 1}},         // mitad derecha: detrás de "a"
        {8 + 2 * 8, 16 + 16 + 2, {1, 2}},  // pasado el final de "xy"
        {300, 16 + 40, {2, 11}},
        {-50, -50, {0, 0}},
        {8 + 4, 1000, {2, 0}},           // por debajo de la última línea
    };
    for (const auto& c : casos) EXPECT_EQ(PosicionDeRaton(est, c.x, c.y), c.pos) << c.x << "," << c.y;

    est.FilaCursor = 2;
    est.ColCursor = 5;
    g.FilaPant = 1;  // primera visible: 1
    g.ColPant = 3;   // primera columna visible: 2
    EXPECT_EQ(PosicionDeRaton(est, 8 + 5, 16 + 8), (Posicion{1, 2}));
}
