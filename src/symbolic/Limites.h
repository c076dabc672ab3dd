// Límites del calculador para que ningún cálculo agote la pila, la memoria o el tiempo.
#pragma once

#include <atomic>
#include <cstddef>

#include "symbolic/ErroresCalc.h"

namespace calquin {

// Niveles de llamadas anidadas del analizador, la aritmética y las comparaciones juntos.
inline constexpr int kProfundidadMaxima = 400;
// Trabajo de una operación pública: productos de términos al multiplicar sumas, valores
// nuevos y bytes de texto nuevo. Con ellos cualquier entrada acaba en menos de un segundo y
// sin pasar de unos cientos de megas, o se para con DemasiadoLarga.
inline constexpr std::size_t kProductosMaximos = 50000;
inline constexpr std::size_t kValoresMaximos = 500000;
inline constexpr std::size_t kBytesMaximos = std::size_t{8} << 20;

class ControlProfundidad {
public:
    // Marca un nivel mientras vive; pasar del máximo levanta DemasiadoAnidada. Es también el
    // punto donde se mira la bandera de cancelación: cada cuenta pasa por aquí.
    class Nivel {
    public:
        explicit Nivel(ControlProfundidad& control) : control_(control) {
            control_.Comprueba();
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
    // Al empezar cada operación pública.
    void NuevaOperacion() {
        nivel_ = 0;
        productos_ = 0;
    }
    void Cancelacion(const std::atomic<bool>* bandera) { bandera_ = bandera; }
    void Comprueba() const {
        if (bandera_ && bandera_->load(std::memory_order_relaxed)) Lanza(ErrorCalc::Cancelado);
    }
    // Cuenta n productos de términos de la operación en curso.
    void Productos(std::size_t n) {
        productos_ += n;
        if (productos_ > kProductosMaximos) Lanza(ErrorCalc::DemasiadoLarga);
    }

private:
    int nivel_ = 0;
    std::size_t productos_ = 0;
    const std::atomic<bool>* bandera_ = nullptr;
};

}  // namespace calquin
