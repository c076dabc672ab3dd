// El panel con una derivada de orden superior: simplificada, comprobada, en un punto y dibujada.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/DerivacionOrden.h"
#include "resultado/ResultadoDerivada.h"
#include "resultado/SimplificadorDerivadas.h"

namespace calquin {
namespace {

AjustesDerivacion Orden(int n) {
    AjustesDerivacion a;
    a.Orden = static_cast<int16_t>(n);
    return a;
}

class ResultadoSuperior : public ::testing::Test {
protected:
    void SetUp() override { RegistraSimplificadorDerivadas(); }
};

TEST_F(ResultadoSuperior, ImplicitaComprobadaYEnUnPunto) {
    ResultadoDerivada r = ResultadoDerivada::Calcula("x^2 + y^2 = 25", Orden(2));
    ASSERT_TRUE(r.Valido()) << r.Error();
    EXPECT_EQ(r.Orden(), 2);
    EXPECT_FALSE(r.Explicita());
    EXPECT_TRUE(r.Comprobacion().comprobada) << r.Comprobacion().mensaje;
    // La pendiente sigue siendo dy/dx (la tangente); la de orden 2, aparte: -25/y^3.
    ValorEnPunto v = r.EnPunto(3, 4);
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_DOUBLE_EQ(v.pendiente, -0.75);
    ASSERT_TRUE(v.superior);
    EXPECT_NEAR(*v.superior, -25.0 / 64, 1e-12);
    EXPECT_EQ(v.tangente, ResultadoDerivada::Calcula("x^2 + y^2 = 25", Orden(1)).EnPunto(3, 4).tangente);
}

TEST_F(ResultadoSuperior, ExplicitaDibujaLaDerivadaPedida) {
    ResultadoDerivada r = ResultadoDerivada::Calcula("y = x^3", Orden(3));
    ASSERT_TRUE(r.Valido());
    EXPECT_TRUE(r.Explicita());
    EXPECT_TRUE(r.Comprobacion().comprobada) << r.Comprobacion().mensaje;
    EXPECT_EQ(r.TextoPlano(false), "6");
    VentanaGrafica v;
    Grafica g = r.Dibuja(v, std::nullopt);
    ASSERT_FALSE(g.derivada.empty());
    EXPECT_EQ(g.nombreDerivada, "d3y/dx3");
    for (const Trazo& t : g.derivada)
        for (Punto p : t.puntos) EXPECT_NEAR(p.y, 6, 1e-9);
}

// Una derivada segunda mal hecha no pasa la comprobación, ni explícita ni implícita.
TEST_F(ResultadoSuperior, ComprobacionVeLaDerivadaMal) {
    struct Caso {
        const char* documento;
        const char* primera;
        const char* mal;
    } casos[] = {
        {"y = x^3", "3*x^2", "3*x"},
        {"x^2 + y^2 = 25", "-x/y", "-1/y^3"},
        {"x*y = 1", "-y/x", "-2*y/x^2"},
    };
    for (const Caso& c : casos) {
        TextoDerivacion t;
        t.Derivada = t.Formateada = c.mal;
        t.Derivadas = {c.primera, c.mal};
        ResultadoDerivada r = ResultadoDerivada::Desde(c.documento, Orden(2), t);
        ASSERT_TRUE(r.Valido());
        EXPECT_FALSE(r.Comprobacion().comprobada) << c.documento << ": " << r.Comprobacion().mensaje;
        EXPECT_TRUE(r.Comprobacion().discrepancia) << c.documento;
    }
}

TEST_F(ResultadoSuperior, SeEscribeSimplificadaComoEnLosLibros) {
    TextoDerivacion t = DerivaDocumentoOrden("x^2 + y^2 = 25", Orden(2), std::nullopt);
    ASSERT_EQ(t.Error.ErrNumber, 0);
    // -(x^2+y^2)/y^3 en la forma que escriba el simplificador: sin potencias de 2*y.
    EXPECT_EQ(t.Formateada.find("2*y"), std::string::npos) << t.Formateada;
    EXPECT_NE(t.Formateada.find("y^3"), std::string::npos) << t.Formateada;
}

}  // namespace
}  // namespace calquin
