// Números de token del calculador simbólico y registro de su tabla en un analizador léxico.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Ansi.h"

namespace calquin {

class AnaLex;

enum class Tok : int16_t {
    Ninguno = 0,
    Mas = 1,
    Menos = 2,
    Por = 3,  // "*" y "·" son dos formas de la misma multiplicación
    Entre = 4,
    Elevado = 5,
    AbreP = 6,
    CierraP = 7,
    Log = 8,
    Ln,
    Sin,
    Cos,
    Tg,
    Sec,
    Cosec,
    Ctg,
    ArcSin,
    ArcCos,
    ArcTg,
    ArcSec,
    ArcCosec,
    ArcCtg,
    SinH,
    CosH,
    TgH,
    SecH,
    CosecH,
    CtgH,
    ArcSinH,
    ArcCosH,
    ArcTgH,
    ArcSecH,
    ArcCosecH,
    ArcCtgH = 33,
    Pi = 34,
    E = 35,
    Comentario = 36,
    FinLinea = 38,
    FinTexto = 39,
    Cadena = 40,
    Numero = 41,
    Identificador = 42,
    PalabraClave = 43,
    Operador = 44,
    Desconocido = 45,
    Igual = 46,
};

constexpr bool EsFuncion(Tok t) { return t >= Tok::Log && t <= Tok::ArcCtgH; }

struct RegistroToken {
    std::string_view texto;
    Tok token;
};

// En el orden de registro.
inline constexpr std::array<RegistroToken, 9> kOperadoresCalc = {{
    {"+", Tok::Mas},
    {"-", Tok::Menos},
    {"*", Tok::Por},
    {"·"_ansi, Tok::Por},
    {"/", Tok::Entre},
    {"^", Tok::Elevado},
    {"(", Tok::AbreP},
    {")", Tok::CierraP},
    {"=", Tok::Igual},
}};

inline constexpr std::array<RegistroToken, 28> kPalabrasCalc = {{
    {"Log", Tok::Log},         {"Ln", Tok::Ln},           {"Sin", Tok::Sin},
    {"Cos", Tok::Cos},         {"Tg", Tok::Tg},           {"Sec", Tok::Sec},
    {"Cosec", Tok::Cosec},     {"Ctg", Tok::Ctg},         {"ArcSin", Tok::ArcSin},
    {"ArcCos", Tok::ArcCos},   {"ArcTg", Tok::ArcTg},     {"ArcSec", Tok::ArcSec},
    {"ArcCosec", Tok::ArcCosec}, {"ArcCtg", Tok::ArcCtg}, {"SinH", Tok::SinH},
    {"CosH", Tok::CosH},       {"TgH", Tok::TgH},         {"SecH", Tok::SecH},
    {"CosecH", Tok::CosecH},   {"CtgH", Tok::CtgH},       {"ArcSinH", Tok::ArcSinH},
    {"ArcCosH", Tok::ArcCosH}, {"ArcTgH", Tok::ArcTgH},   {"ArcSecH", Tok::ArcSecH},
    {"ArcCosecH", Tok::ArcCosecH}, {"ArcCtgH", Tok::ArcCtgH}, {"pi", Tok::Pi},
    {"e", Tok::E},
}};

// Los tres pasos de configuración, en el orden en que el calculador los da a cada analizador.
void RegistraOperadores(AnaLex& lexer);
void RegistraPalabras(AnaLex& lexer);
void AsignaClases(AnaLex& lexer);

// Los tres pasos seguidos, para un analizador suelto.
void ConfiguraAnalizador(AnaLex& lexer);

}  // namespace calquin
