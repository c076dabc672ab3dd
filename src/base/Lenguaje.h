// Tabla única del lenguaje: nombres, valores y reglas de sus funciones y constantes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace calquin {

// Las funciones del lenguaje, en el orden de la tabla.
enum class Funcion : uint8_t {
    Log, Ln, Sin, Cos, Tg, Sec, Cosec, Ctg, ArcSin, ArcCos, ArcTg, ArcSec,
    ArcCosec, ArcCtg, SinH, CosH, TgH, SecH, CosecH, CtgH, ArcSinH, ArcCosH, ArcTgH, ArcSecH,
    ArcCosecH, ArcCtgH, Raiz, Abs
};
// Crece cuando se añaden funciones al final.
inline constexpr int kNumFunciones = 28;

// Forma canónica del nombre, p. ej. "ArcSin".
std::string_view NombreFuncion(Funcion f);
// Sin distinguir mayúsculas (Windows-1252); también los alias.
std::optional<Funcion> BuscaFuncion(std::string_view nombre);
// Cómo queda escrito el nombre leído: el nombre con sus mayúsculas tal cual, un alias en la
// forma canónica («sen» es «Sin»).
std::string_view NombreEscrito(Funcion f, std::string_view leido);
// Valor real; NaN fuera del dominio (también en los puntos que el calculador rechaza como
// división por cero o desbordamiento).
double EvaluaFuncion(Funcion f, double u);

// Por qué una función no da valor: el calculador distingue cada caso con su error.
enum class EstadoValor : uint8_t { Bien, FueraDeDominio, DivisionCero, Desborda };

struct ValorFuncion {
    double valor = 0;  // sólo si estado es Bien
    EstadoValor estado = EstadoValor::Bien;
};

// Clase con que el editor colorea una palabra del lenguaje.
enum class ClaseColor : uint8_t { Funcion, Constante };

// Cómo se escribe una llamada en una fórmula: nombre y paréntesis, bajo el signo radical o
// entre barras.
enum class FormaFormula : uint8_t { Llamada, Radical, Barras };

// La función dicha en español, para explicar una derivada a un estudiante (Windows-1252).
struct EspanolFuncion {
    std::string_view guion;     // nombre que el lenguaje lee y se puede pegar en un guion («Sen»)
    std::string_view notacion;  // como se escribe en una fórmula («sen»)
    std::string_view regla;     // nombre de la regla de su derivada («derivada del seno»)
    // Si la derivada de la tabla reescribe la función (sec u = 1/cos u), la de los libros sin
    // el factor u': «Sec({u})*Tg({u})». Así se explica; la tabla sigue derivando como siempre.
    std::string_view libro = {};
};

// Una fila por función: añadir una función es añadir su fila (y su valor al final de Funcion).
struct FilaFuncion {
    Funcion funcion;
    std::string_view nombre;     // forma canónica
    std::string_view alias[2];   // otros nombres admitidos; vacíos si no hay
    EspanolFuncion espanol;
    ValorFuncion (*valor)(double u);
    // Derivada: {u} es el argumento y @(...)@ la derivada aún pendiente de su contenido.
    std::string_view derivada;
    ClaseColor clase;
    FormaFormula forma = FormaFormula::Llamada;
    // Orden de LaTeX de una Llamada; sin ella, \operatorname con el nombre en minúsculas.
    std::string_view latex = {};
    // Con valores numéricos, el calculador deja escrita la función de un número con signo
    // («Sin(-1)»), como en los guiones ya guardados; éstas, sin guiones antiguos, lo evalúan.
    bool evaluaConSigno = false;
};

std::span<const FilaFuncion> TablaFunciones();
const FilaFuncion& Fila(Funcion f);

// Operadores del lenguaje; varias formas escritas comparten sentido («*» y «·», «>=» y «=>»).
enum class Operador : uint8_t {
    Mas, Menos, Por, Entre, Potencia, AbreParen, CierraParen, MayorIgual, MenorIgual, Distinto, Igual, Mayor, Menor
};

struct FormaOperador {
    Operador operador;
    std::string_view texto;  // Windows-1252
};

std::span<const FormaOperador> TablaOperadores();

// Cuánto ata cada operador binario por su izquierda y por su derecha: mayor ata más. Los de
// un mismo nivel se leen de izquierda a derecha (las dos iguales): x^2^3 es (x^2)^3. 0: no es
// binario. Es la única descripción de la precedencia; la lectura y la escritura la siguen.
struct Prioridad {
    uint8_t izquierda;
    uint8_t derecha;
};
inline constexpr Prioridad kPrioridades[] = {
    {1, 1}, {1, 1},                          // Mas, Menos
    {2, 2}, {2, 2},                          // Por, Entre
    {4, 4},                                  // Potencia
    {0, 0}, {0, 0},                          // paréntesis
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},  // relacionales
};
static_assert(sizeof(kPrioridades) / sizeof(kPrioridades[0]) == static_cast<int>(Operador::Menor) + 1);
constexpr Prioridad PrioridadDe(Operador o) { return kPrioridades[static_cast<int>(o)]; }
// Los signos de delante ("-", "+") atan menos que "^" y más que "*": -x^2 es -(x^2) y -x*y es
// (-x)*y. Un signo se lleva sólo lo que ata más que él y que el operador de su izquierda: tras
// "^" es del factor, 2^-x^2 es (2^-x)^2.
inline constexpr uint8_t kPrioridadSigno = 3;
// Un nombre, un número, una llamada o un paréntesis: nada ata más.
inline constexpr uint8_t kPrioridadPrimario = 5;

// Constantes del lenguaje, que se escriben sin argumento.
enum class Constante : uint8_t { Pi, E };

struct FilaConstante {
    Constante constante;
    std::string_view nombre;  // forma canónica
    double valor;             // 15 cifras, no el double más cercano al verdadero
    ClaseColor clase;
};

std::span<const FilaConstante> TablaConstantes();
std::optional<Constante> BuscaConstante(std::string_view nombre);
std::string_view NombreConstante(Constante c);
double ValorConstante(Constante c);

}  // namespace calquin
