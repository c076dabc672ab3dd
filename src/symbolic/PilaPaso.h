// Pila de paso compartida por llamadas anidadas: cada nivel deja la pila como la halló.
#pragma once

#include <cstddef>
#include <vector>

namespace calquin {

// Al salir del nivel, la pila vuelve al tamaño que tenía al entrar.
template <class T>
class NivelPila {
public:
    explicit NivelPila(std::vector<T>& pila) : pila_(pila), base_(pila.size()) {}
    ~NivelPila() { pila_.resize(base_); }
    NivelPila(const NivelPila&) = delete;
    NivelPila& operator=(const NivelPila&) = delete;

    std::size_t Base() const { return base_; }

private:
    std::vector<T>& pila_;
    std::size_t base_;
};

}  // namespace calquin
