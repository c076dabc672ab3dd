// Oráculo numérico de las pruebas: lee y calcula el lenguaje de guiones por su cuenta, sin
// el analizador, la tabla del lenguaje ni nada de src/, para juzgar lo que el programa da.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oraculo {

// Valores de las variables, con los nombres en minúsculas; en el texto da igual cómo se escriban.
using Valores = std::map<std::string, double>;

// Valor del texto en el punto. NaN donde no lo tiene: fuera del dominio de una función,
// potencia sin valor real, o un paso infinito o NaN (1/0, desbordamiento), aunque una función
// posterior lo devolviera a un número (ArcTg(1/0)). nullopt si el texto no se lee o usa una
// variable sin valor. Pi y e son los del lenguaje, de 15 cifras.
std::optional<double> Evalua(std::string_view texto, const Valores& valores);

// Lo mismo, con cada número no entero (literal, variable, constante o resultado de un paso)
// y cada resultado de una función no nulo movido una parte en 1E12, en sentidos alternos
// empezando por sentido (1 o -1): lo que cambie el resultado mide cuánto depende del
// redondeo de los números a 15 cifras.
std::optional<double> EvaluaMovido(std::string_view texto, const Valores& valores, int sentido);

// Evalua y, además, el mayor valor absoluto de un paso de la cuenta (infinito si alguno
// desbordó, que distingue un desbordamiento de una falta de dominio) y si algún paso dio 0
// sólo por no caber en un double (SecH(800), 1E-200*1E-200).
struct Detalle {
    std::optional<double> valor;
    double mayorPaso = 0;
    bool subdesborda = false;
};
Detalle EvaluaDetalle(std::string_view texto, const Valores& valores);

// NaN también cuando no se lee: para las cuentas a las que da igual por qué no hay valor.
double Valor(std::string_view texto, const Valores& valores);

// Nombres de variable del texto, en minúsculas y sin repetir; ni funciones ni constantes.
std::vector<std::string> Variables(std::string_view texto);

// Los dos miembros de una ecuación; nullopt si no tiene exactamente un "=".
struct Miembros {
    std::string izquierdo;
    std::string derecho;
};
std::optional<Miembros> Separa(std::string_view ecuacion);

// Minúsculas de Windows-1252 (ASCII y las mayúsculas de Latin-1), como pliega el lenguaje.
std::string Minusculas(std::string_view texto);

}  // namespace oraculo
