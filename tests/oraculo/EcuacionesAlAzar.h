// Ecuaciones bien formadas al azar, explícitas e implícitas, con semilla fija: el material
// del contraste numérico de la derivada con el oráculo.
#pragma once

#include <cstdint>
#include <string>

#include "Oraculo.h"

namespace oraculo {

struct EcuacionAlAzar {
    std::string texto;  // Windows-1252, una sola línea
    std::string dep;
    std::string ind;
    bool implicita = false;
};

class EcuacionesAlAzar {
public:
    explicit EcuacionesAlAzar(uint64_t semilla) : estado_(semilla) {}

    EcuacionAlAzar Siguiente();

    // Entero en [a, b] y real en [a, b), de la misma sucesión: también para elegir los puntos.
    int Entre(int a, int b);
    double Real(double a, double b);

    // Las otras letras de las ecuaciones, constantes para la derivada, con su valor.
    static const Valores& Parametros();

private:
    EcuacionAlAzar Una();
    uint64_t Siguiente64();
    bool UnaDe(int n) { return Entre(1, n) == 1; }
    std::string Nombre(std::string_view nombre);
    std::string Blanco() { return UnaDe(3) ? " " : ""; }
    std::string Suma(int hondo);
    std::string Termino(int hondo);
    std::string Factor(int hondo);
    std::string Exponente(int hondo);
    std::string Primario(int hondo);
    std::string Hoja();

    uint64_t estado_;
    std::string dep_, ind_;
    bool conDep_ = false;
    int depUsada_ = 0;
    int funciones_ = 0;
    int hiperbolicas_ = 0;
};

}  // namespace oraculo
