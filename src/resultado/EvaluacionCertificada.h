// Valor de una expresión con cota de error garantizada (aritmética de bolas), en un punto o en una caja.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "syntax/Arbol.h"

namespace calquin {

// [centro - radio, centro + radio]; con radio 0, el double exacto.
struct Intervalo {
    double centro = 0, radio = 0;
};

enum class Certeza : uint8_t {
    Valor,       // el valor verdadero está en [valor - radio, valor + radio]
    NoDefinida,  // con certeza sin valor real: fuera del dominio o un divisor exactamente 0
    Incierta,    // no se sabe: un polo o un borde del dominio dentro de la bola
    Desborda,    // tiene valor, pero no cabe en un double
};

struct ValorCertificado {
    Certeza certeza = Certeza::Incierta;
    double valor = 0;  // el centro redondeado a double
    double radio = 0;  // cota del error; incluye ese redondeo

    bool Definida() const { return certeza == Certeza::Valor; }
    // Con valor y una cota menor que relativo por el tamaño del valor (o exacto).
    bool Preciso(double relativo) const;
    // Los dos valores son distintos con certeza: sus bolas no se tocan.
    bool DistintoDe(const ValorCertificado& otro) const;
};

// Una evaluación; los métodos de EvaluacionCertificada son atajos de ésta.
struct PedidoCertificado {
    std::span<const Intervalo> caja;
    int derivadaDe = -1;     // índice de la variable; -1 para el valor
    bool subePrecision = false;  // sólo en un punto: con una caja no estrecha nada
    double relativo = 1e-12;
    int bits = 64;           // de partida; con subePrecision, hasta bitsMaximos
    int bitsMaximos = 1024;
};

// Se compila una vez desde el árbol (el árbol puede liberarse después) y se evalúa muchas.
// Los números se toman del texto escrito, exactos; Pi y e son los verdaderos. Los dominios
// son los de las matemáticas: ArcSin(1) vale, Ln(0) no; la potencia de un negativo vale si el
// exponente es entero o un racional escrito de denominador impar ((-8)^(1/3) es -2).
// Las copias comparten el programa y pueden usarse desde varios hilos a la vez.
class EvaluacionCertificada {
public:
    // variables: nombres (sin distinguir mayúsculas), en el orden de los valores. Sin valor si
    // la expresión usa otra variable; su nombre queda en desconocida.
    static std::optional<EvaluacionCertificada> Compila(const Arbol& arbol, Nodo n,
                                                        std::span<const std::string_view> variables,
                                                        std::string* desconocida = nullptr);

    // En un punto (los doubles son exactos): sube la precisión hasta que la cota sea menor que
    // relativo o se llegue a bitsMaximos. Un polo exacto (1/(x-x)) es NoDefinida; uno que la
    // bola no separa del 0 (1/Sin(Pi)) queda Incierta.
    ValorCertificado En(std::span<const double> punto, double relativo = 1e-12, int bitsMaximos = 1024) const;
    // La derivada parcial respecto de la variable, por derivación automática en bolas: no usa
    // las reglas de derivación del lenguaje, y sirve para comprobarlas.
    ValorCertificado DerivadaEn(std::span<const double> punto, std::size_t variable, double relativo = 1e-12,
                                int bitsMaximos = 1024) const;

    // Sobre una caja (un intervalo por variable) con bits de precisión: la bola contiene el
    // valor en cada punto de la caja. Incierta si algún punto de la caja puede no tenerlo.
    ValorCertificado EnIntervalo(std::span<const Intervalo> caja, int bits = 128) const;
    ValorCertificado DerivadaEnIntervalo(std::span<const Intervalo> caja, std::size_t variable, int bits = 128) const;

    ValorCertificado Evalua(const PedidoCertificado& pedido) const;
    bool Usa(std::size_t variable) const;

private:
    std::shared_ptr<const void> programa_;
};

}  // namespace calquin
