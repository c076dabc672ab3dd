#include "resultado/Comprobador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "resultado/EvaluacionCertificada.h"
#include "resultado/ProgramaNumerico.h"
#include "resultado/PuntosCurva.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {
namespace {

TEST(Comprobador, UnaDerivadaEquivocadaSeDescubreConSuPunto) {
    Verificacion bien = CompruebaExplicita([](double x) { return std::sin(x) * x; },
                                           [](double x, double) { return std::cos(x) * x + std::sin(x); });
    EXPECT_TRUE(bien.comprobada);
    EXPECT_EQ(bien.puntos, 5);
    EXPECT_FALSE(bien.discrepancia);
    // Un error pequeño pero real (un 1 %) también se ve.
    Verificacion mal = CompruebaExplicita([](double x) { return std::sin(x) * x; },
                                          [](double x, double) { return 1.01 * (std::cos(x) * x + std::sin(x)); });
    EXPECT_FALSE(mal.comprobada);
    ASSERT_TRUE(mal.discrepancia);
    EXPECT_NEAR(mal.discrepancia->y, std::sin(mal.discrepancia->x) * mal.discrepancia->x, 1e-12);
    EXPECT_EQ(mal.mensaje.rfind("No coincide en (", 0), 0u) << mal.mensaje;
}

TEST(Comprobador, ValoresGrandesDeLaFuncionNoDanFalsasAlarmas) {
    // y = x + 1E8 (y otras así) se daban por mal derivadas: el redondeo de f pesaba más que el paso.
    for (double c : {1e8, -1e9, -4.93e8, 1e12}) {
        Verificacion v = CompruebaExplicita([c](double x) { return x + c; }, [](double, double) { return 1.0; });
        EXPECT_FALSE(v.discrepancia) << c << ": " << v.mensaje;
        Verificacion mal = CompruebaExplicita([c](double x) { return x + c; }, [](double, double) { return 1.5; });
        EXPECT_FALSE(mal.comprobada) << c;
    }
    Verificacion grande = CompruebaExplicita([](double x) { return -6 / x + 4.93e8; },
                                             [](double x, double) { return 6 / (x * x); });
    EXPECT_FALSE(grande.discrepancia) << grande.mensaje;
}

TEST(Comprobador, ImplicitaConPuntosDeLaCurva) {
    auto h = [](double x, double y) { return x * x + y * y - 25; };
    Verificacion bien = CompruebaImplicita(h, [](double x, double y) { return -x / y; });
    EXPECT_TRUE(bien.comprobada) << bien.mensaje;
    Verificacion mal = CompruebaImplicita(h, [](double x, double y) { return x / y; });
    ASSERT_TRUE(mal.discrepancia);
    EXPECT_NEAR(h(mal.discrepancia->x, mal.discrepancia->y), 0, 1e-9);
    // Sin puntos reales no hay veredicto, pero tampoco discrepancia.
    Verificacion nada = CompruebaImplicita([](double x, double y) { return x * x + y * y + 1; },
                                           [](double x, double y) { return -x / y; });
    EXPECT_FALSE(nada.comprobada);
    EXPECT_FALSE(nada.discrepancia);
    EXPECT_EQ(nada.puntos, 0);
}

// Sin bolas (falta su módulo), el cociente de diferencias en una x enorme cubriría periodos
// enteros de Tg: allí no se juzga, y no sale un falso «No coincide».
TEST(Comprobador, ConDoublesUnaPeriodicaLejosNoDaFalsaAlarma) {
    Verificacion v = CompruebaExplicita([](double x) { return 3e10 - std::tan(x - 1); },
                                        [](double x, double) { return -1 / (std::cos(x - 1) * std::cos(x - 1)); });
    EXPECT_FALSE(v.discrepancia) << v.mensaje;
}

TEST(Comprobador, PolosYFuncionesRapidasNoDanFalsasAlarmas) {
    Verificacion tg = CompruebaExplicita([](double x) { return std::tan(x * 50); },
                                         [](double x, double) { return 50 / (std::cos(x * 50) * std::cos(x * 50)); });
    EXPECT_FALSE(tg.discrepancia) << tg.mensaje;
    Verificacion seno = CompruebaExplicita([](double x) { return std::sin(1e4 * x); },
                                           [](double x, double) { return 1e4 * std::cos(1e4 * x); });
    EXPECT_FALSE(seno.discrepancia) << seno.mensaje;
}

TEST(Comprobador, CurvasDeDominioEstrechoOLejosDelOrigenSeComprueban) {
    // Los valores fijos de x no caen en ellas: antes salía «No se pudo comprobar».
    struct Caso {
        const char* ecuacion;
        int minimo;
    };
    const Caso casos[] = {
        {"y = 3", 5},
        {"y = Pi", 5},
        {"y = (0.01-x^2)^0.5", 5},
        {"y = ArcSin(x*40)", 5},
        {"x^2 + y^2 = 0.01", 5},
        {"(x-0.3)^2 + (y-0.2)^2 = 0.0001", 5},
        {"(x-100)^2 + y^2 = 1", 5},
        {"y^2 = x - 40", 5},
        {"x = y^2 + 60", 5},
        {"x/(e^4*Ln(y)*6.68^y) = 66", 5},  // con x pequeña, y pegada al polo de 1/Ln(y)
        // y constante con hy nula sobre la curva: sin x, la curva son rectas horizontales.
        {"y = ArcTg(y)", 5},
        {"(y-1)^2 = 0", 5},
        {"y^3 = 0", 5},
    };
    for (const Caso& c : casos) {
        ResultadoDerivada r = ResultadoDerivada::Calcula(c.ecuacion, AjustesDerivacion{});
        ASSERT_TRUE(r.Valido()) << c.ecuacion;
        const Verificacion& v = r.Comprobacion();
        EXPECT_TRUE(v.comprobada) << c.ecuacion << ": " << v.mensaje;
        EXPECT_GE(v.puntos, c.minimo) << c.ecuacion;
    }
}

TEST(Comprobador, EnEsasCurvasUnaDerivadaEquivocadaTambienSeVe) {
    auto circulo = [](double x, double y) { return (x - 0.3) * (x - 0.3) + (y - 0.2) * (y - 0.2) - 1e-4; };
    Verificacion mal = CompruebaImplicita(circulo, [](double x, double y) { return -1.01 * (x - 0.3) / (y - 0.2); });
    ASSERT_TRUE(mal.discrepancia) << mal.mensaje;
    EXPECT_NEAR(circulo(mal.discrepancia->x, mal.discrepancia->y), 0, 1e-12);
    auto lejos = [](double x, double y) { return y * y - x + 40; };
    EXPECT_TRUE(CompruebaImplicita(lejos, [](double, double y) { return 0.6 / y; }).discrepancia);
    auto estrecha = [](double x) { return std::sqrt(0.01 - x * x); };
    EXPECT_TRUE(CompruebaExplicita(estrecha, [](double x, double y) { return -x / y + 0.05; }).discrepancia);
    // Una recta horizontal doble, (y-1)^2 = 0, con otra pendiente que 0.
    auto doble = [](double, double y) { return (y - 1) * (y - 1); };
    EXPECT_TRUE(CompruebaImplicita(doble, [](double, double) { return 0.5; }).discrepancia);
    // Un punto aislado no es una curva: ni se comprueba ni se da por mal.
    Verificacion aislado = CompruebaImplicita([](double x, double y) { return x * x + y * y; },
                                              [](double x, double y) { return -x / y; });
    EXPECT_FALSE(aislado.comprobada);
    EXPECT_FALSE(aislado.discrepancia);
    // Sin puntos reales sigue sin haber veredicto.
    Verificacion nada = CompruebaExplicita([](double x) { return std::sqrt(-1 - x * x); }, [](double, double) { return 0.0; });
    EXPECT_FALSE(nada.comprobada);
    EXPECT_EQ(nada.puntos, 0);
}

TEST(Comprobador, LadosGrandesQueSeAnulanNoDanFalsasAlarmas) {
    // Con x cerca de -5774 cada lado vale unos 5774 y h casi 0: el redondeo de los lados
    // pesaba más que el cambio de h en el paso y daba «No coincide» con la derivada bien.
    const char* ecuacion = "3.87*(ArcCosec(x)/(x + y)/ArcCtgH(y) - SinH(8) - Cosec(2.4e-0)) = x";
    ResultadoDerivada r = ResultadoDerivada::Calcula(ecuacion, AjustesDerivacion{});
    ASSERT_TRUE(r.Valido());
    EXPECT_FALSE(r.Comprobacion().discrepancia) << r.Comprobacion().mensaje;
    EXPECT_TRUE(r.Comprobacion().comprobada) << r.Comprobacion().mensaje;

    // La misma curva a mano, con su derivada implícita -hx/hy, para ver que un error real sigue saliendo.
    const double k = std::sinh(8.0) + 1 / std::sin(2.4);
    auto g = [](double x, double y) { return std::asin(1 / x) / (x + y) / std::atanh(1 / y); };
    auto izquierda = [&](double x, double y) { return 3.87 * (g(x, y) - k); };
    auto h = [&](double x, double y) { return izquierda(x, y) - x; };
    auto lados = [&](double x, double y) { return std::max(std::fabs(izquierda(x, y)), std::fabs(x)); };
    auto bien = [&](double x, double y) {
        double dA = -1 / (std::fabs(x) * std::sqrt(x * x - 1)), dC = 1 / (1 - y * y);
        double hx = 3.87 * g(x, y) * (dA / std::asin(1 / x) - 1 / (x + y)) - 1;
        double hy = 3.87 * g(x, y) * (-1 / (x + y) - dC / std::atanh(1 / y));
        return -hx / hy;
    };
    EXPECT_FALSE(CompruebaImplicita(h, bien, lados).discrepancia);
    struct Caso {
        const char* que;
        double factor;
    };
    for (Caso c : {Caso{"signo", -1.0}, Caso{"1 %", 1.01}, Caso{"-1 %", 0.99}}) {
        Verificacion mal = CompruebaImplicita(h, [&](double x, double y) { return c.factor * bien(x, y); }, lados);
        ASSERT_TRUE(mal.discrepancia) << c.que << ": " << mal.mensaje;
        EXPECT_NEAR(h(mal.discrepancia->x, mal.discrepancia->y), 0, 1e-9) << c.que;
    }
}

// Derivadas bien hechas que los doubles daban por mal (cancelación, números enormes, un
// cociente de una periódica con x enorme) o por imposibles de comprobar.
TEST(Comprobador, CancelacionYNumerosEnormesSeCompruebanConCotaCierta) {
    const char* ecuaciones[] = {
        "y = 12345678901*x^3 - 12345678900*x^3",
        "y = (x+99999)^2 - (x+99998)^2",
        "y = 1E8*Sin(x) - 99999999*Sin(x)",
        "x^2 + 12345678901*y - 12345678900*y = 3",
        "y = 3E10 - Tg(x-1)",
        "y = (x+99999)^4",
        "y = 1e10*x^2",
        "y = 123456789012345678901234567890*x^2",
        "y = x^(1/3)",
    };
    for (const char* e : ecuaciones) {
        ResultadoDerivada r = ResultadoDerivada::Calcula(e, AjustesDerivacion{});
        ASSERT_TRUE(r.Valido()) << e;
        const Verificacion& v = r.Comprobacion();
        EXPECT_FALSE(v.discrepancia) << e << ": " << v.mensaje;
        EXPECT_TRUE(v.comprobada) << e << ": " << v.mensaje;
        EXPECT_EQ(v.puntos, 5) << e;
    }
}

// Con las mismas funciones, una derivada equivocada por poco sigue saliendo, y su punto.
TEST(Comprobador, ConCotaCiertaUnaDerivadaEquivocadaSeVe) {
    constexpr std::string_view vars[] = {"x", "y"};
    struct Caso {
        const char* funcion;  // explícita: f(x); implícita: h(x, y)
        const char* derivada;
        bool explicita;
        bool bien;
    } casos[] = {
        {"12345678901*x^3-12345678900*x^3", "3*x^2", true, true},
        {"12345678901*x^3-12345678900*x^3", "3.000001*x^2", true, false},
        {"123456789012345678901234567890*x^2", "246913578024691357802469135780*x", true, true},
        {"123456789012345678901234567890*x^2", "246913578024691357802469135780*x*1.00001", true, false},
        {"3E10-Tg(x-1)", "-1/Cos(x-1)^2", true, true},
        {"3E10-Tg(x-1)", "1/Cos(x-1)^2", true, false},
        {"x^2+12345678901*y-12345678900*y-3", "-2*x", false, true},
        {"x^2+12345678901*y-12345678900*y-3", "-2.0001*x", false, false},
        {"x^2+y^2-25", "-x/y", false, true},
        {"x^2+y^2-25", "x/y", false, false},
    };
    for (const Caso& c : casos) {
        Arbol a;
        auto nf = LeeArbol(a, c.funcion);
        auto nd = LeeArbol(a, c.derivada);
        ASSERT_TRUE(nf && nd) << c.funcion;
        auto pf = ProgramaNumerico::Compila(a, *nf, vars);
        auto pd = ProgramaNumerico::Compila(a, *nd, vars);
        auto cf = EvaluacionCertificada::Compila(a, *nf, vars);
        auto cd = EvaluacionCertificada::Compila(a, *nd, vars);
        ASSERT_TRUE(pf && pd && cf && cd);
        const Certificadas certificadas{&*cf, &*cd};
        FuncionXY d = [&](double x, double y) { return (*pd)(x, y); };
        Verificacion v = c.explicita
                             ? CompruebaExplicita([&](double x) { return (*pf)(x, 0.0); }, d, &certificadas)
                             : CompruebaImplicita([&](double x, double y) { return (*pf)(x, y); }, d, {}, &certificadas);
        EXPECT_EQ(v.comprobada, c.bien) << c.funcion << " " << c.derivada << ": " << v.mensaje;
        EXPECT_EQ(v.discrepancia.has_value(), !c.bien) << c.funcion << " " << c.derivada << ": " << v.mensaje;
    }
}

TEST(PuntosCurva, NewtonHallaLasRamasYProyecta) {
    auto h = [](double x, double y) { return x * x + y * y - 25; };
    auto ys = YsDeLaCurva(h, 3);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_NEAR(ys[0], 4, 1e-12);
    EXPECT_NEAR(ys[1], -4, 1e-12);
    EXPECT_TRUE(YsDeLaCurva(h, 6).empty());
    auto p = ProyectaALaCurva(h, {3.3, 4.4});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 3, 1e-9);
    EXPECT_NEAR(p->y, 4, 1e-9);
    EXPECT_FALSE(ProyectaALaCurva([](double x, double y) { return x * x + y * y + 1; }, {1, 1}));
    EXPECT_FALSE(YDeLaCurva([](double, double) { return std::nan(""); }, 0, 0));
}

}  // namespace
}  // namespace calquin
