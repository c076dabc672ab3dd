// Límites del calculador para que ningún texto agote la pila, la memoria o el tiempo.
#pragma once

#include <cstddef>
#include <string>

#include "symbolic/ErroresCalc.h"

namespace calquin::antiguo {

// Niveles de llamadas anidadas del analizador, la aritmética y las comparaciones juntos.
inline constexpr int kProfundidadMaxima = 400;
// Caracteres de la entrada y de cualquier texto intermedio.
inline constexpr std::size_t kLargoMaximo = 65536;
// Productos de términos al multiplicar dos sumas.
inline constexpr std::size_t kProductosMaximos = 4096;

class ControlProfundidad {
public:
    // Marca un nivel mientras vive; pasar del máximo levanta DemasiadoAnidada.
    class Nivel {
    public:
        explicit Nivel(ControlProfundidad& control) : control_(control) {
            if (++control_.nivel_ > kProfundidadMaxima) {
                --control_.nivel_;
                Lanza(ErrorCalc::DemasiadoAnidada);
            }
        }
        ~Nivel() { --control_.nivel_; }
        Nivel(const Nivel&) = delete;
        Nivel& operator=(const Nivel&) = delete;

    private:
        ControlProfundidad& control_;
    };

    void Reinicia() { nivel_ = 0; }

private:
    int nivel_ = 0;
};

// Devuelve el texto si cabe; si no, levanta DemasiadoLarga.
inline std::string Acota(std::string texto) {
    if (texto.size() > kLargoMaximo) Lanza(ErrorCalc::DemasiadoLarga);
    return texto;
}

}  // namespace calquin::antiguo
