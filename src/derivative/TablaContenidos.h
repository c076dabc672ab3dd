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
    // La entrada del contenido; si no está, se pone con la que da nueva(), que no debe tocar
    // la tabla. Se busca una sola vez.
    template <class Nueva>
    uint32_t BuscaOPon(const Contenido& c, Nueva&& nueva);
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

template <class Nueva>
uint32_t TablaContenidos::BuscaOPon(const Contenido& c, Nueva&& nueva) {
    if ((usadas_ + 1) * 4 > ranuras_.size() * 3) Crece();
    const std::size_t mascara = ranuras_.size() - 1;
    std::size_t i = Inicio(c);
    for (; ranuras_[i].vuelta == vuelta_; i = (i + 1) & mascara)
        if (ranuras_[i].clave == c) return ranuras_[i].entrada;
    const uint32_t entrada = nueva();
    ranuras_[i] = {c, entrada, vuelta_};
    ++usadas_;
    return entrada;
}

}  // namespace calquin
