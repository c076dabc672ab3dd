#include "editor/FilasImpresas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calquin {
namespace {

using Filas = std::vector<std::string>;

TEST(FilasImpresas, PartePorDondeLaVistaPartiria) {
    struct Caso {
        const char* linea;
        int columnas;
        Filas filas;
    };
    const Caso casos[] = {
        {"y = x^2", 20, {"y = x^2"}},
        {"12345678901234567890", 20, {"12345678901234567890"}},  // cabe justo
        // Tras el último blanco que cabe, con la marca de que sigue.
        {"y = a + b + c + d + e", 12, {"y = a + b _", "+ c + d + e"}},
        // Sin blancos, delante de un operador.
        {"y=aaaa+bbbb+cccc+dddd", 12, {"y=aaaa _", "+bbbb+cccc _", "+dddd"}},
        // Sin nada donde cortar, donde llega.
        {"abcdefghijklmnopqrstu", 10, {"abcdefgh _", "ijklmnop _", "qrstu"}},
        // Un comentario sigue siendo comentario en cada fila, como el resultado de Derivar.
        {"'dy/dx = uno dos tres cuatro", 14, {"'dy/dx = uno _", "'dos tres _", "'cuatro"}},
        {"  ' sangrado y largo", 14, {"  ' sangrado _", "'y largo"}},
        // Un ancho absurdo no deja filas vacías ni sin fin.
        {"abcdefghijkl", 1, {"abcdef _", "ghijkl"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(FilasImpresas(c.linea, c.columnas), c.filas) << c.linea;
}

TEST(FilasImpresas, NingunaFilaPasaDelAnchoYNoSePierdeNada) {
    std::string linea = "y = ";
    for (int i = 0; i < 60; ++i) linea += "Sin(x" + std::to_string(i) + ")+";
    linea += "1";
    for (int columnas : {8, 13, 40, 79, 80}) {
        std::string juntas;
        const Filas filas = FilasImpresas(linea, columnas);
        ASSERT_GT(filas.size(), 1u);
        for (std::size_t i = 0; i < filas.size(); ++i) {
            EXPECT_LE(filas[i].size(), static_cast<std::size_t>(std::max(columnas, 8))) << filas[i];
            std::string f = filas[i];
            if (i + 1 < filas.size()) {
                ASSERT_EQ(f.substr(f.size() - 2), " _");
                f.resize(f.size() - 2);
            }
            juntas += f;
        }
        std::string sinBlancos;
        for (char c : linea)
            if (c != ' ') sinBlancos += c;
        std::string juntasSinBlancos;
        for (char c : juntas)
            if (c != ' ') juntasSinBlancos += c;
        EXPECT_EQ(juntasSinBlancos, sinBlancos) << columnas;
    }
}

}  // namespace
}  // namespace calquin
