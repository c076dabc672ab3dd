// Velocidad del analizador léxico sobre un guion de 1 MB (bytes por segundo).
#include <benchmark/benchmark.h>

#include <string>

#include "lexer/AnaLex.h"
#include "syntax/LexExp.h"

using namespace calquin;

namespace {

AnaLex Configurado() {
    AnaLex lex;
    ConfiguraLexExp(lex);
    lex.IndCom(1000);
    lex.IndCad(1001);
    lex.IndDesc(1002);
    return lex;
}

// Guion variado: identificadores, funciones, números con exponente, operadores con
// blancos, comentarios, cadenas y continuaciones de línea.
std::string Guion() {
    const std::string lineas[] = {
        "y = 3*x^2 + Sin(x) / 2.5E-3 - ArcTgH(velocidad_1)\r\n",
        "' comentario de una l\xEDnea entera con algo de texto\r\n",
        "a\xF1o = (Pi * r ^ 2) \xB7 e - .5 + 1d3 ' nota final\r\n",
        "x < = 12.75 _\r\n",
        "    + Log(\"cadena \"\"doble\"\"\") >= CosecH(alfa) \t- Ln(2)\r\n",
    };
    std::string texto;
    // Whole lines are added until the text reaches 1048576 bytes, then resize cuts the excess,
    // maybe in mid-line, so every run handles the same number of bytes.
    while (texto.size() < (1u << 20))
        for (const auto& l : lineas) texto += l;
    texto.resize(1u << 20);
    return texto;
}

void Tokens(benchmark::State& estado, bool ignCom) {
    AnaLex lex = Configurado();
    // Set once before timing, so both benchmarks read the same text and differ only in this
    // switch.
    lex.IgnCom(ignCom);
    const std::string texto = Guion();
    int64_t tokens = 0;
    for (auto _ : estado) {
        // Buffer hands the text over again at the start of each iteration; the inner loop then
        // asks for tokens until SgtToken returns 4, which isn't counted.
        lex.Buffer(texto);
        while (lex.SgtToken() != 4) ++tokens;
        benchmark::DoNotOptimize(lex.Lin());
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(texto.size()));
    // tokens adds up over all iterations, and kIsRate divides that total by the measured time to
    // give tokens per second.
    estado.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}

void SaltandoComentarios(benchmark::State& estado) { Tokens(estado, true); }
void ConComentarios(benchmark::State& estado) { Tokens(estado, false); }

}  // namespace

BENCHMARK(SaltandoComentarios)->Unit(benchmark::kMillisecond);
BENCHMARK(ConComentarios)->Unit(benchmark::kMillisecond);
