// Números de token del lenguaje de expresiones y formas escritas que les corresponden.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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
    Log = 18,  // primera función; las 26 siguen en el orden de kFuncionesExp
    ArcCtgH = 43,
    Pi = 44,
    E = 45,
};

struct FormaToken {
    TokenExp token;
    std::string_view texto;  // Windows-1252
};

// Varias formas comparten número: el número da el sentido y el lexema la forma escrita.
inline constexpr std::array<FormaToken, 17> kOperadoresExp = {{
    {TokenExp::Mas, "+"},          {TokenExp::Menos, "-"},      {TokenExp::Por, "*"},
    {TokenExp::Por, "\xB7"},       {TokenExp::Entre, "/"},      {TokenExp::Potencia, "^"},
    {TokenExp::AbreParen, "("},    {TokenExp::CierraParen, ")"}, {TokenExp::MayorIgual, ">="},
    {TokenExp::MayorIgual, "=>"},  {TokenExp::MenorIgual, "<="}, {TokenExp::MenorIgual, "=<"},
    {TokenExp::Distinto, "<>"},    {TokenExp::Distinto, "><"},  {TokenExp::Igual, "="},
    {TokenExp::Mayor, ">"},        {TokenExp::Menor, "<"},
}};

// Funciones en el orden de sus números, desde TokenExp::Log.
inline constexpr std::array<std::string_view, 26> kFuncionesExp = {
    "Log",    "Ln",      "Sin",      "Cos",    "Tg",      "Sec",     "Cosec",   "Ctg",     "ArcSin",
    "ArcCos", "ArcTg",   "ArcSec",   "ArcCosec", "ArcCtg", "SinH",   "CosH",    "TgH",     "SecH",
    "CosecH", "CtgH",    "ArcSinH",  "ArcCosH", "ArcTgH",  "ArcSecH", "ArcCosecH", "ArcCtgH"};

inline constexpr std::array<FormaToken, 2> kConstantesExp = {{{TokenExp::Pi, "Pi"}, {TokenExp::E, "e"}}};

constexpr bool EsFuncion(TokenExp t) { return t >= TokenExp::Log && t <= TokenExp::ArcCtgH; }
constexpr bool EsConstante(TokenExp t) { return t == TokenExp::Pi || t == TokenExp::E; }
constexpr bool EsRelacional(TokenExp t) { return t >= TokenExp::MayorIgual && t <= TokenExp::Menor; }

}  // namespace calquin
