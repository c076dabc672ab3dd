// Fórmula compuesta en piezas colocadas: la interfaz da las medidas del tipo de letra y dibuja las piezas.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calquin {

// Windows-1252 no tiene signo menos ni pi: dos bytes que esa tabla deja sin asignar hacen de
// marca y la interfaz los cambia por U+2212 y U+03C0, al medir y al dibujar.
inline constexpr char kMenosFormula = '\x81';
inline constexpr char kPiFormula = '\x8D';

enum class EstiloFormula : uint8_t {
    Variable,  // cursiva
    Recto,     // números y nombres de función
    Operador,  // + − · = y paréntesis
};

// Medidas del tipo de letra, en las mismas unidades que tam (p. ej. píxeles).
class MetricaFormula {
public:
    virtual ~MetricaFormula() = default;
    virtual double Ancho(std::string_view texto, EstiloFormula estilo, double tam) const = 0;
    virtual double Ascenso(double tam) const = 0;
    virtual double Descenso(double tam) const = 0;
};

// Coordenadas con el origen en el extremo izquierdo de la línea base de la fórmula e y hacia
// abajo (como en pantalla): lo que sube por encima de la base tiene y negativa.
struct PiezaFormula {
    enum class Tipo : uint8_t {
        Texto,       // x, y: comienzo de su línea base; ancho medido; alto = ascenso + descenso
        Raya,        // raya de fracción: rectángulo x, y (arriba), ancho, alto (grosor)
        Parentesis,  // paréntesis estirado a su contenido: rectángulo x, y (arriba), ancho, alto
        Radical,     // signo de raíz sin la raya de encima (que es otra Raya): rectángulo x, y (arriba), ancho, alto
    };
    Tipo tipo = Tipo::Texto;
    double x = 0, y = 0, ancho = 0, alto = 0;
    std::string texto;  // Texto: Windows-1252 con las marcas de arriba
    EstiloFormula estilo = EstiloFormula::Recto;
    double tam = 0;     // tamaño de letra de la pieza (los exponentes van más pequeños)
    bool abre = true;   // Parentesis: "(" o ")"
};

struct Formula {
    double ancho = 0, ascenso = 0, descenso = 0;  // caja total: ascenso sobre la base, descenso bajo ella
    std::vector<PiezaFormula> piezas;
};

}  // namespace calquin
