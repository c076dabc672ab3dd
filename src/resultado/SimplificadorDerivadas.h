// El simplificador de las derivadas de orden superior: el del panel, con un plazo por derivada.
#pragma once

#include <chrono>

#include "derivative/DerivadaSuperior.h"

namespace calquin {

// Devuelve la forma simplificada si no es más larga; nada si no acaba a tiempo.
DerivadaSuperior::Simplificador SimplificadorDerivadas(std::chrono::milliseconds plazo = std::chrono::milliseconds(50));

// Lo pone para las órdenes de orden superior del editor y de la herramienta (al arrancar).
void RegistraSimplificadorDerivadas();

}  // namespace calquin
