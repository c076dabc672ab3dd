// calquin-derivar con --orden (derivadas de orden superior) y --respuesta (juzgar la del alumno).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Herramienta.h"

namespace {

namespace fs = std::filesystem;

using pruebas::Salida;

// Los argumentos van a la línea de órdenes de sh tal cual: las comillas son cosa del caso.
Salida Ejecuta(const std::string& argumentos, const std::string& entrada) {
    char plantilla[] = "/tmp/calquin-orden-XXXXXX";
    EXPECT_NE(::mkdtemp(plantilla), nullptr);
    fs::path dir = plantilla;
    Salida r = pruebas::EjecutaHerramienta(dir, argumentos, entrada);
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
        {"--orden 2 --en x=3,y=4", "x^2 + y^2 = 25\n",
         "dy/dx = -0.75 en (3, 4); tangente: y = -0.75*x + 6.25; d2y/dx2 = -0.390625\n"},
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

TEST(RespuestaCli, VeredictoYCodigoDeSalida) {
    struct Caso {
        const char* argumentos;
        const char* entrada;
        int codigo;
        const char* salida;
    };
    const Caso casos[] = {
        {"--respuesta '2*x'", "y = x^2\n", 0, "Correcta\n"},
        {"--respuesta=-2*x", "y = x^2\n", 3, "Incorrecta: difiere en el signo\n"},
        {"--respuesta 'Cos(x^2)'", "y = Sin(x^2)\n",  3,
         "Incorrecta: falta multiplicar por la derivada interior u' = 2*x (u = x^2)\n"},
        {"--orden 2 --respuesta '6*x'", "y = x^3\n", 0, "Correcta\n"},
        {"--orden 2 --respuesta '-25/y^3'", "x^2 + y^2 = 25\n", 0, "Correcta\n"},
        {"--dep f --ind t --respuesta 'Cos(t)'", "f = Sin(t)\n", 0, "Correcta\n"},
    };
    for (const Caso& c : casos) {
        Salida s = Ejecuta(c.argumentos, c.entrada);
        EXPECT_EQ(s.codigo, c.codigo) << c.argumentos << ": " << s.errores;
        EXPECT_EQ(s.salida, c.salida) << c.argumentos;
    }
    // UTF-8 en la respuesta y en el veredicto.
    Salida s = Ejecuta("--respuesta '-x/Raíz(25-x^2)'", "x^2 + y^2 = 25\n");
    EXPECT_EQ(s.codigo, 0) << s.errores;
    EXPECT_TRUE(s.salida.starts_with("Correcta en la parte de la curva con y > 0")) << s.salida;
}

TEST(RespuestaCli, RespuestaQueNoSeLeeOOpcionMala) {
    // No se lee: salida 1, el error y su columna en la respuesta, nada en la salida.
    Salida s = Ejecuta("--respuesta '2*x+'", "y = x^2\n");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.salida, "");
    EXPECT_TRUE(s.errores.starts_with("--respuesta:5: ")) << s.errores;
    // Opciones malas: salida 2 y nada escrito.
    const std::string larga = "--respuesta '" + std::string(300, 'x') + "'";
    for (const std::string& a : {larga, std::string("--respuesta ''"), std::string("--respuesta 2*x --lineas"),
                                 std::string("--respuesta 2*x --paso-a-paso"), std::string("--respuesta 2*x --simplificar"),
                                 std::string("--respuesta")}) {
        Salida m = Ejecuta(a, "y = x^2\n");
        EXPECT_EQ(m.codigo, 2) << a;
        EXPECT_EQ(m.salida, "") << a;
        EXPECT_NE(m.errores.find("--respuesta"), std::string::npos) << a << ": " << m.errores;
    }
    // La ecuación que no se deriva sale como siempre.
    s = Ejecuta("--respuesta 2*x", "y = x +\n");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.errores.starts_with("-:1:")) << s.errores;
    // Sin ningún punto real donde comparar no hay veredicto: sale con 4, como --comprobar.
    s = Ejecuta("--respuesta 2*x", "y = Ln(-x^2-1)\n");
    EXPECT_EQ(s.codigo, 4);
    EXPECT_EQ(s.salida, "");
    EXPECT_NE(s.errores.find("No se pudo juzgar"), std::string::npos) << s.errores;
}

}  // namespace
