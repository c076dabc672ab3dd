/*
 * Reads text in two independent ways, both driven by 256-entry tables built at compile time and
 * indexed by byte. EscaneaCanonico cuts the text into pieces, each starting where the previous one
 * ended. MarcaCanonico makes one pass without cutting and gathers bits for the operators outside
 * parentheses. Both give up at the first byte they cannot place, with false or with 0.
 */
#include "symbolic/EscanerCanonico.h"

#include <array>

#include "base/Caracteres.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

enum class Clase : uint8_t { Otro, Cifra, Letra, Operador };

constexpr std::array<Clase, 256> kClases = [] {
    std::array<Clase, 256> t{};
    for (int c = 0; c < 256; ++c) {
        auto u = static_cast<unsigned char>(c);
        if (EsLetra(u)) t[u] = Clase::Letra;
        if (u >= '0' && u <= '9') t[u] = Clase::Cifra;
    }
    // Written after letters and digits, so an operator byte stays Operador whatever EsLetra says
    // of it.
    for (unsigned char c : std::string_view("+-*\xB7/^()")) t[c] = Clase::Operador;
    return t;
}();

constexpr std::array<bool, 256> kSigue = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = SigueIdentificador(static_cast<char>(c));
    return t;
}();

constexpr std::array<uint16_t, 256> kBitOperador = [] {
    std::array<uint16_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[static_cast<std::size_t>(c)] = marca::DeOperador(static_cast<char>(c));
    return t;
}();

// Qué queda de un "+" o un "-" según el byte anterior: nada tras un operador que pide factor,
// kDudoso tras una letra de exponente.
constexpr std::array<uint16_t, 256> kTrasSigno = [] {
    std::array<uint16_t, 256> t{};
    for (auto& x : t) x = marca::kMas | marca::kMenos;
    for (unsigned char c : std::string_view("*\xB7/^")) t[c] = 0;
    // A name ending in "e" lands here too: in "e-1" the sign is an operator, but the previous byte
    // alone cannot tell that from "2E-1".
    for (unsigned char c : std::string_view("EeDd")) t[c] = marca::kDudoso;
    return t;
}();

constexpr std::array<int8_t, 256> kPasoNivel = [] {
    std::array<int8_t, 256> t{};
    t['('] = 1;
    t[')'] = -1;
    return t;
}();

// Expects only bytes classed as Operador: both '*' and the \xB7 byte fall to the default and
// become Por.
constexpr Tok TokOperador(unsigned char c) {
    switch (c) {
        case '+': return Tok::Mas;
        case '-': return Tok::Menos;
        case '/': return Tok::Entre;
        case '^': return Tok::Elevado;
        case '(': return Tok::AbreP;
        case ')': return Tok::CierraP;
        default: return Tok::Por;
    }
}

}  // namespace

bool EscaneaCanonico(std::string_view texto, char puntoDec, std::vector<PiezaTexto>& piezas) {
    piezas.clear();
    const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t n = texto.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = t[i];
        std::size_t largo;
        Tok tok;
        switch (kClases[c]) {
            case Clase::Operador:
                largo = 1;
                tok = TokOperador(c);
                break;
            case Clase::Letra: {
                std::size_t fin = i + 1;
                while (fin < n && kSigue[t[fin]]) ++fin;
                largo = fin - i;
                tok = Tok::Identificador;
                break;
            }
            case Clase::Cifra:
                largo = LargoLiteralNumero(texto, i, puntoDec);
                tok = Tok::Numero;
                break;
            default:
                // Un número puede empezar por el separador decimal (".5").
                if (c != static_cast<unsigned char>(puntoDec)) return false;
                largo = LargoLiteralNumero(texto, i, puntoDec);
                // A zero length would leave i where it is and the loop would never end.
                if (largo == 0) return false;
                tok = Tok::Numero;
        }
        piezas.push_back({tok, static_cast<int32_t>(i), static_cast<int32_t>(largo)});
        i += largo;
    }
    return true;
}

uint16_t MarcaCanonico(std::string_view texto, char puntoDec) {
    const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
    const std::size_t n = texto.size();
    uint16_t m = marca::kCanonico;
    if (n == 0) return m;
    std::size_t i = 0;
    // The sign at position 0 has its own bits and the loop starts after it, so "-a+b" gets
    // kMenosInicial and kMas but not kMenos.
    if (t[0] == '+' || t[0] == '-') {
        m |= t[0] == '+' ? marca::kMasInicial : marca::kMenosInicial;
        i = 1;
    } else if (kBitOperador[t[0]] != 0) {
        // Sólo un signo abre un texto bien escrito; lo demás, al analizador.
        return 0;
    }
    // Sin saltos por byte: cada texto mezcla letras, operadores y paréntesis sin orden fijo.
    int nivel = 0;
    bool cierraAntes = false;
    unsigned char anterior = i > 0 ? t[0] : 0;
    for (; i < n; ++i) {
        const unsigned char c = t[i];
        // The level changes before it is tested, so a "(" already counts as inside and its
        // matching ")" as outside.
        nivel += kPasoNivel[c];
        const bool fuera = nivel == 0;
        uint16_t bit = kBitOperador[c];
        if (bit & (marca::kMas | marca::kMenos)) {
            // In "a*-b" the byte before the sign is "*", so queda is 0 and the minus leaves no
            // bit; in "2E-5" it is "E", and kDudoso replaces kMenos.
            const uint16_t queda = kTrasSigno[anterior];
            bit = queda == marca::kDudoso ? queda : bit & queda;
        }
        m |= fuera ? bit : 0;
        anterior = c;
        // "(a)*(b)" is back at level 0 at index 2, before the last byte, so it does not get
        // kEnvuelto although it starts and ends with parentheses; "(a+b)" reaches 0 only at its
        // end and does.
        cierraAntes |= fuera & (c == ')') & (i + 1 < n);
        // Un separador sin cifra detrás no empieza número: lo decide el analizador.
        if (kClases[c] == Clase::Otro &&
            (c != static_cast<unsigned char>(puntoDec) || i + 1 >= n || kClases[t[i + 1]] != Clase::Cifra))
            return 0;
    }
    if (n >= 2 && t[0] == '(' && t[n - 1] == ')' && !cierraAntes) m |= marca::kEnvuelto;
    return m;
}

}  // namespace calquin
