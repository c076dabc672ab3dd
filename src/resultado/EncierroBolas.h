// Cotas seguras de una expresión de x en un intervalo, sobre la evaluación certificada: para aislar raíces.
#pragma once

#include <optional>
#include <string_view>

#include "resultado/EvaluacionCertificada.h"
#include "syntax/Arbol.h"

namespace calquin {

// [lo, hi] cerrado, en doubles redondeados hacia fuera.
struct Cota {
    double lo = 0, hi = 0;
    bool Positiva() const { return lo > 0; }
    bool Negativa() const { return hi < 0; }
    bool ContieneCero() const { return lo <= 0 && hi >= 0; }
};

class EncierroBolas {
public:
    // La expresión sólo puede usar la variable x (los parámetros ya sustituidos); sin valor si usa otra.
    static std::optional<EncierroBolas> Compila(const Arbol& arbol, Nodo n, std::string_view x);

    // Una cota de todos los valores en [a, b] (a == b: un punto). Sin valor si la expresión
    // puede no estar definida o no ser acotada en alguna parte de [a, b].
    std::optional<Cota> En(double a, double b) const;
    // Lo mismo para la derivada de la expresión (derivación automática, no las reglas del lenguaje).
    std::optional<Cota> Pendiente(double a, double b) const;
    // Lo que cuesta una llamada a En, en unidades de trabajo: crece con el tamaño de la
    // expresión y pesa más las funciones y potencias, que son las operaciones caras en bolas.
    long Coste() const { return coste_; }

private:
    EncierroBolas(EvaluacionCertificada e, long coste) : evaluacion_(std::move(e)), coste_(coste) {}
    EvaluacionCertificada evaluacion_;
    long coste_ = 1;
};

}  // namespace calquin
