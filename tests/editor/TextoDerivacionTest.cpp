/*
 * Checks the comment text produced for a derivative and how it is broken to fit the view. The
 * splitting functions are tried alone first, and then through DerivaDocumento, which returns its
 * text as pieces: a line break followed by a line starting with "'". On error there are no pieces,
 * so the tests look at ErrNumber before reading any. The long cases derive the same document
 * without a width and use that unbroken text as the reference. Removing the continuations from the
 * split version must give it back exactly.
 */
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
    // colsVista is the index of the last column, so the width is one more, and a quarter of it is
    // kept as margin. With 7, the width is 8 and the margin 2, which leaves 6 characters: "a+b+c+"
    // fits and "d" moves down. A token longer than the room, like 1.5E-3 in 5, gets a line to
    // itself.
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
    // No token fits in a view this narrow, yet each line must still take one, or the split would
    // never advance. The negative width below follows the same rule.
    EXPECT_EQ(PartirResultado("ab+c", 4, 0), "ab _\r\n+ _\r\nc _\r\n");
    EXPECT_EQ(PartirResultado("x", 4, -5), "x _\r\n");
    EXPECT_EQ(PartirResultado("ab+c", 0, 1), "ab _\r\n+ _\r\nc");  // sin margen
}

TEST(DerivaDocumento, ErrorDeSintaxisSinPiezas) {
    // The second line has two names with no operator or equals sign. ErrLin is 1 for it, so lines
    // are counted from zero.
    TextoDerivacion t = DerivaDocumento("y = x\r\ny x", AjustesDerivacion{}, false, 79);
    EXPECT_NE(t.Error.ErrNumber, 0);
    EXPECT_EQ(t.Error.ErrLin, 1);
    EXPECT_TRUE(t.Piezas.empty());
    EXPECT_TRUE(t.Derivada.empty());
}

TEST(DerivaDocumento, AjustesNoValidosSeInforman) {
    AjustesDerivacion a;
    // A name cannot start with a digit. The document itself is correct, so the error can come only
    // from the settings.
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
    // The decimal rows show the effect of the last two settings. Twice 0.3333 is 0.6666, shown as
    // 0.67 with two decimals; when fractions are requested, it is 6666/10000 = 3333/5000 and the
    // decimals have no effect. The default settings also give a fraction, (3/4) for 0.75.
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
    // The result must be longer than the 30 columns used next, or nothing would be split and the
    // checks below would prove nothing.
    ASSERT_GT(entero.Formateada.size(), 30u);

    TextoDerivacion t = DerivaDocumento(documento, AjustesDerivacion{}, false, 29);
    const std::string& linea = t.Piezas[2];
    ASSERT_NE(linea.find(" _\r\n'"), std::string::npos) << linea;
    // Vista de 30 columnas: el margen de 30/4 = 7 hace de prefijo, así que cada línea lleva
    // como mucho 23 caracteres contados tras «'dy/dx = » en la primera y con su "'" en las
    // demás, más " _". Quitadas las continuaciones queda el resultado.
    std::string unido;
    std::size_t desde = 0;
    // Each turn takes one line up to its CR LF. The last line has none, so it is left for after
    // the loop.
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
    // The first quote belongs to the expected text, and the others were added on continuation
    // lines. Dropping them all works as long as the result contains no quote itself.
    for (std::size_t i = 0; i < unido.size(); ++i)
        if (unido[i] != '\'' || i == 0) sinComillas += unido[i];
    EXPECT_EQ(sinComillas, esperado);
}

TEST(DerivaDocumento, PiezasPasoAPaso) {
    TextoDerivacion t = DerivaDocumento("y = x^2", AjustesDerivacion{}, true, 79);
    ASSERT_EQ(t.Error.ErrNumber, 0);
    // Each step takes two pieces, so the text is always at an odd index. The power rule leaves
    // D(x), which becomes 1 before dy_dx is isolated. Intermediate lines keep the blank after the
    // equals sign.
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

// Las líneas de una pieza, y la pieza sin sus continuaciones (" _" CR LF y la "'" siguiente).
struct Partida {
    std::vector<std::string> lineas;
    std::string unida;
};

// For example, "'ab _", CR LF and "'c" give two lines and the joined text "'abc". There is always
// at least one line, since whatever follows the last break is added even when empty.
Partida Parte(const std::string& pieza) {
    Partida p;
    std::size_t desde = 0;
    for (std::size_t fin; (fin = pieza.find("\r\n", desde)) != std::string::npos; desde = fin + 2)
        p.lineas.push_back(pieza.substr(desde, fin - desde));
    p.lineas.push_back(pieza.substr(desde));
    for (std::size_t i = 0; i < p.lineas.size(); ++i) {
        std::string l = p.lineas[i];
        // The first line keeps its quote, as it is part of the piece. Every line but the last must
        // end in " _": one with fewer than two characters left would make the size below wrap
        // around and erase would throw.
        if (i > 0) l.erase(0, 1);
        if (i + 1 < p.lineas.size()) l.erase(l.size() - 2);
        p.unida += l;
    }
    return p;
}

TEST(PartirPaso, CadaLineaLlevaAlgoYUnidasDanElPaso) {
    const std::string paso = "dy_dx-((x+1)*D(Sin(x))) = 0 -->";
    EXPECT_EQ(PartirPaso(paso, 79), paso);  // cabe
    for (int16_t cols : {20, 8, 0, -5}) {
        const std::string partido = PartirPaso(paso, cols);
        std::string comentado = "'";
        // PartirPaso returns text without quotes on its continuation lines, so they are added
        // after each line feed to give Parte the form it expects.
        for (char c : partido) comentado += c == '\n' ? std::string("\n'") : std::string(1, c);
        Partida p = Parte(comentado);
        EXPECT_EQ(p.unida, "'" + paso) << cols;
        // A line must hold more than its quote. This is stricter than PartirResultado, which may
        // end with an empty continuation.
        for (std::size_t k = 1; k < p.lineas.size(); ++k) EXPECT_GT(p.lineas[k].size(), 1u) << cols << ": " << partido;
        // La flecha no se parte.
        EXPECT_NE(partido.find("-->"), std::string::npos) << cols << ": " << partido;
    }
}

TEST(DerivaDocumento, PasoLargoSeContinuaSinPerderNada) {
    const char* documento = "y = Sin(x^2)*Ln(x)/(x+1) + ArcTg(x)";
    TextoDerivacion entero = DerivaDocumento(documento, AjustesDerivacion{}, true, std::nullopt);
    ASSERT_EQ(entero.Error.ErrNumber, 0);
    // The width of 400 is beyond the 256 character limit for a line, so there the limit causes the
    // split and not the view.
    for (int16_t cols : {79, 30, 400}) {
        TextoDerivacion t = DerivaDocumento(documento, AjustesDerivacion{}, true, cols);
        ASSERT_EQ(t.Piezas.size(), entero.Piezas.size());
        bool partida = false;
        for (std::size_t i = 1; i < t.Piezas.size(); i += 2) {
            Partida p = Parte(t.Piezas[i]);
            // Unidas, las líneas dan el paso entero, blancos incluidos.
            EXPECT_EQ(p.unida, entero.Piezas[i]) << cols;
            partida = partida || p.lineas.size() > 1;
            for (std::size_t k = 0; k < p.lineas.size(); ++k) {
                const std::string& l = p.lineas[k];
                EXPECT_LE(l.size(), 256u) << cols << ": " << l;
                EXPECT_EQ(l[0], '\'') << l;
                if (k + 1 < p.lineas.size()) {
                    EXPECT_EQ(l.substr(l.size() - 2), " _") << l;
                }
                if (cols < 256) {
                    // The text may fill cols + 1 columns, quote included, and " _" adds two more:
                    // 33 characters for 30.
                    EXPECT_LE(l.size(), static_cast<std::size_t>(cols + 3)) << l;
                }
            }
        }
        // At least one step must have been split at each width; otherwise the comparison with the
        // unbroken text would pass without testing any continuation.
        EXPECT_TRUE(partida) << cols;
    }
    // El último paso pasaba de 256 caracteres: la herramienta sin ancho lo da entero.
    EXPECT_GT(entero.Piezas.back().size(), 256u);
}

TEST(DerivaDocumento, VistaMuyAnchaNoPasaDeLaLinea) {
    // Treinta términos: un resultado de más de 256 caracteres.
    std::string documento = "y = x";
    // The terms run from a1*x^2 to a30*x^31. Each keeps its own coefficient name, so they cannot
    // be merged and the derivative stays long.
    for (int i = 1; i <= 30; ++i) documento += "+a" + std::to_string(i) + "*x^" + std::to_string(i + 1);
    TextoDerivacion t = DerivaDocumento(documento, AjustesDerivacion{}, false, 1000);
    ASSERT_EQ(t.Error.ErrNumber, 0);
    ASSERT_GT(t.Formateada.size(), 256u);
    Partida p = Parte(t.Piezas[2]);
    EXPECT_GT(p.lineas.size(), 1u);
    for (const std::string& l : p.lineas) EXPECT_LE(l.size(), 256u) << l;
}

TEST(DerivaDocumento, ConDecimalesElCocienteNoDaDivisionPorCero) {
    // Rounding must wait until after the quotient. With 0 or 2 decimals, 0.004 would become 0 and
    // the division would fail, while the exact value gives 1/0.004 = 250. With one decimal,
    // rounding 0.25 first would not fail but would miss the 4.
    const struct {
        const char* documento;
        int16_t cifras;
        const char* linea;
    } casos[] = {
        {"0.004*y = x", 0, "'dy/dx = 250"},
        {"0.004*y = x", 2, "'dy/dx = 250"},
        {"y = x/0.0625", 0, "'dy/dx = 16"},
        {"0.25*y = x", 1, "'dy/dx = 4"},
    };
    for (const auto& c : casos) {
        TextoDerivacion t = DerivaDocumento(c.documento, {"y", "x", false, c.cifras}, false, 79);
        ASSERT_EQ(t.Error.ErrNumber, 0) << c.documento;
        EXPECT_EQ(t.Piezas[2], c.linea) << c.documento << " con " << c.cifras << " decimales";
    }
}

}  // namespace
}  // namespace calquin
