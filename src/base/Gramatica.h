// La lectura de expresiones según la tabla de prioridades del lenguaje, la misma para todo lector.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/Lenguaje.h"

namespace calquin {

// Lee una expresión con los operadores que atan más que limite. L pone lo propio de cada
// lector (qué hay delante, qué construye):
//   bool HaySigno();                       "+" o "-" delante de un operando
//   bool Signos();                         los toma todos; true si quedan negativos
//   V Niega(V);
//   V Primario();                          nombre, número, llamada o paréntesis
//   std::optional<Operador> Binario();     el operador binario que sigue, sin tomarlo
//   C Empieza(Operador, V primero);        una cadena de operadores de un mismo nivel
//   void Sigue(C&, char op, V);            op es lo que devolvió Toma()
//   char Toma();                           toma el operador que Binario vio
//   V Cierra(C&);
// Los operandos se leen y se entregan en el orden del texto.
template <class L>
auto LeeOperacion(L& l, uint8_t limite = 0) -> decltype(l.Primario()) {
    auto v = [&] {
        if (!l.HaySigno()) return l.Primario();
        const bool menos = l.Signos();
        auto operando = LeeOperacion(l, std::max(kPrioridadSigno, limite));
        return menos ? l.Niega(operando) : operando;
    }();
    for (std::optional<Operador> op = l.Binario(); op && PrioridadDe(*op).izquierda > limite;) {
        const Prioridad p = PrioridadDe(*op);
        auto cadena = l.Empieza(*op, v);
        do {
            const char c = l.Toma();
            auto operando = LeeOperacion(l, p.derecha);
            l.Sigue(cadena, c, operando);
            op = l.Binario();
        } while (op && PrioridadDe(*op).izquierda == p.izquierda);
        v = l.Cierra(cadena);
    }
    return v;
}

}  // namespace calquin
