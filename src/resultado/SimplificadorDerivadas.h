// El simplificador de las derivadas de orden superior: el del panel, con sus límites de trabajo.
#pragma once

#include <chrono>

#include "derivative/DerivadaSuperior.h"
#include "resultado/SimplificadaDelDocumento.h"

namespace calquin {

// Devuelve la forma simplificada si no es más larga; nada si pasa de un límite de trabajo.
// El plazo es sólo la red de una máquina parada: no decide lo que se escribe.
DerivadaSuperior::Simplificador SimplificadorDerivadas(std::chrono::milliseconds plazo = kPlazoSimplificar);

// Lo pone para las órdenes de orden superior del editor y de la herramienta (al arrancar).
void RegistraSimplificadorDerivadas();

}  // namespace calquin
