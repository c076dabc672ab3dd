// Aritmética simbólica sobre valores canónicos: cada operación recibe y devuelve forma canónica.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/Limites.h"
#include "symbolic/SumaAcumulada.h"
#include "symbolic/Valores.h"

namespace calquin {

struct ConfigCalc {
    bool calcExpNum = false;
    bool resolveConst = false;
    char puntoDec = '.';
};

class Aritmetica {
public:
    Aritmetica(Valores& valores, const ConfigCalc& config, ControlProfundidad& profundidad)
        : v_(valores), cfg_(config), prof_(profundidad) {}

    Val Negar(Val a);
    Val Sumar(Val a, Val b);
    Val Restar(Val a, Val b);
    Val Multiplicar(Val a, Val b);
    // Denominador "0": "Intentó dividir por cero".
    Val Dividir(Val a, Val b);
    Val Elevar(Val a, Val b);

    // Suma o resta encadenada (a + b - c ...): da lo mismo que Sumar y Restar uno tras otro,
    // pero el total no se vuelve a preparar en cada paso.
    struct Cadena {
        std::optional<SumaAcumulada> lista;  // el total, cuando se lleva como lista
        Val texto = kSinValor;               // el total, si no
    };
    Cadena EmpiezaCadena(Val inicial) { return {std::nullopt, inicial}; }
    void Encadena(Cadena& cadena, Val b, bool resta);
    Val TerminaCadena(Cadena& cadena);
    // La cadena de sólo a y b, recordada: el árbol repite sumas cortas en cada derivada.
    Val CadenaDe(Val a, Val b, bool resta);

    // Piezas de las anteriores, a la vista para las pruebas.
    Val SumaTerminos(Val a, Val b);
    Val MultTerminos(Val a, Val b);
    Val SimplificaTermino(Val t);
    // SimplificaTermino del texto a*b.
    Val SimplificaProducto(Val a, Val b);
    Val CombinaFactores(std::span<const Val> factores);
    // Cortes de un factor hecho de una pieza ("f(x)", "b^e"), como los daría leerlo.
    void AnotaFactorSuelto(Val f);
    Val SimplificaFraccion(Val n, Val d);

    // Valor de un número escrito por el calculador; desbordamiento si no cabe en un double.
    double Valor(std::string_view numero) const;
    double Valor(Val numero) const { return Valor(v_.Texto(numero)); }
    std::string Texto(double valor) const;

private:
    Val CalculaNegar(Val a);
    Val CalculaSumar(Val a, Val b);
    Val CalculaRestar(Val a, Val b);
    Val CalculaMultiplicar(Val a, Val b);
    Val CalculaDividir(Val a, Val b);
    Val CalculaElevar(Val a, Val b);
    // El término de los factores de a seguidos de los de b (b puede ser kSinValor).
    Val CalculaTermino(Val a, Val b);
    TerminoPreparado Prepara(Val texto);
    void PreparaTodos(Val suma, std::vector<TerminoPreparado>& ts);
    SumaAcumulada NuevaSuma(Val inicial);
    // Un total o una fila de un solo término entre paréntesis cambia al quitárselos.
    bool Regular(const TerminoPreparado* unico);

    // Numerador y denominador sin otra fracción dentro.
    Valores::Fraccion Fraccion(Val s);
    Val ElevaGeneral(Val a, Val b);
    // El valor de "base^exp", con las piezas ya entre paréntesis si hace falta.
    Val InternaPotencia(Val base, Val exp);
    bool JuntarExponentesVale(Val base, Val e, Val b);

    std::vector<TerminoPreparado> TomaFila();
    void DevuelveFila(std::vector<TerminoPreparado>&& f);

    Valores& v_;
    const ConfigCalc& cfg_;
    ControlProfundidad& prof_;
    ReservaSumas sumas_;
    std::vector<TerminoPreparado> depaso_;
    std::vector<std::vector<TerminoPreparado>> filasLibres_;
    struct Parte {
        Val f;
        Val base;
        Val exp;
        uint32_t clave;
    };
    std::vector<Parte> partes_;  // pila de CombinaFactores
    std::vector<Val> cortes_;
    std::string texto_;
    std::vector<uint32_t> inicios_;  // de paso para CalculaNegar
    std::vector<Val> negados_;
    std::string signo_;
    std::string cociente_;  // de paso para SimplificaFraccion
};

}  // namespace calquin
