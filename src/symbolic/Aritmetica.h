// Aritmética simbólica sobre texto canónico: cada operación recibe y devuelve forma canónica.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/ComparaTexto.h"
#include "symbolic/Limites.h"
#include "symbolic/ModeloTexto.h"

namespace calquin {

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
    // Un término con su coeficiente, su resto y la clave del resto, para buscarle semejantes.
    struct Termino {
        std::string texto;  // con signo delante
        std::string coef;
        std::string resto;
        std::string clave;
        std::size_t hash;
    };
    using Terminos = std::vector<Termino>;

    Termino Prepara(std::string texto);
    Terminos PreparaTodos(std::string_view suma);
    Terminos SumaListas(const Terminos& a, const Terminos& b);
    static std::string Junta(const Terminos& t);
    // Una lista con un único término entre paréntesis cambia al quitárselos.
    bool ListaRegular(const Terminos& t);

    // Numerador y denominador sin otra fracción dentro.
    ModeloTexto::Fraccion Fraccion(std::string_view s);
    std::string ElevaGeneral(std::string_view a, std::string_view b);
    bool JuntarExponentesVale(std::string_view base, std::string_view e, std::string_view b);

    ModeloTexto& m_;
    ComparaTexto& cmp_;
    const ConfigCalc& cfg_;
    ControlProfundidad& prof_;
};

}  // namespace calquin
