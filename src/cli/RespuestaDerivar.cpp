/*
 * Checks an answer proposed by the user and judges it against the computed derivative.
 * ValidaRespuesta and ValidaOpcionesOrden reject unusable text and option combinations, returning
 * an empty string when there is no objection. EscribeVeredicto then does the work, sending
 * verdicts to the output and failures to the error stream, with the exit code telling them apart.
 */
#include "cli/RespuestaDerivar.h"

#include "cli/ProgramaDerivar.h"
#include "cli/SalidaResultado.h"
#include "editor/CeldaTexto.h"
#include "editor/Codificacion.h"
#include "resultado/JuicioRespuesta.h"
#include "resultado/ResultadoDerivada.h"

namespace calquin {

std::string ValidaRespuesta(std::string_view utf8) {
    const std::string ansi = AnsiDeUtf8(utf8);
    if (ansi.find_first_not_of(" \t") == std::string::npos) return "la respuesta está vacía";
    // The length is measured after conversion to ANSI, so it is compared with the editor's line
    // limit in those characters and not in UTF-8 bytes.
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

// The caller must have checked that o.Respuesta holds a value, because it is dereferenced without
// a test.
int EscribeVeredicto(std::string_view documento, const OpcionesDerivar& o, const std::string& ruta, std::FILE* salida,
                     std::FILE* errores) {
    const ResultadoDerivada r = ResultadoDerivada::Calcula(documento, o.Ajustes);
    const std::string respuesta = AnsiDeUtf8(*o.Respuesta);
    const JuicioRespuesta j = JuzgaRespuesta(r, respuesta);
    if (j.veredicto == Veredicto::NoSeLee) {
        // Como un error del guion, pero situado en la respuesta.
        std::string lugar = "--respuesta:";
        // Columns count from 0 internally, so ErrCol 4 prints "--respuesta:5:"; a negative ErrLin
        // means the error has no position and the column is omitted.
        if (j.error.ErrLin >= 0) lugar += std::to_string(j.error.ErrCol + 1) + ":";
        std::fputs((lugar + " " + Utf8DeAnsi(j.texto) + "\n").c_str(), errores);
        return kSalidaErrorDerivacion;
    }
    if (!j.Correcta() && !j.Incorrecta()) {
        std::fputs((ruta + ": " + Utf8DeAnsi(j.texto) + "\n").c_str(), errores);
        // Derivada hecha y sin puntos donde comparar: como --comprobar cuando no comprueba nada.
        return r.Error().empty() ? kSalidaSinComprobar : kSalidaErrorDerivacion;
    }
    // An incorrect answer is still a verdict, so it goes to the normal output and differs only in
    // the exit code.
    std::fputs((Utf8DeAnsi(j.texto) + "\n").c_str(), salida);
    return j.Correcta() ? kSalidaBien : kSalidaIncorrecta;
}

}  // namespace calquin
