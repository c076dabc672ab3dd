// Copia provisional de los tipos del panel de resultados hasta que llegue su cabecera.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calquin {
// No initialisers here or in the structs below: the numeric and bool members are undefined until
// braces or an assignment fill them.
struct Punto { double x, y; };
struct Trazo { std::vector<Punto> puntos; };
struct Marca { double valor; std::string texto; };
// World ranges together with their size in pixels: 8 units of x over 400 anchoPx is 50 pixels per
// unit.
struct VentanaGrafica { double xmin, xmax, ymin, ymax; int anchoPx, altoPx; };
struct Grafica {
    std::vector<Trazo> curva, derivada, tangente;
    std::vector<Marca> marcasX, marcasY;
    std::string aviso;
};
struct ValorEnPunto { bool valido; double x, y, pendiente; std::string tangente; std::string mensaje; };
// discrepancia may be empty, so test it before reading the point.
struct Verificacion { bool comprobada; int puntos; std::optional<Punto> discrepancia; std::string mensaje; };
enum class EstiloFormula : uint8_t { Variable, Recto, Operador };
// The virtual destructor lets an implementation be deleted through this base.
struct MetricaFormula { virtual ~MetricaFormula() = default;
    virtual double Ancho(std::string_view texto, EstiloFormula e, double tam) const = 0;
    virtual double Ascenso(double tam) const = 0; virtual double Descenso(double tam) const = 0; };
// One struct serves the three kinds, so a Raya piece carries a string too.
struct PiezaFormula { enum class Tipo : uint8_t { Texto, Raya, Parentesis };
    Tipo tipo; double x, y, ancho, alto; std::string texto; EstiloFormula estilo; double tam; bool abre; };
struct Formula { double ancho, ascenso, descenso; std::vector<PiezaFormula> piezas; };
}
