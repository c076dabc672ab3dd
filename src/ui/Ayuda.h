// Llamada de ayuda común a todas las ventanas: abre la ayuda propia en el tema pedido.
#pragma once

#include <QString>

namespace calquin {

// Temas con que llaman las ventanas.
inline constexpr int kTemaConfiguracion = 1;
inline constexpr int kTemaContenido = 2;
inline constexpr int kTemaReemplazar = 4;
inline constexpr int kTemaBuscar = 5;

// Muestra la ventana de ayuda (una sola para todo el programa) en la página del tema; un
// tema desconocido abre el contenido. No es modal, así que el diálogo que la pide sigue
// abierto y usable.
void MuestraAyuda(int tema);

// Cierra y destruye la ventana de ayuda; la llama la ventana principal al cerrarse, porque
// la ayuda no es hija suya (si lo fuera, los diálogos modales la bloquearían).
void CierraAyuda();

// Página de los recursos que corresponde a un tema, p. ej. "qrc:/ayuda/buscar.html".
QString PaginaDeTema(int tema);

}  // namespace calquin
