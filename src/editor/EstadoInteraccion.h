// Lo que la vista recuerda entre eventos: parpadeo, arrastre con desplazamiento y medidas de la ventana.
#pragma once

#include <array>

#include "editor/MedidasVista.h"

namespace calquin {

enum class DireccionArrastre { Derecha, Izquierda, Arriba, Abajo };

// Mientras una dirección está ocupada, los movimientos del ratón sólo renuevan su coordenada.
struct ArrastreDireccion {
    bool Ocupado = false;
    float Coord = 0;  // x para derecha e izquierda, y para arriba y abajo
};

struct EstadoInteraccion {
    bool Parpadeo = false;
    std::array<ArrastreDireccion, 4> Arrastre{};
    MedidasSuperficie Superficie;
    // Interior de la ventana principal: incluye la barra de herramientas y la de estado.
    float AnchoVentana = 0, AltoVentana = 0;
};

}  // namespace calquin
