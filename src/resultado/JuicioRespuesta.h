// Veredicto sobre la derivada que escribe el alumno: correcta, simplificable o qué error tiene.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/InformeError.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

enum class Veredicto : uint8_t {
    Correcta,
    Simplificable,  // equivalente y más larga que la simplificada
    EnParte,        // implícita: correcta en una parte de la curva
    Signo,
    Factor,
    FaltaInterior,  // regla de la cadena sin la derivada interior
    NoCoincide,
    OtraVariable,   // usa un nombre que la ecuación no tiene
    NoSeLee,        // error de sintaxis (o más larga que una línea)
    SinDecidir,     // no se halló dónde comparar, o se acabó el tiempo
};

struct JuicioRespuesta {
    Veredicto veredicto = Veredicto::SinDecidir;
    // Una línea en Windows-1252. Salvo con NoSeLee y SinDecidir, empieza por «Correcta» o
    // por «Incorrecta».
    std::string texto;
    // Con NoSeLee: el error de la respuesta, con ErrCol y ErrLen en su texto (ErrLin 0).
    InformeError error{0, -1, 0, 0, {}};

    bool Correcta() const {
        return veredicto == Veredicto::Correcta || veredicto == Veredicto::Simplificable ||
               veredicto == Veredicto::EnParte;
    }
    bool Incorrecta() const { return !Correcta() && veredicto != Veredicto::NoSeLee && veredicto != Veredicto::SinDecidir; }
};

// Un segundo como mucho, pase lo que pase.
inline constexpr std::chrono::milliseconds kPlazoJuicio{1000};

// respuesta es la expresión que el alumno da para la derivada del orden de r (Windows-1252,
// una línea). La equivalencia se decide con la forma simplificada donde el álgebra alcanza;
// si no, en puntos de la curva con valores con cota de error, sin usar nunca un punto donde
// una de las dos no esté definida.
JuicioRespuesta JuzgaRespuesta(const ResultadoDerivada& r, std::string_view respuesta,
                               std::chrono::milliseconds plazo = kPlazoJuicio);

}  // namespace calquin
