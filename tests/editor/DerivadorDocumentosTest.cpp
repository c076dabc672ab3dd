#include "editor/DerivadorDocumentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calquin {
namespace {

bool Iguales(const InformeError& a, const InformeError& b) {
    return a.ErrNumber == b.ErrNumber && a.ErrLin == b.ErrLin && a.ErrCol == b.ErrCol && a.ErrLen == b.ErrLen &&
           a.ErrDesc == b.ErrDesc;
}

struct Paso {
    const char* documento;
    const char* dep;
    const char* ind;
    bool fracciones;
    int16_t cifras;
    bool pasos;
};

// Cada derivación de la serie, hecha con el derivador de las anteriores, da lo mismo que uno
// nuevo. Lo que una deja no debe verse en la siguiente: el lugar de un error de sintaxis en
// el informe de un nombre no válido, las variables de antes al validar las nuevas (x e y
// cambiadas, un nombre que sólo choca con el diferencial de las de antes), las cifras de
// antes ante unas que no valen, los pasos tras un resultado.
TEST(DerivadorDocumentos, CadaDerivacionComoConUnoNuevo) {
    const Paso serie[] = {
        {"y = x^2 + Sin(x)", "y", "x", true, 5, false},
        {"y = x +* 2", "y", "x", true, 5, false},
        {"y = x", "1a", "x", true, 5, false},
        {"x = y^3", "x", "y", true, 5, false},
        {"u = v^2", "u", "v", true, 5, false},
        {"y = x", "du_dv", "x", true, 5, false},
        {"y = 0.123456*x^2", "y", "x", false, 2, false},
        {"y = 0.123456*x^2", "y", "x", false, 400, false},
        {"y*x = Ln(x) + y^2", "y", "x", true, 5, true},
        {"y*x = Ln(x) + y^2", "y", "x", true, 5, false},
        {"y = 1/0 + x", "y", "x", true, 5, false},
        {"' nota\r\ny = Cos(x) _\r\n + x", "y", "x", true, 5, true},
    };
    DerivadorDocumentos derivador;
    TextoDerivacion t;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (const Paso& p : serie) {
            AjustesDerivacion a;
            a.VarDep = p.dep;
            a.VarInd = p.ind;
            a.OutFracc = p.fracciones;
            a.CifRedExt = p.cifras;
            const TextoDerivacion nueva = DerivaDocumento(p.documento, a, p.pasos, 47);
            derivador.Deriva(p.documento, a, p.pasos, 47, nullptr, t);
            EXPECT_TRUE(Iguales(t.Error, nueva.Error)) << p.documento << " " << t.Error.ErrDesc;
            EXPECT_EQ(t.Derivada, nueva.Derivada) << p.documento;
            EXPECT_EQ(t.Formateada, nueva.Formateada) << p.documento;
            EXPECT_EQ(t.Piezas, nueva.Piezas) << p.documento;

            TextoDerivacion f;
            f.Piezas = {"de antes"};
            derivador.DerivaFormateada(p.documento, a, f);
            EXPECT_TRUE(Iguales(f.Error, DerivaDocumento(p.documento, a, false, std::nullopt).Error)) << p.documento;
            EXPECT_EQ(f.Formateada, DerivaDocumento(p.documento, a, false, std::nullopt).Formateada) << p.documento;
            EXPECT_TRUE(f.Piezas.empty());
        }
    }
}

}  // namespace
}  // namespace calquin
