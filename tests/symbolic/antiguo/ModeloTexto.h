// Cortes del texto canónico en sumandos, factores, coeficiente, base y exponente, y fracción.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer/AnaLex.h"
#include "symbolic/TokensCalc.h"

namespace calquin::antiguo {

// Permite buscar con string_view en un mapa de std::string sin crear la cadena.
struct HashTexto {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Trabaja con el segundo analizador del calculador, así nunca parte un número ni un nombre.
// Los mismos textos cortos se examinan miles de veces al multiplicar sumas: se recuerdan
// sus piezas hasta que cambie el separador decimal.
class ModeloTexto {
public:
    explicit ModeloTexto(AnaLex& lexer) : lexer_(lexer) {}
    // El último texto recordado apunta dentro del mapa propio: una copia lo compartiría.
    ModeloTexto(const ModeloTexto&) = delete;
    ModeloTexto& operator=(const ModeloTexto&) = delete;

    // Posición (desde 1) del primer operador de ops fuera de paréntesis en o tras inicio;
    // 0 si no hay. Un signo justo detrás de "*", "·", "/" o "^" no cuenta: es del factor.
    int32_t BuscaOpr(std::string_view s, std::string_view ops, int32_t inicio);

    // Cada término con su signo; "" da un término vacío.
    std::vector<std::string> SeparaSumandos(std::string_view s);
    // Cortes en cada "*" o "·" de fuera de paréntesis; "/" no corta.
    std::vector<std::string> SeparaFactores(std::string_view s);

    struct CoefResto {
        std::string coef;  // el número con su signo, o "1" / "-1"
        std::string resto;
    };
    CoefResto SeparaCoef(std::string_view termino);

    struct BaseExp {
        std::string base;
        std::string exp;
    };
    BaseExp SeparaPotencia(std::string_view factor);

    struct Fraccion {
        std::string num;
        std::string den;
    };
    Fraccion SeparaFraccion(std::string_view s);
    bool EsFraccion(std::string_view s) { return BuscaOpr(s, "/", 1) != 0; }

    std::string QuitaParentesis(std::string_view s);

    // Un solo número sin signo.
    bool EsNumero(std::string_view s);
    // Valor de un número con signo opcional y paréntesis redundantes ("-2", "(-0.5)").
    std::optional<double> ValorLiteral(std::string_view s);
    // Lo mismo o un cociente de dos de ellos ("1/2", "(-1)/3").
    std::optional<double> ValorConstante(std::string_view s);

    std::string ParentizaBase(std::string_view s);
    std::string ParentizaExp(std::string_view s);
    std::string ParentizaSuma(std::string_view s);

    struct Pieza {
        Tok tok;
        int32_t ini;  // desde 0
        int32_t largo;
    };
    const std::vector<Pieza>& Piezas(std::string_view s);
    char PuntoDec() const;
    // Hay que llamarlo al cambiar la configuración del analizador.
    void OlvidaPiezas() {
        recuerdo_.clear();
        recordados_ = 0;
        ultimo_ = nullptr;
    }

private:
    // Posiciones (desde 0) de los operadores de ops que BuscaOpr aceptaría, en orden.
    std::vector<int32_t> Operadores(std::string_view s, const std::vector<Pieza>& piezas, std::string_view ops);

    AnaLex& lexer_;
    std::unordered_map<std::string, std::vector<Pieza>, HashTexto, std::equal_to<>> recuerdo_;
    std::size_t recordados_ = 0;
    // Casi siempre se pide el mismo texto varias veces seguidas: se mira antes de calcular el hash.
    const std::pair<const std::string, std::vector<Pieza>>* ultimo_ = nullptr;
    std::vector<Pieza> leidas_;  // se reutiliza al partir: cada lista recordada pide su medida justa
};

}  // namespace calquin::antiguo
