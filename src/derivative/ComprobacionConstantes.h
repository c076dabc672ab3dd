// Partes constantes de la ecuación sin valor (un cociente por cero, una función fuera de su dominio).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "derivative/ReglasDerivada.h"
#include "symbolic/CalcSimbolic.h"

namespace calquin {

struct ParteSinValor {
    int32_t numero;           // el error del calculador
    std::string descripcion;
    std::size_t desde, largo;  // en el texto normalizado de la ecuación
};

class ComprobacionConstantes {
public:
    // calc debe evaluar las funciones de números (CalcExpNum).
    ComprobacionConstantes(ReglasDerivada& reglas, CalcSimbolic& calc) : reglas_(reglas), calc_(calc) {}

    // La primera parte sin valor del lado, que empieza en desde del texto normalizado. Una
    // parte que depende de las variables no se mira entera: el despeje dirá lo suyo.
    std::optional<ParteSinValor> Primera(Nodo lado, std::size_t desde);

    // Una función que nombra la variable pero vale lo mismo en todo punto (Ctg(x-x),
    // ArcSin(x/x)): si su argumento queda en un número, si ese valor existe. nullopt si no es
    // una de ésas.
    std::optional<bool> ConstanteDisfrazadaVale(Nodo n);
    // Lo mismo con el error que tendría su constante (0 si vale).
    std::optional<int32_t> ErrorDeDisfrazada(Nodo n);

private:
    // El lugar de lo hallado, desde el principio del texto del nodo.
    std::optional<ParteSinValor> Mira(Nodo n, bool divisor);
    // Que el calculador no pueda dejar n en una constante (x+2, x/k, 3*x^2, x*y, Cos(x)).
    // vistas guarda las variables ya halladas.
    bool SiempreDepende(Nodo n, std::array<Nodo, 2>& vistas, std::size_t& cuantas, double& cifras);
    // El calculador sólo evalúa las funciones de un número sin signo: Ln(-1) le queda
    // escrito. El error de la primera función de la parte constante cuyo argumento sale de
    // su dominio según la tabla del lenguaje.
    std::optional<int32_t> FuncionSinValor(Nodo n);
    // El calculador o la tabla dicen que la parte constante n no vale: la cuenta exacta puede
    // decir que sí (ArcSin(1), en el borde del dominio).
    bool ValeDeVerdad(Nodo n);
    // Lo que los doubles dan por bueno cerca de un polo o de un borde (1/Sin(Pi), Tg(Pi/2)):
    // el error de la parte si la cuenta exacta dice que no vale.
    std::optional<int32_t> SinValorExacto(Nodo n, bool divisor);

    ReglasDerivada& reglas_;
    CalcSimbolic& calc_;
};

struct PosicionTexto {
    int32_t lin, col, largo;
};

// Dónde está en el documento el trozo [desde, desde+largo) del texto normalizado que sacó
// de él el comprobador (sin blancos, comentarios, continuaciones ni signos sobrantes).
PosicionTexto PosicionEnDocumento(std::string_view documento, std::string_view normalizado, std::size_t desde,
                                  std::size_t largo);

}  // namespace calquin
