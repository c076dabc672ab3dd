// Opciones de calquin-derivar que piden lo que el panel de resultado calcula.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/AjustesDerivacion.h"
#include "resultado/Parametros.h"

namespace calquin {

struct OpcionesResultado {
    bool Simplificar = false;
    bool Comprobar = false;
    bool Latex = false;
    std::optional<std::string> En;  // «x=3,y=4» tal como se dio (UTF-8)
    // El punto de --en ya leído.
    double X = 0;
    std::optional<double> Y;
    std::optional<std::string> Estudio;     // «A,B» de --estudio tal como se dio
    double EstudioA = 0, EstudioB = 0;      // ya leídos
    std::optional<std::string> TextoParametros;  // «a=2,b=0.5» de --parametros
    Parametros ValoresParametros;

    bool Activas() const { return Simplificar || Comprobar || Latex || En.has_value() || Estudio.has_value(); }
};

bool OpcionResultadoConValor(std::string_view arg);

// Sin valor si arg no es una de estas opciones; si lo es, "" o el error.
std::optional<std::string> AplicaOpcionResultado(OpcionesResultado& o, std::string_view arg,
                                                 const std::optional<std::string>& valor);

// Lee el punto de --en con los nombres de las variables ya decididos; "" o el error.
std::string ValidaOpcionesResultado(OpcionesResultado& o, const AjustesDerivacion& ajustes);

}  // namespace calquin
