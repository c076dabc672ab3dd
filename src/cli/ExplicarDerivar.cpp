#include "cli/ExplicarDerivar.h"

#include "editor/Codificacion.h"
#include "resultado/TextoExplicacion.h"

namespace calquin {

std::string AplicaExplicar(OpcionesDerivar& o, std::string_view arg, const std::optional<std::string>& valor) {
    if (arg == "--exportar-solucion") {
        o.ExportarSolucion = valor.value_or("");
        if (o.ExportarSolucion->empty()) return "--exportar-solucion: falta el nombre del archivo";
        return {};
    }
    if (!valor || *valor == "breve") o.Explicar = NivelExplicacion::Breve;
    else if (*valor == "detallada") o.Explicar = NivelExplicacion::Detallada;
    else return "--explicar: el nivel es «breve» o «detallada»";
    return {};
}

std::string ValidaExplicar(const OpcionesDerivar& o) {
    if (!o.Explicar && !o.ExportarSolucion) return {};
    if (o.PasoAPaso || o.Calc || o.Resultado.Activas())
        return "--explicar y --exportar-solucion no van con --paso-a-paso, --calc, --simplificar, --latex, --en ni "
               "--comprobar";
    if (o.ExportarSolucion && (o.Lineas || o.Archivos.size() > 1))
        return "--exportar-solucion escribe la solución de un solo guion; no va con --lineas";
    return {};
}

void EscribeExplicacion(std::string_view documento, const OpcionesDerivar& o, std::string& salida) {
    const Explicacion e = Explicacion::Calcula(documento, o.Ajustes, o.Explicar.value_or(NivelExplicacion::Breve));
    for (const std::string& linea : LineasExplicacion(e)) {
        salida += Utf8DeAnsi(linea);
        salida += '\n';
    }
}

}  // namespace calquin
