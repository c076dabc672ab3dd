// Parámetros de una ecuación (nombres que no son sus dos variables) con el valor que se les da.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/Arbol.h"

namespace calquin {

struct Parametro {
    std::string nombre;  // Windows-1252, como se escribió
    double valor = 0;
};
using Parametros = std::vector<Parametro>;

// Un nombre se busca sin distinguir mayúsculas, como las variables.
const Parametro* BuscaParametro(const Parametros& p, std::string_view nombre);

// Los nombres de variable de n que no son ninguna de las dos, en orden de aparición y sin repetir.
std::vector<std::string> NombresLibres(const Arbol& a, Nodo n, std::string_view varInd, std::string_view varDep);

// Los de una ecuación «izq = der» entera; vacío si no se lee.
std::vector<std::string> ParametrosDeEcuacion(std::string_view documento, std::string_view varInd,
                                              std::string_view varDep);

// n con cada parámetro cambiado por su valor; lo demás queda igual.
Nodo SustituyeParametros(Arbol& a, Nodo n, const Parametros& p);

// Lee «a=2,b=0.5» (UTF-8). Error en castellano, o vacío si vale. Nombres como los de las
// variables, valores finitos, sin repetir ni usar los nombres de las variables.
inline constexpr std::size_t kMaxTextoParametros = 4096;
inline constexpr std::size_t kMaxParametros = 26;
std::string LeeParametros(std::string_view texto, std::string_view varInd, std::string_view varDep, Parametros& salida);

}  // namespace calquin
