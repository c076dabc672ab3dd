// Índice de contenidos a su entrada en las reglas: se vacía entre ecuaciones sin liberar memoria.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "derivative/Contenido.h"

namespace calquin {

class TablaContenidos {
public:
    static constexpr uint32_t kNinguna = UINT32_MAX;

    // Entrada guardada para el contenido, o kNinguna.
    uint32_t Busca(const Contenido& c) const;
    // El contenido no debe estar ya.
    void Pon(const Contenido& c, uint32_t entrada);
    // Olvida todo en tiempo constante; si creció mucho, devuelve la memoria.
    void Vacia();
    std::size_t Tamano() const { return usadas_; }

private:
    struct Ranura {
        Contenido clave;
        uint32_t entrada = kNinguna;
        uint32_t vuelta = 0;  // sólo vale la ranura de la vuelta actual
    };

    std::size_t Inicio(const Contenido& c) const;
    void Crece();

    std::vector<Ranura> ranuras_;  // potencia de dos, o vacía
    unsigned bits_ = 0;
    std::size_t usadas_ = 0;
    uint32_t vuelta_ = 1;
};

}  // namespace calquin
