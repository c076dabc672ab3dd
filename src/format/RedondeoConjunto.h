// Redondeo a decimales sobre el árbol: los números que redondeados por separado darían otro valor se calculan juntos.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "syntax/Arbol.h"

namespace calquin {

// Redondear por separado cada número de un cociente amplifica el error sin límite: 2*x/0.004
// con dos decimales daría 2*x/0. Donde el coeficiente impreso de un producto se alejaría más
// de media unidad de la última cifra del exacto, o una función quedaría sin valor, los
// números se juntan en uno (500*x) y se redondea una sola vez; un divisor numérico de una
// suma entre paréntesis se reparte entre sus términos.
class RedondeoConjunto {
public:
    explicit RedondeoConjunto(int16_t cifras);

    // El texto con los números redondeados; nullopt si redondear cada número por su lado ya
    // basta (el texto de siempre) o si no es una expresión que el árbol lea y escriba igual.
    std::optional<std::string> Redondea(std::string_view texto);

private:
    struct Factor {
        char op;
        Nodo nodo;
        bool listo;  // ya formateado
    };
    // Lo que los números de un producto aportan a su coeficiente y lo que queda sin ellos.
    struct Partes {
        double exacto = 1;
        double impreso = 1;  // con cada número redondeado por su lado; infinito si divide por 0
        bool hayNumeros = false;
        std::vector<Factor> resto;
    };

    Nodo Formatea(Nodo n);
    Nodo FormateaNumero(Nodo n);
    Nodo FormateaProducto(Nodo n);
    Nodo FormateaSuma(Nodo n);
    Nodo FormateaPotencia(Nodo n);
    // Cada número por su lado, salvo el cociente de números que empieza en cada factor.
    Nodo ProductoLlano(Nodo n);
    // Último factor del cociente de números que empieza en i; i si no hay.
    std::size_t FinCociente(std::span<const Operando> ops, std::size_t i, double& valor) const;
    Nodo FormateaFuncion(Nodo n);
    // El producto con su coeficiente escrito entero si redondeado sería 0 (un argumento o una
    // base que dejaría de depender de las variables); nullopt si no es el caso.
    std::optional<Nodo> SinCoeficienteCero(Nodo producto);
    // Un paréntesis que divide, sin su coeficiente numérico.
    struct Extraido {
        double exacto, impreso;
        Nodo resto;  // ya formateado
    };
    std::optional<Extraido> Extrae(Nodo base);
    // factores con el signo de op: su parte numérica se acumula en partes.
    void Separa(std::span<const Operando> factores, bool invertido, Partes& partes);
    void AnotaNumero(double exacto, double impreso, bool divide, Partes& partes);
    // Multiplica n por k: cada coeficiente se calcula exacto y se redondea una vez.
    Nodo Escala(Nodo n, double k);
    // k por los factores; sin redondea, k se escribe con todas sus cifras.
    Nodo ConCoeficiente(std::vector<Factor> resto, double k, bool redondea);
    Nodo NumeroConSigno(double v, bool redondea = true);
    Nodo ConSigno(Nodo n);
    bool QuitaSigno(Nodo& n);
    // Coeficiente numérico de un término de una suma; NaN si no tiene.
    double CoeficienteDe(Nodo termino);
    // Valor de un nodo sin variables (números, Pi, e y funciones de ellos); nullopt si
    // tiene variables o no tiene valor.
    std::optional<double> Puro(Nodo n) { return Valor(n, false); }
    // El mismo valor con cada número redondeado por su lado.
    std::optional<double> PorSeparado(Nodo n) { return Valor(n, true); }
    std::optional<double> Valor(Nodo n, bool redondeado);
    bool SoloNumeros(Nodo n) const;
    // Lo que entra en el coeficiente de un producto: los números, y lo constante que al
    // redondear sus números cambia de valor (Ln(1.004) con dos decimales); Pi o Ln(2) no.
    bool EsCoeficiente(Nodo n);
    double Tolerancia(double exacto) const;

    Arbol arbol_;
    // Lo formateado de cada nodo y si hubo que juntar números en él.
    std::unordered_map<Nodo, std::pair<Nodo, bool>> memoria_;
    std::unordered_map<Nodo, std::optional<double>> puros_[2];
    int16_t cifras_;
    bool juntado_ = false;
};

}  // namespace calquin
