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

    // Lo mismo para n puntos a la vez: variables[i] apunta a los n valores de la variable i.
    // Cada instrucción recorre un bloque de puntos, así el bucle de instrucciones pesa poco.
    void EvaluaLote(const double* const* variables, std::size_t n, double* salida) const;

    bool Usa(std::size_t variable) const;
    std::size_t Instrucciones() const { return codigo_.empty() ? 0 : codigo_.size() - 1; }

    // Las operaciones con una variable o una constante a la derecha van en una sola
    // instrucción: la mitad de vueltas del bucle en las expresiones habituales.
    enum class Op : uint8_t {
        Constante, Variable, VariableElevada, Suma, Resta, Producto, Cociente, Potencia,
        SumaVariable, RestaVariable, ProductoVariable, CocienteVariable,
        SumaConstante, RestaConstante, ProductoConstante, CocienteConstante, PotenciaConstante,
        PotenciaEntera, Negativo, Funcion, Fin
    };
    struct Instruccion {
        Op op;
        uint8_t funcion;     // Funcion
        int32_t entero = 0;  // índice de variable o exponente entero
        double valor = 0;    // constante
        int32_t exponente = 0;  // VariableElevada
    };

private:
    std::vector<Instruccion> codigo_;
    std::vector<bool> usadas_;
    int pila_ = 0;  // profundidad máxima
};

}  // namespace calquin
