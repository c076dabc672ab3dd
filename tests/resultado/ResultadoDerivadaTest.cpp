#include "resultado/ResultadoDerivada.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editor/Codificacion.h"

namespace calquin {
namespace {

// The strings expected below hold for default-constructed settings.
ResultadoDerivada R(std::string_view documento) { return ResultadoDerivada::Calcula(documento, AjustesDerivacion{}); }

TEST(ResultadoDerivada, DerivadaDelDocumentoSimplificadaYComprobada) {
    struct Caso {
        const char* ecuacion;
        const char* derivada;
        const char* simplificada;
        bool explicita;
    };
    const Caso casos[] = {
        {"x^2 + y^2 = 25", "(-2*x)/(2*y)", "-x/y", false},
        {"y = x/3", "3/9", "1/3", true},
        {"y = (x^2-1)/(x-1)", "(x^2-2*x+1)/((x-1)^2)", "1", true},
        {"y = Sin(x)/x", "(x*Cos(x)-Sin(x))/(x^2)", "(x*Cos(x)-Sin(x))/x^2", true},
        {"x*y = Sin(x+y)", "(-y+Cos(x+y))/(x-Cos(x+y))", "(Cos(x+y)-y)/(x-Cos(x+y))", false},
        {"x^3 = y", "3*x^2", "3*x^2", true},
        {"y = Raiz(x^2+1)", "2*x/(2*Ra\xEDz(x^2+1))", "x/Ra\xEDz(x^2+1)", true},
        {"y = x*Abs(x)", "(x^2+Abs(x)^2)/Abs(x)", "2*Abs(x)", true},
        // Las formas que espera un estudiante: hiperbólicas reconocidas, Raíz(x)^2 = x donde
        // Raíz(x) sigue en la forma y exige x >= 0.
        {"y = SenH(x)", "(e^x+e^-x)/2", "CosH(x)", true},
        {"y = Ra\xEDz(x)/x", "(x-2*Ra\xEDz(x)^2)/(2*Ra\xEDz(x)*x^2)", "-1/(2*x*Ra\xEDz(x))", true},
        {"y = Ra\xEDz(x)*Sen(x)", "(2*Ra\xEDz(x)^2*Cos(x)+Sin(x))/(2*Ra\xEDz(x))", "(2*x*Cos(x)+Sin(x))/(2*Ra\xEDz(x))",
         true},
        {"Abs(y) + x^2 = 9", "(-2*Abs(y)*x)/y", "-2*x*Abs(y)/y", false},
    };
    for (const Caso& c : casos) {
        ResultadoDerivada r = R(c.ecuacion);
        ASSERT_TRUE(r.Valido()) << c.ecuacion << ": " << r.Error();
        EXPECT_EQ(r.Derivada(), c.derivada) << c.ecuacion;
        EXPECT_EQ(r.Simplificada(), std::optional<std::string>(c.simplificada)) << c.ecuacion;
        EXPECT_EQ(r.Explicita(), c.explicita) << c.ecuacion;
        EXPECT_TRUE(r.Comprobacion().comprobada) << c.ecuacion << ": " << r.Comprobacion().mensaje;
        EXPECT_EQ(r.Comprobacion().mensaje, "Comprobada en 5 puntos") << c.ecuacion;
        EXPECT_EQ(r.TextoPlano(false), c.derivada);
        EXPECT_EQ(r.TextoPlano(true), c.simplificada);
    }
}

// La simplificada sale del valor exacto y se escribe con la regla de números del documento:
// con decimales, nunca fracciones hechas con números ya redondeados.
TEST(ResultadoDerivada, SimplificadaConLosNumerosDelDocumento) {
    struct Caso {
        const char* ecuacion;
        int16_t decimales;  // -1: fracciones
        const char* derivada;
        const char* simplificada;
    };
    const Caso casos[] = {
        {"y = x^2/3 + 0.125*x", 2, "(6*x+1.13)/9", "0.67*x+0.13"},
        {"y = x^2/3 + 0.125*x", -1, "(6*x+(9/8))/9", "(16*x+3)/24"},
        {"y = Ra\xEDz(x)/4", 3, "4/(32*Ra\xEDz(x))", "0.125/Ra\xEDz(x)"},
        {"y = 100000000000000000000.5*x^2", -1, "2E+20*x", "2E+20*x"},
        {"y = 100000000000000000000.5*x^2", 2, "2E+20*x", "2E+20*x"},
        // Un entero exacto del documento sigue entero.
        {"y = 123456789012345678901234567890*x^2", -1, "246913578024691357802469135780*x",
         "246913578024691357802469135780*x"},
    };
    for (const Caso& c : casos) {
        AjustesDerivacion a;
        if (c.decimales >= 0) {
            a.OutFracc = false;
            a.CifRedExt = c.decimales;
        }
        ResultadoDerivada r = ResultadoDerivada::Calcula(c.ecuacion, a);
        ASSERT_TRUE(r.Valido()) << c.ecuacion;
        EXPECT_EQ(r.Derivada(), c.derivada) << c.ecuacion;
        EXPECT_EQ(r.Simplificada(), std::optional<std::string>(c.simplificada)) << c.ecuacion << " " << c.decimales;
    }
    EXPECT_EQ(R("y = 100000000000000000000.5*x").AvisoSimplificada(),
              "La forma del documento est\xE1 redondeada: 100000000000000000000.5 se lee 1E+20.");
    EXPECT_EQ(R("y = 0.125*x + 123456789012345678901234567890").AvisoSimplificada(), "");
    // El aviso nombra el número entero tal como se escribió, con su exponente.
    const std::pair<const char*, const char*> avisos[] = {
        {"y = 1.23456789012345678E5*x", "1.23456789012345678E5 se lee (999999991/8100)."},
        {"y = 1.23456789012345678e-5*x", "1.23456789012345678e-5 se lee (42524/3444444031)."},
        {"y = .12345678901234567*x", ".12345678901234567 se lee (4115227/33333339)."},
        {"y = 1.000000000000000001*x", "1.000000000000000001 se lee 1."},
        // Antes nombraba sólo la mantisa, 1.23456789012345678, con otro valor.
        {"y = 1.23456789012345678D5*x", "1.23456789012345678D5 se lee (999999991/8100)."},
        {"y = x2e3 + 1.5*x", ""},
        {"y = 1.5E+1234567890123456789*x", ""},
    };
    for (const auto& [ecuacion, aviso] : avisos) {
        const std::string esperado = *aviso ? "La forma del documento est\xE1 redondeada: " + std::string(aviso) : "";
        EXPECT_EQ(R(ecuacion).AvisoSimplificada(), esperado) << ecuacion;
    }
    // Sin simplificada, el límite que la cortó; nunca «a tiempo» tras un límite de tamaño.
    ResultadoDerivada grande = R("(x+y+1)^41*(x-y+2)^41 = x");
    EXPECT_FALSE(grande.Simplificada());
    EXPECT_EQ(grande.MotivoSinSimplificar(), "el resultado tiene m\xE1s de 3000 t\xE9rminos");
    EXPECT_EQ(grande.AvisoSimplificada(), "No se pudo simplificar: el resultado tiene m\xE1s de 3000 t\xE9rminos.");
}

TEST(ResultadoDerivada, ValorEnUnPuntoYTangente) {
    ResultadoDerivada circulo = R("x^2 + y^2 = 25");
    ValorEnPunto v = circulo.EnPunto(3, 4);
    ASSERT_TRUE(v.valido) << v.mensaje;
    // -x/y at (3, 4) is -0.75, and the intercept is 4 + 0.75*3 = 6.25.
    EXPECT_DOUBLE_EQ(v.pendiente, -0.75);
    EXPECT_EQ(v.tangente, "y = -0.75*x + 6.25");
    // Sin y: un punto de la curva con esa x (la rama de arriba).
    v = circulo.EnPunto(3, std::nullopt);
    ASSERT_TRUE(v.valido);
    EXPECT_NEAR(v.y, 4, 1e-12);
    // Tangente vertical en (5, 0).
    v = circulo.EnPunto(5, 0);
    // The derivative (-2*x)/(2*y) divides by zero here, yet the point stays valid and the tangent
    // is written as x = constant.
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_EQ(v.tangente, "x = 5");
    // 9 + 25 = 34, not 25, so the point is rejected and the message offers the y that does lie on
    // the curve.
    v = circulo.EnPunto(3, 5);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(Utf8DeAnsi(v.mensaje), "El punto (3, 5) no está en la curva; con x = 3 está en y = 4");
    // x = 6 would need y^2 = -11.
    v = circulo.EnPunto(6, std::nullopt);
    EXPECT_FALSE(v.valido);
    EXPECT_EQ(Utf8DeAnsi(v.mensaje), "La curva no tiene ningún punto con x = 6");

    ResultadoDerivada parabola = R("y = x^2 - 1");
    v = parabola.EnPunto(2, std::nullopt);
    ASSERT_TRUE(v.valido);
    EXPECT_EQ(v.y, 3);
    EXPECT_EQ(v.pendiente, 4);
    EXPECT_EQ(v.tangente, "y = 4*x - 5");
    // With slope 0 the x term is dropped from the text, rather than printed as 0*x.
    EXPECT_EQ(parabola.EnPunto(0, std::nullopt).tangente, "y = -1");
    EXPECT_FALSE(parabola.EnPunto(NAN, std::nullopt).valido);
}

// El punto de una implícita sin y: tangentes verticales en su punto exacto, polos que no son
// puntos de la curva y raíces que Newton no alcanza.
TEST(ResultadoDerivada, PuntoConSoloXEnCasosDificiles) {
    struct Caso {
        const char* ecuacion;
        double x, y;
        bool vertical;
    } casos[] = {
        {"x^2 + y^2 = 25", 5, 0, true},
        {"x^2 + y^2 = 25", -5, 0, true},
        {"x = y^2", 0, 0, true},
        {"(((y)^-2 - x))/((y)^4*(9)^0.5) = y", 2.87, 0.572219, false},
        {"1/y = x", 2, 0.5, false},
        {"x^2 + y^2 = 25", 3, 4, false},
    };
    for (const Caso& c : casos) {
        const ValorEnPunto v = R(c.ecuacion).EnPunto(c.x, std::nullopt);
        ASSERT_TRUE(v.valido) << c.ecuacion << ": " << Utf8DeAnsi(v.mensaje);
        EXPECT_NEAR(v.y, c.y, 1e-6) << c.ecuacion;
        EXPECT_EQ(std::isinf(v.pendiente), c.vertical) << c.ecuacion << ": " << v.pendiente;
        if (c.vertical) {
            EXPECT_EQ(v.tangente, "x = " + std::to_string(static_cast<int>(c.x))) << c.ecuacion;
        }
    }
    // Un polo solo no es un punto: 1/y = 0 no tiene ninguno.
    EXPECT_FALSE(R("1/y = 0*x").EnPunto(2, std::nullopt).valido);
}

// Con bolas, el valor y la pendiente no pierden cifras por cancelación.
TEST(ResultadoDerivada, ValorEnUnPuntoSinCancelacion) {
    const ValorEnPunto v = R("y = 12345678901*x^3 - 12345678900*x^3").EnPunto(1.1, std::nullopt);
    ASSERT_TRUE(v.valido);
    EXPECT_NEAR(v.y, 1.331, 1e-14);
    EXPECT_NEAR(v.pendiente, 3.63, 1e-14);
}

// Sin ningún punto real en todo lo muestreado, la gráfica lo dice así y no «en esta ventana».
TEST(ResultadoDerivada, SinValoresRealesLaGraficaLoDice) {
    for (const char* e : {"y = Ln(-x^2-1)", "y = Raíz(-1-x^2)", "y = ArcSin(x^2+2)", "x^2+y^2=-1"}) {
        ResultadoDerivada r = R(AnsiDeUtf8(e));
        ASSERT_TRUE(r.Valido()) << e;
        EXPECT_TRUE(r.Comprobacion().sinValoresReales) << e;
        EXPECT_EQ(Utf8DeAnsi(r.Dibuja(r.VentanaInicial(800, 600), std::nullopt).aviso), "La función no tiene valores reales") << e;
    }
    // Una curva que sí los tiene, fuera de la ventana, sigue diciendo lo de antes.
    ResultadoDerivada circulo = R("x^2 + y^2 = 25");
    EXPECT_FALSE(circulo.Comprobacion().sinValoresReales);
}

// Un clic cerca de la curva conserva su x (ya redondeada) si hay un punto con ella.
TEST(ResultadoDerivada, ElPuntoDeUnClicConservaSuX) {
    auto p = R("x^2 + y^2 = 25").PuntoDeLaCurva(0, 5.05, 0.2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 0);
    EXPECT_NEAR(p->y, 5, 1e-12);
}

// y = x^(1/3) en x < 0: el valor, la pendiente y la gráfica de la raíz real; el documento no cambia.
TEST(ResultadoDerivada, RaizCubicaDeNegativos) {
    ResultadoDerivada r = R("y = x^(1/3)");
    EXPECT_EQ(r.Derivada(), "x^((-2)/3)/3");
    ValorEnPunto v = r.EnPunto(-8, std::nullopt);
    ASSERT_TRUE(v.valido) << v.mensaje;
    EXPECT_NEAR(v.y, -2, 1e-14);
    EXPECT_NEAR(v.pendiente, 1.0 / 12, 1e-14);
    Grafica g = r.Dibuja(r.VentanaInicial(800, 600), std::nullopt);
    double menor = 0;
    for (const Trazo& t : g.curva)
        for (const Punto& p : t.puntos) menor = std::min(menor, p.x);
    EXPECT_LT(menor, -9);
    // La comprobación también mira x negativas: 5 puntos de los valores fijos, que alternan de signo.
    EXPECT_TRUE(r.Comprobacion().comprobada) << r.Comprobacion().mensaje;
    // La implícita igual: y^3 = x es la misma curva.
    ValorEnPunto w = R("y^3 = x").EnPunto(-8, std::nullopt);
    ASSERT_TRUE(w.valido) << w.mensaje;
    EXPECT_NEAR(w.y, -2, 1e-12);
}

TEST(ResultadoDerivada, GraficaDeExplicitaEImplicitaConTangente) {
    ResultadoDerivada parabola = R("y = x^2 - 1");
    VentanaGrafica v = parabola.VentanaInicial(800, 600);
    EXPECT_EQ(v.xmin, -10);
    // 20 units across 800 pixels are 0.025 per pixel, so 600 pixels cover 15.
    EXPECT_EQ(v.ymax - v.ymin, 15);  // misma escala en los dos ejes
    Grafica g = parabola.Dibuja(v, Punto{2, 3});
    EXPECT_EQ(g.curva.size(), 1u);
    EXPECT_EQ(g.derivada.size(), 1u);
    // Must stop the test on failure, because the loop below indexes the first stroke.
    ASSERT_EQ(g.tangente.size(), 1u);
    for (const Punto& p : g.tangente[0].puntos) EXPECT_NEAR(p.y, 4 * p.x - 5, 1e-9);
    EXPECT_FALSE(g.marcasX.empty());
    EXPECT_TRUE(g.aviso.empty());

    ResultadoDerivada circulo = R("x^2 + y^2 = 25");
    g = circulo.Dibuja(circulo.VentanaInicial(800, 600), Punto{3, 4});
    ASSERT_EQ(g.curva.size(), 1u);
    // An implicit curve gets no derivative stroke, but its tangent is still drawn.
    EXPECT_TRUE(g.derivada.empty());
    EXPECT_EQ(g.tangente.size(), 1u);
    // The click is about 5.046 from the centre, so 0.046 off the circle and within the 0.2 radius;
    // the returned point must lie on the circle itself. The origin is 5 away and finds nothing.
    auto clic = circulo.PuntoDeLaCurva(3.05, 4.02, 0.2);
    ASSERT_TRUE(clic);
    EXPECT_NEAR(std::hypot(clic->x, clic->y), 5, 1e-9);
    EXPECT_FALSE(circulo.PuntoDeLaCurva(0, 0, 0.2));

    // Una curva lejos del origen: la vista inicial la busca.
    ResultadoDerivada lejos = R("(x-40)^2 + (y+25)^2 = 4");
    VentanaGrafica vl = lejos.VentanaInicial(800, 600);
    EXPECT_FALSE(lejos.Dibuja(vl, std::nullopt).curva.empty()) << vl.xmin << " " << vl.ymin;

    // Más pequeñas que una celda de la rejilla (en una gráfica del ancho del panel): la vista
    // se amplía hasta que se ven, sin decir que no tienen puntos; un punto aislado deja la
    // vista habitual.
    for (const char* pequena : {"(x-0.3)^2 + (y-0.2)^2 = 0.0001", "x^2 + 4*y^2 = 1E-6", "(x-50)^2 + y^2 = 0.01"}) {
        // The first circle has radius 0.01, while 20 units over 340 pixels are about 0.059 per
        // pixel, so the usual view would hide it inside one pixel. The last one also lies outside
        // the usual x range.
        ResultadoDerivada r = R(pequena);
        VentanaGrafica vp = r.VentanaInicial(340, 340);
        Grafica gp = r.Dibuja(vp, std::nullopt);
        EXPECT_FALSE(gp.curva.empty()) << pequena << ": " << vp.xmin << " " << vp.xmax;
        EXPECT_TRUE(gp.aviso.empty()) << pequena;
    }
    VentanaGrafica aislado = R("x^2 + y^2 = 0").VentanaInicial(800, 600);
    EXPECT_NEAR(aislado.xmax - aislado.xmin, 20, 1e-9);

    // Una ventana lejos de la curva lo dice.
    g = circulo.Dibuja({100, 110, 100, 110, 800, 600}, std::nullopt);
    EXPECT_TRUE(g.curva.empty());
    EXPECT_EQ(Utf8DeAnsi(g.aviso), "La curva no tiene ningún punto real en esta ventana");
}

// La primera vista de una curva implícita cerrada la muestra entera, con la misma escala en
// los dos ejes y sin que la curva quede perdida en un rincón.
TEST(ResultadoDerivada, LaVistaInicialDeUnaCurvaCerradaLaMuestraEntera) {
    struct Caso {
        const char* ecuacion;
        double x0, x1, y0, y1;  // la caja de la curva
    };
    const Caso casos[] = {
        {"x^2 + y^2 = 25", -5, 5, -5, 5},
        {"x^2 + y^2 = 100", -10, 10, -10, 10},
        {"x^2 + y^2 = 900", -30, 30, -30, 30},
        {"x^2/144 + y^2/4 = 1", -12, 12, -2, 2},
        {"x^2/4 + y^2/144 = 1", -2, 2, -12, 12},
        {"(x-40)^2 + (y+25)^2 = 4", 38, 42, -27, -23},
    };
    for (const Caso& c : casos) {
        const ResultadoDerivada r = R(c.ecuacion);
        for (auto [ancho, alto] : {std::pair{800, 600}, std::pair{340, 250}, std::pair{300, 500}}) {
            SCOPED_TRACE(::testing::Message() << c.ecuacion << " en " << ancho << "x" << alto);
            const VentanaGrafica v = r.VentanaInicial(ancho, alto);
            EXPECT_LT(v.xmin, c.x0);
            EXPECT_GT(v.xmax, c.x1);
            EXPECT_LT(v.ymin, c.y0);
            EXPECT_GT(v.ymax, c.y1);
            EXPECT_NEAR((v.xmax - v.xmin) / ancho, (v.ymax - v.ymin) / alto, 1e-9 * (v.xmax - v.xmin));
            // Entera y grande: por lo menos en uno de los dos ejes ocupa más de un tercio.
            EXPECT_TRUE((c.x1 - c.x0) * 3 > v.xmax - v.xmin || (c.y1 - c.y0) * 3 > v.ymax - v.ymin);
        }
    }
    // Una curva que no se cierra deja la vista de siempre.
    const VentanaGrafica h = R("x*y = 1").VentanaInicial(800, 600);
    EXPECT_EQ(h.xmin, -10);
    EXPECT_EQ(h.xmax, 10);
}

// La leyenda nombra la curva y la derivada con las variables de la ecuación.
TEST(ResultadoDerivada, LaLeyendaUsaLosNombresDeLasVariables) {
    AjustesDerivacion ajustes;
    ajustes.VarDep = "f";
    ajustes.VarInd = "t";
    const ResultadoDerivada explicita = ResultadoDerivada::Calcula("f = t^2", ajustes);
    const Grafica g = explicita.Dibuja(explicita.VentanaInicial(800, 600), std::nullopt);
    EXPECT_EQ(g.nombreCurva, "f(t)");
    EXPECT_EQ(g.nombreDerivada, "df/dt");
    const ResultadoDerivada implicita = R("x^2 + y^2 = 25");
    EXPECT_EQ(implicita.Dibuja(implicita.VentanaInicial(800, 600), std::nullopt).nombreCurva, "x^2 + y^2 = 25");
}

TEST(ResultadoDerivada, EntradasMalasDanUnMensajeClaro) {
    // Sin ningún punto real, con otra variable, o con un error de sintaxis.
    ResultadoDerivada ln = R("y = Ln(-1-x^2)");
    ASSERT_TRUE(ln.Valido());
    EXPECT_FALSE(ln.Comprobacion().comprobada);
    EXPECT_FALSE(ln.Comprobacion().discrepancia);
    EXPECT_FALSE(ln.Dibuja(ln.VentanaInicial(800, 600), Punto{1, 1}).aviso.empty());
    EXPECT_EQ(Utf8DeAnsi(ln.EnPunto(1, std::nullopt).mensaje), "La función no está definida en x = 1");

    ResultadoDerivada vacia = R("x^2 + y^2 = -1");
    ASSERT_TRUE(vacia.Valido());
    EXPECT_FALSE(vacia.Comprobacion().discrepancia);
    EXPECT_TRUE(vacia.Dibuja(vacia.VentanaInicial(800, 600), std::nullopt).curva.empty());

    ResultadoDerivada a = R("y = a*x^2");
    ASSERT_TRUE(a.Valido());
    EXPECT_EQ(a.Simplificada(), std::optional<std::string>("2*a*x"));
    const std::string esperado = "La ecuación tiene una variable que no es x ni y (a): no se puede comprobar, evaluar ni dibujar";
    EXPECT_EQ(Utf8DeAnsi(a.Comprobacion().mensaje), esperado);
    EXPECT_EQ(Utf8DeAnsi(a.Dibuja(a.VentanaInicial(800, 600), std::nullopt).aviso), esperado);
    EXPECT_FALSE(a.EnPunto(1, std::nullopt).valido);

    ResultadoDerivada mal = R("y = (x");
    EXPECT_FALSE(mal.Valido());
    EXPECT_FALSE(mal.Error().empty());
    EXPECT_FALSE(mal.Dibuja(mal.VentanaInicial(800, 600), std::nullopt).aviso.empty());
    EXPECT_EQ(mal.Latex(true), "");
    // El panel muestra la pista del error bajo su mensaje.
    EXPECT_EQ(Utf8DeAnsi(R("y = 2x").Error()), "Se esperaba fin de archivo\n¿Quería decir 2*x? Cada producto lleva *");

    // Desbordes: valores que no caben en un double no llegan a la gráfica ni al valor.
    ResultadoDerivada grande = R("y = e^(x^3)");
    EXPECT_EQ(Utf8DeAnsi(grande.EnPunto(20, std::nullopt).mensaje), "El valor de la función es demasiado grande en x = 20");
    for (const Trazo& t : grande.Dibuja(grande.VentanaInicial(800, 600), std::nullopt).curva)
        for (const Punto& p : t.puntos) EXPECT_TRUE(std::isfinite(p.y));

    ResultadoDerivada vacio;
    EXPECT_FALSE(vacio.Valido());
    EXPECT_FALSE(vacio.EnPunto(0, 0).valido);
}

TEST(ResultadoDerivada, FormulaYLatexDeLaQueSePide) {
    ResultadoDerivada r = R("x^2 + y^2 = 25");
    // False selects the document's derivative and true the simplified one, here and in Dibujo.
    EXPECT_EQ(r.Latex(false), "\\frac{-2 x}{2 y}");
    EXPECT_EQ(r.Latex(true), "\\frac{-x}{y}");
    // Fixed proportions keep the layout independent of real fonts: three bytes at size 20 measure
    // 0.5*20*3 = 30.
    struct Metrica : MetricaFormula {
        double Ancho(std::string_view t, EstiloFormula, double tam) const override { return 0.5 * tam * t.size(); }
        double Ascenso(double tam) const override { return 0.8 * tam; }
        double Descenso(double tam) const override { return 0.2 * tam; }
    } m;
    // The unsimplified fraction keeps its factors of 2, so it must come out wider.
    EXPECT_GT(r.Dibujo(false, m, 20).ancho, r.Dibujo(true, m, 20).ancho);
}

}  // namespace
}  // namespace calquin
