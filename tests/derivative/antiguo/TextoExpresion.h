// Lectura del texto de una expresión sin árbol: paréntesis externos, operador principal y nombres.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace calquin::antiguo {

// Quita los pares de paréntesis que encierran todo el texto: «((x+1))» da «x+1»,
// «(x)+(y)» queda igual. Devuelve una vista dentro del texto dado.
std::string_view QuitaParentesis(std::string_view texto);

enum class Sentido { Adelante, Atras };

// Posición del primer operador fuera de paréntesis en el sentido dado. Para "+" y "-" no
// cuentan los signos que siguen a otro operador ni el signo del exponente de un número.
std::optional<std::size_t> BuscaOperador(std::string_view texto, char operador, Sentido sentido);

// Cierto si el nombre aparece como identificador entero, sin distinguir mayúsculas.
bool ContieneNombre(std::string_view texto, std::string_view nombre);

// Igualdad sin distinguir mayúsculas (también las letras acentuadas).
bool IgualSinCaso(std::string_view a, std::string_view b);

// Carácter que puede formar parte de un identificador: letra, cifra o "_".
bool EsCaracterNombre(char c);

// Nombre válido de variable: empieza por letra y sigue con letras, cifras o "_".
bool TieneSintaxisIdentificador(std::string_view nombre);

}  // namespace calquin::antiguo
