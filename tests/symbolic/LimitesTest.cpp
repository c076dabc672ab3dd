// Pruebas con entradas malas o enormes: siempre un resultado o un error, nunca un cuelgue.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "base/Ansi.h"
#include "base/InformeError.h"
#include "symbolic/CalcSimbolic.h"

using namespace calquin;

namespace {

constexpr int32_t kDemasiadoAnidada = -2147221496;
constexpr int32_t kDemasiadoLarga = -2147221495;

std::string Repite(std::string_view s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Cada operación devuelve su valor de fallo con un informe, o un resultado sin error.
void Coherente(CalcSimbolic& calc, const std::string& texto) {
    std::string r = calc.Calc(texto);
    EXPECT_EQ(r.empty(), calc.ErrNumber() != 0) << texto;
    EXPECT_TRUE(calc.ErrNumber() == 0 || !calc.ErrDesc().empty()) << texto;
    std::string e = texto;
    bool bien = calc.IguCero(e);
    EXPECT_EQ(bien, calc.ErrNumber() == 0) << texto;
    r = calc.Desp_axNb(texto, "x");
    EXPECT_EQ(r.empty(), calc.ErrNumber() != 0) << texto;
}

TEST(Limites, BytesSueltosYTextosAlAzar) {
    CalcSimbolic calc;
    for (int c = 0; c < 256; ++c) {
        Coherente(calc, std::string(1, static_cast<char>(c)));
        Coherente(calc, "x" + std::string(1, static_cast<char>(c)) + "1");
    }
    std::mt19937 azar(5);
    const std::string piezas[] = {"x", "y", "2", ".", ",", "(", ")", "+", "-", "*", "/", "^", "=", " ",
                                  "Sin", "Ln", "e", "pi", "\r\n", "'", "\"", "1E", "_", "\xB7", "\xF1", "0"};
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        int n = std::uniform_int_distribution<int>(0, 25)(azar);
        for (int k = 0; k < n; ++k) t += piezas[std::uniform_int_distribution<std::size_t>(0, std::size(piezas) - 1)(azar)];
        Coherente(calc, t);
    }
}

TEST(Limites, Anidamiento) {
    CalcSimbolic calc;
    EXPECT_EQ(calc.Calc(Repite("(", 300) + "x" + Repite(")", 300)), "x");
    EXPECT_EQ(calc.Calc(Repite("Sin(", 100) + "x" + Repite(")", 100)).size(), 100 * 5 + 1);

    EXPECT_EQ(calc.Calc(Repite("(", 5000) + "x" + Repite(")", 5000)), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    EXPECT_EQ(calc.ErrDesc(), "La expresión tiene demasiados niveles de anidamiento."_ansi);
    EXPECT_EQ(calc.Calc(Repite("(", 5000)), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    // Las potencias encadenadas anidan el resultado sin anidar la entrada; releerlo ya no cabe.
    std::string hondo = calc.Calc("x" + Repite("^(x+1)", 1000));
    ASSERT_EQ(calc.ErrNumber(), 0);
    EXPECT_EQ(calc.Calc(hondo), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoAnidada);
    EXPECT_EQ(calc.Calc(hondo + "+" + hondo), "");
    // Tras el error el calculador sigue como nuevo.
    EXPECT_EQ(calc.Calc("(x+1)*(x-1)"), "x^2-1");
    EXPECT_EQ(calc.ErrNumber(), 0);
}

TEST(Limites, TrabajoDemasiadoGrande) {
    CalcSimbolic calc;
    // Productos de sumas que no caben: fallan pronto en vez de llenar la memoria.
    std::string producto;
    for (int i = 0; i < 30; ++i) producto += (i ? "*(a" : "(a") + std::to_string(i) + "+1)";
    EXPECT_EQ(calc.Calc(producto), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    EXPECT_EQ(calc.ErrDesc(), "La expresión o su resultado es demasiado larga para simplificarla."_ansi);
    EXPECT_EQ(calc.Calc("(a+b+c+d)*(e+f+g+h)*(i+j+k+l)*(m+n+o+p)*(q+r+s+t)*(u+v+w+z)*(a1+b1+c1+d1)*(e2+f2+g2+h2)"), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    std::string fracciones;
    for (int i = 0; i < 20; ++i) fracciones += (i ? "+1/(x" : "1/(x") + std::to_string(i) + "+1)";
    EXPECT_EQ(calc.Calc(fracciones), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);
    std::string ecu = producto + "=1";
    EXPECT_FALSE(calc.IguCero(ecu));
    EXPECT_EQ(calc.Desp_axNb(producto + "*dy_dx", "dy_dx"), "");
    EXPECT_EQ(calc.ErrNumber(), kDemasiadoLarga);

    // Lo que sí cabe en una línea sale entero.
    std::string ocho = "(a+b)*(c+d)*(e1+f)*(g+h)*(i+j)*(k+l)*(m+n)*(o+p)";
    EXPECT_EQ(calc.Calc(ocho).size(), 4223u);
    std::string suma;
    for (int i = 0; i < 2000; ++i) suma += (i ? "+x" : "x") + std::to_string(i);
    EXPECT_EQ(calc.Calc(suma), suma);
}

// Un entero exacto tiene el tope de una potencia exacta tambi�n al multiplicar: pasado,
// el producto es el double que desborda. Antes, productos de potencias como estas llenaban
// gigas de memoria y de salida, aunque tras ellos viniera un error de sintaxis.
TEST(Limites, EnterosExactosConTope) {
    CalcSimbolic calc;
    const std::string grande = "99^99^99^9";  // unos 585 000 bits: a�n exacto
    EXPECT_EQ(calc.Calc(grande).size(), 176033u);
    EXPECT_EQ(calc.ErrNumber(), 0);
    EXPECT_EQ(calc.Calc("x*" + grande + "-" + grande + "*x"), "0");
    const std::string textos[] = {grande + "*" + grande, "x*" + grande + "*" + grande,
                                  Repite(grande + "*", 40) + grande + ")", "99^99^99^99"};
    for (const std::string& texto : textos) {
        const std::size_t largo = calc.Calc(texto).size();
        EXPECT_EQ(largo, 0u) << texto.substr(0, 40);
        EXPECT_EQ(calc.ErrNumber(), kErrDesbordamiento) << texto.substr(0, 40) << ": " << calc.ErrDesc();
    }
}

// El límite cuenta trabajo, no caracteres: entradas y resultados de más de 64 KB salen enteros.
TEST(Limites, TextosLargosQueSiSePuedenCalcular) {
    CalcSimbolic calc;
    EXPECT_EQ(calc.Calc(Repite("-", 70000) + "x"), "x");
    EXPECT_EQ(calc.ErrNumber(), 0);
    std::string suma;
    for (int i = 0; i < 15000; ++i) suma += (i ? "+x" : "x") + std::to_string(i);
    ASSERT_GT(suma.size(), 65536u);
    EXPECT_EQ(calc.Calc(suma), suma);
    std::string doce;
    for (int i = 0; i < 12; ++i) doce += std::string(i ? "*(a" : "(a") + std::to_string(i) + "+b" + std::to_string(i) + ")";
    std::string r = calc.Calc(doce);
    EXPECT_EQ(calc.ErrNumber(), 0);
    EXPECT_GT(r.size(), 65536u);
    // 2^12 términos distintos, cada uno con un factor de cada suma.
    EXPECT_EQ(std::count(r.begin(), r.end(), '+') + 1, 4096);
    std::string ecu = doce + "=1";
    EXPECT_TRUE(calc.IguCero(ecu));
    EXPECT_EQ(ecu.size(), r.size() + 2);
}

TEST(Limites, Cancelacion) {
    constexpr int32_t kCancelado = -2147221494;
    CalcSimbolic calc;
    std::atomic<bool> cancelar{true};
    calc.Cancelacion(&cancelar);
    std::string producto;
    for (int i = 0; i < 16; ++i) producto += std::string(i ? "*(a" : "(a") + std::to_string(i) + "+1)";
    EXPECT_EQ(calc.Calc(producto), "");
    EXPECT_EQ(calc.ErrNumber(), kCancelado);
    EXPECT_EQ(calc.ErrDesc(), "Cálculo cancelado"_ansi);
    std::string ecu = "x*y=1";
    EXPECT_FALSE(calc.IguCero(ecu));
    EXPECT_EQ(calc.ErrNumber(), kCancelado);
    EXPECT_EQ(calc.Desp_axNb("x*dy_dx+y", "dy_dx"), "");
    EXPECT_EQ(calc.ErrNumber(), kCancelado);
    // Bajada la bandera, o quitada, el calculador sigue como nuevo.
    cancelar = false;
    EXPECT_EQ(calc.Desp_axNb("x*dy_dx+y", "dy_dx"), "(-y)/x");
    EXPECT_EQ(calc.ErrNumber(), 0);
    cancelar = true;
    calc.Cancelacion(nullptr);
    EXPECT_EQ(calc.Calc("(x+1)*(x-1)"), "x^2-1");
}

// Desde otro hilo: la bandera se levanta a mitad de un cálculo largo y lo para.
TEST(Limites, CancelacionDesdeOtroHilo) {
    CalcSimbolic calc;
    std::atomic<bool> cancelar{false};
    calc.Cancelacion(&cancelar);
    std::string producto;
    for (int i = 0; i < 30; ++i) producto += std::string(i ? "*(a" : "(a") + std::to_string(i) + "+1)";
    std::thread otro([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        cancelar = true;
    });
    EXPECT_EQ(calc.Calc(producto), "");
    otro.join();
    // Si el límite de trabajo llegara antes que la bandera el error sería el del límite.
    EXPECT_TRUE(calc.ErrNumber() == -2147221494 || calc.ErrNumber() == kDemasiadoLarga) << calc.ErrNumber();
}

}  // namespace
