// Opciones de calquin-derivar leídas de la línea de órdenes y validadas como en el diálogo.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/OpcionesHoja.h"
#include "cli/OpcionesResultado.h"
#include "editor/AjustesDerivacion.h"
#include "resultado/Explicacion.h"

namespace calquin {

struct OpcionesDerivar {
    AjustesDerivacion Ajustes;
    bool PasoAPaso = false;
    bool Lineas = false;
    bool Ayuda = false;
    bool Version = false;
    std::optional<int> Ancho;         // columnas de la vista
    std::optional<int> Hilos;         // con --lineas; sin él, uno por núcleo
    std::optional<std::string> Calc;  // expresión en UTF-8
    std::optional<std::string> Grafica;  // archivo .png o .svg donde dibujar la curva
    std::optional<std::string> Respuesta;  // --respuesta, en UTF-8: la derivada del alumno
    std::optional<NivelExplicacion> Explicar;        // --explicar[=breve|detallada]
    std::optional<std::string> ExportarSolucion;     // página .html con la solución
    std::vector<std::string> Archivos;  // "-" es la entrada estándar
    OpcionesResultado Resultado;
    OpcionesHoja Hoja;
};

struct LecturaOpciones {
    std::optional<OpcionesDerivar> Opciones;
    std::string Error;  // UTF-8; vacío si las opciones valen
};

LecturaOpciones LeeOpciones(const std::vector<std::string>& argumentos);

}  // namespace calquin
