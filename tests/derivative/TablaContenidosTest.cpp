#include "derivative/TablaContenidos.h"

#include <gtest/gtest.h>

namespace calquin {
namespace {

// Contenidos que sólo difieren en el tramo o en el signo: con un hash flojo chocarían.
Contenido Numero(uint32_t i) { return {i / 8, (i / 2) % 4, i % 8 < 4 ? 0u : 4u + i % 4, i % 2 == 1}; }

// Cada vuelta llena la tabla (creciendo desde vacía o desde lo que dejó la anterior) y la vacía;
// la de 200 000 pasa del tamaño que se conserva y la siguiente empieza de cero.
TEST(TablaContenidos, CadaVueltaSoloVeLoSuyo) {
    TablaContenidos t;
    for (uint32_t n : {1000u, 300u, 200000u, 5000u}) {
        for (uint32_t i = 0; i < n; ++i) {
            ASSERT_EQ(t.Busca(Numero(i)), TablaContenidos::kNinguna) << n << " " << i;
            t.Pon(Numero(i), i * 3);
        }
        EXPECT_EQ(t.Tamano(), n);
        for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(t.Busca(Numero(i)), i * 3) << n << " " << i;
        EXPECT_EQ(t.Busca(Numero(n)), TablaContenidos::kNinguna);
        t.Vacia();
        EXPECT_EQ(t.Tamano(), 0u);
        EXPECT_EQ(t.Busca(Numero(0)), TablaContenidos::kNinguna);
    }
}

}  // namespace
}  // namespace calquin
