// Lectura rápida en piezas del texto que escribe el propio calculador.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "symbolic/TokensCalc.h"

namespace calquin {

struct PiezaTexto {
    Tok tok;
    int32_t ini;  // desde 0
    int32_t largo;
};

// Parte el texto en números, nombres, operadores y paréntesis como el analizador del
// calculador. Todo nombre sale como Identificador (funciones y constantes incluidas): las
// cuentas sólo miran si hay un nombre, no cuál. Devuelve false, con piezas a medias, si
// aparece algo que el texto canónico no lleva (blancos, comentarios, "=", otros símbolos):
// entonces decide el analizador general.
bool EscaneaCanonico(std::string_view texto, char puntoDec, std::vector<PiezaTexto>& piezas);

}  // namespace calquin
