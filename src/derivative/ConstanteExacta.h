// Si una parte constante de la ecuación tiene valor real, decidido con números reales exactos.
#pragma once

#include <cstdint>

#include "syntax/Arbol.h"

namespace calquin {

enum class Exacta : uint8_t {
    Definida,  // tiene un valor real (ArcSin(1), Raíz(2-Raíz(2)^2))
    SinValor,  // un divisor exactamente 0, un polo o fuera del dominio (1/Sin(Pi), Tg(Pi/2))
    NoSeSabe,  // la cuenta exacta no lo decide, o la parte es demasiado grande para intentarlo
};

// n no nombra variables. Cuesta decenas de microsegundos: sólo donde los doubles no deciden.
// Pi y e son los verdaderos; los números, los decimales escritos. calquin-derivar la abre en
// un módulo aparte (sin él, NoSeSabe).
Exacta DecideConstante(const Arbol& arbol, Nodo n);

// Más nodos no se intentan: la cuenta exacta puede tardar mucho en expresiones anidadas.
inline constexpr int kNodosMaximosExacta = 48;

}  // namespace calquin
