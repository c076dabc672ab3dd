// calquin-derivar --explicar: la solución paso a paso en texto, una explicación por ecuación.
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

using pruebas::Salida;

// Checks the worked solution that calquin-derivar gives as text with --explicar and as an HTML
// page with --exportar-solucion. Each test runs the executable in its own temporary directory and
// looks at key lines instead of the full text. Several expectations come from a second run with
// other options, so the explanation is held to the same results and errors as the plain and
// simplified modes. The page test also calls xmllint, which must be installed for it to pass.
class Explicar : public ::testing::Test {
protected:
    void SetUp() override {
        char plantilla[] = "/tmp/calquin-explicar-XXXXXX";
        ASSERT_NE(::mkdtemp(plantilla), nullptr);
        dir_ = plantilla;
    }
    void TearDown() override { fs::remove_all(dir_); }

    Salida Ejecuta(const std::string& argumentos, const std::string& entrada) {
        return pruebas::EjecutaHerramienta(dir_, argumentos, entrada);
    }
    fs::path dir_;
};

TEST_F(Explicar, BreveYDetalladaConUnPasoPorLinea) {
    // The comment line and the CRLF endings must leave no trace: the first output line is already
    // the equation.
    const Salida b = Ejecuta("--explicar", "' un comentario\r\ny = x^2*Sen(x)\r\n");
    ASSERT_EQ(b.codigo, 0) << b.errores;
    const auto l = b.Lineas();
    // Fatal, because the lines below index l[0] to l[2] and call back(), which would be undefined
    // on a shorter result.
    ASSERT_GE(l.size(), 4u) << b.salida;
    EXPECT_EQ(l[0], "Ecuación: y = x^2*Sen(x)");
    EXPECT_EQ(l[1], "Se deriva: dy/dx = d/dx(x^2*Sen(x))");
    EXPECT_TRUE(l[2].starts_with("1. regla del producto: d/dx(x^2*Sen(x)) = ")) << l[2];
    EXPECT_NE(b.salida.find("derivada del seno: d/dx(Sen(x)) = Cos(x)\n"), std::string::npos) << b.salida;
    EXPECT_TRUE(l.back().starts_with("dy/dx = ")) << l.back();
    // La última línea es la forma simplificada, la misma de --simplificar.
    const Salida s = Ejecuta("--simplificar", "y = x^2*Sen(x)\n");
    // Removes the left side, so that the rest can be compared with what --simplificar prints on
    // its own.
    std::string canonica = l.back().substr(std::string("dy/dx = ").size());
    // The explanation writes the sine as Sen, while --simplificar writes Sin. The loop ends
    // because the replacement never contains the text searched for.
    for (std::size_t p; (p = canonica.find("Sen(")) != std::string::npos;) canonica.replace(p, 4, "Sin(");
    EXPECT_EQ(s.salida, canonica + "\n");

    const Salida d = Ejecuta("--explicar=detallada", "y = x^2*Sen(x)\n");
    ASSERT_EQ(d.codigo, 0) << d.errores;
    // The trivial step d/dx(x) = 1 is what tells the two levels apart here: the detailed one shows
    // it and the brief one leaves it out.
    EXPECT_NE(d.salida.find("derivada de la variable: d/dx(x) = 1\n"), std::string::npos) << d.salida;
    EXPECT_EQ(b.salida.find("derivada de la variable"), std::string::npos) << b.salida;
    // Naming the brief level must give the same text as the option without a value.
    EXPECT_EQ(Ejecuta("--explicar=breve", "y = x^2*Sen(x)\n").salida, b.salida);
}

TEST_F(Explicar, LineasUnaExplicacionPorEcuacionYErroresComoDerivar) {
    // The four lines are a good equation, a comment, a broken equation and another good one.
    const Salida r = Ejecuta("--lineas --explicar", "y = x^2\n' nada\ny = x +\nx^2 + y^2 = 25\n");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.errores.find("-:3:"), std::string::npos) << r.errores;
    const auto l = r.Lineas();
    const auto blanca = std::find(l.begin(), l.end(), "");
    ASSERT_NE(blanca, l.end()) << r.salida;
    // A single blank line separates the two explanations. Neither the comment nor the failed
    // equation adds one, unlike plain --lineas, where a failure leaves an empty line.
    EXPECT_EQ(std::count(l.begin(), l.end(), ""), 1) << r.salida;
    EXPECT_EQ(l.front(), "Ecuación: y = x^2");
    EXPECT_TRUE((blanca - 1)->starts_with("dy/dx = ")) << *(blanca - 1);
    EXPECT_EQ(*(blanca + 1), "Ecuación: x^2+y^2 = 25");
    // The explanation ends in the simplified form -x/y, while plain derivation of this circle
    // gives (-2*x)/(2*y).
    EXPECT_EQ(l.back(), "dy/dx = -x/y");

    const Salida mal = Ejecuta("--explicar", "y = x +\n");
    EXPECT_EQ(mal.codigo, 1);
    EXPECT_EQ(mal.salida, "");
    // Compared with a plain run instead of fixed text, so the two modes must report a syntax error
    // in the same words.
    EXPECT_EQ(mal.errores, Ejecuta("", "y = x +\n").errores);
}

TEST_F(Explicar, OpcionesQueNoVanJuntas) {
    // The list mixes an unknown level, a missing file name and pairs of options that exclude each
    // other. The equation is valid, so code 2 can come only from the arguments.
    for (const char* argumentos : {"--explicar=todo", "--explicar --paso-a-paso", "--explicar --simplificar",
                                   "--explicar --calc x", "--explicar --orden 2", "--exportar-solucion", "--lineas --exportar-solucion a.html"}) {
        const Salida r = Ejecuta(argumentos, "y = x^2\n");
        EXPECT_EQ(r.codigo, 2) << argumentos;
        EXPECT_EQ(r.salida, "") << argumentos;
        EXPECT_FALSE(r.errores.empty()) << argumentos;
    }
}

// La página pasa por el lector de HTML y por el de XML, y lleva las fórmulas y la gráfica.
TEST_F(Explicar, ExportarSolucionEscribeUnaPaginaQueSeBastaSola) {
    // The accent in the name also checks that a non-ASCII path reaches the file system unchanged.
    const std::string pagina = (dir_ / "solución.html").string();
    const Salida r = Ejecuta("--exportar-solucion '" + pagina + "'", "x^2 + y^2 = 25\n");
    ASSERT_EQ(r.codigo, 0) << r.errores;
    // Exporting is an addition: standard output must be identical to that of a run without the
    // option.
    EXPECT_EQ(r.salida, Ejecuta("", "x^2 + y^2 = 25\n").salida);  // la salida de siempre
    const std::string html = pruebas::LeeArchivo(pagina);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"es\">")) << html.substr(0, 80);
    EXPECT_NE(html.find("<meta charset=\"utf-8\"/>"), std::string::npos);
    EXPECT_NE(html.find("<math"), std::string::npos);
    EXPECT_NE(html.find("regla de la potencia, regla de la cadena con u = y"), std::string::npos);
    EXPECT_NE(html.find("Derivación implícita"), std::string::npos);
    EXPECT_NE(html.find("Comprobada en"), std::string::npos);
    // Cada fórmula lleva su lectura para quien no ve el dibujo.
    EXPECT_NE(html.find("alttext=\"la derivada de y respecto de x igual a menos x partido por y\""), std::string::npos);
    // Nada de fuera: ni programas, ni hojas de estilo, ni imágenes enlazadas.
    for (const char* fuera : {"<script", "<link", "src=", "<img"}) EXPECT_EQ(html.find(fuera), std::string::npos) << fuera;
#ifndef CALQUIN_SIN_GRAFICA
    EXPECT_NE(html.find("<svg"), std::string::npos);
#endif
    // El lector de HTML de xmllint no conoce las etiquetas de MathML y SVG: sólo eso se le consiente.
    const std::string errores = (dir_ / "xmllint").string();
    // Messages go to a file because they are filtered below. A zero result means that xmllint
    // started and finished with code 0.
    ASSERT_EQ(std::system(("xmllint --html --noout '" + pagina + "' 2>'" + errores + "'").c_str()), 0);
    std::istringstream avisos(pruebas::LeeArchivo(errores));
    for (std::string l; std::getline(avisos, l);)
        if (l.find("parser error") != std::string::npos) {
            // Among lines with "parser error", only those that call a tag invalid are accepted.
            // Another kind, such as a badly closed element, fails the test.
            EXPECT_NE(l.find(" invalid"), std::string::npos) << l;
        }
    // Without --html the same page must be well-formed XML, which is why even the meta tag checked
    // above closes itself with "/>".
    EXPECT_EQ(std::system(("xmllint --noout '" + pagina + "'").c_str()), 0);

    // The folder "no" does not exist, so the page cannot be created. That is an output failure,
    // code 2, although the equation is valid.
    const Salida mal = Ejecuta("--exportar-solucion '" + (dir_ / "no" / "hay.html").string() + "'", "y = x^2\n");
    EXPECT_EQ(mal.codigo, 2);
    EXPECT_NE(mal.errores.find("--exportar-solucion: no se puede escribir"), std::string::npos) << mal.errores;
    const Salida falla = Ejecuta("--exportar-solucion '" + pagina + "x'", "y = x +\n");
    EXPECT_EQ(falla.codigo, 1);
    // A failed equation must not leave an empty or partial page behind.
    EXPECT_FALSE(fs::exists(pagina + "x"));
}

}  // namespace
