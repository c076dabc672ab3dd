// El estudio de la curva de un resultado ya derivado, con sus parámetros: lo que piden el panel y --estudio.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/AjustesDerivacion.h"
#include "resultado/EstudioCurva.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

// Intervalo [a, b] con a < b, ya comprobado. Sin puntos y con aviso si la ecuación no se puede estudiar.
EstudioCurva EstudiaResultado(const ResultadoDerivada& r, double a, double b);

// Los puntos del estudio como marcas de la gráfica.
void MarcaEstudio(Grafica& g, const EstudioCurva& e);

// Lee «A,B» (UTF-8) de --estudio: vacío si vale, si no el error en castellano.
inline constexpr std::size_t kMaxTextoIntervalo = 256;
std::string LeeIntervalo(std::string_view texto, double& a, double& b);

}  // namespace calquin
