#include "cli/RespuestaDerivar.h"

#include "editor/CeldaTexto.h"
#include "editor/Codificacion.h"

namespace calquin {

std::string ValidaRespuesta(std::string_view utf8) {
    const std::string ansi = AnsiDeUtf8(utf8);
    if (ansi.find_first_not_of(" \t") == std::string::npos) return "la respuesta está vacía";
    if (ansi.size() > static_cast<std::size_t>(kMaxCeldas))
        return "la respuesta tiene " + std::to_string(ansi.size()) + " caracteres y una línea sólo admite " +
               std::to_string(kMaxCeldas);
    for (char c : ansi)
        if (c == '\r' || c == '\n') return "la respuesta debe ocupar una sola línea";
    return {};
}

std::string ValidaOpcionesOrden(const OpcionesDerivar& o) {
    if (o.Ajustes.Orden != 1 && o.PasoAPaso) return "--orden y --paso-a-paso no se pueden usar juntas";
    if (o.Ajustes.Orden != 1 && o.Calc) return "--orden no va con --calc";
    if (o.Respuesta) {
        if (o.PasoAPaso || o.Lineas || o.Calc || o.Grafica || o.Resultado.Activas())
            return "--respuesta sólo va con --orden, --dep, --ind y un guion";
        if (o.Archivos.size() > 1) return "--respuesta juzga la derivada de un solo guion";
    }
    return {};
}

}  // namespace calquin

namespace calquin {

int EscribeVeredicto(std::string_view, const OpcionesDerivar&, const std::string&, std::FILE*, std::FILE* errores) {
    std::fputs("calquin-derivar: --respuesta: esta versión todavía no juzga respuestas\n", errores);
    return 2;
}

}  // namespace calquin
