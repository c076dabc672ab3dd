// Forma simplificada de una expresión: fracciones numéricas reducidas, factores comunes cancelados e identidades de funciones.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ansi.h"
#include "syntax/Arbol.h"

namespace calquin {

// Límites que cortan a tiempo lo que crecería sin medida. Deciden lo que sale sin mirar el
// reloj: la misma expresión da lo mismo en cualquier máquina, con cualquier carga.
inline constexpr long kMaxTerminosSimplificar = 3000;
inline constexpr long kMaxGradoSimplificar = 1000;
// Trabajo: productos de términos (multiplicar, potencias, máximo común divisor, factorizar).
inline constexpr long long kMaxTrabajoSimplificar = 10000000;
inline constexpr long kMaxCifrasSimplificar = 20000;

// Por qué no salió la forma simplificada. Tiempo sólo si el reloj, que es la red de una
// máquina parada, cortó antes que los límites de trabajo.
enum class MotivoRendicion { Ninguno, Terminos, Grado, Tiempo, Trabajo, Cifras };

struct OpcionesSimplificar {
    // Los coeficientes se escriben como decimales (sin cociente de números) para que el redondeo
    // del documento se aplique después al valor exacto, no a fracciones hechas con números redondeados.
    bool decimales = false;
};

struct Simplificacion {
    std::optional<std::string> texto;  // sin valor si se rindió
    MotivoRendicion motivo = MotivoRendicion::Ninguno;
};

// Cada llamada a función y cada potencia de exponente no entero cuenta como una variable más;
// lo demás se lleva a un cociente de polinomios con coeficientes racionales y se cancela el
// máximo común divisor. Identidades: Raíz(u)^2 = u, Abs(u)^2 = u^2, Ln(e^u) = u, e^Ln(u) = u,
// sen² + cos² = 1 (y cosh² - senh² = 1), e^u con senh y cosh, y las recíprocas cuando acortan.
// Las que valen sólo donde u cumple algo (Raíz(u), Ln(u)) se usan si la forma que sale sigue
// exigiéndolo: la simplificada nunca está definida donde la expresión no lo está (salvo en
// puntos sueltos donde se cancela un factor común).
Simplificacion SimplificaDetallado(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite,
                                   const OpcionesSimplificar& opciones = {});

// Como SimplificaDetallado, sin el motivo: el texto en el lenguaje del guion, o nada si pasa
// de un límite (o del reloj, que sólo corta en una máquina parada).
std::optional<std::string> Simplifica(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite);

// Lo que se dice cuando no sale (Windows-1252); plazo es el tiempo que se le dio.
inline std::string MensajeRendicion(MotivoRendicion motivo, std::chrono::milliseconds plazo) {
    switch (motivo) {
        case MotivoRendicion::Terminos:
            return std::string("el resultado tiene más de "_ansi) + std::to_string(kMaxTerminosSimplificar) + std::string(" términos"_ansi);
        case MotivoRendicion::Grado:
            return std::string("el resultado tiene grado mayor que "_ansi) + std::to_string(kMaxGradoSimplificar);
        case MotivoRendicion::Tiempo:
            return std::string("tardaría más de "_ansi) + std::to_string(plazo.count()) + " ms";
        case MotivoRendicion::Trabajo:
            return std::string("simplificarlo pide más de "_ansi) + std::to_string(kMaxTrabajoSimplificar) +
                   std::string(" operaciones con términos"_ansi);
        case MotivoRendicion::Cifras:
            return std::string("el resultado tiene números de más de "_ansi) + std::to_string(kMaxCifrasSimplificar) +
                   " cifras";
        case MotivoRendicion::Ninguno: break;
    }
    return {};
}

// Tamaño de una expresión del lenguaje: operadores (también el menos unario) y llamadas a función.
int TamanoExpresion(std::string_view texto);

}  // namespace calquin
