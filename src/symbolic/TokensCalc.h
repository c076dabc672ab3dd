// Números de token del calculador simbólico y registro de su tabla en un analizador léxico.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/Lenguaje.h"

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
    Log = 64,  // primera función; las demás siguen en el orden de la tabla del lenguaje
};

constexpr Tok TokDe(Funcion f) { return static_cast<Tok>(static_cast<int>(Tok::Log) + static_cast<int>(f)); }
constexpr Funcion FuncionDe(Tok t) { return static_cast<Funcion>(static_cast<int>(t) - static_cast<int>(Tok::Log)); }
constexpr Tok TokDe(Constante c) { return static_cast<Tok>(static_cast<int>(Tok::Pi) + static_cast<int>(c)); }
static_assert(TokDe(Constante::E) == Tok::E);
constexpr bool EsFuncion(Tok t) {
    return static_cast<int>(t) >= static_cast<int>(Tok::Log) && static_cast<int>(t) < static_cast<int>(Tok::Log) + kNumFunciones;
}

// El token del calculador para un operador de la tabla; los de comparar no los lee.
constexpr Tok TokDe(Operador o) {
    switch (o) {
        case Operador::Mas: return Tok::Mas;
        case Operador::Menos: return Tok::Menos;
        case Operador::Por: return Tok::Por;
        case Operador::Entre: return Tok::Entre;
        case Operador::Potencia: return Tok::Elevado;
        case Operador::AbreParen: return Tok::AbreP;
        case Operador::CierraParen: return Tok::CierraP;
        case Operador::Igual: return Tok::Igual;
        default: return Tok::Ninguno;
    }
}

// Los tres pasos de configuración, en el orden en que el calculador los da a cada analizador.
// Los operadores de la tabla que tienen token.
void RegistraOperadores(AnaLex& lexer);
// Los nombres, alias y constantes de la tabla del lenguaje.
void RegistraPalabras(AnaLex& lexer);
void AsignaClases(AnaLex& lexer);

// Los tres pasos seguidos, para un analizador suelto.
void ConfiguraAnalizador(AnaLex& lexer);

}  // namespace calquin
