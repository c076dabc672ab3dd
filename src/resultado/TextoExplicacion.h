// La explicación como texto: una línea por cosa, las fórmulas en el lenguaje del guion con nombres españoles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resultado/Explicacion.h"
#include "resultado/Formula.h"
#include "resultado/NotacionDerivadas.h"
#include "syntax/Arbol.h"

namespace calquin {

// Una fórmula de la explicación leída en un árbol: su nodo y los de sus derivadas pendientes.
struct FormulaLeida {
    Nodo nodo = 0;
    std::vector<Nodo> partes;
};
std::optional<FormulaLeida> LeeFormula(const FormulaPaso& f, Arbol& arbol);
// Cómo se escriben sus pendientes y el diferencial; vale mientras e y l.
NotacionDerivadas Notacion(const Explicacion& e, const FormulaLeida& l);

// El texto de la fórmula con Sen, Tg, Raíz, d/dx(...) y dy/dx (Windows-1252).
std::string TextoFormula(const Explicacion& e, const FormulaPaso& f);
std::string TextoFormula(const Explicacion& e, std::string_view canonica);

// La fórmula como elemento <math> de MathML (UTF-8); igualada a otra si se da.
std::string MathMLFormula(const Explicacion& e, const FormulaPaso& f, const FormulaPaso* igual = nullptr);
// d/dx de la parte, la fórmula de antes de un paso.
FormulaPaso DerivadaDe(const Explicacion& e, std::string_view parte);

// Lo que dice una explicación demasiado larga.
std::string AvisoCortada();
// Lo que dice una cuyos pasos se dejaron de simplificar por el plazo.
std::string AvisoDetenida();

// Una fila de la explicación: su rótulo («Ecuación», «1. regla del producto», una frase) y,
// si la tiene, la fórmula «izquierda = derecha».
struct FilaExplicacion {
    std::string rotulo;  // Windows-1252; vacío en la última, la del resultado
    std::optional<FormulaPaso> izquierda, derecha;
    bool paso = false;   // una aplicación de una regla
};
// En orden: la ecuación, qué se hace, un paso por regla, el despeje y el resultado.
std::vector<FilaExplicacion> FilasExplicacion(const Explicacion& e);

// La fórmula de la fila dibujada, y cómo se lee en voz alta (Windows-1252).
Formula DisponeFila(const Explicacion& e, const FilaExplicacion& f, const MetricaFormula& m, double tam);
std::string LecturaFila(const Explicacion& e, const FilaExplicacion& f);

// Las líneas de la explicación (Windows-1252): una por fila, «rótulo: izquierda = derecha»;
// la de un paso es «N. regla: antes = después» y la última «dy/dx = resultado».
std::vector<std::string> LineasExplicacion(const Explicacion& e);

}  // namespace calquin
