// calquin-derivar --grafica: escribe un PNG o un SVG sin pantalla, y explica lo que no puede hacer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Herramienta.h"

namespace {

namespace fs = std::filesystem;

// Checks that --grafica draws the curve of a script to a PNG or SVG file, with the environment
// stripped of a display, while the derivative still goes to standard output. SetUp writes three
// small scripts into a temporary directory. Ejecuta runs the program from there, returns its exit
// code and leaves the two outputs in salida_ and errores_, which each call overwrites. The tests
// then inspect the image file itself: the header of a PNG, or the text of an SVG. When the build
// has no drawing support, SetUp skips the tests.
class GraficaDerivar : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef CALQUIN_SIN_GRAFICA
        // GTEST_SKIP returns from SetUp, so the test body does not run. TearDown still does, with
        // dir_ empty and nothing to remove.
        GTEST_SKIP() << "construido sin la ventana: no hay --grafica";
#endif
        char plantilla[] = "/tmp/calquin-grafica-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
        std::ofstream(dir_ / "explicita.txt") << "y = x^3 - 3*x\n";
        std::ofstream(dir_ / "implicita.txt") << "x^2 + y^2 = 25\n";
        // This script lacks the equals sign and serves as the one that cannot be derived.
        std::ofstream(dir_ / "mal.txt") << "y x\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static std::string Lee(const fs::path& p) { return pruebas::LeeArchivo(p); }

    // Sin pantalla aunque el entorno pida una: la herramienta no la necesita.
    int Ejecuta(const std::string& argumentos, const std::string& entrada = "/dev/null",
                const std::string& programa = CALQUIN_DERIVAR) {
        // The command changes to dir_ first, so relative names such as curva.png or explicita.txt
        // refer to the temporary directory, and so does the input redirection. QT_QPA_PLATFORM=xcb
        // asks Qt for a platform that needs an X server just after DISPLAY is removed, so a
        // program that obeyed it could not start drawing.
        pruebas::Salida r = pruebas::EjecutaEn(dir_, "cd '" + dir_.string() +
                                                         "' && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '" +
                                                         programa + "' " + argumentos + " <" + entrada);
        salida_ = std::move(r.salida);
        errores_ = std::move(r.errores);
        return r.codigo;
    }

    fs::path dir_;
    std::string salida_, errores_;
};

// Ancho y alto de la cabecera IHDR de un PNG.
std::pair<int, int> TamanoPng(const std::string& bytes) {
    // PNG stores integers with the most significant byte first. The casts are needed because char
    // may be signed, and a byte of 0x80 or more would then fill the upper bits with ones. For a
    // width of 800 the bytes are 0, 0, 3 and 32, and 3 * 256 + 32 = 800.
    auto entero = [&](std::size_t i) {
        return (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
               (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    };
    // The length is tested first, so the reads up to byte 23 stay inside the string. After the
    // 8-byte signature come a 4-byte length and the chunk type at 12, then the width at 16 and the
    // height at 20. Data that is not a PNG gives {0, 0}, which cannot equal an expected size.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
    return {entero(16), entero(20)};
}

TEST_F(GraficaDerivar, EscribePngYSvgAdemasDeLaDerivada) {
    for (const char* guion : {"explicita.txt", "implicita.txt"}) {
        // Fatal, because curva.png is reused by the second script: after a failed run, the checks
        // would read the image of the first one.
        ASSERT_EQ(Ejecuta(std::string("--grafica curva.png ") + guion), 0) << errores_;
        EXPECT_EQ(salida_.rfind("'Derivada hallada:\n'dy/dx = ", 0), 0u) << salida_;
        EXPECT_EQ(errores_, "");
        EXPECT_EQ(TamanoPng(Lee(dir_ / "curva.png")), std::make_pair(800, 600)) << guion;

        // The upper-case extension and the "=" form are both deliberate: the format is chosen
        // without regard to case.
        ASSERT_EQ(Ejecuta(std::string("--grafica=curva.SVG ") + guion), 0) << errores_;
        const std::string svg = Lee(dir_ / "curva.SVG");
        EXPECT_NE(svg.find("<svg"), std::string::npos);
        EXPECT_NE(svg.find("viewBox=\"0 0 800 600\""), std::string::npos);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
    }
    // Con la entrada estándar también.
    EXPECT_EQ(Ejecuta("--grafica desde-entrada.png -", "explicita.txt"), 0) << errores_;
    EXPECT_EQ(TamanoPng(Lee(dir_ / "desde-entrada.png")), std::make_pair(800, 600));
}

// Con parámetros la curva sólo se dibuja si tienen valor.
TEST_F(GraficaDerivar, ConParametrosDibujaConSusValores) {
    std::ofstream(dir_ / "parametros.txt") << "y = a*Sen(b*x)\n";
    // The same script is drawn with and without values for a and b, and the two files are then
    // compared with each other.
    EXPECT_EQ(Ejecuta("--grafica con.svg --parametros a=2,b=0.5 parametros.txt"), 0) << errores_;
    const std::string con = Lee(dir_ / "con.svg");
    EXPECT_EQ(Ejecuta("--grafica sin.svg parametros.txt"), 0) << errores_;
    const std::string sin = Lee(dir_ / "sin.svg");
    // Sin valores sólo queda el aviso, sin curva: la página con curva es mucho más larga.
    EXPECT_NE(sin.find("(a)"), std::string::npos);
    EXPECT_EQ(con.find("(a)"), std::string::npos);
    // The margin of 1000 bytes keeps small differences in the text from passing for a curve.
    EXPECT_GT(con.size(), sin.size() + 1000);
}

// Como la gráfica del panel: los puntos del estudio (de la ventana, o del intervalo de --estudio),
// y con --en la tangente y la normal en el punto.
TEST_F(GraficaDerivar, LlevaLasMarcasDelEstudioYLaNormalComoElPanel) {
    std::ofstream(dir_ / "parametros.txt") << "y = a*x^3 - b*x\n";
    struct Caso {
        const char* argumentos;
        std::vector<const char*> lleva, noLleva;
    };
    // Labels are searched between ">" and "<" to match a whole SVG text. x^3 - 3*x has its maximum
    // at x = -1 and its minimum at x = 1, so the interval from 0 to 3 keeps only the minimum. With
    // a = 1 and b = -3 the curve is x^3 + 3*x, whose derivative 3*x^2 + 3 is never 0, so neither
    // mark appears. The point (3, 4) lies on the circle because 9 + 16 = 25.
    const Caso casos[] = {
        {"explicita.txt", {">máx<", ">mín<"}, {">normal<"}},
        {"--estudio 0,3 explicita.txt", {">mín<"}, {">máx<"}},
        {"--en x=2 explicita.txt", {">máx<", ">tangente<", ">normal<"}, {}},
        {"--parametros a=1,b=3 parametros.txt", {">máx<", ">mín<"}, {}},
        {"--parametros a=1,b=-3 parametros.txt", {}, {">máx<", ">mín<"}},
        {"--en x=3,y=4 implicita.txt", {">normal<"}, {">máx<"}},
    };
    // xmllint is optional in this test: where it is not installed, the marks are still checked and
    // only the XML validation is left out.
    const bool conXmllint = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    for (const Caso& c : casos) {
        ASSERT_EQ(Ejecuta(std::string("--grafica marcas.svg ") + c.argumentos), 0) << c.argumentos << errores_;
        const std::string svg = Lee(dir_ / "marcas.svg");
        for (const char* t : c.lleva) EXPECT_NE(svg.find(t), std::string::npos) << c.argumentos << ": " << t;
        for (const char* t : c.noLleva) EXPECT_EQ(svg.find(t), std::string::npos) << c.argumentos << ": " << t;
        if (conXmllint) {
            EXPECT_EQ(std::system(("xmllint --noout '" + (dir_ / "marcas.svg").string() + "'").c_str()), 0) << c.argumentos;
        }
    }
}

TEST_F(GraficaDerivar, LoQueNoPuedeDibujarSeExplicaSinDejarArchivo) {
    struct Caso {
        const char* argumentos;
        int codigo;
        const char* mensaje;
        const char* archivo;
    };
    // Each row gives the arguments, the exit code, a fragment of the message and the file that
    // must not appear. The last row expects 1 and not 2, because there the options are right and
    // the equation is what fails.
    const Caso casos[] = {
        {"--grafica curva.jpg explicita.txt", 2, "debe acabar en .png o en .svg", "curva.jpg"},
        {"--grafica", 2, "falta el valor", ""},
        {"--grafica curva.png --lineas explicita.txt", 2, "no va con --lineas", "curva.png"},
        {"--grafica curva.png explicita.txt implicita.txt", 2, "un solo guion", "curva.png"},
        {"--grafica no/existe/curva.png explicita.txt", 2, "no se puede crear el archivo", "no/existe/curva.png"},
        {"--grafica curva.png mal.txt", 1, "Se esperaba =", "curva.png"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Ejecuta(c.argumentos), c.codigo) << c.argumentos;
        EXPECT_NE(errores_.find(c.mensaje), std::string::npos) << c.argumentos << ": " << errores_;
        // An empty name means there is no file to look for. Without this test, the path would be
        // the temporary directory itself, which does exist.
        if (*c.archivo) {
            EXPECT_FALSE(fs::exists(dir_ / c.archivo)) << c.argumentos;
        }
    }
}

// Una copia del programa sin el módulo al lado: sólo --grafica lo echa en falta.
TEST_F(GraficaDerivar, SinElModuloDeDibujoSoloFallaLaGrafica) {
    const fs::path copia = dir_ / "calquin-derivar";
    // The copy lands in a directory that holds only the test scripts, so the drawing library is
    // not beside it.
    fs::copy_file(CALQUIN_DERIVAR, copia);
    EXPECT_EQ(Ejecuta("--grafica curva.png explicita.txt", "/dev/null", copia.string()), 2);
    EXPECT_NE(errores_.find("--grafica: falta el módulo de dibujo libcalquin-grafica.so"), std::string::npos) << errores_;
    EXPECT_FALSE(fs::exists(dir_ / "curva.png"));

    // The same copy must still derive in normal and line mode, which shows that the module is
    // needed only when a drawing is asked for.
    ASSERT_EQ(Ejecuta("explicita.txt", "/dev/null", copia.string()), 0) << errores_;
    EXPECT_EQ(salida_.rfind("'Derivada hallada:\n'dy/dx = ", 0), 0u) << salida_;
    EXPECT_EQ(Ejecuta("--lineas -", "implicita.txt", copia.string()), 0) << errores_;
    EXPECT_EQ(salida_, "(-2*x)/(2*y)\n");
}

}  // namespace
