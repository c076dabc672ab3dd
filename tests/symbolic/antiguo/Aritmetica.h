// Aritmética simbólica sobre texto canónico: cada operación recibe y devuelve forma canónica.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "antiguo/ComparaTexto.h"
#include "antiguo/Limites.h"
#include "antiguo/ModeloTexto.h"
#include "antiguo/SumaAcumulada.h"

namespace calquin::antiguo {

struct ConfigCalc {
    bool calcExpNum = false;
    bool resolveConst = false;
    char puntoDec = '.';
};

class Aritmetica {
public:
    Aritmetica(ModeloTexto& modelo, ComparaTexto& compara, const ConfigCalc& config, ControlProfundidad& profundidad)
        : m_(modelo), cmp_(compara), cfg_(config), prof_(profundidad) {}

    std::string Negar(std::string_view a);
    std::string Sumar(std::string_view a, std::string_view b);
    std::string Restar(std::string_view a, std::string_view b);
    std::string Multiplicar(std::string_view a, std::string_view b);
    // Denominador "0": "Intentó dividir por cero".
    std::string Dividir(std::string_view a, std::string_view b);
    std::string Elevar(std::string_view a, std::string_view b);

    // Suma o resta encadenada (a + b - c ...): da lo mismo que Sumar y Restar uno tras otro,
    // pero el total no se vuelve a preparar en cada paso.
    struct Cadena {
        std::optional<SumaAcumulada> lista;  // el total, cuando se lleva como lista
        std::string texto;                   // el total, si no
    };
    Cadena EmpiezaCadena(std::string inicial) { return {std::nullopt, std::move(inicial)}; }
    void Encadena(Cadena& cadena, std::string_view b, bool resta);
    std::string TerminaCadena(Cadena& cadena);

    // Piezas de las anteriores, a la vista para las pruebas.
    std::string SumaTerminos(std::string_view a, std::string_view b);
    std::string MultTerminos(std::string_view a, std::string_view b);
    std::string SimplificaTermino(std::string_view t);
    std::string CombinaFactores(std::vector<std::string> factores);
    std::string SimplificaFraccion(std::string_view n, std::string_view d);

    // Valor de un número escrito por el calculador; desbordamiento si no cabe en un double.
    double Valor(std::string_view numero) const;
    std::string Texto(double valor) const;

private:
    TerminoPreparado Prepara(std::string texto);
    std::vector<TerminoPreparado> PreparaTodos(std::string_view suma);
    SumaAcumulada NuevaSuma(std::string_view inicial);
    // Un total o una fila de un solo término entre paréntesis cambia al quitárselos.
    bool Regular(const TerminoPreparado* unico);

    // Numerador y denominador sin otra fracción dentro.
    ModeloTexto::Fraccion Fraccion(std::string_view s);
    std::string ElevaGeneral(std::string_view a, std::string_view b);
    bool JuntarExponentesVale(std::string_view base, std::string_view e, std::string_view b);

    ModeloTexto& m_;
    ComparaTexto& cmp_;
    const ConfigCalc& cfg_;
    ControlProfundidad& prof_;
};

}  // namespace calquin::antiguo
