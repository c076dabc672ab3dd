// Gancho de avisos: los mensajes que el núcleo debe mostrar (mal uso de su configuración).
#pragma once

#include <functional>
#include <string_view>

namespace calquin {

// Nombre del ejecutable con que empiezan los títulos de los avisos.
inline constexpr std::string_view kNombrePrograma = "Calquin";

// Recibe título y texto en Windows-1252. La interfaz lo muestra en un cuadro de mensaje;
// las pruebas lo registran.
using ManejadorAviso = std::function<void(std::string_view titulo, std::string_view texto)>;

// Instala el manejador y devuelve el anterior. Sin manejador los avisos se descartan.
ManejadorAviso InstalaAviso(ManejadorAviso manejador);

// Muestra texto con el título kNombrePrograma + sufijo (p. ej. ".AnaLex.AñadePC").
void Avisa(std::string_view sufijoTitulo, std::string_view texto);

}  // namespace calquin
