// Cuánto cuesta derivar cada ecuación de la carga frente a sólo leer y escribir sus bytes: el
// análisis léxico de la ecuación y de su derivada, y la derivada escrita token a token.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CargaEcuaciones.h"
#include "DerivadorCalquin.h"
#include "editor/Codificacion.h"
#include "lexer/AnaLex.h"
#include "syntax/LexExp.h"

namespace {

using Reloj = std::chrono::steady_clock;
// Leer una ecuación cuesta menos de un µs: con pocas pasadas, una interrupción o la caché
// que dejó la derivación mueven la mediana de una ronda a otra.
constexpr int kPasadas = 15;
// La misma lectura repetida seguida: lo que cuesta con la caché caliente, la cota baja.
constexpr int kRepeticiones = 16;

double Mediana(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Leer los dos textos y escribir el segundo de nuevo con sus lexemas: lo menos que cuesta
// tomar la ecuación y entregar la derivada.
std::size_t LeeYEscribe(calquin::AnaLex& lex, const std::string& ecuacion, const std::string& derivada,
                        std::string& salida) {
    std::size_t tokens = 0;
    lex.Buffer(ecuacion);
    while (lex.SgtToken() != 4) ++tokens;
    salida.clear();
    lex.Buffer(derivada);
    while (lex.SgtToken() != 4) {
        salida += lex.LexVista();
        ++tokens;
    }
    return tokens;
}

}  // namespace

int main() {
    const std::vector<medida::EcuacionPar> carga = medida::GeneraCarga();
    medida::DerivadorCalquin calquin;
    calquin::AnaLex lex;
    calquin::ConfiguraLexExp(lex);
    std::vector<std::string> utf8, derivadas;
    for (const auto& e : carga) {
        utf8.push_back(calquin::Utf8DeAnsi(e.calquin));
        std::string d;
        calquin.Deriva(utf8.back(), d);
        derivadas.push_back(d);
    }
    // Pasadas enteras por la carga, las de los dos lados intercaladas.
    std::vector<std::vector<double>> deriva(carga.size()), lee(carga.size()), caliente(carga.size());
    std::string salida, escrita;
    std::size_t tokens = 0;
    for (int p = 0; p < kPasadas; ++p) {
        for (std::size_t i = 0; i < carga.size(); ++i) {
            auto t0 = Reloj::now();
            salida.clear();
            calquin.Deriva(utf8[i], salida);
            auto t1 = Reloj::now();
            tokens += LeeYEscribe(lex, carga[i].calquin, derivadas[i], escrita);
            auto t2 = Reloj::now();
            for (int r = 0; r < kRepeticiones; ++r) tokens += LeeYEscribe(lex, carga[i].calquin, derivadas[i], escrita);
            auto t3 = Reloj::now();
            deriva[i].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            lee[i].push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            caliente[i].push_back(std::chrono::duration<double, std::micro>(t3 - t2).count() / kRepeticiones);
        }
    }
    std::vector<double> d, l, lc, cociente, cocienteCaliente;
    for (std::size_t i = 0; i < carga.size(); ++i) {
        d.push_back(Mediana(deriva[i]));
        l.push_back(Mediana(lee[i]));
        lc.push_back(Mediana(caliente[i]));
        cociente.push_back(d.back() / l.back());
        cocienteCaliente.push_back(d.back() / lc.back());
    }
    // Lo mismo a ritmo de flujo: todas las ecuaciones y derivadas en un solo texto, sin lo
    // que cuesta empezar cada lectura; a cada ecuación le toca lo de sus bytes.
    std::string todo;
    for (std::size_t i = 0; i < carga.size(); ++i) todo += carga[i].calquin + "\n" + derivadas[i];
    std::vector<double> flujo;
    for (int p = 0; p < kPasadas; ++p) {
        auto t0 = Reloj::now();
        tokens += LeeYEscribe(lex, "", todo, escrita);
        flujo.push_back(std::chrono::duration<double, std::micro>(Reloj::now() - t0).count());
    }
    const double porByte = Mediana(flujo) / static_cast<double>(todo.size());
    std::vector<double> aFlujo;
    for (std::size_t i = 0; i < carga.size(); ++i)
        aFlujo.push_back(d[i] / (porByte * static_cast<double>(carga[i].calquin.size() + 1 + derivadas[i].size())));
    std::vector<double> orden = cociente;
    std::sort(orden.begin(), orden.end());
    std::printf("%zu ecuaciones, mediana de %d pasadas (%zu tokens leídos)\n", carga.size(), kPasadas, tokens);
    std::printf("µs por ecuación, mediana: derivar %.2f, leer y escribir sus bytes %.3f\n", Mediana(d), Mediana(l));
    std::printf("derivar / leer y escribir, por ecuación: mediana %.1f, p90 %.1f, p99 %.1f\n", orden[orden.size() / 2],
                orden[orden.size() * 9 / 10], orden[orden.size() * 99 / 100]);
    std::printf("con la lectura repetida %d veces seguidas: leer y escribir %.3f µs; derivar / leer y escribir, "
                "mediana %.1f\n",
                kRepeticiones, Mediana(lc), Mediana(cocienteCaliente));
    std::printf("a ritmo de flujo (%.1f ns por byte): derivar / leer y escribir sus bytes, mediana %.1f\n",
                porByte * 1000, Mediana(aFlujo));
    return 0;
}
