// Partes que nombran la variable pero valen siempre lo mismo, y resultados sin valor en ningún punto.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "derivative/ReglasDerivada.h"
#include "symbolic/CalcSimbolic.h"

namespace calquin {

class ConstantesOcultas {
public:
    // calc debe evaluar las funciones de números (CalcExpNum).
    ConstantesOcultas(ReglasDerivada& reglas, CalcSimbolic& calc, std::string_view varDep, std::string_view varInd)
        : reglas_(reglas), calc_(calc), varDep_(varDep), varInd_(varInd) {}

    // Las funciones y potencias más externas del lado que dependen de las variables sólo
    // por su texto: el calculador las deja en un número («ArcSin(x/x)», «(x-x)^0.5»). Su
    // derivada es 0. Si el calculador dice que una parte no tiene valor, ninguna: la
    // ecuación no lo tiene en ningún punto y no hay derivada que recuperar.
    // Devuelve false en ese caso.
    bool Busca(Nodo lado, std::vector<Nodo>& halladas);

    // Cierto si el texto no tiene valor en ningún punto: una parte constante sin valor
    // («Ln(Log(1))») o un cociente que el calculador ve por cero.
    bool SinValorEnNingunPunto(std::string_view texto);

    // Sin calcular: si el texto llama a una función con un argumento sin variables
    // («Sin(0)»). Un resultado que no tiene eso tampoco tiene dónde perder el valor.
    bool LlamaConConstante(std::string_view texto) const;

    // Más allá no se busca: sólo es un arreglo para ecuaciones de guion, no para textos enormes.
    static constexpr std::size_t kLargoMaximo = 4096;

private:
    enum class Clase { Variable, Constante, SinValor };
    bool BuscaEn(Nodo n, std::vector<Nodo>& halladas);
    Clase Clasifica(Nodo n);

    ReglasDerivada& reglas_;
    CalcSimbolic& calc_;
    std::string varDep_, varInd_;
    bool rescatada_ = false;  // Clasifica dio por constante una función que el calculador no evalúa
};

}  // namespace calquin
