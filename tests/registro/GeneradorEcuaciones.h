// Ecuaciones y expresiones al azar del lenguaje entero, bien y mal formadas, para el registro.
#pragma once

#include <cstdint>
#include <string>

#include "Azar.h"

namespace registro {

// Texto en Windows-1252; el documento separa sus líneas con CR LF como el editor.
struct EcuacionGenerada {
    std::string documento;
    std::string dep;
    std::string ind;
};

struct DespejeGenerado {
    std::string expresion;
    std::string nombre;
};

class GeneradorEcuaciones {
public:
    explicit GeneradorEcuaciones(uint64_t semilla) : azar_(semilla) {}

    // Documento con una ecuación (a veces comentarios, continuaciones o faltas) y las
    // variables con que se deriva.
    EcuacionGenerada Ecuacion();
    // y = F(G(H(...))): funciones anidadas de dos a cuatro niveles, explícita.
    EcuacionGenerada Anidada();
    // Expresión para el calculador: sobre todo bien formada, a veces con faltas.
    std::string Expresion();
    // Ecuación de una línea para IguCero.
    std::string EcuacionSimple();
    // Forma A*nombre^N + B (o parecida, o que no lo es) para Desp_axNb.
    DespejeGenerado Despeje();

private:
    std::string Suma(int hondo);
    std::string Termino(int hondo);
    std::string Factor(int hondo);
    std::string Exponente(int hondo);
    std::string Primario(int hondo);
    std::string Hoja();
    std::string Numero();
    std::string Nombre(std::string_view nombre);
    std::string Funcion();
    int Hondura();
    std::string Estropea(std::string texto);
    std::string Blancos(std::string texto, bool continuaciones);

    Azar azar_;
    std::string dep_ = "y";
    std::string ind_ = "x";
    bool conDep_ = false;  // la variable dependiente puede salir en las hojas
    int hiperbolicas_ = 0; // TgH y CtgH abiertas: anidadas cuestan exponencial hoy
    int sumasEnTermino_ = 0;
    int funciones_ = 0;
    int depUsada_ = 0;
};

}  // namespace registro
