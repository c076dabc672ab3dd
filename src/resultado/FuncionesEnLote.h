// Funciones del lenguaje sobre muchos puntos a la vez, con las versiones vectoriales de glibc si hay AVX2.
#pragma once

#include <cstddef>

#include "base/Lenguaje.h"

namespace calquin {

// Como EvaluaFuncion en cada punto (NaN fuera del dominio); con AVX2 el valor puede diferir en
// unas pocas unidades de la última cifra. salida puede ser u.
void FuncionEnLote(Funcion f, const double* u, std::size_t n, double* salida);

// Seno y coseno del mismo argumento; seno y coseno no pueden ser u.
void SenoCosenoEnLote(const double* u, std::size_t n, double* seno, double* coseno);

// e^(factor·u).
void ExponencialEnLote(const double* u, double factor, std::size_t n, double* salida);

// a^b punto a punto; sin b, cada a elevado a la constante exponente.
void PotenciaEnLote(const double* a, const double* b, double exponente, std::size_t n, double* salida);

}  // namespace calquin
