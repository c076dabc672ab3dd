/*
 * Checks exercise sheets from generation to output. A count, a seed and a type produce a list of
 * exercises; each equation is differentiated again through ResultadoDerivada to confirm the answer
 * stored with it, and the same list is then turned into an editor document and an HTML page. The
 * texts of type and seed are read by separate functions with their own test. Since the seed fixes
 * the sheet, the expected equations can be written out literally.
 */
#include "resultado/HojaEjercicios.h"

#include <gtest/gtest.h>

#include "editor/AjustesDerivacion.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {
namespace {

// Keeps just the equations, in sheet order, so that whole sheets compare at once.
std::vector<std::string> Ecuaciones(int n, uint64_t semilla, TipoEjercicio t) {
    std::vector<std::string> v;
    for (const Ejercicio& e : GeneraEjercicios(n, semilla, t)) v.push_back(e.ecuacion);
    return v;
}

// Una hoja dada a una clase ha de salir igual en otra máquina: el generador no depende de la
// biblioteca. Si esto cambia, cambian las hojas ya repartidas.
TEST(HojaEjercicios, LaMismaSemillaDaLasMismasEcuacionesEnCualquierParte) {
    EXPECT_EQ(Ecuaciones(5, 2027, TipoEjercicio::Mixto),
              (std::vector<std::string>{"y = (x - 1)*Cos(x)", "y = 4*Raiz(x) - 4*x", "y = x*e^x", "y = Ln(x^2 + 7)",
                                        "x*y = 5"}));
    EXPECT_EQ(Ecuaciones(3, 2027, TipoEjercicio::Implicita),
              (std::vector<std::string>{"x^2 + y^2 = 12", "x*y = -6", "x^2 + y^2 = 27"}));
    // Guards against a generator that ignores its seed: neighbouring seeds must give different
    // sheets.
    EXPECT_NE(Ecuaciones(5, 2028, TipoEjercicio::Mixto), Ecuaciones(5, 2027, TipoEjercicio::Mixto));
}

TEST(HojaEjercicios, CadaEjercicioSeDerivaSeCompruebaYEsDeSuTipo) {
    struct Caso {
        TipoEjercicio tipo;
        const char* lleva;  // algo que toda ecuación del tipo contiene
    };
    const Caso casos[] = {{TipoEjercicio::Potencia, "x"},  {TipoEjercicio::Producto, "*"},
                          {TipoEjercicio::Cociente, "/("}, {TipoEjercicio::Cadena, "("},
                          {TipoEjercicio::Implicita, "y"}, {TipoEjercicio::Mixto, "="}};
    for (const Caso& c : casos) {
        // 0, 1 and 2^64 - 1: both ends of the seed range must work, so 0 cannot mean that no seed
        // was given.
        for (uint64_t semilla : {0ull, 1ull, 18446744073709551615ull}) {
            auto hoja = GeneraEjercicios(12, semilla, c.tipo);
            // Fatal, because an empty sheet would let the loop below pass without checking
            // anything.
            ASSERT_EQ(hoja.size(), 12u);
            for (const Ejercicio& e : hoja) {
                ResultadoDerivada r = ResultadoDerivada::Calcula(e.ecuacion, AjustesDerivacion{});
                EXPECT_TRUE(r.Valido()) << e.ecuacion;
                EXPECT_TRUE(r.Comprobacion().comprobada) << e.ecuacion << ": " << r.Comprobacion().mensaje;
                EXPECT_TRUE(r.NombresParametros().empty()) << e.ecuacion;
                // The stored answer must match, character by character, a fresh calculation with
                // default settings. A change in those defaults or in TextoPlano has to reach the
                // generator as well.
                EXPECT_EQ(e.derivada, r.TextoPlano(true)) << e.ecuacion;
                if (c.tipo == TipoEjercicio::Implicita) {
                    EXPECT_FALSE(r.Explicita()) << e.ecuacion;
                }
                if (c.tipo != TipoEjercicio::Potencia && c.tipo != TipoEjercicio::Mixto) {
                    // A test on the text alone: a Cociente equation, for example, must contain
                    // "/(", a divisor in parentheses.
                    EXPECT_NE(e.ecuacion.find(c.lleva), std::string::npos) << e.ecuacion;
                }
            }
        }
    }
}

TEST(HojaEjercicios, LecturaDeTipoYSemilla) {
    EXPECT_EQ(LeeTipoEjercicio("cadena"), TipoEjercicio::Cadena);
    EXPECT_EQ(LeeTipoEjercicio("implícita"), TipoEjercicio::Implicita);
    // Case matters in type names: "cadena" is read, "Cadena" is not.
    EXPECT_EQ(LeeTipoEjercicio("Cadena"), std::nullopt);
    EXPECT_EQ(LeeTipoEjercicio(""), std::nullopt);
    EXPECT_EQ(LeeSemilla("0"), 0u);
    // The largest seed that fits. The next number, 18446744073709551616, is in the list below and
    // must be rejected, not wrap round to 0.
    EXPECT_EQ(LeeSemilla("18446744073709551615"), 18446744073709551615ull);
    // Signs are rejected, even +1, and the digits must reach the end of the text: 12a is not read
    // as 12.
    for (const char* mala : {"", "-1", "+1", "1.5", "abc", "12a", "18446744073709551616", "999999999999999999999"})
        EXPECT_EQ(LeeSemilla(mala), std::nullopt) << mala;
}

// En el editor: la primera ecuación se deriva tal cual y las demás no estorban.
TEST(HojaEjercicios, DocumentoDelEditorConUnaEcuacionYLasDemasComentadas) {
    auto hoja = GeneraEjercicios(3, 2027, TipoEjercicio::Implicita);
    std::string doc = DocumentoHoja(hoja, 2027, "implicita");
    // The search skips the heading; from the first equation on, the text must match to the last
    // byte, with \r\n line ends. An apostrophe comments out the second and third equations.
    EXPECT_EQ(doc.substr(doc.find("\r\nx^2")),
              "\r\nx^2 + y^2 = 12\r\n'x*y = -6\r\n'x^2 + y^2 = 27\r\n");
    ResultadoDerivada r = ResultadoDerivada::Calcula(doc, AjustesDerivacion{});
    ASSERT_TRUE(r.Valido()) << r.Error();
    EXPECT_EQ(r.TextoPlano(true), hoja[0].derivada);
}

TEST(HojaEjercicios, HojaHtmlConEnunciadosYSolucionesTrasUnSalto) {
    auto hoja = GeneraEjercicios(3, 5, TipoEjercicio::Cociente);
    std::string html = HojaHtml(hoja, 5, "cociente");
    // The boundary between the two halves of the page: statements must appear before this position
    // and solutions after it.
    std::size_t salto = html.find("class=\"soluciones\"");
    ASSERT_NE(salto, std::string::npos);
    EXPECT_NE(html.find("page-break-before:always"), std::string::npos);
    for (const Ejercicio& e : hoja) {
        // Searched without escaping, so this relies on the generated equations having no
        // characters that HTML escapes.
        std::size_t enunciado = html.find("<li>" + e.ecuacion + "</li>");
        EXPECT_NE(enunciado, std::string::npos) << e.ecuacion;
        EXPECT_LT(enunciado, salto) << e.ecuacion;
        EXPECT_GT(html.find("dy/dx = " + e.derivada), salto) << e.ecuacion;
        // La solución explicada, paso a paso, tras el salto.
        ASSERT_FALSE(e.solucion.empty()) << e.ecuacion;
        EXPECT_GT(html.find(e.solucion[1]), salto) << e.ecuacion;
    }
    // Lo que viene del usuario o del cálculo no rompe la página.
    std::string raro = HojaHtml({{"y = x<2&", "1", {}}}, 0, "<i>");
    EXPECT_NE(raro.find("y = x&lt;2&amp;"), std::string::npos);
    EXPECT_NE(raro.find("dy/dx = 1"), std::string::npos);
    // The type name was given as "<i>" and must not reach the page as a tag.
    EXPECT_EQ(raro.find("<i>"), std::string::npos);
}

}  // namespace
}  // namespace calquin
