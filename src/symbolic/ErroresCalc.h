// Errores propios del calculador simbólico: códigos y textos.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/Ansi.h"
#include "base/InformeError.h"

namespace calquin {

enum class ErrorCalc : int32_t {
    SeEsperabaAbre = 1,
    SeEsperabaCierra = 2,
    SeEsperabaExpresion = 3,
    SeEsperabaIgual = 4,
    SeEsperabaFin = 5,
    DivisionPorCero = 6,
    NoSePudoDespejar = 7,
    // Límites propios para que ningún texto agote la pila o la memoria.
    DemasiadoAnidada = 8,
    DemasiadoLarga = 9,
    // La bandera de cancelación se puso mientras calculaba.
    Cancelado = 10,
};

// Índice n-1 para el error kBaseErrores + n.
inline constexpr std::array<std::string_view, 10> kTextosErrorCalc = {
    "Se esperaba '('.",
    "Se esperaba ')'",
    "Se esperaba expresión."_ansi,
    "Se esperaba el signo =",
    "Se esperaba el fin de la expresión."_ansi,
    "Intentó dividir por cero"_ansi,
    "No se pudo despejar la variable",
    "La expresión tiene demasiados niveles de anidamiento."_ansi,
    "La expresión o su resultado es demasiado larga para simplificarla."_ansi,
    "Cálculo cancelado"_ansi,
};

constexpr int32_t NumeroError(ErrorCalc e) { return kBaseErrores + static_cast<int32_t>(e); }

[[noreturn]] inline void Lanza(ErrorCalc e) { throw Fallo(NumeroError(e)); }

// Texto del error número (propio o de la plataforma); vacío si no tiene.
std::string TextoError(int32_t numero);

}  // namespace calquin
