#include "derivative/DerivadaSuperior.h"

#include <gtest/gtest.h>

#include <string>

#include "oraculo/Comparacion.h"

namespace calquin {
namespace {

struct CasoOrden {
    const char* ecuacion;
    int orden;
    const char* esperada;  // cualquier forma con el mismo valor
};

// Explícitas por derivadas sucesivas e implícitas con dy/dx sustituida, sin simplificador:
// la forma del calculador tiene que valer lo mismo que la de los libros.
TEST(DerivadaSuperior, ValeLoQueDanLosLibros) {
    const CasoOrden casos[] = {
        {"y = x^5", 2, "20*x^3"},
        {"y = x^5", 3, "60*x^2"},
        {"y = x^5", 4, "120*x"},
        {"y = Sin(x)", 4, "Sin(x)"},
        {"y = x^3*e^x", 2, "e^x*(x^3+6*x^2+6*x)"},
        {"y = Ln(x)", 3, "2/x^3"},
        {"y = a*x^3 + b", 2, "6*a*x"},
        {"x^2 + y^2 = 25", 2, "-(x^2+y^2)/y^3"},
        {"x^2 + y^2 = 25", 3, "-3*x*(x^2+y^2)/y^5"},
        {"x*y = 1", 2, "2*y/x^2"},
        {"y^2 = x", 2, "-1/(4*y^3)"},
        {"Sin(y) = x", 2, "Sin(y)/Cos(y)^3"},
        // La dependiente a los dos lados pero sin y en dy/dx: sigue como explícita.
        {"2*y = x^2", 2, "1"},
    };
    for (const CasoOrden& c : casos) {
        DerivadaSuperior d;
        ASSERT_EQ(d.Variables("y", "x").ErrNumber, 0);
        const std::string r = d.Derivar(c.ecuacion, c.orden);
        ASSERT_EQ(d.ErrNumber(), 0) << c.ecuacion << ": " << d.Informe().ErrDesc;
        EXPECT_TRUE(oraculo::MismoValor(c.esperada, r)) << c.ecuacion << " orden " << c.orden << ": " << r;
        EXPECT_EQ(d.Derivadas().size(), static_cast<std::size_t>(c.orden));
        EXPECT_EQ(d.Derivadas().back(), r);
    }
}

TEST(DerivadaSuperior, OrdenUnoEsLaDeDerivar) {
    DerivadaSuperior d;
    d.Variables("y", "x");
    Derivada uno;
    uno.VarDep("y");
    uno.VarInd("x");
    for (const char* ecuacion : {"y = x^2", "x^2 + y^2 = 25", "y = Sin(x)*Ln(x)"})
        EXPECT_EQ(d.Derivar(ecuacion, 1), uno.Derivar(ecuacion)) << ecuacion;
}

// Los nombres auxiliares de las parciales no pueden chocar con los del guion ni con sus
// variables, aunque se llamen como ellos.
TEST(DerivadaSuperior, NombresQueChocanConLosAuxiliares) {
    DerivadaSuperior d;
    ASSERT_EQ(d.Variables("w", "t").ErrNumber, 0);
    std::string r = d.Derivar("w^2 + t^2 = w1", 2);
    ASSERT_EQ(d.ErrNumber(), 0) << d.Informe().ErrDesc;
    // w1 es una constante más: la de una circunferencia en w y t.
    EXPECT_TRUE(oraculo::MismoValor("-(w^2+t^2)/w^3", r)) << r;

    ASSERT_EQ(d.Variables("x", "y").ErrNumber, 0);  // al revés que de costumbre
    r = d.Derivar("x = y^3", 2);
    ASSERT_EQ(d.ErrNumber(), 0) << d.Informe().ErrDesc;
    EXPECT_TRUE(oraculo::MismoValor("6*y", r)) << r;
}

TEST(DerivadaSuperior, Errores) {
    DerivadaSuperior d;
    d.Variables("y", "x");
    for (int orden : {0, 5, -1}) {
        EXPECT_EQ(d.Derivar("y = x", orden), "");
        EXPECT_EQ(d.ErrNumber(), kBaseErrores + static_cast<int32_t>(ErrorDerivadaSuperior::OrdenNoValido));
    }
    // Los de la primera derivada llegan con su posición.
    EXPECT_EQ(d.Derivar("y = x +", 2), "");
    EXPECT_NE(d.ErrNumber(), 0);
    EXPECT_EQ(d.Informe().ErrLin, 0);
    EXPECT_TRUE(d.Derivadas().empty());
    EXPECT_EQ(d.Derivar("y = x + dy_dx", 2), "");
    EXPECT_EQ(d.ErrNumber(), kBaseErrores + static_cast<int32_t>(ErrorDerivada::VariableInterna));

    EXPECT_NE(d.Variables("y", "Y").ErrNumber, 0);
}

TEST(DerivadaSuperior, Cancelada) {
    std::atomic<bool> cancelar{true};
    DerivadaSuperior d;
    d.Variables("y", "x");
    d.Cancelacion(&cancelar);
    EXPECT_EQ(d.Derivar("x^2 + y^2 = 25", 2), "");
    EXPECT_EQ(d.ErrNumber(), kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
}

TEST(DerivadaSuperior, ElSimplificadorSeUsaEntreOrdenes) {
    DerivadaSuperior d;
    d.Variables("y", "x");
    std::vector<std::string> vistos;
    d.PonSimplificador([&](std::string_view t) -> std::optional<std::string> {
        vistos.emplace_back(t);
        return std::nullopt;
    });
    d.Derivar("y = x^4", 3);
    // dy/dx y las dos siguientes.
    EXPECT_EQ(vistos.size(), 3u);
    d.PonSimplificador([](std::string_view) -> std::optional<std::string> { return "x"; });
    // Con la primera "x", cada derivada siguiente es 1 y luego 0.
    EXPECT_EQ(d.Derivar("y = x^4", 3), "x");
    EXPECT_EQ(d.Derivadas()[1], "x");
}

TEST(DerivadaSegunda, FuncionDeUnaLlamada) {
    InformeError e;
    EXPECT_TRUE(oraculo::MismoValor("-(x^2+y^2)/y^3", DerivadaSegunda("x^2+y^2=25", "y", "x", &e)));
    EXPECT_EQ(e.ErrNumber, 0);
    EXPECT_TRUE(oraculo::MismoValor("-Sin(t)", DerivadaSegunda("f = Sin(t)", "f", "t")));
    EXPECT_EQ(DerivadaSegunda("y = ", "y", "x", &e), "");
    EXPECT_NE(e.ErrNumber, 0);
}

}  // namespace
}  // namespace calquin
