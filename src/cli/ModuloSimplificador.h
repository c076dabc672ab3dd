// Frontera del módulo que simplifica para calquin-derivar: FLINT sólo se carga cuando hay que simplificar.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "resultado/Simplificador.h"
#include "syntax/Arbol.h"

namespace calquin {

// El módulo se busca junto al ejecutable y, instalado, en su carpeta bajo libdir.
inline constexpr std::string_view kArchivoModuloSimplificador = "libcalquin-simplificador.so";

// Funciones visibles del módulo. Los dos lados se construyen juntos y se pasan tipos de C++:
// si cambia una firma, cambia el número y un módulo viejo no se confunde.
inline constexpr char kFuncionSimplifica[] = "calquin_simplifica_2";
inline constexpr char kFuncionTamanoExpresion[] = "calquin_tamano_expresion_1";

// Como SimplificaDetallado; false si se quedó sin memoria (ninguna excepción cruza la frontera).
using SimplificaModulo = bool(const Arbol& arbol, Nodo n, std::chrono::steady_clock::time_point limite,
                              const OpcionesSimplificar& opciones, Simplificacion& salida);
using TamanoExpresionModulo = int(std::string_view texto);

// Abre el módulo si aún no lo está; false (y lo dice una vez en la salida de errores) si falta.
bool SimplificadorDisponible();

}  // namespace calquin
