// Veredictos sobre la derivada que da el alumno: una tabla de respuestas buenas y malas.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/Codificacion.h"
#include "resultado/JuicioRespuesta.h"
#include "resultado/SimplificadorDerivadas.h"

namespace calquin {
namespace {

ResultadoDerivada Resultado(std::string_view ecuacion, int orden = 1) {
    RegistraSimplificadorDerivadas();
    AjustesDerivacion a;
    a.Orden = static_cast<int16_t>(orden);
    return ResultadoDerivada::Calcula(ecuacion, a);
}

struct Caso {
    const char* ecuacion;
    int orden;
    const char* respuesta;
    Veredicto esperado;
    const char* empieza;  // principio del texto
};

TEST(JuicioRespuesta, TablaDeRespuestas) {
    const Caso casos[] = {
        // Buenas, en la forma del programa o en otra.
        {"y = x^2", 1, "2*x", Veredicto::Correcta, "Correcta"},
        {"y = x^2", 1, "x*2", Veredicto::Correcta, "Correcta"},
        {"y = x^2", 1, "x+x", Veredicto::Correcta, "Correcta"},
        {"y = Sin(x^2)", 1, "2*x*Cos(x^2)", Veredicto::Correcta, "Correcta"},
        {"y = Tg(x)", 1, "1+Tg(x)^2", Veredicto::Simplificable, "Correcta, pero se puede simplificar: "},
        {"y = Sin(x)^2+Cos(x)^2", 1, "0", Veredicto::Correcta, "Correcta"},
        {"y = x^2", 1, "2*y/x", Veredicto::Simplificable, "Correcta, pero se puede simplificar: 2*x"},
        {"x^2 + y^2 = 25", 1, "-x/y", Veredicto::Correcta, "Correcta"},
        {"x^2 + y^2 = 25", 1, "(-2*x)/(2*y)", Veredicto::Simplificable, "Correcta, pero se puede simplificar: -x/y"},
        {"x*y = 1", 1, "-y^2", Veredicto::Correcta, "Correcta"},
        {"y = a*x^2", 1, "2*a*x", Veredicto::Correcta, "Correcta"},
        // Sólo sobre una parte de la curva implícita.
        {"x^2 + y^2 = 25", 1, "-x/Raíz(25-x^2)", Veredicto::EnParte, "Correcta en la parte de la curva con y > 0"},
        {"x^2 + y^2 = 25", 1, "x/Raíz(25-x^2)", Veredicto::EnParte, "Correcta en la parte de la curva con y < 0"},
        {"y^2 = x", 1, "1/(2*Raíz(x))", Veredicto::EnParte, "Correcta en la parte de la curva con y > 0"},
        {"x = y^2 - 2*y", 1, "1/(2*Raíz(x+1))", Veredicto::EnParte, "Correcta en la parte de la curva con y > 1"},
        // Curvas pequeñas o lejos del origen, y un dominio estrecho: también hay dónde comparar.
        {"(x-100)^2 + (y-100)^2 = 1", 1, "-(x-100)/Raíz(1-(x-100)^2)", Veredicto::EnParte,
         "Correcta en la parte de la curva con y > 100"},
        {"x^2 + y^2 = 0.0001", 1, "x/y", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        {"y = ArcSin(40*x)", 1, "-40/Raíz(1-1600*x^2)", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        // Los errores de siempre.
        {"y = x^2", 1, "-2*x", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        {"x^2 + y^2 = 25", 1, "x/y", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        {"y = x^2", 1, "4*x", Veredicto::Factor, "Incorrecta: difiere en un factor constante (2)"},
        {"y = x^3/3", 1, "x^2/2", Veredicto::Factor, "Incorrecta: difiere en un factor constante (1/2)"},
        {"y = Sin(x^2)", 1, "Cos(x^2)", Veredicto::FaltaInterior,
         "Incorrecta: falta multiplicar por la derivada interior u' = 2*x"},
        {"y = (x^2+1)^3", 1, "3*(x^2+1)^2", Veredicto::FaltaInterior,
         "Incorrecta: falta multiplicar por la derivada interior u' = 2*x"},
        {"y = e^(3*x)", 1, "e^(3*x)", Veredicto::FaltaInterior, "Incorrecta: falta multiplicar por la derivada interior u' = 3"},
        {"y = x^2", 1, "x^2", Veredicto::NoCoincide, "Incorrecta: no coincide en x = "},
        // Con un parámetro, lo que sólo vale para un valor suyo no es un factor constante.
        {"y = a*x^2", 1, "2*x", Veredicto::NoCoincide, "Incorrecta: no coincide en x = "},
        // Un error diminuto se ve: los valores llevan su cota.
        {"x^2 + y^2 = 25", 1, "-x/y+0.0000001", Veredicto::NoCoincide, "Incorrecta: no coincide en x = "},
        {"y = x^2", 1, "2*x+0.000000000001", Veredicto::NoCoincide, "Incorrecta: no coincide en x = "},
        // Constantes que el calculador ya evaluó a 15 cifras no hacen mala una respuesta exacta.
        {"y = Sin(1)*x", 1, "Sin(1)", Veredicto::Correcta, "Correcta"},
        {"y = 2^x", 1, "Ln(2)*2^x", Veredicto::Correcta, "Correcta"},
        {"y = x/3", 1, "0.5/1.5+0*x", Veredicto::Simplificable, "Correcta, pero se puede simplificar: 1/3"},
        {"y = x^2", 1, "2*z", Veredicto::OtraVariable, "Incorrecta: la respuesta usa z"},
        // Valores enormes (y = e^(3*x^4)) no hacen pasar por buena una respuesta que suma 1, y
        // valores diminutos no son 0.
        {"Ln(y) = 3*x^4", 1, "12*y*x^3+1", Veredicto::NoCoincide, "Incorrecta: no coincide"},
        {"y = (x/680)^12", 1, "-12*x^11/680^12", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        // Donde las dos valen 0 (la rama y = 0) no se decide el error: lo decide la otra rama.
        {"y = y*(y/x)", 1, "-(y^2/(x*(2*y-x)))", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        // Derivadas de orden superior.
        {"y = x^3", 2, "6*x", Veredicto::Correcta, "Correcta"},
        {"y = x^3", 2, "3*x^2", Veredicto::NoCoincide, "Incorrecta: no coincide"},
        {"x^2 + y^2 = 25", 2, "-(x^2+y^2)/y^3", Veredicto::Correcta, "Correcta"},
        {"x^2 + y^2 = 25", 2, "-25/y^3", Veredicto::Correcta, "Correcta"},
        {"x^2 + y^2 = 25", 2, "25/y^3", Veredicto::Signo, "Incorrecta: difiere en el signo"},
        {"y = Sin(x)", 4, "Sin(x)", Veredicto::Correcta, "Correcta"},
    };
    for (const Caso& c : casos) {
        const ResultadoDerivada r = Resultado(c.ecuacion, c.orden);
        ASSERT_TRUE(r.Valido()) << c.ecuacion;
        const JuicioRespuesta j = JuzgaRespuesta(r, AnsiDeUtf8(c.respuesta));
        EXPECT_EQ(j.veredicto, c.esperado) << c.ecuacion << " | " << c.respuesta << " -> " << j.texto;
        EXPECT_TRUE(j.texto.starts_with(AnsiDeUtf8(c.empieza))) << c.ecuacion << " | " << c.respuesta << " -> " << j.texto;
        EXPECT_EQ(j.texto.find('\n'), std::string::npos);
        EXPECT_EQ(j.Correcta(), j.texto.starts_with("Correcta")) << j.texto;
    }
}

// «no coincide» da el punto y los dos valores, y el punto está en la curva.
TEST(JuicioRespuesta, NoCoincideDaElPuntoYLosDosValores) {
    const JuicioRespuesta j = JuzgaRespuesta(Resultado("y = x^2"), "x^2");
    ASSERT_EQ(j.veredicto, Veredicto::NoCoincide);
    double x = 0, y = 0, a = 0, d = 0;
    ASSERT_EQ(std::sscanf(j.texto.c_str(), "Incorrecta: no coincide en x = %lf, y = %lf: tu respuesta vale %lf y la derivada, %lf",
                          &x, &y, &a, &d),
              4)
        << j.texto;
    EXPECT_NEAR(y, x * x, 1e-5 * std::max(1.0, y));
    EXPECT_NEAR(a, x * x, 1e-5 * std::max(1.0, a));
    EXPECT_NEAR(d, 2 * x, 1e-5 * std::max(1.0, std::fabs(d)));
}

TEST(JuicioRespuesta, RespuestasQueNoSeLeen) {
    const ResultadoDerivada r = Resultado("y = x^2");
    JuicioRespuesta j = JuzgaRespuesta(r, "2*x+");
    EXPECT_EQ(j.veredicto, Veredicto::NoSeLee);
    EXPECT_NE(j.error.ErrNumber, 0);
    EXPECT_EQ(j.error.ErrCol, 4);
    j = JuzgaRespuesta(r, "2*(x");
    EXPECT_EQ(j.veredicto, Veredicto::NoSeLee);
    EXPECT_FALSE(j.Correcta());
    EXPECT_FALSE(j.Incorrecta());
    for (const char* vacia : {"", "   "}) EXPECT_EQ(JuzgaRespuesta(r, vacia).veredicto, Veredicto::NoSeLee);
    // Más larga que una línea: como una ecuación que no cabe.
    j = JuzgaRespuesta(r, std::string(300, 'x'));
    EXPECT_EQ(j.veredicto, Veredicto::NoSeLee);
    EXPECT_EQ(j.error.ErrCol, 256);
    // Una ecuación entera no es una respuesta.
    EXPECT_EQ(JuzgaRespuesta(r, "y = 2*x").veredicto, Veredicto::NoSeLee);
}

// Donde una de las dos no tiene valor no se compara: Raíz(x)^2 es x donde existe.
TEST(JuicioRespuesta, NuncaEnUnPuntoSinValor) {
    EXPECT_EQ(JuzgaRespuesta(Resultado("y = x^2/2"), AnsiDeUtf8("Raíz(x)^2")).veredicto, Veredicto::Simplificable);
    EXPECT_EQ(JuzgaRespuesta(Resultado("y = Ln(x)"), "1/x").veredicto, Veredicto::Correcta);
    // Sin ningún punto en común no hay veredicto, ni bueno ni malo.
    const JuicioRespuesta j = JuzgaRespuesta(Resultado("y = x^2"), "Ln(-1-x^2)");
    EXPECT_EQ(j.veredicto, Veredicto::SinDecidir) << j.texto;
}

// Lo que halló el fuzzing: enteros enormes y sumas elevadas a mucho, que el simplificador
// desarrollaría sin mirar el plazo, y un valor exacto que no cabe en un entero de la máquina.
TEST(JuicioRespuesta, EntradasQueHalloElFuzzing) {
    const ResultadoDerivada r = Resultado("y = ArcSin(x)");
    const JuicioRespuesta j = JuzgaRespuesta(r, "1-(3-x^2)/(3-x^x^6+e-1.4401160625/0^-y+1-5/1802)^(1+22)^(1+2)");
    // 0^-y no tiene valor en la curva: con bolas no hay dónde comparar.
    EXPECT_FALSE(j.Correcta()) << j.texto;
    EXPECT_EQ(JuzgaRespuesta(r, "2^62^62^42^62^62^42332^42332^4332^42332^42^42").veredicto, Veredicto::SinDecidir);
    EXPECT_EQ(JuzgaRespuesta(Resultado("y = Sin(x^2)"), "164507^6").veredicto, Veredicto::NoCoincide);
    // Una potencia alta de una suma sigue juzgándose bien, por sus valores.
    EXPECT_EQ(JuzgaRespuesta(Resultado("y = (x+1)^21"), "21*(x+1)^20").veredicto, Veredicto::Correcta);
}

// Un plazo agotado no da un veredicto falso.
TEST(JuicioRespuesta, PlazoAgotado) {
    const ResultadoDerivada r = Resultado("x^2 + y^2 = 25");
    const JuicioRespuesta j = JuzgaRespuesta(r, AnsiDeUtf8("-x/Raíz(25-x^2)"), std::chrono::milliseconds(0));
    EXPECT_TRUE(j.veredicto == Veredicto::SinDecidir || j.veredicto == Veredicto::Correcta) << j.texto;
}

}  // namespace
}  // namespace calquin
