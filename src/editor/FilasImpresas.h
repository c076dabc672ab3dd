// Filas de papel de una línea que no cabe en el ancho de la página.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calquin {

// La línea en filas de como mucho columnas caracteres (al menos 8). Cada fila que sigue en
// la siguiente acaba en " _", como las líneas partidas del documento, y la continuación de
// un comentario empieza con "'", como las del resultado de Derivar. Se corta tras el último
// blanco que quepa o, sin blancos, delante de un operador; si no hay ninguno, donde llega.
std::vector<std::string> FilasImpresas(std::string_view linea, int columnas);

}  // namespace calquin
