/*
 * Builds the explained solution as one HTML string, appending to h in reading order: equation,
 * steps, result, check and graph. Text taken from the explanation enters through Texto, which
 * converts it to UTF-8 and then escapes it, while formulas arrive as markup from MathMLFormula and
 * are appended untouched. Canonica wraps plain formula text so that the same formula functions
 * serve for it and for the stored steps. The graph is cut from its file by ElementoSvg, and its
 * section is left out when nothing comes back.
 */
#include "resultado/PaginaSolucion.h"

#include "editor/Codificacion.h"
#include "resultado/TextoExplicacion.h"

namespace calquin {

namespace {

// Working byte by byte suits UTF-8, since every byte of a multibyte character is 0x80 or above and
// cannot match these ASCII cases.
std::string Escapa(std::string_view utf8) {
    std::string s;
    for (char c : utf8) {
        switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            default: s += c;
        }
    }
    return s;
}

// Input is ANSI. Literals written here with \xC3 escapes are UTF-8 already and must stay outside
// this call, or their accents would be encoded twice.
std::string Texto(std::string_view ansi) { return Escapa(Utf8DeAnsi(ansi)); }

FormulaPaso Canonica(std::string_view texto) { return FormulaPaso{std::string(texto), {}}; }

// Goes into the style element unescaped, so it must hold no '<' or '&' if the page is to remain
// well-formed XML.
constexpr std::string_view kEstilo =
    "body{font-family:serif;max-width:48em;margin:2em auto;padding:0 1em;line-height:1.5}"
    "h1{font-size:1.6em}h2{font-size:1.2em;margin-top:1.5em}"
    "ol li{margin:0.6em 0}.regla{font-weight:bold}"
    "math{font-size:1.15em}.grafica{margin:1em 0}svg{max-width:100%;height:auto}"
    "@media print{body{margin:0}}";

}  // namespace

std::string_view ElementoSvg(std::string_view archivo) {
    const std::size_t desde = archivo.find("<svg");
    const std::size_t hasta = archivo.rfind("</svg>");
    if (desde == std::string_view::npos || hasta == std::string_view::npos || hasta < desde) return {};
    // The 6 is the length of the closing tag. Searching for the last one keeps nested svg elements
    // whole. The result is a view into archivo, valid only while that text lives.
    return archivo.substr(desde, hasta + 6 - desde);
}

std::string PaginaSolucion(const Explicacion& e, std::string_view svg) {
    const std::string dydx = "d" + e.VarDep() + "/d" + e.VarInd();
    const auto igual = e.Ecuacion().find('=');
    const FormulaPaso izquierdo = Canonica(e.Ecuacion().substr(0, igual));
    const FormulaPaso derecho = Canonica(e.Ecuacion().substr(igual + 1));
    const FormulaPaso diferencial = Canonica(e.Diferencial());

    std::string h = "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
    h += "Soluci\xC3\xB3n: " + Texto(TextoFormula(e, izquierdo) + " = " + TextoFormula(e, derecho));
    h += "</title>\n<style>" + std::string(kEstilo) + "</style>\n</head>\n<body>\n";
    h += "<h1>Soluci\xC3\xB3n paso a paso</h1>\n";
    h += "<h2>Ecuaci\xC3\xB3n</h2>\n<p>" + MathMLFormula(e, izquierdo, &derecho) + "</p>\n";
    if (e.Implicita()) h += "<p>" + Texto(e.Frase()) + "</p>\n";
    h += "<p>Se deriva" + std::string(e.Implicita() ? " cada miembro" : "") + ": " +
         MathMLFormula(e, e.MiembroIzquierdo(), &e.MiembroDerecho()) + "</p>\n";
    h += "<h2>Pasos (" + std::string(e.Nivel() == NivelExplicacion::Breve ? "breve" : "detallada") + ")</h2>\n<ol>\n";
    for (const PasoExplicado& p : e.Pasos()) {
        const FormulaPaso antes = DerivadaDe(e, p.parte);
        h += "<li><span class=\"regla\">" + Texto(p.Regla()) + "</span>: " + MathMLFormula(e, antes, &p.despues) +
             "</li>\n";
    }
    h += "</ol>\n";
    if (e.Cortada()) h += "<p>" + Texto(AvisoCortada()) + "</p>\n";
    if (e.Detenida()) h += "<p>" + Texto(AvisoDetenida()) + "</p>\n";
    h += "<h2>Resultado</h2>\n";
    if (e.Implicita()) {
        if (!e.DerivadaIzquierda().empty()) {
            const FormulaPaso d = Canonica(e.DerivadaDerecha());
            h += "<p>Queda: " + MathMLFormula(e, Canonica(e.DerivadaIzquierda()), &d) + "</p>\n";
        }
        const FormulaPaso despejada = Canonica(e.Despejada());
        h += "<p>Se despeja " + Texto(dydx) + ": " + MathMLFormula(e, diferencial, &despejada) + "</p>\n";
    } else if (e.Despejada() != e.Resultado()) {
        const FormulaPaso despejada = Canonica(e.Despejada());
        h += "<p>Se re\xC3\xBAnen los pasos: " + MathMLFormula(e, diferencial, &despejada) + "</p>\n";
    }
    const FormulaPaso resultado = Canonica(e.Resultado());
    h += "<p>Simplificado: " + MathMLFormula(e, diferencial, &resultado) + "</p>\n";
    h += "<p>En el lenguaje del guion: <code>" + Texto(dydx + " = " + TextoFormula(e, resultado)) + "</code></p>\n";
    h += "<h2>Comprobaci\xC3\xB3n</h2>\n<p>" + Texto(e.Panel().Comprobacion().mensaje) + "</p>\n";
    const std::string_view elemento = ElementoSvg(svg);
    if (!elemento.empty()) {
        // The literal is split because a hex escape takes every hex digit that follows: joined,
        // the 'f' would be read as part of \xA1.
        h += "<h2>Gr\xC3\xA1" "fica</h2>\n<div class=\"grafica\">\n";
        h += elemento;
        h += "\n</div>\n";
    }
    h += "</body>\n</html>\n";
    return h;
}

}  // namespace calquin
