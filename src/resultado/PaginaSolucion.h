// La solución explicada como una página HTML5 que se basta sola, para repartirla en clase.
#pragma once

#include <string>
#include <string_view>

#include "resultado/Explicacion.h"

namespace calquin {

// UTF-8, lang="es", sin archivos ni programas aparte: la ecuación, cada paso con su regla en
// palabras y sus fórmulas en MathML, el resultado, la comprobación y la gráfica (svg, ya en
// SVG; vacío si no la hay). Es también XML bien formado.
std::string PaginaSolucion(const Explicacion& e, std::string_view svg);

// El elemento <svg> de un archivo SVG, sin la declaración XML ni el tipo de documento.
std::string_view ElementoSvg(std::string_view archivo);

}  // namespace calquin
