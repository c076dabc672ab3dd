// Ajustes de derivación guardados: lo escrito se lee igual y lo que no valdría en el diálogo
// se lee como el valor por omisión.
#include "editor/AlmacenDerivacion.h"

#include <gtest/gtest.h>

#include "AlmacenEnMemoria.h"

namespace calquin {
namespace {

bool Iguales(const AjustesDerivacion& a, const AjustesDerivacion& b) {
    return a.VarDep == b.VarDep && a.VarInd == b.VarInd && a.OutFracc == b.OutFracc && a.CifRedExt == b.CifRedExt;
}

TEST(AlmacenDerivacion, LoGuardadoSeLeeIgual) {
    AlmacenEnMemoria almacen;
    EXPECT_TRUE(Iguales(LeeAjustesDerivacion(almacen), AjustesDerivacion{}));
    const AjustesDerivacion a{"\xE1ngulo", "t", false, 300};
    GuardaAjustesDerivacion(almacen, a);
    EXPECT_TRUE(Iguales(LeeAjustesDerivacion(almacen), a));
    EXPECT_EQ(almacen.valores.at("Derivacion/Fracciones"), "0");
}

TEST(AlmacenDerivacion, UnValorQueElDialogoNoAdmitiriaSeLeePorOmision) {
    struct Caso {
        const char *clave, *valor;
    };
    for (const Caso& c : {Caso{"VarDep", "2y"}, Caso{"VarDep", ""}, Caso{"VarInd", "Y"}, Caso{"VarInd", "x y"},
                          Caso{"Cifras", "301"}, Caso{"Cifras", "-1"}, Caso{"Cifras", "5x"}, Caso{"Cifras", ""},
                          Caso{"Fracciones", "quiz\xE1s"}}) {
        AlmacenEnMemoria almacen;
        almacen.valores[AlmacenEnMemoria::Clave(kSeccionDerivacion, c.clave)] = c.valor;
        EXPECT_TRUE(Iguales(LeeAjustesDerivacion(almacen), AjustesDerivacion{})) << c.clave << "=" << c.valor;
    }
}

}  // namespace
}  // namespace calquin
