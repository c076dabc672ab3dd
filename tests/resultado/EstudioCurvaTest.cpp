#include "resultado/EstudioResultado.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "editor/Codificacion.h"

namespace calquin {
namespace {

EstudioCurva Estudia(std::string_view ecuacion, double a, double b, const Parametros& p = {}) {
    ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{}, nullptr, p);
    return EstudiaResultado(r, a, b);
}

std::string Lineas(const EstudioCurva& e) {
    std::string s;
    for (const PuntoNotable& p : e.puntos) s += Utf8DeAnsi(LineaPunto(p, "x", "y")) + "\n";
    return s;
}

// Los puntos que un libro da para cada curva, con 10 cifras.
TEST(EstudioCurva, HallaLosPuntosConocidos) {
    struct Caso {
        const char* ecuacion;
        double a, b;
        const char* puntos;
    };
    const Caso casos[] = {
        {"y = x^3 - 3*x", -3, 3,
         "máximo: x = -1, y = 2\npunto de inflexión: x = 0, y = 0\nmínimo: x = 1, y = -2\n"},
        // La derivada se anula sin cambiar de signo; la segunda sí cambia.
        {"y = x^3", -2, 2, "punto de silla: x = 0, y = 0\npunto de inflexión: x = 0, y = 0\n"},
        {"y = (x-1)^5 + 2", -3, 4, "punto de silla: x = 1, y = 2\npunto de inflexión: x = 1, y = 2\n"},
        // Mínimo de orden alto: ni silla ni inflexión.
        {"y = x^4", -1, 1, "mínimo: x = 0, y = 0\n"},
        // Un punto en el extremo del intervalo (x = 0) no cuenta: no se ve a los dos lados.
        {"y = Sen(x)", 0, 7,
         "máximo: x = 1.570796327, y = 1\npunto de inflexión: x = 3.141592654, y = 0\nmínimo: x = 4.71238898, y = -1\n"
         "punto de inflexión: x = 6.283185307, y = 0\n"},
        {"y = e^(-x^2)", -2, 2,
         "punto de inflexión: x = -0.7071067812, y = 0.6065306597\nmáximo: x = 0, y = 1\n"
         "punto de inflexión: x = 0.7071067812, y = 0.6065306597\n"},
        {"y = x*Ln(x)", 0.01, 3, "mínimo: x = 0.3678794412, y = -0.3678794412\n"},
        {"y = x/(x^2+1)", -5, 5,
         "punto de inflexión: x = -1.732050808, y = -0.4330127019\nmínimo: x = -1, y = -0.5\n"
         "punto de inflexión: x = 0, y = 0\nmáximo: x = 1, y = 0.5\npunto de inflexión: x = 1.732050808, y = 0.4330127019\n"},
        // Sin derivada: el pico de Abs, la cúspide, y la inflexión donde la segunda no existe.
        {"y = Abs(x)", -2, 3, "mínimo: x = 0, y = 0\nno derivable: x = 0, y = 0\n"},
        {"y = x*Abs(x)", -1, 1, "punto de inflexión: x = 0, y = 0\n"},
        // Un polo no es un punto de la curva, y la concavidad que cambia a través de él tampoco.
        {"y = 1/x", -1.3, 2, ""},
        {"y = Tg(x)", -2, 2, "punto de inflexión: x = 0, y = 0\n"},
        // Fuera del dominio no se busca nada; derivada constante, nada que hallar.
        {"y = Ln(x)", -5, 5, ""},
        {"y = 2*x + 1", -5, 5, ""},
        {"y = 7", -5, 5, ""},
        // Junto a un extremo muy cerca de 0, en un intervalo ancho que no lo contiene: la x que
        // se escribiría 0 queda fuera de lo pedido, y ahí no hay punto.
        {"y = x^4", 1E-12, 3E6, ""},
        {"y = x^4", -1000, -1E-9, ""},
    };
    for (const Caso& c : casos) {
        EstudioCurva e = Estudia(c.ecuacion, c.a, c.b);
        EXPECT_TRUE(e.error.empty()) << c.ecuacion << ": " << e.error;
        EXPECT_TRUE(e.completo) << c.ecuacion;
        EXPECT_TRUE(e.hayCurva) << c.ecuacion;
        EXPECT_EQ(Lineas(e), c.puntos) << c.ecuacion;
    }
}

// Segundas derivadas escritas como una resta que se cancela (la de Abs(x^2-4) es ±2; la de
// Raiz(Abs(x)), -|x|^4 arriba): cerca del punto difícil las cotas no deciden el signo y el
// trabajo de ese tramo se agota, pero lo hallado es lo que es y el resto se estudia.
TEST(EstudioCurva, TrabajoAgotadoDiceQueNoAcabo) {
    struct Caso {
        const char* ecuacion;
        double a, b;
        const char* puntos;
    };
    const Caso casos[] = {
        {"y = Abs(x^2-4)", -3, 3.5,
         "mínimo: x = -2, y = 0\nno derivable: x = -2, y = 0\nmáximo: x = 0, y = 4\n"
         "mínimo: x = 2, y = 0\nno derivable: x = 2, y = 0\n"},
        {"y = Raiz(Abs(x))", -1.3, 2, "mínimo: x = 0, y = 0\nno derivable: x = 0, y = 0\n"},
        // dy/dx = 8*Cos(2*x)*(1 - Sen(2*x)) tiene raíces triples en pi/4 + k*pi: escrita como
        // resta no se aíslan, pero el cambio de signo entre los extremos del trozo las prueba.
        {"y = 4*Sen(2*x) + Cos(4*x)", -1, 1.5,
         "mínimo: x = -0.7853981634, y = -5\npunto de inflexión: x = -0.2617993878, y = -1.5\n"
         "máximo: x = 0.7853981634, y = 3\n"},
        // Sen(x)/x no está definida en 0: su máximo allí no es un punto de la curva.
        {"y = Sen(x)/x", 0.5, 10,
         "punto de inflexión: x = 2.081575978, y = 0.4190880582\nmínimo: x = 4.493409458, y = -0.2172336282\npunto de inflexión: x = 5.940369991, y = -0.05658568749\n"
         "máximo: x = 7.725251837, y = 0.1283745535\npunto de inflexión: x = 9.205840143, y = 0.02359294925\n"},
    };
    for (const Caso& c : casos) {
        EstudioCurva e = Estudia(c.ecuacion, c.a, c.b);
        EXPECT_EQ(Lineas(e), c.puntos) << c.ecuacion;
        if (!e.completo) {
            EXPECT_NE(e.aviso.find("se detuvo"), std::string::npos) << c.ecuacion;
        }
    }
    EXPECT_FALSE(Estudia("y = Abs(x^2-4)", -3, 3.5).completo);
}

// Una cúspide en una raíz que no cae justo en un double (x^2 = 1 vista en doubles, x^2 = 2):
// el punto se sitúa a 1E-12 y su valor, con la potencia 2/3, se iría a 1E-08; es el de la curva.
TEST(EstudioCurva, CuspideEnUnaRaizVaLoQueLaCurva) {
    struct Caso {
        const char* ecuacion;
        double a, b;
        const char* puntos;
    };
    const Caso casos[] = {
        {"y = (x^2-1)^(2/3)", -3, 3,
         "punto de inflexión: x = -1.732050808, y = 1.587401052\nmínimo: x = -1, y = 0\nno derivable: x = -1, y = 0\n"
         "máximo: x = 0, y = 1\nmínimo: x = 1, y = 0\nno derivable: x = 1, y = 0\n"
         "punto de inflexión: x = 1.732050808, y = 1.587401052\n"},
        {"y = (x^2-2)^(2/3)", 1, 2, "mínimo: x = 1.414213562, y = 0\nno derivable: x = 1.414213562, y = 0\n"},
        {"y = 5 - (x^2-2)^(2/3)", 0, 3,
         "máximo: x = 1.414213562, y = 5\nno derivable: x = 1.414213562, y = 5\n"
         "punto de inflexión: x = 2.449489743, y = 2.4801579\n"},
        {"y = (x^2-1)^(2/3) + Pi", 0.5, 2,
         "mínimo: x = 1, y = 3.141592654\nno derivable: x = 1, y = 3.141592654\n"
         "punto de inflexión: x = 1.732050808, y = 4.728993706\n"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Lineas(Estudia(c.ecuacion, c.a, c.b)), c.puntos) << c.ecuacion;
}

// Muchas raíces juntas: cada una aislada, ninguna perdida entre dos trozos.
TEST(EstudioCurva, RaicesCercanasNoSeFunden) {
    EstudioCurva e = Estudia("y = Sen(20*x)", 0, 3.2);
    int maximos = 0, minimos = 0;
    for (const PuntoNotable& p : e.puntos) {
        if (p.tipo == TipoPunto::Maximo) {
            ++maximos;
            EXPECT_NEAR(p.y, 1, 1e-12);
        }
        if (p.tipo == TipoPunto::Minimo) ++minimos;
    }
    // 20x recorre [0, 64]: máximos en pi/2 + 2k*pi, diez y diez.
    EXPECT_EQ(maximos, 10);
    EXPECT_EQ(minimos, 10);
}

TEST(EstudioCurva, SinCurvaConParametrosYLoQueNoSeEstudia) {
    EstudioCurva sin = Estudia("y = Raiz(-1-x^2)", -5, 5);
    EXPECT_FALSE(sin.hayCurva);
    EXPECT_EQ(sin.aviso, "La curva no tiene puntos reales en [-5, 5]");
    EXPECT_TRUE(sin.puntos.empty());

    // Los parámetros entran con su valor: 2*Sen(0.5*x) tiene su máximo en pi.
    EstudioCurva con = Estudia("y = a*Sen(b*x)", 0, 4, {{"a", 2}, {"b", 0.5}});
    EXPECT_EQ(Lineas(con), "máximo: x = 3.141592654, y = 2\n");
    EstudioCurva negativo = Estudia("y = a*Sen(b*x)", 0, 4, {{"A", -2}, {"b", 0.5}});
    EXPECT_EQ(Lineas(negativo), "mínimo: x = 3.141592654, y = -2\n");

    EXPECT_NE(Estudia("y = a*Sen(b*x)", 0, 4, {{"a", 2}}).error.find("(b)"), std::string::npos);
    EXPECT_NE(Estudia("x^2 + y^2 = 25", -5, 5).error.find("explícita"_ansi), std::string::npos);
    EXPECT_FALSE(Estudia("y = (", -5, 5).error.empty());
}

TEST(EstudioCurva, LecturaDelIntervalo) {
    double a = 0, b = 0;
    EXPECT_EQ(LeeIntervalo("-3,3", a, b), "");
    EXPECT_EQ(a, -3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(LeeIntervalo(" 0.5 , 2E1 ", a, b), "");
    EXPECT_EQ(b, 20);
    for (const char* malo : {"", "3", "1,2,3", "a,2", "1,", ",1", "1,nan", "1,1E999"})
        EXPECT_NE(LeeIntervalo(malo, a, b).find("se esperaba A,B"), std::string::npos) << malo;
    for (const char* alReves : {"3,3", "4,-1"})
        EXPECT_EQ(LeeIntervalo(alReves, a, b), "--estudio: el intervalo [A, B] necesita A menor que B") << alReves;
    EXPECT_NE(LeeIntervalo("1,1.0000000000001", a, b).find("estrecho"), std::string::npos);
    EXPECT_NE(LeeIntervalo("-1E13,0", a, b).find("1E12"), std::string::npos);
    // Cada extremo es un número del lenguaje entero, con signo y blancos alrededor.
    EXPECT_EQ(LeeIntervalo("+.5D1 , 3.e1", a, b), "");
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(LeeIntervalo("-1e-999,1", a, b), "");
    EXPECT_TRUE(std::signbit(a));
    for (const char* malo : {"--1,2", "1e,2", "1,2x", "\t1,2", "1,+-2", "-.,1"})
        EXPECT_NE(LeeIntervalo(malo, a, b).find("se esperaba A,B"), std::string::npos) << malo;
}

// El panel estudia en otro hilo con una copia del resultado que la ventana sigue usando: las
// copias comparten su estado y dos estudios a la vez dan lo mismo que uno solo.
TEST(EstudioCurva, DosHilosEstudianElMismoResultado) {
    const ResultadoDerivada r = ResultadoDerivada::Calcula("y = a*x^3 - 3*x + Sen(x)", AjustesDerivacion{}, nullptr, {{"a", 2}});
    const std::string solo = Lineas(EstudiaResultado(r, -4, 4));
    ASSERT_FALSE(solo.empty());
    std::string enHilo[2];
    std::thread hilos[2];
    for (int i = 0; i < 2; ++i) hilos[i] = std::thread([&, i, copia = r] { enHilo[i] = Lineas(EstudiaResultado(copia, -4, 4)); });
    for (std::thread& h : hilos) h.join();
    EXPECT_EQ(enHilo[0], solo);
    EXPECT_EQ(enHilo[1], solo);
}

// Una línea entera de términos hace cara cada evaluación: el trabajo se cuenta por su coste y
// el estudio se detiene dentro de la cota, con el aviso, aunque queden trozos por partir.
TEST(EstudioCurva, UnaEcuacionLargaSeDetieneDentroDelTrabajo) {
    const char* ecuaciones[] = {
        "y = x + Sen(1*x^2+1)*Cos(x^1)/(x^3+1) + Sen(2*x^2+2)*Cos(x^2)/(x^3+2) + Sen(3*x^2+3)*Cos(x^3)/(x^3+3) + "
        "Sen(4*x^2+4)*Cos(x^4)/(x^3+4) + Sen(5*x^2+5)*Cos(x^5)/(x^3+5) + Sen(6*x^2+6)*Cos(x^6)/(x^3+6) + "
        "Sen(7*x^2+7)*Cos(x^7)/(x^3+7)",
        "y = x + e^(Sen(1*x)) + e^(Sen(2*x)) + e^(Sen(3*x)) + e^(Sen(4*x)) + e^(Sen(5*x)) + e^(Sen(6*x)) + "
        "e^(Sen(7*x)) + e^(Sen(8*x)) + e^(Sen(9*x)) + e^(Sen(10*x)) + e^(Sen(11*x)) + e^(Sen(12*x)) + e^(Sen(13*x))",
        // La derivada, sin factor común, ocupa cientos de miles de caracteres: pocas evaluaciones la agotan.
        "y = x + ArcTg(Sen(1*x)) + ArcTg(Sen(2*x)) + ArcTg(Sen(3*x)) + ArcTg(Sen(4*x)) + ArcTg(Sen(5*x)) + "
        "ArcTg(Sen(6*x)) + ArcTg(Sen(7*x)) + ArcTg(Sen(8*x)) + ArcTg(Sen(9*x)) + ArcTg(Sen(10*x))",
    };
    for (const char* ecuacion : ecuaciones) {
        EstudioCurva e = Estudia(ecuacion, -10, 10);
        EXPECT_TRUE(e.error.empty()) << ecuacion << ": " << e.error;
        EXPECT_FALSE(e.completo) << ecuacion;
        EXPECT_NE(e.aviso.find("se detuvo"), std::string::npos) << ecuacion;
        EXPECT_GE(e.trabajo, kTrabajoEstudio / 2) << ecuacion;
        EXPECT_LE(e.trabajo, 3 * kTrabajoEstudio) << ecuacion;
    }
    // Una corta y corriente gasta una pequeña parte y acaba.
    EstudioCurva corta = Estudia("y = x^3 - 3*x", -10, 10);
    EXPECT_TRUE(corta.completo);
    EXPECT_LT(corta.trabajo, kTrabajoEstudio / 100);
}

}  // namespace
}  // namespace calquin
