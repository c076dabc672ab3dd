// Evaluador de una expresión compilado una vez desde el árbol: instrucciones planas sobre doubles.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/Arbol.h"

namespace calquin {

class ProgramaNumerico {
public:
    struct Compilado;

    // variables: nombres (sin distinguir mayúsculas), en el orden de los valores de Evalua.
    // Sin valor si la expresión usa otra variable; su nombre queda en desconocida.
    static std::optional<ProgramaNumerico> Compila(const Arbol& arbol, Nodo n,
                                                   std::span<const std::string_view> variables,
                                                   std::string* desconocida = nullptr);

    // NaN o infinito donde no está definida (división por cero, fuera de dominio, desborde).
    double Evalua(const double* valores) const;
    double operator()(double x) const { return Evalua(&x); }
    double operator()(double x, double y) const {
        const double v[2] = {x, y};
        return Evalua(v);
    }

    bool Usa(std::size_t variable) const;
    std::size_t Instrucciones() const { return codigo_.size(); }

    enum class Op : uint8_t { Constante, Variable, Suma, Resta, Producto, Cociente, Potencia, PotenciaEntera,
                              Negativo, Funcion };
    struct Instruccion {
        Op op;
        uint8_t funcion;  // Funcion
        int32_t entero;   // índice de variable o exponente entero
        double valor;     // Constante
    };

private:
    std::vector<Instruccion> codigo_;
    std::vector<bool> usadas_;
    int pila_ = 0;  // profundidad máxima
};

}  // namespace calquin
