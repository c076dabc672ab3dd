// Trabajo acotado: las formas más caras que admite el editor acaban pronto o con un error propio.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {
namespace {

constexpr int32_t kDemasiadoGrande = kBaseErrores + 5;
constexpr int32_t kPasosLargos = kBaseErrores + 6;
constexpr int32_t kCancelada = kBaseErrores + 7;

std::string Anidada(std::string_view funcion, int niveles, std::string_view dentro) {
    std::string s;
    for (int i = 0; i < niveles; ++i) (s += funcion) += '(';
    s += dentro;
    s.append(static_cast<std::size_t>(niveles), ')');
    return s;
}

// Una suma larga partida en líneas de menos de 256 caracteres con " _".
std::string SumaContinuada(std::size_t bytes) {
    std::string s = "y = x";
    std::size_t enLinea = s.size();
    for (int i = 1; s.size() < bytes; ++i) {
        std::string termino = "+" + std::to_string(i % 9 + 1) + "*x^" + std::to_string(i % 7 + 2);
        if (enLinea + termino.size() > 240) {
            s += " _\r\n";
            enLinea = 0;
        }
        s += termino;
        enLinea += termino.size();
    }
    return s;
}

Derivada DeYenX(bool pasos) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    d.PasToPas(pasos);
    return d;
}

TEST(DerivadaLimites, MensajesPropios) {
    EXPECT_EQ(Derivada::Mensaje(ErrorDerivada::DemasiadoGrande), "La derivada es demasiado grande para calcularla");
    EXPECT_EQ(Derivada::Mensaje(ErrorDerivada::PasosDemasiadoLargos),
              "Los pasos de la derivaci\xF3n son demasiado largos para escribirlos");
    EXPECT_EQ(Derivada::Mensaje(ErrorDerivada::Cancelada), "Derivaci\xF3n cancelada");
}

// Antes crecían sin freno (TgH anidada 15 veces: minutos) o paraban con «No se pudo
// despejar»: ahora acaban con el motivo, sea el propio o el del calculador.
TEST(DerivadaLimites, FormasExplosivasDanUnMotivoClaro) {
    const std::string casos[] = {
        Anidada("TgH", 15, "x"),
        Anidada("CtgH", 12, "x"),
        Anidada("ArcTg", 9, "x"),
    };
    for (const std::string& ecuacion : casos) {
        for (bool pasos : {false, true}) {
            Derivada d = DeYenX(pasos);
            std::string r = d.Derivar("y = " + ecuacion);
            if (d.ErrNumber() == 0) continue;  // un motor mejor puede resolverla
            EXPECT_EQ(r, "");
            EXPECT_NE(d.ErrNumber(), kBaseErrores + 3) << ecuacion << ": " << d.ErrDesc();
            EXPECT_EQ(d.ErrLin(), -1);
            EXPECT_FALSE(d.ErrDesc().empty());
        }
    }
}

TEST(DerivadaLimites, ElLimiteDelCalculadorLlegaConSuTexto) {
    // Mil términos: el calculador para en su límite y su motivo es el que se lee.
    std::string suma = "y = x";
    for (int i = 0; i < 1000; ++i) suma += "+x";
    Derivada d = DeYenX(false);
    std::string r = d.Derivar(suma);
    if (d.ErrNumber() == 0) {
        EXPECT_EQ(r, "1001");
        return;
    }
    EXPECT_NE(d.ErrNumber(), kBaseErrores + 3) << d.ErrDesc();
    EXPECT_EQ(d.ErrDesc(), TextoError(d.ErrNumber()));
}

TEST(DerivadaLimites, PasosDeUnaEcuacionContinuadaAcotados) {
    for (std::size_t bytes : {2048u, 4096u, 16384u}) {
        Derivada d = DeYenX(true);
        d.Derivar(SumaContinuada(bytes));
        if (d.ErrNumber() == kPasosLargos || d.ErrNumber() == kDemasiadoGrande) {
            EXPECT_EQ(d.ErrLin(), -1);
            continue;
        }
        // Si acaba, sus pasos caben en el límite.
        std::size_t total = 0;
        for (int16_t i = 1; i <= d.Pasos(); ++i) total += d.Paso(i).size();
        EXPECT_LE(total, Derivada::kLargoMaximoPasos) << bytes;
    }
}

TEST(DerivadaLimites, CancelarParaLaDerivacion) {
    std::atomic<bool> cancelar{true};
    Derivada d = DeYenX(true);
    d.Cancelacion(&cancelar);
    EXPECT_EQ(d.Derivar("y = Sin(x)*x^2"), "");
    EXPECT_EQ(d.ErrNumber(), kCancelada);
    EXPECT_EQ(d.ErrLin(), -1);

    cancelar = false;
    EXPECT_EQ(d.Derivar("y = x^2"), "2*x");
    d.Cancelacion(nullptr);
    cancelar = true;
    EXPECT_EQ(d.Derivar("y = x^2"), "2*x");
}

}  // namespace
}  // namespace calquin
