// El panel con una derivada de orden superior: simplificada, comprobada, en un punto y dibujada.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "../symbolic/GeneradorPrueba.h"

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

// La derivada segunda que se escribe no depende de la carga de la máquina: la misma con un
// hilo que con seis a la vez. Entran las familias que antes pasaban cerca del plazo de 50 ms
// (potencias altas de sumas en implícitas) y ecuaciones al azar.
TEST_F(ResultadoSuperior, LaDerivadaSegundaNoDependeDeLaCarga) {
    std::vector<std::string> ecuaciones;
    for (int k : {20, 26, 30, 34, 37}) ecuaciones.push_back("(x+y)^" + std::to_string(k) + " = x*y + " + std::to_string(k + 1));
    for (int k : {6, 9, 12}) ecuaciones.push_back("(x^" + std::to_string(k) + "+y^" + std::to_string(k) + ")^" + std::to_string(k) + " = " + std::to_string(k + 2) + "*x*y");
    ecuaciones.push_back("(x-29)^29 + (y+28)^29 = 43");
    ::prueba::Generador g(20270105, true);
    for (int i = 0; i < 60; ++i) ecuaciones.push_back(g.Expresion(2) + " = " + g.Expresion(1));
    auto deriva = [&](std::vector<std::string>& salida) {
        for (const std::string& e : ecuaciones) {
            TextoDerivacion t = DerivaDocumentoOrden(e, Orden(2), std::nullopt);
            salida.push_back(std::to_string(t.Error.ErrNumber) + " " + t.Formateada);
        }
    };
    std::vector<std::string> solo;
    deriva(solo);
    std::vector<std::vector<std::string>> cargadas(6);
    std::vector<std::thread> hilos;
    for (auto& c : cargadas) hilos.emplace_back(deriva, std::ref(c));
    for (auto& h : hilos) h.join();
    for (const auto& c : cargadas) {
        ASSERT_EQ(c.size(), solo.size());
        for (std::size_t i = 0; i < solo.size(); ++i) EXPECT_EQ(c[i], solo[i]) << ecuaciones[i];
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
