// Con decimales, la derivada impresa de ecuaciones al azar vale casi lo que la exacta: ningún
// número que no es 0 sale 0, y lo impreso se aleja poco del valor exacto. Además de las
// ecuaciones tal cual, las mismas multiplicadas por un número pequeño: así todos los
// coeficientes de la derivada quedan por debajo de la última cifra pedida.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextoNumero.h"
#include "derivative/Derivada.h"
#include "format/FormatNum.h"
#include "oraculo/Comparacion.h"
#include "oraculo/EcuacionesAlAzar.h"
#include "oraculo/Oraculo.h"

namespace calquin {
namespace {

#ifdef CALQUIN_SANITIZE
constexpr int kEcuaciones = 150;
#else
constexpr int kEcuaciones = 2500;
#endif

// Literales del texto que valen 0; las cifras dentro de un nombre (x_0, y1) no cuentan.
int CerosEscritos(std::string_view texto) {
    int ceros = 0;
    for (std::size_t i = 0; i < texto.size();) {
        const auto antes = i > 0 ? static_cast<unsigned char>(texto[i - 1]) : ' ';
        const bool enNombre = std::isalnum(antes) || antes == '_' || antes >= 0x80;
        const std::size_t largo = enNombre ? 0 : LargoLiteralNumero(texto, i);
        if (largo == 0) {
            ++i;
            continue;
        }
        if (auto v = ValorNumero(texto.substr(i, largo)); v && *v == 0) ++ceros;
        i += largo;
    }
    return ceros;
}

// Mayor error relativo de impresa frente a exacta en las muestras donde la exacta tiene un
// valor estable; suelo evita juzgar lo relativo cerca de un cero. NaN si no hay muestra.
double ErrorRelativo(const std::string& exacta, const std::string& impresa, double suelo) {
    double peor = std::nan("");
    for (oraculo::Valores p : oraculo::Muestras(oraculo::Variables(exacta))) {
        for (const auto& [n, v] : oraculo::EcuacionesAlAzar::Parametros()) p[n] = v;
        const double e = oraculo::Valor(exacta, p);
        const auto movido = oraculo::EvaluaMovido(exacta, p, 1);
        if (!std::isfinite(e) || !movido || !oraculo::Cerca(*movido, e, 1e-8, 1e-300)) continue;
        const double i = oraculo::Valor(impresa, p);
        const double rel = std::isfinite(i) ? std::fabs(i - e) / std::max(std::fabs(e), suelo) : HUGE_VAL;
        peor = std::isnan(peor) ? rel : std::max(peor, rel);
    }
    return peor;
}

struct Medida {
    int comparadas = 0;
    int lejanas = 0;  // alguna muestra a más del 50 % de la exacta
    std::vector<std::string> lejos, conCero;
};

// factor: si no es vacío, cada ecuación explícita se multiplica por él.
Medida Mide(int16_t cifras, const std::string& factor) {
    oraculo::EcuacionesAlAzar azar(21);
    FormatNum formato;
    formato.OutFracc(false);
    formato.CifRed(cifras);
    const double escala = factor.empty() ? 1 : std::stod(factor);
    Medida m;
    for (int k = 0; k < kEcuaciones; ++k) {
        oraculo::EcuacionAlAzar e = azar.Siguiente();
        if (!factor.empty()) {
            if (e.implicita) continue;
            const std::size_t igual = e.texto.find('=');
            e.texto = e.texto.substr(0, igual + 1) + factor + "*(" + e.texto.substr(igual + 1) + ")";
        }
        Derivada d;
        d.VarDep(e.dep);
        d.VarInd(e.ind);
        const std::string exacta = d.Derivar(e.texto);
        if (d.ErrNumber() != 0) continue;
        const std::string impresa = formato.FCoef(exacta);
        const std::string caso = e.texto + "\n    exacta: " + exacta + "\n    impresa: " + impresa;
        if (CerosEscritos(impresa) > CerosEscritos(exacta) && m.conCero.size() < 5) m.conCero.push_back(caso);
        // Lo que la última cifra pedida puede mover, a la escala de la derivada.
        const double rel = ErrorRelativo(exacta, impresa, escala * std::pow(10.0, -cifras));
        if (std::isnan(rel)) continue;
        ++m.comparadas;
        if (rel > 0.5) {
            ++m.lejanas;
            if (m.lejos.size() < 5) m.lejos.push_back(caso);
        }
    }
    return m;
}

TEST(DecimalesAlAzar, NingunNumeroSaleCeroYLaDerivadaQuedaCerca) {
    for (int16_t cifras : {2, 3, 4, 6}) {
        for (const char* factor : {"", "0.00037", "3.1E-7"}) {
            const Medida m = Mide(cifras, factor);
            SCOPED_TRACE(std::to_string(cifras) + " decimales, factor «" + factor + "»");
            std::printf("%d decimales, factor «%s»: %d comparadas, %d a más del 50 %%\n", cifras, factor, m.comparadas,
                        m.lejanas);
            EXPECT_GT(m.comparadas, kEcuaciones / 5);
            for (const auto& c : m.conCero) ADD_FAILURE() << "un número sale 0: " << c;
            // Un coeficiente que guarda una sola cifra (0.0149 con dos decimales es 0.01) aún
            // se aleja un tercio, y una resta de dos así puede alejarse más: pocas. Cuando los
            // que redondeados no guardaban ninguna cifra salían 0, eran más de la mitad.
            EXPECT_LT(m.lejanas * 100, 5 * m.comparadas);
            if (m.lejanas * 100 >= 5 * m.comparadas)
                for (const auto& c : m.lejos) ADD_FAILURE() << "lejos de la exacta: " << c;
        }
    }
}

}  // namespace
}  // namespace calquin
