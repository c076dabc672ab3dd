// calquin-derivar con --simplificar, --latex, --en y --comprobar.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Herramienta.h"

namespace {

namespace fs = std::filesystem;

using pruebas::Salida;

// programa: otra copia de la herramienta, dentro de la carpeta que se crea para la prueba.
Salida Ejecuta(const std::string& argumentos, const std::string& entrada, const char* programa = nullptr) {
    char plantilla[] = "/tmp/calquin-resultado-XXXXXX";
    EXPECT_NE(::mkdtemp(plantilla), nullptr);
    fs::path dir = plantilla;
    std::string ejecutable = CALQUIN_DERIVAR;
    if (programa) {
        ejecutable = (dir / programa).string();
        fs::copy_file(CALQUIN_DERIVAR, ejecutable);
    }
    Salida r = pruebas::EjecutaHerramienta(dir, argumentos, entrada, ejecutable);
    fs::remove_all(dir);
    return r;
}

TEST(ResultadoCli, CadaOpcionEscribeLoSuyo) {
    struct Caso {
        const char* argumentos;
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {
        {"--simplificar", "x^2 + y^2 = 25\n", "-x/y\n"},
        {"--simplificar", "'Una recta\ny = x/3\n", "1/3\n"},
        {"--latex", "y = x/3\n", "\\frac{3}{9}\n"},
        {"--latex --simplificar", "x^2 + y^2 = 25\n", "\\frac{-x}{y}\n"},
        {"--en x=3,y=4", "x^2 + y^2 = 25\n", "dy/dx = -0.75 en (3, 4); tangente: y = -0.75*x + 6.25\n"},
        {"--en=x=3", "x^2 + y^2 = 25\n", "dy/dx = -0.75 en (3, 4); tangente: y = -0.75*x + 6.25\n"},
        {"--en X=-1", "y = x^3 - 3*x\n", "dy/dx = 0 en (-1, 2); tangente: y = 2\n"},
        {"--dep u --ind t --en t=2", "u = t^2\n", "du/dt = 4 en (2, 4); tangente: u = 4*t - 4\n"},
        // --decimales vale también para el punto, la pendiente y la tangente.
        {"--en x=1 --decimales 2", "y = x/3\n", "dy/dx = 0.33 en (1, 0.33); tangente: y = 0.33*x\n"},
        {"--en x=3 --decimales 1", "x^2 + y^2 = 25\n", "dy/dx = -0.8 en (3, 4); tangente: y = -0.8*x + 6.3\n"},
        {"--en x=0.001 --decimales 2", "y = x^2\n", "dy/dx = 2E-03 en (1E-03, 1E-06); tangente: y = 2E-03*x - 1E-06\n"},
        {"--comprobar", "y = Sin(x)\n", "Comprobada en 5 puntos\n"},
        // Tangentes verticales, el punto como expresión y una curva donde Newton no llega.
        {"--en x=5", "x^2 + y^2 = 25\n", "dy/dx = -infinito en (5, 0); tangente vertical: x = 5\n"},
        {"--en x=0", "x = y^2\n", "dy/dx = infinito en (0, 0); tangente vertical: x = 0\n"},
        {"--en x=0", "y = x^(1/3)\n", "dy/dx = infinito en (0, 0); tangente vertical: x = 0\n"},
        {"--en x=-8", "y = x^(1/3)\n", "dy/dx = 0.0833333 en (-8, -2); tangente: y = 0.0833333*x - 1.33333\n"},
        {"--en x=Pi/4", "y = Sin(x)\n", "dy/dx = 0.707107 en (0.785398, 0.707107); tangente: y = 0.707107*x + 0.151746\n"},
        {"--en x=2", "1/y = x\n", "dy/dx = -0.25 en (2, 0.5); tangente: y = -0.25*x + 1\n"},
        // Del valor exacto, redondeado después como el documento.
        {"--simplificar --decimales 2", "y = x^2/3 + 0.125*x\n", "0.67*x+0.13\n"},
        {"--simplificar", "y = SenH(x)\n", "CosH(x)\n"},
        {"--simplificar --en x=0 --comprobar", "y = (x^2-1)/(x-1)\n",
         "1\ndy/dx = 1 en (0, 1); tangente: y = x + 1\nComprobada en 5 puntos\n"},
    };
    for (const Caso& c : casos) {
        Salida r = Ejecuta(c.argumentos, c.entrada);
        EXPECT_EQ(r.codigo, 0) << c.argumentos << "\n" << r.errores;
        EXPECT_EQ(r.salida, c.salida) << c.argumentos;
        EXPECT_EQ(r.errores, "") << c.argumentos;
    }
}

// Cuando no sale, se dice qué límite cortó y se escribe la derivada del documento.
// El límite que corta es de tamaño o de trabajo, nunca el reloj: el mismo mensaje con
// cualquier carga. Una suma de cuatro términos a la 69 se rehúsa antes de desarrollarla.
TEST(ResultadoCli, SinSimplificarDiceElLimite) {
    Salida r = Ejecuta("--simplificar", "(x+y+1)^41*(x-y+2)^41 = x\n");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.errores,
              "-: no se pudo simplificar: el resultado tiene más de 3000 términos; se escribe la derivada sin "
              "simplificar\n");
    EXPECT_EQ(r.salida.substr(0, 20), "(-41*(x+y+1)^41*(x-y");

    Salida potencia = Ejecuta("--simplificar", "y = (x+Pi+e+2)^69*x^2\n");
    EXPECT_EQ(potencia.codigo, 0);
    EXPECT_EQ(potencia.errores,
              "-: no se pudo simplificar: el resultado tiene más de 3000 términos; se escribe la derivada sin "
              "simplificar\n");
}

TEST(ResultadoCli, ConLineasUnaLineaPorEcuacionYLosErroresEnSuSitio) {
    // With --lineas the derivative and its check share a line, separated by a tab. The comment
    // adds nothing and the broken equation leaves an empty line. An equation with the unknown a is
    // still derived: the reason it cannot be checked goes to the output, not to the errors.
    Salida r = Ejecuta("--lineas --simplificar --comprobar",
                       "x^2 + y^2 = 25\n'comentario\ny = x/3\ny = (\ny = a*x^2\n");
    EXPECT_EQ(r.salida,
              "-x/y\tComprobada en 5 puntos\n1/3\tComprobada en 5 puntos\n\n"
              "2*a*x\tLa ecuación tiene una variable que no es x ni y (a): no se puede comprobar, evaluar ni dibujar\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.errores.find("-:4:"), std::string::npos) << r.errores;
}

TEST(ResultadoCli, PuntosQueNoValenYOpcionesMal) {
    // 9 + 25 is 34, not 25, so the point is off the curve; the message offers y = 4, which does
    // satisfy it.
    Salida fuera = Ejecuta("--en x=3,y=5", "x^2 + y^2 = 25\n");
    EXPECT_EQ(fuera.codigo, 1);
    EXPECT_EQ(fuera.salida, "");
    EXPECT_EQ(fuera.errores, "-: El punto (3, 5) no está en la curva; con x = 3 está en y = 4\n");
    // The argument of Ln is negative for every real x. The failed evaluation goes to the errors
    // and the failed check to the output, so each is looked for in its own stream.
    Salida ln = Ejecuta("--en x=1 --comprobar", "y = Ln(-x^2-1)\n");
    EXPECT_EQ(ln.codigo, 1);
    EXPECT_NE(ln.errores.find("La función no está definida en x = 1"), std::string::npos) << ln.errores;
    EXPECT_NE(ln.salida.find("No se pudo comprobar"), std::string::npos) << ln.salida;

    // Unknown variable, value that is not a number, repeated variable, missing x, missing value
    // and two pairs of options that exclude each other. The equation is valid, so code 2 can come
    // only from the arguments.
    for (const char* mal : {"--en z=3", "--en x=abc", "--en x=1,x=2", "--en y=2", "--en", "--simplificar --paso-a-paso",
                            "--latex --calc 1/3"}) {
        Salida r = Ejecuta(mal, "y = x\n");
        EXPECT_EQ(r.codigo, 2) << mal;
        EXPECT_EQ(r.salida, "") << mal;
        EXPECT_NE(r.errores, "") << mal;
    }
}

// Sin el módulo al lado, --simplificar no puede cumplirse: nada se escribe como si lo hubiera
// hecho. Lo que no pide la forma simplificada sigue saliendo.
TEST(ResultadoCli, SinElModuloDeSimplificarSoloFallaSimplificar) {
    Salida sin = Ejecuta("--simplificar", "y = (x^2-1)/(x-1)\n", "calquin-derivar");
    EXPECT_EQ(sin.codigo, 2);
    EXPECT_EQ(sin.salida, "");
    EXPECT_NE(sin.errores.find("falta el módulo de simplificación libcalquin-simplificador.so"), std::string::npos)
        << sin.errores;
    Salida en = Ejecuta("--en x=0 --comprobar", "y = (x^2-1)/(x-1)\n", "calquin-derivar");
    EXPECT_EQ(en.codigo, 0) << en.errores;
    EXPECT_EQ(en.salida, "dy/dx = 1 en (0, 1); tangente: y = x + 1\nComprobada en 5 puntos\n");
}

// La comprobación va por el módulo de bolas: lo que los doubles daban por mal se comprueba, y
// lo que no se pudo comprobar en ningún punto sale con 4, no con 0.
TEST(ResultadoCli, ComprobarConCotaYSinPuntosSaleCon4) {
    Salida bien = Ejecuta("--lineas --comprobar", "y = 12345678901*x^3 - 12345678900*x^3\ny = 1e10*x^2\n");
    EXPECT_EQ(bien.codigo, 0) << bien.errores;
    EXPECT_EQ(bien.salida, "Comprobada en 5 puntos\nComprobada en 5 puntos\n");
    struct Caso {
        const char* entrada;
        int codigo;
    } casos[] = {
        {"y = Ln(-x^2-1)\n", 4},
        {"x^2 + y^2 = -1\n", 4},
        {"y = Raíz(-1-x^2)\n", 4},
        {"y = ArcSin(x^2+2)\n", 4},
    };
    for (const Caso& c : casos) {
        Salida r = Ejecuta("--comprobar", c.entrada);
        EXPECT_EQ(r.codigo, c.codigo) << c.entrada << r.errores;
        EXPECT_EQ(r.salida, "No se pudo comprobar: la función no tiene valores reales\n") << c.entrada;
    }
    // Con varias ecuaciones, un error pesa más que una sin comprobar, y ésta más que las buenas.
    EXPECT_EQ(Ejecuta("--lineas --comprobar", "y = x\ny = Ln(-x^2-1)\ny = x^2\n").codigo, 4);
    EXPECT_EQ(Ejecuta("--lineas --comprobar", "y = Ln(-x^2-1)\ny = (\n").codigo, 1);
}

// La cuenta exacta de las partes constantes también va por el módulo: lo que los doubles toman
// por un número enorme se rechaza como 1/0, y ArcSin(1) se deriva.
TEST(ResultadoCli, ConstantesExactasConElModulo) {
    Salida polo = Ejecuta("", "y = 1/Sin(Pi) + x\n");
    EXPECT_EQ(polo.codigo, 1);
    EXPECT_EQ(polo.errores, "-:1:5: Intentó dividir por cero\n");
    Salida borde = Ejecuta("", "y = ArcSin(-1)*x\n");
    EXPECT_EQ(borde.codigo, 0) << borde.errores;
    EXPECT_EQ(borde.salida, "'Derivada hallada:\n'dy/dx = ArcSin(-1)\n");
}

TEST(ResultadoCli, LaAyudaLasNombra) {
    Salida r = Ejecuta("--help", "");
    for (const char* opcion : {"--simplificar", "--latex", "--en x=A[,y=B]", "--comprobar", "3 la comprobación no coincide",
                               "4 no se pudo comprobar en ningún punto"})
        EXPECT_NE(r.salida.find(opcion), std::string::npos) << opcion;
}

}  // namespace

namespace {

TEST(ResultadoCli, EstudioYParametros) {
    struct Caso {
        const char* argumentos;
        const char* entrada;
        int codigo;
        const char* salida;
    };
    const Caso casos[] = {
        {"--estudio=-3,3", "y = x^3 - 3*x\n", 0,
         "máximo: x = -1, y = 2\npunto de inflexión: x = 0, y = 0\nmínimo: x = 1, y = -2\n"},
        {"--estudio -5,5", "y = Raiz(-1-x^2)\n", 0, "La curva no tiene puntos reales en [-5, 5]\n"},
        {"--estudio -5,5", "y = 2*x\n", 0, "Ningún punto notable en [-5, 5]\n"},
        {"--estudio 0,4 --parametros a=2,b=0.5", "y = a*Sen(b*x)\n", 0, "máximo: x = 3.141592654, y = 2\n"},
        {"--en x=0 --parametros a=2,b=0.5", "y = a*Sen(b*x)\n", 0, "dy/dx = 1 en (0, 0); tangente: y = x\n"},
        {"--lineas --estudio -2,2", "y = x^2\ny = Abs(x)\n", 0,
         "mínimo: x = 0, y = 0\nmínimo: x = 0, y = 0; no derivable: x = 0, y = 0\n"},
        // Lo que no se puede estudiar es un error del guion, como un punto que no vale.
        {"--estudio -5,5", "x^2 + y^2 = 25\n", 1, ""},
        {"--estudio -5,5", "y = a*x\n", 1, ""},
    };
    for (const Caso& c : casos) {
        Salida s = Ejecuta(c.argumentos, c.entrada);
        EXPECT_EQ(s.codigo, c.codigo) << c.argumentos << " " << c.entrada << s.errores;
        EXPECT_EQ(s.salida, c.salida) << c.argumentos << " " << c.entrada;
    }
    for (const char* malo : {"--estudio 3,3", "--estudio 4,1", "--estudio x", "--parametros a", "--parametros a=,b=2",
                             "--parametros x=1", "--parametros a=uno"}) {
        Salida s = Ejecuta(malo, "y = a*x\n");
        EXPECT_EQ(s.codigo, 2) << malo;
        EXPECT_EQ(s.salida, "") << malo;
        EXPECT_NE(s.errores.find(std::string(malo).substr(0, std::string(malo).find(' '))), std::string::npos) << malo << ": " << s.errores;
    }
}

}  // namespace

namespace {

TEST(ResultadoCli, HojaDeEjercicios) {
    Salida s = Ejecuta("--ejercicios 3 --semilla 2027 --tipo implicita", "");
    EXPECT_EQ(s.codigo, 0) << s.errores;
    EXPECT_EQ(s.salida, "x^2 + y^2 = 12\nx*y = -6\nx^2 + y^2 = 27\n");
    // Lista para --lineas: cada una se deriva.
    Salida d = Ejecuta("--lineas --comprobar", s.salida);
    EXPECT_EQ(d.codigo, 0);
    EXPECT_EQ(d.salida, "Comprobada en 5 puntos\nComprobada en 5 puntos\nComprobada en 5 puntos\n");

    char plantilla[] = "/tmp/calquin-hoja-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla), nullptr);
    fs::path html = fs::path(plantilla) / "hoja.html";
    Salida h = Ejecuta("--ejercicios 2 --semilla 1 --tipo cadena --exportar-hoja '" + html.string() + "'", "");
    EXPECT_EQ(h.codigo, 0) << h.errores;
    std::string pagina = pruebas::LeeArchivo(html);
    EXPECT_NE(pagina.find("Soluciones"), std::string::npos);
    EXPECT_EQ(Ejecuta("--ejercicios 1 --exportar-hoja /no/existe/hoja.html", "").codigo, 2);
    fs::remove_all(plantilla);

    for (const char* malo : {"--ejercicios 3 --semilla abc", "--ejercicios 3 --semilla -1", "--ejercicios 0",
                             "--ejercicios 201", "--ejercicios 3 --tipo suma", "--semilla 3",
                             "--ejercicios 3 --exportar-hoja hoja.txt", "--ejercicios 3 --lineas"}) {
        Salida m = Ejecuta(malo, "");
        EXPECT_EQ(m.codigo, 2) << malo;
        EXPECT_EQ(m.salida, "") << malo;
        EXPECT_FALSE(m.errores.empty()) << malo;
    }
}

}  // namespace
