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
    // Cada instrucción recorre un bloque de puntos y las funciones van de cuatro en cuatro:
    // los valores pueden diferir de Evalua en unas pocas unidades de la última cifra.
    void EvaluaLote(const double* const* variables, std::size_t n, double* salida) const;

    bool Usa(std::size_t variable) const;
    std::size_t Instrucciones() const { return codigo_.size() - 1; }

    // Código de registros: cada instrucción lee casillas y escribe otra. Las primeras casillas
    // son las variables y luego las constantes; cada subexpresión repetida se calcula una vez.
    enum class Op : uint8_t {
        Suma, Resta, Producto, Cociente, Potencia,
        SumaConstante, ProductoConstante, CocienteConstante, ConstanteMenos, ConstanteEntre, PotenciaConstante,
        PotenciaEntera, Cuadrado, Negativo, Exponencial, Funcion, SenoCoseno, Inversa, RaizImpar, Fin
    };
    struct Instruccion {
        Op op;
        uint8_t funcion = 0;    // Funcion
        uint8_t variante = 0;   // 1: a es lo que dio la anterior; 2: b lo es (sólo Evalua)
        uint32_t destino = 0;   // SenoCoseno deja el coseno en segundo
        uint32_t a = 0, b = 0;
        uint32_t segundo = 0;
        int32_t entero = 0;     // exponente de PotenciaEntera; en RaizImpar, 1 si el numerador es impar
        double valor = 0;       // constante de las operaciones con constante
    };

private:
    std::vector<Instruccion> codigo_;
    std::vector<double> constantes_;
    std::vector<bool> usadas_;
    uint32_t variables_ = 0;
    uint32_t casillas_ = 0;  // variables, constantes y temporales
    uint32_t resultado_ = 0;
};

}  // namespace calquin
