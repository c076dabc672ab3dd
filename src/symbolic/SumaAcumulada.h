// Suma de términos semejantes que se acumula fila a fila sin rehacer el total en cada fila.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "symbolic/Valores.h"

namespace calquin {

// Un término con su coeficiente, su resto y la clave de comparación del resto.
struct TerminoPreparado {
    Val texto = kSinValor;  // con su signo delante
    Val coef = kSinValor;
    Val resto = kSinValor;
    uint32_t clave = 0;
};

class ReservaSumas;

// Sumar(total, fila) repetido da el mismo texto: cada término del total se junta con el
// primer término libre de la fila que tenga su mismo resto; primero quedan los juntados, en
// el orden del total, luego los demás del total y al final los nuevos de la fila. Cada fila
// cuesta lo que ella mide, no lo que mide el total.
class SumaAcumulada {
public:
    // cero es el término "0" preparado: un total que se anula vuelve a ser "0", y ese "0"
    // también se junta con el primer número de la fila siguiente.
    SumaAcumulada(Valores& valores, ReservaSumas& reserva, std::span<const TerminoPreparado> inicial,
                  TerminoPreparado cero);
    SumaAcumulada(SumaAcumulada&& otra) noexcept;
    SumaAcumulada& operator=(SumaAcumulada&&) = delete;
    ~SumaAcumulada();

    void Suma(std::span<const TerminoPreparado> fila);

    std::size_t Cuantos() const { return vivos_; }
    std::size_t Largo() const { return largo_; }
    // El único término cuando Cuantos() es 1.
    const TerminoPreparado* Unico() const;
    Val Texto() const;

    // Memoria de una suma, que pasa de una a la siguiente.
    struct Memoria;

private:
    void Agrega(TerminoPreparado t, int64_t orden);
    void Muere(std::size_t i);
    // Índice de la clase de esa clave; con crea, la abre si no existe.
    uint32_t Clase(uint32_t clave, bool crea);

    Valores& v_;
    ReservaSumas& reserva_;
    std::unique_ptr<Memoria> m_;
    TerminoPreparado cero_;
    int64_t frente_ = 0;
    int64_t fondo_ = 0;
    std::size_t vivos_ = 0;
    std::size_t largo_ = 0;
    uint32_t vuelta_ = 0;  // número de la llamada a Suma en curso
};

// Memorias libres: sumas anidadas toman cada una la suya y la devuelven al acabar.
class ReservaSumas {
public:
    ReservaSumas();
    ~ReservaSumas();
    ReservaSumas(const ReservaSumas&) = delete;
    ReservaSumas& operator=(const ReservaSumas&) = delete;

    std::unique_ptr<SumaAcumulada::Memoria> Toma();
    void Devuelve(std::unique_ptr<SumaAcumulada::Memoria> m);

private:
    std::vector<std::unique_ptr<SumaAcumulada::Memoria>> libres_;
};

}  // namespace calquin
