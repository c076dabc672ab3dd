#include "editor/TextoDerivacion.h"

#include <gtest/gtest.h>

#include <string>

namespace calquin {
namespace {

struct CasoPartir {
    const char* texto;
    int16_t colsVista;
    const char* esperado;
};

TEST(PartirResultado, CortaEntreTokensConContinuacion) {
    const CasoPartir casos[] = {
        {"2*x", 79, "2*x"},                        // cabe con el margen
        {"a+b+c+d", 8, "a+b+c+d"},                 // 7 + 9/4 = 9 <= 9
        {"a+b+c+d", 7, "a+b+c+ _\r\nd"},
        {"a + b", 1, "a+ _\r\nb"},                 // los blancos no se copian
        {"aaaa+bbbb", 4, "aaaa _\r\n+ _\r\nbbbb _\r\n"},  // última línea llena: continuación vacía
        {"1.5E-3*xyz", 5, "1.5E-3 _\r\n*xyz"},     // el número no se parte
    };
    for (const auto& c : casos) EXPECT_EQ(PartirResultado(c.texto, 4, c.colsVista), c.esperado) << c.texto;
}

TEST(PartirResultado, VistaMinimaNoSeQuedaEnBucle) {
    EXPECT_EQ(PartirResultado("ab+c", 4, 0), "ab _\r\n+ _\r\nc _\r\n");
    EXPECT_EQ(PartirResultado("x", 4, -5), "x _\r\n");
    EXPECT_EQ(PartirResultado("ab+c", 0, 1), "ab _\r\n+ _\r\nc");  // sin margen
}

TEST(DerivaDocumento, ErrorDeSintaxisSinPiezas) {
    TextoDerivacion t = DerivaDocumento("y = x\r\ny x", AjustesDerivacion{}, false, 79);
    EXPECT_NE(t.Error.ErrNumber, 0);
    EXPECT_EQ(t.Error.ErrLin, 1);
    EXPECT_TRUE(t.Piezas.empty());
    EXPECT_TRUE(t.Derivada.empty());
}

TEST(DerivaDocumento, AjustesNoValidosSeInforman) {
    AjustesDerivacion a;
    a.VarDep = "2y";
    TextoDerivacion t = DerivaDocumento("y = x^2", a, false, 79);
    EXPECT_EQ(t.Error.ErrNumber, kBaseErrores + 2);
    EXPECT_TRUE(t.Piezas.empty());
}

AjustesDerivacion Ajustes(const char* dep, const char* ind) {
    AjustesDerivacion a;
    a.VarDep = dep;
    a.VarInd = ind;
    return a;
}

TEST(DerivaDocumento, PiezasDeDerivar) {
    const struct {
        const char* documento;
        AjustesDerivacion ajustes;
        const char* linea;
    } casos[] = {
        {"y = x^2", {}, "'dy/dx = 2*x"},
        {"x^2 + y^2 = 25", {}, "'dy/dx = (-2*x)/(2*y)"},
        {"f = t^3", Ajustes("f", "t"), "'df/dt = 3*t^2"},
        {"y = 0.75*x", {}, "'dy/dx = (3/4)"},
        {"y = 0.3333*x^2", {"y", "x", false, 2}, "'dy/dx = 0.67*x"},
        {"y = 0.3333*x^2", {"y", "x", true, 2}, "'dy/dx = (3333/5000)*x"},
        // Nombres que un Derivada nuevo ("Y", "X") no aceptaría en el orden corriente.
        {"x = y^2", Ajustes("x", "y"), "'dx/dy = 2*y"},
        {"x = t^2", Ajustes("x", "t"), "'dx/dt = 2*t"},
        {"dy_dx = t^2", Ajustes("dy_dx", "t"), "'ddy_dx/dt = 2*t"},
        {"y = dy_dx^2", Ajustes("y", "dy_dx"), "'dy/ddy_dx = 2*dy_dx"},
    };
    for (const auto& c : casos) {
        TextoDerivacion t = DerivaDocumento(c.documento, c.ajustes, false, 79);
        ASSERT_EQ(t.Error.ErrNumber, 0) << c.documento << ": " << t.Error.ErrDesc;
        ASSERT_EQ(t.Piezas.size(), 3u) << c.documento;
        EXPECT_EQ(t.Piezas[0], "\r\n");
        EXPECT_EQ(t.Piezas[1], "'Derivada hallada:\r\n");
        EXPECT_EQ(t.Piezas[2], c.linea) << c.documento;
    }
}

TEST(DerivaDocumento, ResultadoLargoPartidoEnComentarios) {
    const char* documento = "y = (x+1)*(x+2)*(x+3)*(x+4)*(x+5)*(x+6)*(x+7)";
    TextoDerivacion entero = DerivaDocumento(documento, AjustesDerivacion{}, false, std::nullopt);
    ASSERT_EQ(entero.Error.ErrNumber, 0);
    ASSERT_EQ(entero.Piezas[2], "'dy/dx = " + entero.Formateada);
    ASSERT_GT(entero.Formateada.size(), 30u);

    TextoDerivacion t = DerivaDocumento(documento, AjustesDerivacion{}, false, 29);
    const std::string& linea = t.Piezas[2];
    ASSERT_NE(linea.find(" _\r\n'"), std::string::npos) << linea;
    // Vista de 30 columnas: el margen de 30/4 = 7 hace de prefijo, así que cada línea lleva
    // como mucho 23 caracteres contados tras «'dy/dx = » en la primera y con su "'" en las
    // demás, más " _". Quitadas las continuaciones queda el resultado.
    std::string unido;
    std::size_t desde = 0;
    for (std::size_t fin; (fin = linea.find("\r\n", desde)) != std::string::npos; desde = fin + 2) {
        std::string trozo = linea.substr(desde, fin - desde);
        std::size_t prefijo = desde == 0 ? std::string("'dy/dx = ").size() : 0;
        EXPECT_LE(trozo.size() - 2 - prefijo, 23u) << trozo;
        ASSERT_EQ(trozo.substr(trozo.size() - 2), " _");
        unido += trozo.substr(0, trozo.size() - 2);
    }
    unido += linea.substr(desde);
    std::string esperado = "'dy/dx = " + entero.Formateada;
    std::string sinComillas;
    for (std::size_t i = 0; i < unido.size(); ++i)
        if (unido[i] != '\'' || i == 0) sinComillas += unido[i];
    EXPECT_EQ(sinComillas, esperado);
}

TEST(DerivaDocumento, PiezasPasoAPaso) {
    TextoDerivacion t = DerivaDocumento("y = x^2", AjustesDerivacion{}, true, 79);
    ASSERT_EQ(t.Error.ErrNumber, 0);
    const char* esperadas[] = {
        "\r\n", "'y-(x^2) = 0 -->",
        "\r\n", "'D(y-(x^2)) = ",
        "\r\n", "'D(y)-D((x^2)) = ",
        "\r\n", "'dy_dx-D((x^2)) = ",
        "\r\n", "'dy_dx-(2*x^(2-1)*D(x)) = ",
        "\r\n", "'dy_dx-(2*x^(2-1)*1) = 0 -->",
        "\r\n", "'dy_dx = 2*x",
    };
    ASSERT_EQ(t.Piezas.size(), std::size(esperadas));
    for (std::size_t i = 0; i < t.Piezas.size(); ++i) EXPECT_EQ(t.Piezas[i], esperadas[i]);
}

}  // namespace
}  // namespace calquin
