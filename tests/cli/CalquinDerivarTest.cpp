// calquin-derivar como lo usa quien lo llama: argumentos, entrada, salida y código de salida.
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Herramienta.h"

namespace {

namespace fs = std::filesystem;

using Resultado = pruebas::Salida;

// Runs the calquin-derivar executable through the shell, as a caller would, and compares its
// standard output, standard error and exit code with fixed text. SetUp gives each test its own
// temporary directory. The helpers write input files there and build the command, and the
// functions in pruebas run it and return the three results. The codes expected follow one scheme:
// 0 when the input is derived, 1 when an equation or expression fails, and 2 when the options, a
// file or the output are at fault. The tests share no state and can run in any order.
class CalquinDerivar : public ::testing::Test {
protected:
    // mkdtemp writes the chosen name over the X characters, so the template has to be a writable
    // array and not a pointer to a literal. The fatal assertion keeps the test body from running
    // without a directory.
    void SetUp() override {
        char plantilla[] = "/tmp/calquin-derivar-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    // GoogleTest calls this even after a fatal assertion in the body, so a failed test leaves no
    // files behind.
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps CR, LF and Windows-1252 bytes exactly as given, which the line ending and
    // encoding tests depend on. The stream is a temporary, so the file is flushed and closed
    // before its path is returned for another process to open. A second call with the same name
    // replaces the contents.
    std::string Archivo(const std::string& nombre, const std::string& bytes) {
        fs::path p = dir_ / nombre;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    static std::string Lee(const fs::path& p) { return pruebas::LeeArchivo(p); }

    // argumentos va tal cual a la orden del intérprete; entrada es la entrada estándar.
    Resultado Ejecuta(const std::string& argumentos, const std::string& entrada = "") {
        return pruebas::EjecutaHerramienta(dir_, argumentos, entrada);
    }
    // Lo mismo, con la entrada por una tubería, que no se puede volver a leer.
    Resultado EjecutaTuberia(const std::string& argumentos, const std::string& entrada) {
        // The input goes through a file, not through echo, so quotes and accented bytes in it
        // never meet the shell.
        std::string in = Archivo("entrada", entrada);
        // A shell pipeline returns the status of its last command, so codigo is that of
        // calquin-derivar and not that of cat. The paths are quoted, while argumentos stays
        // outside the quotes so that the shell splits it into words.
        return EjecutaOrden("cat '" + in + "' | '" + std::string(CALQUIN_DERIVAR) + "' " + argumentos);
    }
    Resultado EjecutaOrden(const std::string& programa) { return pruebas::EjecutaEn(dir_, programa); }

    fs::path dir_;
};

TEST_F(CalquinDerivar, AyudaYVersion) {
    Resultado v = Ejecuta("--version");
    EXPECT_EQ(v.codigo, 0);
    EXPECT_EQ(v.salida, "Calquin 2.0.0\n");
    Resultado a = Ejecuta("--help");
    EXPECT_EQ(a.codigo, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means the help text
    // begins with this line. Whatever follows it is left free to change.
    EXPECT_EQ(a.salida.rfind("Uso: calquin-derivar [opciones] [ARCHIVO...]\n", 0), 0u);
    EXPECT_NE(a.salida.find("--paso-a-paso"), std::string::npos);
}

TEST_F(CalquinDerivar, OpcionesNoValidasSalenCon2) {
    // Each pair holds an argument string and a fragment that standard error must contain. Some
    // rows fix finer rules: Y and y count as the same variable, DY_DX is as reserved as dy_dx, -0
    // is refused although its value is in range, and neither a leading space nor a trailing letter
    // is tolerated in a number.
    const std::pair<const char*, const char*> casos[] = {
        {"--dep 2y", "--dep: Identificador no válido"},
        {"--dep ''", "--dep: Identificador no válido"},
        {"--dep dy_dx", "--dep: Variable restringida para uso interno"},
        {"--dep Y --ind y", "--dep: Las variables dependiente e independiente deben ser distintas"},
        {"--ind 'a b'", "--ind: Identificador no válido"},
        {"--ind DY_DX", "--ind: Variable restringida para uso interno"},
        {"--decimales 301", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales -1", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales abc", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales -0", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales ' 2'", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales 2x", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales 1e400", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--decimales ++2", "--decimales: Se esperaba un número entre 0 y 300"},
        {"--ancho 0", "--ancho:"},
        {"--ancho", "--ancho: falta el valor"},
        {"--rapido", "opción desconocida «--rapido»"},
        {"-x", "opción desconocida «-x»"},
        {"--hilos 0", "--hilos: se esperaba un número de hilos entre 1 y 1024"},
        {"--hilos dos --lineas", "--hilos: se esperaba un número de hilos entre 1 y 1024"},
        {"--lineas --hilos", "--hilos: falta el valor"},
        {"--lineas --paso-a-paso", "no se pueden usar juntas"},
        {"--help=si", "--help: no admite valor"},
    };
    for (const auto& [argumentos, mensaje] : casos) {
        // The equation is valid, so only the arguments can cause the failure. The empty output
        // checked below shows that options are judged before anything is derived.
        Resultado r = Ejecuta(argumentos, "y = x^2");
        EXPECT_EQ(r.codigo, 2) << argumentos;
        EXPECT_EQ(r.salida, "") << argumentos;
        EXPECT_NE(r.errores.find(mensaje), std::string::npos) << argumentos << ": " << r.errores;
    }
}

TEST_F(CalquinDerivar, ArchivoIlegibleSaleCon2YSigueConLosDemas) {
    std::string bueno = Archivo("bueno.txt", "y = x x");
    // The missing file comes first on purpose: the error from the second one proves that the run
    // went on. That syntax error alone would give code 1, so the expected 2 also shows that the
    // more serious code prevails.
    Resultado r = Ejecuta("'" + (dir_ / "no-existe.txt").string() + "' '" + bueno + "'");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.errores.find("no-existe.txt"), std::string::npos) << r.errores;
    // In "y = x x" the second x is character 7, where the parser expected the end of the text.
    EXPECT_NE(r.errores.find(bueno + ":1:7: Se esperaba fin de archivo\n"), std::string::npos) << r.errores;
}

TEST_F(CalquinDerivar, ErrorDeSintaxisConLineaYColumnaDesdeUno) {
    std::string ruta = Archivo("mal.txt", "' guion\r\n\r\ny = x +\r\n");
    Resultado r = Ejecuta("'" + ruta + "'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, ruta + ":3:8: Se esperaba expresión\n");

    // Standard input is named "-" in messages, even when no file argument is given.
    Resultado e = Ejecuta("", "y x");
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.errores, "-:1:3: Se esperaba =\n");
}

// Tras el mensaje de siempre, una línea con la pista en el mismo lugar; con --lineas, cada
// pista sigue a su error.
TEST_F(CalquinDerivar, LosErroresLlevanSuPista) {
    // The whole of standard error is compared, so a row without a hint also proves that none is
    // printed. In "y = 2x" the parser stops at the x, column 6, and the hint repeats that
    // position. The overflow row has no line or column because the failure arises in the
    // calculation and not at a place in the text.
    const std::pair<const char*, const char*> casos[] = {
        {"y = 2x", "-:1:6: Se esperaba fin de archivo\n-:1:6: pista: ¿Quería decir 2*x? Cada producto lleva *\n"},
        {"y = Raíz(-1)\n", "-:1:5: Argumento o llamada a procedimiento no válida\n"
                             "-:1:5: pista: Raíz(-1) no tiene valor real: -1 está fuera del dominio de Raíz\n"},
        {"y = x^2\ny = x^3\n", "-:2:1: Se esperaba fin de archivo\n-:2:1: pista: Un guion tiene una sola ecuación\n"},
        {"y = 1E308*x*1E308",
         "-: Desbordamiento\n-: pista: Algún número de la cuenta pasa de 1.8E+308, el mayor que se puede representar\n"},
        // El salto que acaba la última línea no abre otra.
        {"' solo un comentario\n", "-:1:21: Se esperaba expresión\n"},
        {"' uno\r\n' dos\r\n", "-:2:6: Se esperaba expresión\n"},
    };
    for (const auto& [entrada, errores] : casos) {
        Resultado r = Ejecuta("", entrada);
        EXPECT_EQ(r.codigo, 1) << entrada;
        EXPECT_EQ(r.errores, errores) << entrada;
    }
    Resultado l = Ejecuta("--lineas", "y = 3,5*x\nSeno(x)\ny = x\n");
    EXPECT_EQ(l.codigo, 1);
    EXPECT_EQ(l.salida, "\n\n1\n");
    EXPECT_EQ(l.errores,
              "-:1:6: Se esperaba fin de archivo\n-:1:6: pista: El separador decimal es el punto: 3.5\n"
              "-:2:5: Se esperaba =\n-:2:5: pista: Seno no es una función del lenguaje; ¿quería decir Sen?\n");
}

TEST_F(CalquinDerivar, ErrorSinLugarSoloConElArchivo) {
    // The equation parses, and it is the reserved name that is refused, so the message carries the
    // input name without line or column.
    Resultado r = Ejecuta("-", "y = x^2 + dy_dx");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.errores, "-: La variable dy_dx es de uso interno por el programa\n");
}

TEST_F(CalquinDerivar, EscribeLoQueAñadeDerivar) {
    // Each row gives arguments, input and the exact output. The derivative of 0.3333*x^2 has
    // coefficient 0.6666: without --decimales it is written as the exact fraction 3333/5000, with
    // 2 as 0.67, and with 4 in full. The two --ancho rows sit on either side of a limit: 17 keeps
    // the result on one line, while 16 breaks it after an operator with " _" and starts the next
    // line with another quote mark, so that it remains a comment.
    const struct {
        const char* argumentos;
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"", "y = x^2", "'Derivada hallada:\n'dy/dx = 2*x\n"},
        {"-", "x^2 + y^2 = 25\r\n", "'Derivada hallada:\n'dy/dx = (-2*x)/(2*y)\n"},
        {"--dep f --ind=t", "f = t^3", "'Derivada hallada:\n'df/dt = 3*t^2\n"},
        {"--dep x --ind y", "x = y^2", "'Derivada hallada:\n'dx/dy = 2*y\n"},
        {"", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = (3333/5000)*x\n"},
        {"--decimales 2", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 0.67*x\n"},
        {"--decimales 2.5", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 0.67*x\n"},  // al par: 2
        {"--decimales 3.5", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 0.6666*x\n"},  // al par: 4
        // Las formas de un número del lenguaje, con un + delante si se quiere.
        {"--decimales +2.", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 0.67*x\n"},
        {"--decimales .2D1", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 0.67*x\n"},
        // Lo que el redondeo dejaría sin sus cifras (aquí 1, o 0) las guarda en forma exponencial.
        {"--decimales 0", "y = 0.3333*x^2", "'Derivada hallada:\n'dy/dx = 7E-01*x\n"},
        {"--decimales 2", "y = 0.0004*x^3", "'Derivada hallada:\n'dy/dx = 1.2E-03*x^2\n"},
        {"--decimales 2", "y = Ra\xC3\xADz(1.5E-3*x + 0.0004)*(13/7)",
         "'Derivada hallada:\n'dy/dx = 0.02/(14*Ra\xC3\xADz(1.5E-03*x+4E-04))\n"},
        {"", "' guion\r' otra\ry = x^3\r", "'Derivada hallada:\n'dy/dx = 3*x^2\n"},  // CR solo
        {"--ind \xC3\xB1", "y = \xC3\xB1^2", "'Derivada hallada:\n'dy/d\xC3\xB1 = 2*\xC3\xB1\n"},  // UTF-8
        {"--ind \xC3\xB1", "y = \xF1^2", "'Derivada hallada:\n'dy/d\xC3\xB1 = 2*\xC3\xB1\n"},  // Windows-1252
        // Raíz sale con su tilde en UTF-8, se lea en UTF-8, en Windows-1252 o sin tilde.
        {"", "y = Ra\xC3\xADz(x)", "'Derivada hallada:\n'dy/dx = 1/(2*Ra\xC3\xADz(x))\n"},
        {"", "y = Ra\xEDz(x)", "'Derivada hallada:\n'dy/dx = 1/(2*Ra\xC3\xADz(x))\n"},
        {"", "y = raiz(x)+Sen(x)", "'Derivada hallada:\n'dy/dx = (1+2*Ra\xC3\xADz(x)*Cos(x))/(2*Ra\xC3\xADz(x))\n"},
        {"--ancho 17", "y = (x+1)*(x+2)*(x+3)", "'Derivada hallada:\n'dy/dx = 12*x+3*x^2+11\n"},
        {"--ancho 16", "y = (x+1)*(x+2)*(x+3)", "'Derivada hallada:\n'dy/dx = 12*x+3*x^2+ _\n'11\n"},
        {"--paso-a-paso", "y = x^2",
         "'y-(x^2) = 0 -->\n'D(y-(x^2)) = \n'D(y)-D((x^2)) = \n'dy_dx-D((x^2)) = \n"
         "'dy_dx-(2*x^(2-1)*D(x)) = \n'dy_dx-(2*x^(2-1)*1) = 0 -->\n'dy_dx = 2*x\n"},
    };
    for (const auto& c : casos) {
        Resultado r = Ejecuta(c.argumentos, c.entrada);
        EXPECT_EQ(r.codigo, 0) << c.argumentos << " " << c.entrada << ": " << r.errores;
        EXPECT_EQ(r.salida, c.salida) << c.argumentos << " " << c.entrada;
        // A successful run must write nothing to standard error, not even a notice.
        EXPECT_EQ(r.errores, "");
    }
}

TEST_F(CalquinDerivar, VariosArchivosUnoTrasOtro) {
    std::string a = Archivo("a.txt", "y = x^2");
    std::string b = Archivo("b.txt", "y = Sin(x)");
    // "-" stands between two files, so standard input must be read at its turn in the argument
    // list. The results follow one another with no separator or file name.
    Resultado r = Ejecuta("'" + a + "' - '" + b + "'", "x*y = 1");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida,
              "'Derivada hallada:\n'dy/dx = 2*x\n'Derivada hallada:\n'dy/dx = (-y)/x\n"
              "'Derivada hallada:\n'dy/dx = Cos(x)\n");
}

TEST_F(CalquinDerivar, LineasUnaDerivadaPorEcuacionAlineada) {
    // Nine lines hold five equations, two of which fail. The mixed line endings, the line with
    // only spaces and the last line without a newline are part of the test.
    std::string ruta = Archivo("lineas.txt",
                               "' ecuaciones\r\n"
                               "y = x^2\r\n"
                               "\r\n"
                               "   \r\n"
                               "x^2 + y^2 = 25 ' implícita\r\n"
                               "y x\r\n"
                               "   ' otro comentario\n"
                               "y = dy_dx\n"
                               "y = 0.75*x^2");
    Resultado r = Ejecuta("--lineas '" + ruta + "'");
    EXPECT_EQ(r.codigo, 1);
    // Five output lines match the five equations: blank lines and comments give none, and the two
    // failures give one empty line each. A caller can therefore pair the nth result with the nth
    // equation.
    EXPECT_EQ(r.salida, "2*x\n(-2*x)/(2*y)\n\n\n(3/2)*x\n");
    EXPECT_EQ(r.errores, ruta + ":6:3: Se esperaba =\n" + ruta +
                             ":8: La variable dy_dx es de uso interno por el programa\n");

    // One decimal turns the coefficient 2*0.75 into 1.5, where the run above wrote the same value
    // as 3/2. Whole numbers are left as they are.
    Resultado d = Ejecuta("--lineas --decimales 1", "y = 0.75*x^2\ny = 1/x");
    EXPECT_EQ(d.codigo, 0);
    EXPECT_EQ(d.salida, "1.5*x\n(-1)/(x^2)\n");
}

TEST_F(CalquinDerivar, LineasMuchasConservanElOrden) {
    // Bastantes ecuaciones para que se repartan entre hilos.
    std::string entrada, esperada, errores;
    for (int k = 2; k <= 80; ++k) {
        // Every multiple of 13 becomes a broken equation, so failures are scattered among the
        // results and both streams have an order to keep.
        if (k % 13 == 0) {
            entrada += "y = (x\n";
            esperada += "\n";
            errores += "-:" + std::to_string(k - 1) + ":7: Se esperaba )\n";
            continue;
        }
        entrada += "y = x^" + std::to_string(k) + "\n";
        // An exponent of 1 is not written, so k = 2 gives 2*x while k = 3 gives 3*x^2.
        esperada += std::to_string(k) + "*x" + (k == 2 ? "" : "^" + std::to_string(k - 1)) + "\n";
    }
    Resultado r = Ejecuta("--lineas", entrada);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, esperada);
    EXPECT_EQ(r.errores, errores);
}

// Todo lo que empieza por "-" es una opción; tras "--", un archivo.
TEST_F(CalquinDerivar, DosGuionesTerminanLasOpciones) {
    // Both names would be read as options without the leading "--". The two messages show that
    // they are opened as files, in order, and that the first failure does not stop the second
    // attempt.
    Resultado r = Ejecuta("-- -x --lineas");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.errores,
              "calquin-derivar: No se puede abrir el archivo «-x»: no existe el archivo o la carpeta.\n"
              "calquin-derivar: No se puede abrir el archivo «--lineas»: no existe el archivo o la carpeta.\n");
    // "-" keeps its meaning of standard input after "--".
    EXPECT_EQ(Ejecuta("-- -", "y = x^2").salida, "'Derivada hallada:\n'dy/dx = 2*x\n");
}

// El editor corta la línea a 256 caracteres: derivar lo cortado daría la derivada de otra
// ecuación, o un error en la columna 257 que no explica nada.
TEST_F(CalquinDerivar, UnaLineaMasLargaQueLaDelEditorSeDiceClaramente) {
    std::string larga = "y = x";
    while (larga.size() < 300) larga += "+x";  // 301 caracteres
    std::string enies = "y = \xC3\xB1";
    for (int i = 0; i < 150; ++i) enies += "+\xC3\xB1";  // 305 caracteres, 455 bytes
    // The long line sits between two valid ones: it costs one empty output line and the next
    // equation is still derived.
    Resultado l = Ejecuta("--lineas", "y = x^2\n" + larga + "\ny = x^3\n");
    EXPECT_EQ(l.codigo, 1);
    EXPECT_EQ(l.salida, "2*x\n\n3*x^2\n");
    EXPECT_EQ(l.errores, "-:2: la línea tiene 301 caracteres y el editor sólo admite 256\n");
    // Each ñ takes two bytes in UTF-8 but adds one to the reported length: 5 characters at the
    // start plus 150 times 2 make 305. The same rule is exercised here through a pipe.
    Resultado u = EjecutaTuberia("--lineas --ind \xC3\xB1", "y = \xC3\xB1^2\n" + enies);
    EXPECT_EQ(u.salida, "2*\xC3\xB1\n\n");
    EXPECT_EQ(u.errores, "-:2: la línea tiene 305 caracteres y el editor sólo admite 256\n");
    // El borde: 256 caracteres se derivan, 257 ya no; la línea corta de después no hereda
    // nada de las largas.
    const std::string justa = "y =" + std::string(252, ' ') + "x";
    // justa has 3 + 252 + 1 = 256 characters, and the space put before its second copy makes 257.
    Resultado b = Ejecuta("--lineas", justa + "\n " + justa + "\ny = x^2\n");
    EXPECT_EQ(b.salida, "1\n\n2*x\n");
    EXPECT_EQ(b.errores, "-:2: la línea tiene 257 caracteres y el editor sólo admite 256\n");

    // Without --lineas the whole input is one script, so a single line over the limit stops it and
    // nothing is written to standard output.
    Resultado d = Ejecuta("", "' guion\r\n" + larga);
    EXPECT_EQ(d.codigo, 1);
    EXPECT_EQ(d.salida, "");
    EXPECT_EQ(d.errores, "-:2: la línea tiene 301 caracteres y el editor sólo admite 256\n");
    // Un comentario largo sólo pierde su final, como en el editor.
    Resultado c = Ejecuta("", "'" + larga + "\ny = x^2");
    EXPECT_EQ(c.codigo, 0);
    EXPECT_EQ(c.salida, "'Derivada hallada:\n'dy/dx = 2*x\n");
}

TEST_F(CalquinDerivar, UnGuionDeMasLineasQueElEditor) {
    std::string comentarios;
    for (int i = 0; i < 4096; ++i) comentarios += "' nota\n";
    Resultado r = Ejecuta("", comentarios + "y = x^2");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.errores, "-:4097: el guion pasa de 4096 líneas, las que admite el editor\n");
    Resultado c = Ejecuta("", "y = x^2\n" + comentarios + "\n\n");
    EXPECT_EQ(c.codigo, 0);
    EXPECT_EQ(c.salida, "'Derivada hallada:\n'dy/dx = 2*x\n");

    // --lineas no tiene ese límite.
    std::string ecuaciones, esperada;
    for (int i = 0; i < 5000; ++i) {
        // Odd values of i give an equation and even ones a blank line, so 5000 lines yield 2500
        // results. The final equation, with no newline, must still come out after them.
        ecuaciones += i % 2 ? "y = x^2\n" : "\n";
        if (i % 2) esperada += "2*x\n";
    }
    Resultado l = EjecutaTuberia("--lineas", ecuaciones + "y = x^3");
    EXPECT_EQ(l.codigo, 0);
    EXPECT_EQ(l.salida, esperada + "3*x^2\n");
}

// Un archivo UTF-8 se reconoce entero; por una tubería, con lo leído hasta cada línea.
TEST_F(CalquinDerivar, LineasLeeUtf8YWindows1252PorTuberia) {
    // Both texts hold the same two equations, one in UTF-8 and one in Windows-1252. The four
    // combinations of encoding and source must give identical UTF-8 output, whatever the input
    // encoding was.
    for (const char* entrada : {"y = \xC3\xB1^2\ny = 2*\xC3\xB1^3", "y = \xF1^2\ny = 2*\xF1^3"}) {
        for (bool tuberia : {false, true}) {
            // The expectations below are shared by four runs, so this trace tells which one
            // failed.
            SCOPED_TRACE(std::string(entrada) + (tuberia ? " por tubería" : ""));
            Resultado r = tuberia ? EjecutaTuberia("--lineas --ind \xC3\xB1", entrada)
                                  : Ejecuta("--lineas --ind \xC3\xB1", entrada);
            EXPECT_EQ(r.codigo, 0) << r.errores;
            EXPECT_EQ(r.salida, "2*\xC3\xB1\n6*\xC3\xB1^2\n");
        }
    }
}

// Los lotes cambian con los hilos y cortan la entrada por cualquier sitio, también a media
// línea: ni la salida ni el orden de los errores pueden notarlo.
TEST_F(CalquinDerivar, HilosNoCambianLaSalida) {
    std::string entrada;
    for (int k = 0; k < 900; ++k) {
        // The equations are broken at k = 5, 102, 199 and so on, in steps of 97, and the added
        // number changes their length, so line starts fall at irregular offsets.
        entrada += k % 97 == 5 ? "y = (x\n" : "y = (x+" + std::to_string(k) + ")^2*Sin(x)\n";
        if (k % 50 == 0) entrada += "' nota\n\n";
    }
    Resultado uno = Ejecuta("--lineas --hilos 1", entrada);
    EXPECT_EQ(uno.codigo, 1);
    // Each of the 900 equations gives one output line, failed or not. The comments and blank lines
    // inserted every 50 equations give none.
    EXPECT_EQ(std::count(uno.salida.begin(), uno.salida.end(), '\n'), 900);
    EXPECT_EQ(uno.errores.substr(0, 23), "-:8:7: Se esperaba )\n-:");
    // The single-threaded run is the reference. Both spellings of the option and the default
    // thread count must match it byte for byte.
    for (const char* hilos : {"--hilos 3", "--hilos=16", ""}) {
        Resultado r = Ejecuta(std::string("--lineas ") + hilos, entrada);
        EXPECT_EQ(r.salida, uno.salida) << hilos;
        EXPECT_EQ(r.errores, uno.errores) << hilos;
    }
    Resultado tuberia = EjecutaTuberia("--lineas --hilos 1", entrada);
    EXPECT_EQ(tuberia.salida, uno.salida);
    EXPECT_EQ(tuberia.errores, uno.errores);
    EXPECT_NE(Ejecuta("--help").salida.find("--hilos N"), std::string::npos);
}

// Una tubería o un dispositivo con nombre no dejan esperando: sólo la entrada estándar se
// lee sea lo que sea.
TEST_F(CalquinDerivar, SoloAbreArchivosCorrientes) {
    const std::string tuberia = (dir_ / "tuberia").string();
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
    // reaches its end. If either were opened and read like a file, this test would hang instead of
    // failing.
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    Resultado r = Ejecuta("'" + tuberia + "' /dev/zero");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.errores, "calquin-derivar: No se puede abrir el archivo «" + tuberia +
                             "»: es una tubería, no un archivo.\n"
                             "calquin-derivar: No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un "
                             "archivo.\n");
}

TEST_F(CalquinDerivar, UnFalloAlEscribirLaSalidaSeDiceEnCastellano) {
    for (const char* argumentos : {"--version", "--lineas"}) {
        Archivo("entrada", "y = x^2\n");
        // The command is built by hand because standard output must go to /dev/full, a Linux
        // device that refuses each write for lack of space. Standard error goes to a file to be
        // read back.
        std::string orden = std::string("'") + CALQUIN_DERIVAR + "' " + argumentos + " <'" + (dir_ / "entrada").string() +
                            "' >/dev/full 2>'" + (dir_ / "errores").string() + "'";
        int estado = std::system(orden.c_str());
        // std::system returns a wait status, not the exit code, so it has to be unpacked first.
        EXPECT_EQ(WEXITSTATUS(estado), 2) << argumentos;
        EXPECT_EQ(Lee(dir_ / "errores"), "calquin-derivar: no se puede escribir la salida: no queda espacio en el disco\n");
    }
}

// Con la salida cerrada (>&-) no queda dónde escribir: se dice por qué en castellano.
TEST_F(CalquinDerivar, LaSalidaCerradaSeDiceEnCastellano) {
    // The four cases write their results by different routes: version text, a single script, line
    // mode and --calc. Each must notice the closed descriptor and give the same message.
    for (const char* argumentos : {"--version", "", "--lineas", "--calc x+x"}) {
        Archivo("entrada", "y = x^2\n");
        std::string orden = std::string("'") + CALQUIN_DERIVAR + "' " + argumentos + " <'" + (dir_ / "entrada").string() +
                            "' >&- 2>'" + (dir_ / "errores").string() + "'";
        int estado = std::system(orden.c_str());
        EXPECT_EQ(WEXITSTATUS(estado), 2) << argumentos;
        EXPECT_EQ(Lee(dir_ / "errores"), "calquin-derivar: no se puede escribir la salida: la salida o el archivo están cerrados\n")
            << argumentos;
    }
}

// La memoria depende de la línea más larga que se guarda, no del tamaño de la entrada. Se
// mide en un hijo propio: la cuenta de los hijos es el máximo de todos los que ya acabaron.
TEST_F(CalquinDerivar, LaEntradaSeLeePocoAPoco) {
    // The first input is 200,000 * 1000 bytes, that is, 200 million x characters in a single line
    // with no newline.
    constexpr long kEntradaKB = 200 * 1000;
    const std::string largo = (dir_ / "largo").string();
    pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        Resultado r = EjecutaOrden("head -c " + std::to_string(kEntradaKB * 1000) + " /dev/zero | tr '\\0' x | '" +
                                   CALQUIN_DERIVAR + "' --lineas");
        // The second input is 20 million empty lines. It checks that short lines do not pile up
        // either, and it should give no output.
        Resultado b = EjecutaOrden("head -c 20000000 /dev/zero | tr '\\0' '\\n' | '" + std::string(CALQUIN_DERIVAR) +
                                   "' --lineas");
        // RUSAGE_CHILDREN covers descendants that have finished and been waited for, so it is read
        // after both commands. On Linux ru_maxrss is in kilobytes and reflects the largest
        // process, not the sum of all of them.
        struct rusage uso;
        ::getrusage(RUSAGE_CHILDREN, &uso);
        // The values are written in the order in which the parent reads them. The stream is a
        // temporary and closes here, which matters because _exit flushes no C++ streams. _exit
        // also keeps the child from going on with the test program.
        std::ofstream(largo) << r.codigo << "\n" << r.errores << b.codigo << "\n" << b.salida << uso.ru_maxrss;
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    std::istringstream visto(Lee(largo));
    int codigo = -1, codigoBlancas = -1;
    long maximoKB = 0;
    std::string errores;
    // std::ws consumes the newline after the number. Without it, getline would return the empty
    // rest of that line instead of the error message.
    visto >> codigo >> std::ws;
    std::getline(visto, errores);
    // The output for the blank lines was written between these two numbers. If it held non-numeric
    // text, reading maximoKB would fail and leave 0, which the check for a positive value below
    // catches.
    visto >> codigoBlancas >> maximoKB;
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(errores, "-:1: la línea tiene " + std::to_string(kEntradaKB * 1000) +
                           " caracteres y el editor sólo admite 256");
    EXPECT_EQ(codigoBlancas, 0);
    EXPECT_GT(maximoKB, 0);
    // The bound is 200,000 * 3 / 4 = 150,000 KB, less than the input itself, so a program that
    // held the whole line in memory could not pass.
    EXPECT_LT(maximoKB, kEntradaKB * 3 / 4);
}

TEST_F(CalquinDerivar, Calc) {
    // x + 2*x - 1/2 is 3*x - 1/2, which over the common denominator 2 becomes (6*x-1)/2.
    Resultado r = Ejecuta("--calc 'x + x*2 - 1/2'");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida, "(6*x-1)/2\n");
    // Errors from --calc carry the option name where those of an equation carry file, line and
    // column.
    Resultado e = Ejecuta("--calc 2x");
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "calquin-derivar: --calc: Se esperaba el fin de la expresión.\n"
                         "calquin-derivar: --calc: pista: ¿Quería decir 2*x? Cada producto lleva *\n");
    // This expression has two mistakes, an unknown function name and a decimal comma. Only the
    // hint about the name is expected.
    Resultado coma = Ejecuta("--calc 'Seno(3,5)'");
    EXPECT_EQ(coma.errores, "calquin-derivar: --calc: Se esperaba el fin de la expresión.\n"
                            "calquin-derivar: --calc: pista: Seno no es una función del lenguaje; ¿quería decir Sen?\n");
    Resultado cero = Ejecuta("--calc 'x/(1-1)'");
    EXPECT_EQ(cero.errores, "calquin-derivar: --calc: Intentó dividir por cero\n"
                            "calquin-derivar: --calc: pista: El divisor (1-1) vale 0\n");
    // --calc takes its expression from the command line, so a file argument beside it is a usage
    // error.
    EXPECT_EQ(Ejecuta("--calc x a.txt").codigo, 2);
    // El argumento llega en UTF-8 y la tilde vuelve igual.
    Resultado raiz = Ejecuta("--calc 'raiz(x)+Ra\xC3\xADz(x)'");
    EXPECT_EQ(raiz.codigo, 0);
    EXPECT_EQ(raiz.salida, "2*Ra\xC3\xADz(x)\n");
}

// Con --decimales, el resultado sigue la regla de números de la derivada.
TEST_F(CalquinDerivar, CalcConDecimales) {
    // Rounding applies to the result and not to the operands. x/3+0.125 becomes (x+0.375)/3 and
    // then 0.375 is written as 0.38, while 0.004 rounded beforehand to two decimals would be a
    // zero divisor instead of giving 500. In the third row 0.0004 would vanish at three decimals,
    // so it keeps its digits as 4E-04.
    const std::pair<const char*, const char*> casos[] = {
        {"--calc 'x/3+0.125' --decimales 2", "(x+0.38)/3\n"},
        {"--calc '2*x/0.004' --decimales 2", "500*x\n"},
        {"--decimales 3 --calc '0.0004*x^3'", "4E-04*x^3\n"},
        {"--calc 'x + x*2 - 1/2' --decimales 2", "(6*x-1)/2\n"},
    };
    for (const auto& [argumentos, salida] : casos) {
        Resultado r = Ejecuta(argumentos);
        EXPECT_EQ(r.codigo, 0) << argumentos << ": " << r.errores;
        EXPECT_EQ(r.salida, salida) << argumentos;
    }
}

// Una expresión de --calc tiene los límites de una ecuación del editor: el largo de una línea
// y el trabajo del calculador, con su propio error. Antes, 1084 caracteres tardaban segundos,
// pasaban de 4 GB y escribían 163 MB con salida 0.
TEST_F(CalquinDerivar, CalcConLosLimitesDeUnaEcuacion) {
    std::string larga = "x";
    // One x plus 130 times "+x" gives 261 characters, 5 over the limit.
    for (int i = 0; i < 130; ++i) larga += "+x";
    Resultado r = Ejecuta("--calc '" + larga + "'");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(r.errores, "calquin-derivar: --calc: la expresión tiene 261 caracteres y una línea del editor sólo admite 256\n");
    // 256 caracteres con tilde (Raíz) aún caben: se cuentan caracteres, no bytes.
    std::string justa = "Ra\xC3\xADz(x)";
    while (justa.size() < 250) justa += "+Ra\xC3\xADz(x)";
    Resultado cabe = Ejecuta("--calc '" + justa + "'");
    EXPECT_EQ(cabe.codigo, 0) << cabe.errores;

    // Productos de enteros enormes en una línea: el error del calculador, enseguida.
    std::string enormes = "99^99^99^9";
    // The 21 factors take 10 + 20 * 11 = 230 characters, so the length check lets them through and
    // the failure has to come from the calculation.
    for (int i = 0; i < 20; ++i) enormes += "*99^99^99^9";
    Resultado e = Ejecuta("--calc '" + enormes + "'");
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.salida, "");
    EXPECT_EQ(e.errores, "calquin-derivar: --calc: Desbordamiento\ncalquin-derivar: --calc: pista: Algún número de la "
                         "cuenta pasa de 1.8E+308, el mayor que se puede representar\n");
}

}  // namespace
