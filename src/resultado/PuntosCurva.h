// Puntos de una curva h(x, y) = 0 por el método de Newton.
#pragma once

#include <optional>
#include <vector>

#include "resultado/Grafica.h"
#include "resultado/MuestreoCurva.h"

namespace calquin {

// Un y con h(x, y) = 0 partiendo de y0; nada si no converge a un cero de verdad.
std::optional<double> YDeLaCurva(const FuncionXY& h, double x, double y0);

// Los y distintos que se hallan para x desde varios puntos de partida, de mayor a menor.
std::vector<double> YsDeLaCurva(const FuncionXY& h, double x);

// Los y donde h(x, ·) cambia de signo en una rejilla de -10000 a 10000, afinados por bisección:
// halla lo que Newton no alcanza (1/y = 2). Un cambio de signo a través de un polo no cuenta.
std::vector<double> YsPorCambioDeSigno(const FuncionXY& h, double x);

// El punto de la curva al que se llega desde p siguiendo el gradiente; nada si no converge.
std::optional<Punto> ProyectaALaCurva(const FuncionXY& h, Punto p);

// Derivadas parciales por diferencias centrales con extrapolación de Richardson; error es
// una cota de su imprecisión.
struct Gradiente {
    double x = 0, y = 0, error = 0;
};
Gradiente GradienteNumerico(const FuncionXY& h, double x, double y);

}  // namespace calquin
