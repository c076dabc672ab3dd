/*
 * Reads the command-line options that ask for result calculations, in two phases.
 * AplicaOpcionResultado keeps the text as given while arguments are still arriving;
 * ValidaOpcionesResultado turns it into numbers afterwards, since parameters and the point are
 * read against the variable names held in the settings. Both report errors as strings, empty
 * meaning success.
 */
#include "cli/OpcionesResultado.h"

#include <cmath>

#include "base/Caracteres.h"
#include "base/TextoNumero.h"
#include "editor/Codificacion.h"
#include "resultado/LecturaNumero.h"
#include "resultado/EstudioResultado.h"

namespace calquin {

namespace {

// Un número o una expresión sin variables (Pi/4), con el mismo lector que el panel.
std::optional<double> LeeValor(std::string_view t) { return LeeNumeroEscrito(t).valor; }

}  // namespace

bool OpcionResultadoConValor(std::string_view arg) {
    return arg == "--en" || arg == "--estudio" || arg == "--parametros" || arg == "--parámetros";
}

// A missing value is stored as empty text, so the option still counts as given and reaches
// validation. A repeated option keeps its last value.
std::optional<std::string> AplicaOpcionResultado(OpcionesResultado& o, std::string_view arg,
                                                 const std::optional<std::string>& valor) {
    if (arg == "--simplificar") o.Simplificar = true;
    else if (arg == "--comprobar") o.Comprobar = true;
    else if (arg == "--latex") o.Latex = true;
    else if (arg == "--en") o.En = valor.value_or("");
    else if (arg == "--estudio") o.Estudio = valor.value_or("");
    else if (arg == "--parametros" || arg == "--parámetros") o.TextoParametros = valor.value_or("");
    else return std::nullopt;
    return std::string();
}

std::string ValidaOpcionesResultado(OpcionesResultado& o, const AjustesDerivacion& a) {
    if (o.Estudio) {
        if (std::string e = LeeIntervalo(*o.Estudio, o.EstudioA, o.EstudioB); !e.empty()) return e;
    }
    if (o.TextoParametros) {
        std::string e = LeeParametros(*o.TextoParametros, a.VarInd, a.VarDep, o.ValoresParametros);
        if (!e.empty()) return e;
    }
    if (!o.En) return {};
    const std::string uso = "--en: se esperaba " + Utf8DeAnsi(a.VarInd) + "=NÚMERO o " + Utf8DeAnsi(a.VarInd) +
                            "=NÚMERO," + Utf8DeAnsi(a.VarDep) + "=NÚMERO";
    std::string texto = AnsiDeUtf8(*o.En);
    std::optional<double> x, y;
    std::size_t desde = 0;
    // The bound includes the end of the text so that a trailing comma yields an empty part,
    // rejected for lacking '=': "x=3," fails, as does empty text.
    while (desde <= texto.size()) {
        std::size_t coma = texto.find(',', desde);
        // For "x=Pi/4,y=2" the comma is at 6, so this part is "x=Pi/4" and the next starts at 7.
        std::string_view parte = std::string_view(texto).substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
        std::size_t igual = parte.find('=');
        if (igual == std::string_view::npos) return uso;
        std::string_view nombre = parte.substr(0, igual);
        auto v = LeeValor(parte.substr(igual + 1));
        if (!v) return uso;
        // Either order is accepted, but a name already read falls through to the error: "x=3,x=5"
        // is refused.
        if (CoincideSinMayusculas(nombre, a.VarInd) && !x) x = v;
        else if (CoincideSinMayusculas(nombre, a.VarDep) && !y) y = v;
        else return uso;
        if (coma == std::string::npos) break;
        desde = coma + 1;
    }
    // The dependent variable alone does not fix a point. X and Y are written only once the whole
    // text has been accepted.
    if (!x) return uso;
    o.X = *x;
    o.Y = y;
    return {};
}

}  // namespace calquin
