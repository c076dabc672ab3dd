// Suma de términos semejantes que se acumula fila a fila sin rehacer el total en cada fila.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace calquin::antiguo {

// Un término con su coeficiente, su resto y la clave de comparación del resto.
struct TerminoPreparado {
    std::string texto;  // con su signo delante
    std::string coef;
    std::string resto;
    std::string clave;
    std::size_t hash = 0;
};

// Sumar(total, fila) repetido da el mismo texto: cada término del total se junta con el
// primer término libre de la fila que tenga su mismo resto; primero quedan los juntados, en
// el orden del total, luego los demás del total y al final los nuevos de la fila. Cada fila
// cuesta lo que ella mide, no lo que mide el total.
class SumaAcumulada {
public:
    // cero es el término "0" preparado: un total que se anula vuelve a ser "0", y ese "0"
    // también se junta con el primer número de la fila siguiente.
    SumaAcumulada(std::vector<TerminoPreparado> inicial, TerminoPreparado cero, char puntoDec);

    void Suma(std::vector<TerminoPreparado> fila);

    std::size_t Cuantos() const { return vivos_; }
    std::size_t Largo() const { return largo_; }
    // El único término cuando Cuantos() es 1.
    const TerminoPreparado* Unico() const;
    std::string Texto() const;

private:
    struct Entrada {
        TerminoPreparado t;
        int64_t orden;
        bool vivo;
    };

    void Agrega(TerminoPreparado t, int64_t orden);
    void Muere(std::size_t i);
    std::vector<std::size_t> EnOrden() const;

    std::vector<Entrada> entradas_;
    // Índices vivos de cada clave, en el orden del total.
    std::unordered_map<std::string, std::vector<std::size_t>> clases_;
    std::vector<std::size_t> ceros_;
    TerminoPreparado cero_;
    int64_t frente_ = 0;
    int64_t fondo_ = 0;
    std::size_t vivos_ = 0;
    std::size_t largo_ = 0;
    char puntoDec_;
};

}  // namespace calquin::antiguo
