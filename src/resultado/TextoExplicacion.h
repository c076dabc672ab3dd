// La explicación como texto: una línea por cosa, las fórmulas en el lenguaje del guion con nombres españoles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resultado/Explicacion.h"
#include "resultado/NotacionDerivadas.h"
#include "syntax/Arbol.h"

namespace calquin {

// Una fórmula de la explicación leída en un árbol, con lo que hace falta para escribirla.
struct FormulaLeida {
    Nodo nodo = 0;
    std::vector<Nodo> partes;
    NotacionDerivadas Notacion(const Explicacion& e) const;
};
std::optional<FormulaLeida> LeeFormula(const Explicacion& e, const FormulaPaso& f, Arbol& arbol);

// El texto de la fórmula con Sen, Tg, Raíz, d/dx(...) y dy/dx (Windows-1252).
std::string TextoFormula(const Explicacion& e, const FormulaPaso& f);
std::string TextoFormula(const Explicacion& e, std::string_view canonica);

// La fórmula como elemento <math> de MathML (UTF-8); igualada a otra si se da.
std::string MathMLFormula(const Explicacion& e, const FormulaPaso& f, const FormulaPaso* igual = nullptr);
// d/dx de la parte, la fórmula de antes de un paso.
FormulaPaso DerivadaDe(const Explicacion& e, std::string_view parte);

// Lo que dice una explicación demasiado larga.
std::string AvisoCortada();

// Las líneas de la explicación (Windows-1252): la ecuación, qué se hace, «N. regla: antes =
// después» por paso, el despeje y, la última, «dy/dx = resultado».
std::vector<std::string> LineasExplicacion(const Explicacion& e);

}  // namespace calquin
