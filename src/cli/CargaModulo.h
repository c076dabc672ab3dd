// Carga de los módulos que calquin-derivar sólo abre con algunas opciones, junto al programa o instalados.
#pragma once

#include <string>
#include <string_view>

namespace calquin {

// La función visible funcion del módulo archivo, buscado junto al ejecutable y, instalado, en
// su carpeta bajo libdir; nullptr si no está o no la tiene, con el motivo en error (UTF-8).
// queEs nombra el módulo en los mensajes ("de dibujo") y sinEl dice lo que se pierde.
void* CargaFuncionDeModulo(std::string_view archivo, const char* funcion, std::string_view queEs,
                           std::string_view sinEl, std::string& error);

}  // namespace calquin
