// Lo que recuerdan los diálogos de buscar y reemplazar mientras dura el programa.
#pragma once

#include <cstdint>
#include <string>

namespace calquin {

struct DatosBuscar {
    int32_t FilaBusq = 0;  // donde empieza la próxima búsqueda
    int16_t ColBusq = 0;
    bool MayusMinus = false;
    bool PalCmp = false;
    std::string TextoBusq;
};

struct DatosReemp {
    bool MayusMinus = false;
    bool PalCmp = false;
    std::string TextoBusq;
    std::string TextoReemp;
};

// Comparación de las búsquedas: 0 exacta, 1 sin distinguir mayúsculas.
enum class Comparacion : int32_t { Exacta = 0, SinMayusculas = 1 };

}  // namespace calquin
