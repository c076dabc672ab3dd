// Derivadas por cocientes de diferencias y puntos sobre una curva implícita, con el oráculo.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "Oraculo.h"

namespace oraculo {

// Derivada de g en t por diferencias centradas de cinco puntos con dos pasos; NaN si las dos
// estimaciones no coinciden (cerca de una singularidad, de un salto o del borde del dominio).
double Parcial(const std::function<double(double)>& g, double t);

// dy/dx de la ecuación izquierdo = derecho en el punto, como -F_x/F_y con F = izquierdo -
// derecho; cada miembro se deriva por separado, para no perder las cifras de uno pequeño
// frente a otro enorme. NaN donde no se puede estimar. dep e ind sin importar mayúsculas.
double PendienteImplicita(std::string_view ecuacion, std::string_view dep, std::string_view ind,
                          const Valores& punto);

// Valor de dep que pone el punto sobre la curva, por Newton desde el que trae el punto;
// nullopt si no converge o si ahí la curva no se puede despejar en dep (F_y casi 0).
std::optional<double> SobreLaCurva(std::string_view ecuacion, std::string_view dep, const Valores& punto);

}  // namespace oraculo
