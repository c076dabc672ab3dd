// Números de token del lenguaje de expresiones: los de los operadores, funciones y constantes de la tabla del lenguaje.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Lenguaje.h"

namespace calquin {

enum class TokenExp : int16_t {
    Otro = 0,  // cadena o carácter no reconocido
    Identificador = 1,
    Numero = 2,
    FinLinea = 3,
    FinTexto = 4,
    Mas = 5,
    Menos = 6,
    Por = 7,
    Entre = 8,
    Potencia = 9,
    AbreParen = 10,
    CierraParen = 11,
    MayorIgual = 12,
    MenorIgual = 13,
    Distinto = 14,
    Igual = 15,
    Mayor = 16,
    Menor = 17,
    Pi = 18,
    E = 19,
    Log = 20,  // primera función; las demás siguen en el orden de la tabla del lenguaje
};

inline constexpr TokenExp kUltimaFuncion = static_cast<TokenExp>(static_cast<int>(TokenExp::Log) + kNumFunciones - 1);

// Los operadores siguen el orden de la tabla del lenguaje desde Mas.
constexpr TokenExp TokenDe(Operador o) { return static_cast<TokenExp>(static_cast<int>(TokenExp::Mas) + static_cast<int>(o)); }
static_assert(TokenDe(Operador::Menor) == TokenExp::Menor);
constexpr TokenExp TokenDe(Funcion f) { return static_cast<TokenExp>(static_cast<int>(TokenExp::Log) + static_cast<int>(f)); }
constexpr TokenExp TokenDe(Constante c) { return static_cast<TokenExp>(static_cast<int>(TokenExp::Pi) + static_cast<int>(c)); }
constexpr Funcion FuncionDe(TokenExp t) { return static_cast<Funcion>(static_cast<int>(t) - static_cast<int>(TokenExp::Log)); }

constexpr bool EsFuncion(TokenExp t) { return t >= TokenExp::Log && t <= kUltimaFuncion; }
constexpr bool EsConstante(TokenExp t) { return t == TokenExp::Pi || t == TokenExp::E; }
constexpr bool EsRelacional(TokenExp t) { return t >= TokenExp::MayorIgual && t <= TokenExp::Menor; }

}  // namespace calquin
