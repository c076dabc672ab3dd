// Comparaciones numéricas con el oráculo: tolerancia relativa, puntos de muestra y el valor
// de dos textos que deben ser iguales.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Oraculo.h"

namespace oraculo {

// |a - b| no pasa de rel veces el mayor de |a|, |b| y suelo: relativa lejos de 0 y absoluta
// (rel*suelo) cerca. Dos NaN o dos infinitos distintos no coinciden.
bool Cerca(double a, double b, double rel, double suelo = 1);

// Ocho puntos para estas variables, positivos y negativos, lejos de 0 y de ±1, con valores
// distintos en cada variable y sin relación simple entre ellos.
std::vector<Valores> Muestras(const std::vector<std::string>& nombres);

struct Cruce {
    int comparados = 0;  // puntos donde la entrada tiene un valor fiable
    std::string fallo;   // vacío si coinciden en todos ellos
};

// Valen lo mismo la entrada y la salida en los puntos de muestra de sus variables? Se saltan
// los puntos donde la entrada no tiene valor o depende tanto del redondeo a 15 cifras que no
// se puede comparar; la tolerancia crece con esa dependencia. Que la salida no se lea o no
// tenga valor donde la entrada sí es un fallo.
Cruce Compara(std::string_view entrada, std::string_view salida);

// Como Compara, y además hace falta algún punto comparado.
::testing::AssertionResult MismoValor(std::string_view entrada, std::string_view salida);

}  // namespace oraculo
