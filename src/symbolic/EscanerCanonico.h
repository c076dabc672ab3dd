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

// Lo que un texto deja ver byte a byte, sin partirlo: qué operadores hay fuera de paréntesis.
// Sólo vale con kCanonico, que asegura que la lectura rápida lo parte y que cada operador y
// cada paréntesis es una pieza de un byte; un "+" o un "-" tras una letra de exponente puede
// ser parte de un número ("2E-5"), y entonces se apunta kDudoso.
namespace marca {
// "+" y "-" fuera de la posición 0 que cuentan: no van tras "*", "·", "/" ni "^".
inline constexpr uint16_t kMas = 1;
inline constexpr uint16_t kMenos = 2;
inline constexpr uint16_t kPor = 4;
inline constexpr uint16_t kPunto = 8;  // "·"
inline constexpr uint16_t kEntre = 16;
inline constexpr uint16_t kElevado = 32;
inline constexpr uint16_t kMasInicial = 64;
inline constexpr uint16_t kMenosInicial = 128;
// Empieza por "(" y ningún ")" de antes del último vuelve al nivel 0.
inline constexpr uint16_t kEnvuelto = 256;
inline constexpr uint16_t kCanonico = 512;
// Un "+" o un "-" fuera de paréntesis tras "E", "e", "D" o "d": sólo las piezas lo aclaran.
inline constexpr uint16_t kDudoso = 1024;

// Bit del operador c (uno de "+-*·/^"); 0 para cualquier otro byte.
constexpr uint16_t DeOperador(char c) {
    switch (c) {
        case '+': return kMas;
        case '-': return kMenos;
        case '*': return kPor;
        case '\xB7': return kPunto;
        case '/': return kEntre;
        case '^': return kElevado;
        default: return 0;
    }
}
constexpr uint16_t DeOperadores(std::string_view ops) {
    uint16_t m = 0;
    for (char c : ops) m |= DeOperador(c);
    return m;
}
}  // namespace marca

// Marcas de texto: 0 si lleva algo que sólo el analizador general sabe leer.
uint16_t MarcaCanonico(std::string_view texto, char puntoDec);

}  // namespace calquin
