// calquin-derivar con --orden (derivadas de orden superior) y --respuesta (juzgar la del alumno).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Salida {
    int codigo = -1;
    std::string salida, errores;
};

std::string Lee(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Los argumentos van a la línea de órdenes de sh tal cual: las comillas son cosa del caso.
Salida Ejecuta(const std::string& argumentos, const std::string& entrada) {
    char plantilla[] = "/tmp/calquin-orden-XXXXXX";
    EXPECT_NE(::mkdtemp(plantilla), nullptr);
    fs::path dir = plantilla;
    std::ofstream(dir / "entrada", std::ios::binary) << entrada;
    std::string orden = std::string("'") + CALQUIN_DERIVAR + "' " + argumentos + " <'" + (dir / "entrada").string() +
                        "' >'" + (dir / "salida").string() + "' 2>'" + (dir / "errores").string() + "'";
    int estado = std::system(orden.c_str());
    Salida r{WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, Lee(dir / "salida"), Lee(dir / "errores")};
    fs::remove_all(dir);
    return r;
}

TEST(OrdenCli, EscribeLaCabeceraYLaDerivadaDeEseOrden) {
    struct Caso {
        const char* argumentos;
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {
        {"--orden 2", "y = x^4\n", "'Derivada segunda hallada:\n'd2y/dx2 = 12*x^2\n"},
        {"--orden=3", "'comentario\ny = x^5\n", "'Derivada tercera hallada:\n'd3y/dx3 = 60*x^2\n"},
        {"--orden 4 --dep f --ind t", "f = Sin(t)\n", "'Derivada cuarta hallada:\n'd4f/dt4 = Sin(t)\n"},
        {"--lineas --orden 2", "y = x^3\n'nada\ny = Ln(x)\n", "6*x\n-1/x^2\n"},
        {"--orden 2 --comprobar", "x^2 + y^2 = 25\n", "Comprobada en 5 puntos\n"},
        {"--orden 3 --comprobar", "y = x*Sin(x)\n", "Comprobada en 5 puntos\n"},
    };
    for (const Caso& c : casos) {
        Salida s = Ejecuta(c.argumentos, c.entrada);
        EXPECT_EQ(s.codigo, 0) << c.argumentos << ": " << s.errores;
        EXPECT_EQ(s.salida, c.salida) << c.argumentos;
    }
    // Implícita: en x e y, sin dy/dx, y simplificada (sin las potencias de 2*y del calculador).
    Salida s = Ejecuta("--orden 2", "x^2 + y^2 = 25\n");
    ASSERT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.salida.starts_with("'Derivada segunda hallada:\n'd2y/dx2 = ")) << s.salida;
    EXPECT_EQ(s.salida.find("dy_dx"), std::string::npos);
    EXPECT_EQ(s.salida.find("2*y"), std::string::npos) << s.salida;
}

// --orden 1 es la herramienta de siempre, byte a byte, en todos sus modos.
TEST(OrdenCli, OrdenUnoNoCambiaNada) {
    const char* entradas[] = {"y = x^2\n", "x^2 + y^2 = 25\n", "y = Sin(x)*Ln(x)*ArcTg(x^3+1)\n", "y x\n"};
    for (const char* modo : {"", "--lineas", "--paso-a-paso", "--ancho 20", "--simplificar"}) {
        for (const char* e : entradas) {
            Salida antes = Ejecuta(modo, e);
            Salida ahora = Ejecuta(std::string(modo) + " --orden 1", e);
            EXPECT_EQ(antes.salida, ahora.salida) << modo << " " << e;
            EXPECT_EQ(antes.errores, ahora.errores) << modo << " " << e;
            EXPECT_EQ(antes.codigo, ahora.codigo) << modo << " " << e;
        }
    }
}

TEST(OrdenCli, OpcionesMalasSalenConDos) {
    for (const char* argumentos : {"--orden 0", "--orden 5", "--orden x", "--orden ''", "--orden -2", "--orden 2.0",
                                   "--orden 2 --paso-a-paso", "--orden 2 --calc x", "--orden"}) {
        Salida s = Ejecuta(argumentos, "y = x\n");
        EXPECT_EQ(s.codigo, 2) << argumentos;
        EXPECT_EQ(s.salida, "") << argumentos;
        EXPECT_NE(s.errores.find("--orden"), std::string::npos) << argumentos << ": " << s.errores;
    }
    // Un error de la ecuación sale como en Derivar, con su lugar.
    Salida s = Ejecuta("--orden 2", "y = x +\n");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.starts_with("-:1:")) << s.errores;
}

}  // namespace
