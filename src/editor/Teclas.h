// Códigos de tecla (los de la plataforma), estado de mayúsculas y botones del ratón que recibe el modelo.
#pragma once

#include <cstdint>

namespace calquin {

// La ventana traduce sus teclas a estos códigos; cualquier otro valor se ignora.
enum class Tecla : int16_t {
    BotonRaton = 1,  // la selección de una acción del ratón usa este código
    Retroceso = 8,
    Tab = 9,
    Intro = 13,
    RePag = 33,
    AvPag = 34,
    Fin = 35,
    Inicio = 36,
    Izquierda = 37,
    Arriba = 38,
    Derecha = 39,
    Abajo = 40,
    Insertar = 45,
    Suprimir = 46,
    F1 = 112,
};

// Estado de mayúsculas: conjunto de bits.
inline constexpr int16_t kMayus = 1;
inline constexpr int16_t kCtrl = 2;
inline constexpr int16_t kAlt = 4;

// Botones del ratón: conjunto de bits; sólo el izquierdo a solas selecciona.
inline constexpr int16_t kBotonIzquierdo = 1;
inline constexpr int16_t kBotonDerecho = 2;

}  // namespace calquin
