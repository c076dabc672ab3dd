/*
 * Turns one derived equation into the output the user asked for: simplified or LaTeX form, value
 * and tangent at a point, numeric check and curve study. Each requested piece is gathered as
 * Windows-1252 text in a list, which is joined, converted to UTF-8 and written at the end, while
 * failures go to the error stream as they occur. The exit code is carried through the sections in
 * order, so a later one can see or replace what an earlier one set.
 */
#include "cli/SalidaResultado.h"

#include <cmath>
#include <vector>

#include "cli/ProgramaDerivar.h"
#include "cli/SalidaSimplificada.h"
#include "editor/Codificacion.h"
#include "editor/DerivacionOrden.h"
#include "resultado/EstudioResultado.h"
#include "resultado/ResultadoDerivada.h"
#include "resultado/TextoValor.h"

namespace calquin {

namespace {

void Escribe(std::FILE* f, std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), f); }

// fila counts from 0 and is shown from 1: fila 4 gives "ruta:5: ", and a negative one leaves the
// number out.
std::string Lugar(const std::string& ruta, int32_t fila) {
    return fila >= 0 ? ruta + ":" + std::to_string(fila + 1) + ": " : ruta + ": ";
}

}  // namespace

int EscribeResultado(std::string_view documento, const OpcionesDerivar& o, const std::string& ruta, int32_t fila,
                     std::FILE* salida, std::FILE* errores, const TextoDerivacion* derivacion) {
    const OpcionesResultado& p = o.Resultado;
    // This shortcut skips building a ResultadoDerivada, and needs a derivation already made and
    // free of error.
    if (derivacion && derivacion->Error.ErrNumber == 0 && SoloSimplificada(p))
        return EscribeSimplificada(o, *derivacion, Lugar(ruta, fila), salida, errores);
    ResultadoDerivada r = derivacion ? ResultadoDerivada::Desde(documento, o.Ajustes, *derivacion, nullptr, p.ValoresParametros)
                                     : ResultadoDerivada::Calcula(documento, o.Ajustes, nullptr, p.ValoresParametros);
    int codigo = kSalidaBien;
    if (!r.Valido()) {
        Escribe(errores, Lugar(ruta, fila) + Utf8DeAnsi(r.Error()) + "\n");
        // The blank line keeps one output line per equation, so results still match their input
        // lines.
        if (fila >= 0) Escribe(salida, "\n");
        return kSalidaErrorDerivacion;
    }
    std::vector<std::string> cosas;  // Windows-1252
    if (p.Simplificar || p.Latex) {
        // A failed simplification only warns; codigo does not change and the derivative is still
        // written.
        if (p.Simplificar && !r.Simplificada()) {
            // El motivo sale del límite que cortó, no de un plazo que quizá no se gastó.
            std::string motivo = r.MotivoSinSimplificar().empty() ? "no se pudo leer la forma simplificada"
                                                                   : Utf8DeAnsi(r.MotivoSinSimplificar());
            Escribe(errores, Lugar(ruta, fila) + "no se pudo simplificar: " + motivo +
                                 "; se escribe la derivada sin simplificar\n");
        }
        cosas.push_back(p.Latex ? r.Latex(p.Simplificar) : r.TextoPlano(p.Simplificar));
    }
    if (p.En) {
        // Con --decimales, los números del punto como los de la derivada.
        std::optional<int16_t> decimales;
        // Left empty when OutFracc is set; the same setting goes to EnPunto and to numero.
        if (!o.Ajustes.OutFracc) decimales = o.Ajustes.CifRedExt;
        auto numero = [&](double v) { return TextoValorRedondeado(v, decimales); };
        ValorEnPunto v = r.EnPunto(p.X, p.Y, decimales);
        if (v.valido) {
            std::string d = "d" + r.VarDep() + "/d" + r.VarInd();
            cosas.push_back(d + " = " + numero(v.pendiente) + " en (" + numero(v.x) + ", " + numero(v.y) + "); " +
                            (std::isfinite(v.pendiente) ? "tangente: " : "tangente vertical: ") + v.tangente);
            // Con --orden, también el valor de la derivada de ese orden.
            if (v.superior)
                cosas.back() += "; " + SimboloDerivada(r.Orden(), r.VarDep(), r.VarInd()) + " = " + numero(*v.superior);
        } else {
            Escribe(errores, Lugar(ruta, fila) + Utf8DeAnsi(v.mensaje) + "\n");
            // The empty field holds the column: a failed point between two other results gives
            // "a", tab, tab, "b".
            if (fila >= 0) cosas.emplace_back();
            codigo = kSalidaErrorDerivacion;
        }
    }
    if (p.Comprobar) {
        const Verificacion& c = r.Comprobacion();
        cosas.push_back(c.mensaje);
        // A mismatch replaces even an error left by the point section, whereas an inconclusive
        // check replaces only success.
        if (c.discrepancia) codigo = kSalidaNoCoincide;
        else if (!c.comprobada && codigo == kSalidaBien) codigo = kSalidaSinComprobar;
    }
    if (p.Estudio) {
        EstudioCurva e = EstudiaResultado(r, p.EstudioA, p.EstudioB);
        std::string lineas;  // Windows-1252
        auto añade = [&](const std::string& l) {
            // In single-line mode points are split by "; " because the tab already separates whole
            // results.
            if (!lineas.empty()) lineas += fila >= 0 ? "; " : "\n";
            lineas += l;
        };
        for (const PuntoNotable& q : e.puntos) añade(LineaPunto(q, r.VarInd(), r.VarDep()));
        if (!e.error.empty()) {
            // No se pudo estudiar (implícita, parámetro sin valor): es un fallo, como en --en.
            Escribe(errores, Lugar(ruta, fila) + Utf8DeAnsi(e.error) + "\n");
            codigo = std::max(codigo, kSalidaErrorDerivacion);
        } else if (!e.aviso.empty()) {
            añade(e.aviso);
        } else if (e.puntos.empty()) {
            añade(std::string("Ningún punto notable en ["_ansi) + TextoValor(p.EstudioA) + ", " + TextoValor(p.EstudioB) + "]");
        }
        if (!lineas.empty() || fila >= 0) cosas.push_back(lineas);
    }
    std::string texto;
    for (std::size_t i = 0; i < cosas.size(); ++i) {
        if (i > 0) texto += fila >= 0 ? '\t' : '\n';
        texto += cosas[i];
    }
    // With fila the newline goes out even when there is nothing to show; without it, an empty list
    // writes nothing.
    if (fila >= 0 || !cosas.empty()) Escribe(salida, Utf8DeAnsi(texto) + "\n");
    return codigo;
}

}  // namespace calquin
