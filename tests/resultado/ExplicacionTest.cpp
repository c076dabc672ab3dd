// La solución explicada: cada regla con su nombre, cada paso vale lo que deriva, y la última
// línea vale la pendiente; lo juzga el oráculo, que no comparte nada con el programa.
#include "resultado/Explicacion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "editor/Codificacion.h"
#include "editor/TextoDerivacion.h"
#include "oraculo/Comparacion.h"
#include "oraculo/DerivadaNumerica.h"
#include "oraculo/EcuacionesAlAzar.h"
#include "oraculo/Oraculo.h"
#include "resultado/TextoExplicacion.h"

namespace calquin {
namespace {

using oraculo::Valores;

#ifdef CALQUIN_SANITIZE
// With CALQUIN_SANITIZE defined, the random tests use a tenth of the equations. The clock test
// takes a fifth of this number (30 or 300) and the contrast test takes half for each of its two
// seeds (75 or 750).
constexpr int kEcuaciones = 150;
#else
constexpr int kEcuaciones = 1500;
#endif

AjustesDerivacion Ajustes(std::string dep = "y", std::string ind = "x") {
    AjustesDerivacion a;
    a.VarDep = std::move(dep);
    a.VarInd = std::move(ind);
    return a;
}

// The literals in these tests are UTF-8, while Calcula is given ANSI, so the equation is converted
// on the way in and each line on the way out. Without the second step, accented fragments such as
// «múltiplo» would not match the expected text. It uses the default variables, y as a function of
// x.
std::vector<std::string> Lineas(std::string_view ecuacion, NivelExplicacion nivel) {
    std::vector<std::string> l;
    for (const std::string& s : LineasExplicacion(Explicacion::Calcula(AnsiDeUtf8(ecuacion), Ajustes(), nivel)))
        l.push_back(Utf8DeAnsi(s));
    return l;
}

// Looks for the text inside each single line, so an expected fragment can leave out the step
// number or the end of the result, but cannot span two lines.
bool Contiene(const std::vector<std::string>& lineas, std::string_view texto) {
    return std::any_of(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.find(texto) != std::string::npos; });
}

TEST(Explicacion, CadaReglaEnLaEcuacionQueLaUsa) {
    using N = NivelExplicacion;
    // Each fragment is matched as a substring. The first one starts with ". " so that the rule's
    // name has to come right after the step number. The circle appears at both levels because
    // Breve is only asked for the implicit differentiation line, while Detallada must also show
    // the step d/dx(y) = dy/dx.
    const struct {
        const char* ecuacion;
        N nivel;
        const char* linea;  // debe salir en alguna línea
    } casos[] = {
        {"y = x^2 + Sen(x)", N::Breve, ". regla de la suma: d/dx(x^2+Sen(x)) = "},
        {"y = x^3 - 2*x", N::Breve, "regla de la suma"},
        {"y = 5*x^3", N::Breve, "regla del múltiplo constante: d/dx(5*x^3)"},
        {"y = x^2*Sen(x)", N::Breve, "regla del producto: d/dx(x^2*Sen(x))"},
        {"y = Sen(x)/x", N::Breve, "regla del cociente"},
        {"y = x^3", N::Breve, "regla de la potencia: d/dx(x^3) = 3*x^2"},
        {"y = (x^2+1)^3", N::Breve, "regla de la potencia, regla de la cadena con u = x^2+1"},
        {"y = Sen(x^3)", N::Breve, "derivada del seno, regla de la cadena con u = x^3"},
        {"y = x^x", N::Breve, "derivación logarítmica: d/dx(x^x)"},
        {"x^2 + y^2 = 25", N::Breve, "Derivación implícita: "},
        {"x^2 + y^2 = 25", N::Detallada, "derivación implícita: d/dx(y) = dy/dx"},
        {"y = 7", N::Breve, "derivada de una constante: d/dx(7) = 0"},
        {"y = 3 + x", N::Detallada, "derivada de la variable: d/dx(x) = 1"},
        {"y = Cos(x)", N::Breve, "derivada del coseno: d/dx(Cos(x)) = -Sen(x)"},
        {"y = Tg(x)", N::Breve, "derivada de la tangente"},
        {"y = Sec(x)", N::Breve, "derivada de la secante: d/dx(Sec(x)) = Sec(x)*Tg(x)"},
        // Las que la tabla deriva reescritas se explican con la regla de los libros.
        {"y = Sec(x^2)", N::Detallada, "derivada de la secante, regla de la cadena con u = x^2: d/dx(Sec(x^2)) = Sec(x^2)*Tg(x^2)*d/dx(x^2)"},
        {"y = Cosec(x)", N::Breve, "derivada de la cosecante: d/dx(Cosec(x)) = -Cosec(x)*Ctg(x)"},
        {"y = Ctg(3*x)", N::Detallada, "derivada de la cotangente, regla de la cadena con u = 3*x: d/dx(Ctg(3*x)) = -Cosec(3*x)^2*d/dx(3*x)"},
        {"y = TgH(x)", N::Breve, "derivada de la tangente hiperbólica: d/dx(TgH(x)) = SecH(x)^2"},
        {"y = SecH(x)", N::Breve, "derivada de la secante hiperbólica: d/dx(SecH(x)) = -SecH(x)*TgH(x)"},
        {"y = CosecH(x)", N::Breve, "derivada de la cosecante hiperbólica: d/dx(CosecH(x)) = -CosecH(x)*CtgH(x)"},
        {"y = CtgH(x^2)", N::Detallada, "d/dx(CtgH(x^2)) = -CosecH(x^2)^2*d/dx(x^2)"},
        {"y = ArcSen(x)", N::Breve, "derivada del arco seno: d/dx(ArcSen(x))"},
        {"y = SenH(2*x)", N::Breve, "derivada del seno hiperbólico, regla de la cadena con u = 2*x"},
        {"y = Ln(x)", N::Breve, "derivada del logaritmo neperiano: d/dx(Ln(x)) = 1/x"},
        {"y = Raíz(x^2+1)", N::Breve, "derivada de la raíz cuadrada, regla de la cadena con u = x^2+1"},
        {"y = Abs(x)", N::Breve, "derivada del valor absoluto"},
    };
    for (const auto& c : casos) {
        const auto l = Lineas(c.ecuacion, c.nivel);
        EXPECT_TRUE(Contiene(l, c.linea)) << c.ecuacion << ": falta «" << c.linea << "»\n" << ::testing::PrintToString(l);
    }
}

// La forma de las líneas: «N. regla: d/dx(parte) = ...», la última «dy/dx = ...»; nunca la
// notación interna, y los nombres en español aunque el guion los escriba en la canónica.
TEST(Explicacion, FormaDeLasLineas) {
    for (const char* ecuacion : {"y = x^2*Sin(x)", "x*y + Tg(y) = ArcSin(x)", "y = e^(2*x)*Ln(x)"}) {
        for (NivelExplicacion nivel : {NivelExplicacion::Breve, NivelExplicacion::Detallada}) {
            const auto l = Lineas(ecuacion, nivel);
            // It has to be ASSERT: front() and back() on an empty vector are undefined. The
            // minimum of three stands for the equation, at least one step and the result.
            ASSERT_GE(l.size(), 3u) << ecuacion;
            EXPECT_TRUE(l.front().starts_with("Ecuación: ")) << l.front();
            EXPECT_TRUE(l.back().starts_with("dy/dx = ")) << l.back();
            // Number of the last step seen. A line counts as a step only if it carries the next
            // number in turn: with paso at 2, only a line starting with "3. " moves it on.
            int paso = 0;
            for (const std::string& s : l) {
                EXPECT_EQ(s.find("dy_dx"), std::string::npos) << s;
                EXPECT_EQ(s.find("D("), std::string::npos) << s;
                EXPECT_EQ(s.find("Sin("), std::string::npos) << s;
                EXPECT_EQ(s.find("ArcSin("), std::string::npos) << s;
                if (s.starts_with(std::to_string(paso + 1) + ". ")) {
                    ++paso;
                    EXPECT_NE(s.find(": d/dx("), std::string::npos) << s;
                }
            }
            EXPECT_GT(paso, 0) << ecuacion;
        }
    }
    // Ni la reescritura de la tabla (sec u = 1/cos u) ni el cociente que la seguía.
    for (const char* ecuacion : {"y = Sec(x^2)", "y = Ctg(x)", "y = TgH(2*x)", "y = CosecH(Sec(x))"})
        for (NivelExplicacion nivel : {NivelExplicacion::Breve, NivelExplicacion::Detallada}) {
            const auto l = Lineas(ecuacion, nivel);
            // None of these four equations contains a division, so a quotient rule or a 1/Cos( in
            // the text can only come from rewriting the function before deriving it.
            EXPECT_FALSE(Contiene(l, "1/Cos(") || Contiene(l, "1/Tg(") || Contiene(l, "SenH(2*x)/CosH(") ||
                         Contiene(l, "1/SenH(") || Contiene(l, "regla del cociente"))
                << ecuacion << "\n" << ::testing::PrintToString(l);
        }
    // Breve pliega la derivada de la variable y de las constantes.
    const auto breve = Lineas("y = 3*x^2 + x", NivelExplicacion::Breve);
    // The last term of the sum is a bare x, whose derivative Detallada would write as a step of
    // its own. Breve has to take it in without a line.
    EXPECT_FALSE(Contiene(breve, "d/dx(x) = 1")) << ::testing::PrintToString(breve);
}

TEST(Explicacion, UnaEcuacionQueFallaDaElErrorDeDerivar) {
    for (const char* ecuacion : {"y = x +", "y = Sin(x", "y^2 = dy_dx"}) {
        const TextoDerivacion t = DerivaDocumento(ecuacion, Ajustes(), false, std::nullopt);
        // Makes sure that the ordinary derivation does fail before its message is used as the
        // reference for the explanation.
        ASSERT_NE(t.Error.ErrNumber, 0) << ecuacion;
        const Explicacion e = Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Breve);
        EXPECT_FALSE(e.Valida()) << ecuacion;
        EXPECT_EQ(e.Error(), t.Error.ErrDesc) << ecuacion;
        // A failed explanation has no lines at all, so whoever wants the last one must check
        // Valida() first, as Juzga does.
        EXPECT_TRUE(LineasExplicacion(e).empty());
    }
}

// Pasada la cota, la detallada lo dice y no sigue; la breve, más corta, cabe. (Con la cota de
// verdad ninguna ecuación que el calculador admite llega a ella.)
TEST(Explicacion, CotaDePasos) {
    const std::string ecuacion = "y = Sin(x^2) + Cos(3*x) + Tg(x)";
    // The last argument lowers the step limit to 7, few enough for a sum of three terms, two of
    // them with the chain rule, to go over it in detail.
    const auto d = Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Detallada, nullptr, 7);
    ASSERT_TRUE(d.Valida()) << d.Error();
    EXPECT_TRUE(d.Cortada());
    EXPECT_EQ(d.Pasos().size(), 7u);
    const auto lineas = LineasExplicacion(d);
    // The cut explanation is still valid: it keeps exactly 7 steps, adds the notice as a whole
    // line of its own and still ends with the result.
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), AvisoCortada()), lineas.end());
    EXPECT_TRUE(lineas.back().starts_with("dy/dx = "));
    const auto b = Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Breve, nullptr, 7);
    EXPECT_FALSE(b.Cortada()) << b.Pasos().size();
    EXPECT_FALSE(Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Detallada).Cortada());
}

// Qué pasos se simplifican no lo decide el reloj: con la máquina ocupada por otros hilos sale
// el mismo texto, byte a byte; y si la red de seguridad corta (aquí, plazo nulo), se dice.
TEST(Explicacion, ElTextoNoDependeDelReloj) {
    // The seed is fixed and the corpus is built once, so the quiet run and the loaded run explain
    // the same equations with the same variables.
    oraculo::EcuacionesAlAzar azar(7);
    std::vector<std::pair<std::string, AjustesDerivacion>> corpus;
    for (int i = 0; i < kEcuaciones / 5; ++i) {
        const auto ec = azar.Siguiente();
        corpus.emplace_back(ec.texto, Ajustes(ec.dep, ec.ind));
    }
    auto textos = [&] {
        std::vector<std::vector<std::string>> t;
        for (const auto& [ecuacion, ajustes] : corpus) {
            const Explicacion e = Explicacion::Calcula(ecuacion, ajustes, NivelExplicacion::Breve);
            // If the time limit had cut in here, the text would depend on the clock and comparing
            // the two runs would prove nothing.
            EXPECT_FALSE(e.Detenida()) << ecuacion;
            t.push_back(LineasExplicacion(e));
        }
        return t;
    };
    const auto tranquila = textos();
    std::atomic<bool> parar{false};
    std::vector<std::thread> ocupados;
    // hardware_concurrency() may return 0, and the max still leaves two busy threads. With 8
    // hardware threads there are 4.
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency() / 2); ++i)
        ocupados.emplace_back([&parar] {
            // volatile forces the reads and writes of x to take place, so the loop keeps the
            // processor busy instead of being optimised down to the flag check.
            volatile double x = 1;
            while (!parar.load(std::memory_order_relaxed)) x = x * 1.0000001 + 1e-9;
        });
    const auto cargada = textos();
    // The flag has to be set before the joins, or they would wait forever. The threads hold a
    // reference to parar, so they must all finish before it goes out of scope; a return between
    // their creation and the joins would end the program, because destroying a joinable thread
    // calls std::terminate.
    parar = true;
    for (std::thread& t : ocupados) t.join();
    for (std::size_t i = 0; i < corpus.size(); ++i) EXPECT_EQ(tranquila[i], cargada[i]) << corpus[i].first;

    const std::string ecuacion = "y = (x^2 - 1)/(x - 1) * Sin(x)^2";
    const Explicacion normal = Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Breve);
    // The step limit is given its usual value only to reach the last parameter, the time limit,
    // which is set to zero.
    const Explicacion parada =
        Explicacion::Calcula(ecuacion, Ajustes(), NivelExplicacion::Breve, nullptr, Explicacion::kPasosMaximos,
                             std::chrono::milliseconds(0));
    ASSERT_TRUE(parada.Valida()) << parada.Error();
    EXPECT_FALSE(normal.Detenida());
    EXPECT_TRUE(parada.Detenida());
    const auto lineas = LineasExplicacion(parada);
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), AvisoDetenida()), lineas.end());
    // Running out of time changes the steps, not the answer: the last line is the same as in the
    // normal explanation, although the full texts differ.
    EXPECT_EQ(lineas.back(), LineasExplicacion(normal).back());
    EXPECT_NE(lineas, LineasExplicacion(normal));
}

// Con las variables de los ajustes, y unos nombres que parecen las derivadas pendientes.
TEST(Explicacion, OtrasVariablesYNombresParecidos) {
    const Explicacion e = Explicacion::Calcula("s = D_0*t^2 + D_1", Ajustes("s", "t"), NivelExplicacion::Breve);
    ASSERT_TRUE(e.Valida()) << e.Error();
    const auto l = LineasExplicacion(e);
    // The prefix must follow the names in the settings, ds/dt here, and the constants D_0 and D_1
    // must come through as written instead of being replaced as pending derivatives.
    EXPECT_EQ(l.back(), "ds/dt = " + TextoFormula(e, e.Resultado()));
    EXPECT_TRUE(Contiene(l, "d/dt(D_0*t^2) = ")) << ::testing::PrintToString(l);
}

// --- El contraste al azar -----------------------------------------------------------------

// Pendiente de una parte en el punto por diferencias del oráculo: y es función de x con
// dy/dx = p.
double DerivadaNumerica(const std::string& parte, const Valores& punto, const std::string& dep,
                        const std::string& ind, double p) {
    // Turns the part into a function of one variable, leaving the others at the point. var is
    // captured by copy because the returned lambda outlives this parameter; parte and punto belong
    // to the enclosing call and are still alive when it is used.
    auto en = [&](const std::string& var) {
        return [&, var](double t) {
            Valores v = punto;
            v[var] = t;
            return oraculo::Valor(parte, v);
        };
    };
    const double dx = oraculo::Parcial(en(ind), punto.at(ind));
    // If the part does not mention the dependent variable, its partial is exactly 0 and no
    // differences are taken.
    const double dy = oraculo::Variables(parte).size() > 0 &&
                              std::ranges::count(oraculo::Variables(parte), dep) > 0
                          ? oraculo::Parcial(en(dep), punto.at(dep))
                          : 0;
    // Total derivative by the chain rule. For x*y at x = 2, y = 3 with p = 0.5, dx is 3 and dy is
    // 2, which gives 3 + 2*0.5 = 4.
    return dx + dy * p;
}

// Running totals over all the equations. Comparing comparados with pasos, and finales with
// explicaciones, shows how much was really checked and not skipped for lack of a good point.
struct Juicio {
    int pasos = 0, comparados = 0, finales = 0, explicaciones = 0, derivadas = 0;
    int fallos = 0;
};

// Accepts a point only if the value exists, is finite, has no huge intermediate step or underflow,
// and agrees to 1e-9 with a second, moved evaluation. Otherwise rounding could look like a wrong
// rule. The order matters: d.valor is dereferenced only after checking that it is there.
bool Estable(const std::string& texto, const Valores& v) {
    const auto d = oraculo::EvaluaDetalle(texto, v);
    if (!d.valor || !std::isfinite(*d.valor) || d.mayorPaso > 1e6 || d.subdesborda) return false;
    const auto m = oraculo::EvaluaMovido(texto, v, 1);
    return m && oraculo::Cerca(*m, *d.valor, 1e-9, 1e-9);
}

// Checks one explanation in two independent ways: each step at random points, off the curve and
// with any slope, and then the last line at a point of the curve with its real slope. Equations
// that cannot be explained are left out of the counts.
void Juzga(const oraculo::EcuacionAlAzar& ec, NivelExplicacion nivel, oraculo::EcuacionesAlAzar& azar, Juicio& j) {
    const Explicacion e = Explicacion::Calcula(ec.texto, Ajustes(ec.dep, ec.ind), nivel);
    if (!e.Valida()) return;
    ++j.explicaciones;
    const std::string dep = oraculo::Minusculas(ec.dep), ind = oraculo::Minusculas(ec.ind);
    const std::string diferencial = oraculo::Minusculas(e.Diferencial());
    auto falla = [&](const std::string& que) {
        // Prints only the first ten failures of the whole run, since j is shared by all the
        // equations, but goes on counting the rest for the final check.
        if (++j.fallos <= 10) ADD_FAILURE() << ec.texto << " (" << ec.dep << "/" << ec.ind << ")\n  " << que;
    };
    // Cada paso: d/dx(parte) vale lo que da la regla, con cada pendiente por su derivada.
    for (const PasoExplicado& paso : e.Pasos()) {
        ++j.pasos;
        // Up to three points are tried for each step, and the first one that is usable throughout
        // decides. If none is, the step counts in pasos but not in comparados.
        for (int intento = 0; intento < 3; ++intento) {
            Valores v = oraculo::EcuacionesAlAzar::Parametros();
            v[ind] = azar.Real(-2.5, 2.5);
            v[dep] = azar.Real(-2.5, 2.5);
            const double p = azar.Real(-2, 2);
            // The slope is a free number here: a step must hold for any dy/dx, so y does not need
            // to satisfy the equation.
            v[diferencial] = p;
            if (!Estable(paso.parte, v)) continue;
            const double antes = DerivadaNumerica(paso.parte, v, dep, ind, p);
            if (!std::isfinite(antes) || std::fabs(antes) > 1e5) continue;
            bool bien = true;
            // Each pending derivative gets its numerical value under the name that Pendiente(i)
            // gives it, so the order of pendientes must match those indices. If the pending parts
            // are x^2 and Sin(x), at x = 1 they get 2 and about 0.5403, and a sum of both must
            // give 2.5403. One unstable part discards the whole point.
            for (std::size_t i = 0; i < paso.despues.pendientes.size() && bien; ++i) {
                const std::string& pendiente = paso.despues.pendientes[i];
                bien = Estable(pendiente, v);
                const double d = DerivadaNumerica(pendiente, v, dep, ind, p);
                bien = bien && std::isfinite(d);
                v[oraculo::Minusculas(e.Pendiente(i))] = d;
            }
            if (!bien || !Estable(paso.despues.texto, v)) continue;
            const double despues = oraculo::Valor(paso.despues.texto, v);
            // The tolerance is far looser than in Estable because one side comes from finite
            // differences.
            if (!oraculo::Cerca(antes, despues, 1e-5, 1e-4))
                falla(paso.Regla() + ": d/dx(" + paso.parte + ") = " + paso.despues.texto + "\n  vale " +
                      std::to_string(despues) + " y la derivada numérica " + std::to_string(antes));
            ++j.comparados;
            break;
        }
    }
    // La última línea, escrita con los nombres españoles, vale la pendiente en la curva.
    const std::string ultima = LineasExplicacion(e).back();
    const std::string prefijo = "d" + e.VarDep() + "/d" + e.VarInd() + " = ";
    // The prefix is checked before cutting it off, so what remains is just the expression that the
    // oracle will evaluate.
    if (!ultima.starts_with(prefijo)) return falla("última línea: " + ultima);
    const std::string resultado = ultima.substr(prefijo.size());
    const auto miembros = oraculo::Separa(ec.texto);
    for (int intento = 0; intento < 6; ++intento) {
        Valores v = oraculo::EcuacionesAlAzar::Parametros();
        v[ind] = azar.Real(-3, 3);
        v[dep] = azar.Real(-3, 3);
        // The last line is only worth the slope on the curve. An implicit equation needs a y found
        // by the oracle for this x, and another point is tried if there is none; in an explicit
        // one the right side gives y directly.
        if (ec.implicita) {
            auto y = oraculo::SobreLaCurva(ec.texto, dep, v);
            if (!y) continue;
            v[dep] = *y;
        } else {
            v[dep] = oraculo::Valor(miembros->derecho, v);
        }
        if (!Estable(miembros->izquierdo, v) || !Estable(miembros->derecho, v) || !Estable(resultado, v)) continue;
        // The expected slope comes from the equation as generated, not from anything the
        // explanation produced.
        const double pendiente = oraculo::PendienteImplicita(ec.texto, dep, ind, v);
        if (!std::isfinite(pendiente)) continue;
        const double hallada = oraculo::Valor(resultado, v);
        if (!oraculo::Cerca(hallada, pendiente, 1e-5, 1e-3))
            falla("última línea " + ultima + "\n  vale " + std::to_string(hallada) + " y la pendiente " +
                  std::to_string(pendiente));
        ++j.finales;
        // La ecuación derivada («Queda») se cumple con esa pendiente: de ella sale el despeje.
        if (!e.DerivadaIzquierda().empty()) {
            // The slope is added to the point only now, after the result has been evaluated
            // without it. For x^2 + y^2 = 25 at (3, 4) the slope is -0.75, and 2*x + 2*y*dy/dx
            // gives 6 - 6 = 0, equal to the derivative of the right side.
            v[diferencial] = pendiente;
            if (Estable(e.DerivadaIzquierda(), v) && Estable(e.DerivadaDerecha(), v)) {
                const double izq = oraculo::Valor(e.DerivadaIzquierda(), v), der = oraculo::Valor(e.DerivadaDerecha(), v);
                if (!oraculo::Cerca(izq, der, 1e-5, 1e-3))
                    falla("queda " + e.DerivadaIzquierda() + " = " + e.DerivadaDerecha() + "\n  con dy/dx = " +
                          std::to_string(pendiente) + " da " + std::to_string(izq) + " y " + std::to_string(der));
                ++j.derivadas;
            }
        }
        break;
    }
}

TEST(Explicacion, CadaPasoValeLoQueDerivaYLaUltimaLineaLaPendiente) {
    Juicio j;
    for (uint64_t semilla : {11u, 29u}) {
        oraculo::EcuacionesAlAzar azar(semilla);
        for (int i = 0; i < kEcuaciones / 2; ++i) {
            const auto ec = azar.Siguiente();
            // Alternates the two levels within each seed, so both are tested with equations of the
            // same origin. The same generator also provides the points.
            Juzga(ec, i % 2 == 0 ? NivelExplicacion::Breve : NivelExplicacion::Detallada, azar, j);
        }
    }
    EXPECT_EQ(j.fallos, 0);
    // Que el contraste no se quede en nada: la mayoría de los pasos y de los resultados se comparan.
    EXPECT_GT(j.comparados, j.pasos / 2) << j.comparados << " de " << j.pasos;
    // The comparisons are strict, so a run that explains nothing fails as well: 0 is not greater
    // than 0. The share asked of the results is lower than that of the steps, a third against a
    // half.
    EXPECT_GT(j.finales, j.explicaciones / 3) << j.finales << " de " << j.explicaciones;
    EXPECT_GT(j.derivadas, 0);
}

}  // namespace
}  // namespace calquin
