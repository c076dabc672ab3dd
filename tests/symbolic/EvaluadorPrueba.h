// Evaluador numérico propio de las pruebas, independiente del calculador: lee un texto del
// lenguaje de expresiones y lo calcula en un punto, para comparar entrada y salida de Calc.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace prueba {

using Valores = std::map<std::string, double>;  // nombres en minúsculas

// Valor del texto con las variables dadas; NaN o infinito donde no está definido y nullopt
// si el texto no se puede leer o usa una variable sin valor.
std::optional<double> Valor(std::string_view texto, const Valores& variables, char puntoDec = '.');

// Nombres de variable (en minúsculas) que aparecen en el texto.
std::vector<std::string> Variables(std::string_view texto);

struct Cruce {
    int comparados = 0;  // puntos donde la entrada tiene un valor fiable
    std::string fallo;   // vacío si coinciden en todos ellos
};
Cruce Compara(std::string_view entrada, std::string_view salida, char puntoDec = '.');

// Entrada y salida valen lo mismo en todos los puntos de muestra donde la entrada está
// definida, y hay alguno de esos puntos.
::testing::AssertionResult MismoValor(std::string_view entrada, std::string_view salida, char puntoDec = '.');

// Puntos de muestra para estas variables: valores sin relación simple entre sí.
std::vector<Valores> Muestras(const std::vector<std::string>& nombres);

}  // namespace prueba
