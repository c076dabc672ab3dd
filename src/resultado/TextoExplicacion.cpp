/*
 * Turns an explanation into rows made of a label and an optional equation, and writes formulas as
 * plain text, spoken text, MathML or a drawn layout. Every formula is first parsed into an Arbol
 * together with its pending derivatives; the writers then receive the node, that same tree and a
 * notation built from the explanation. FilasExplicacion decides which rows exist and in what
 * order, LineasExplicacion prints them all, and DisponeFila and LecturaFila handle one row at a
 * time.
 */
#include "resultado/TextoExplicacion.h"

#include "base/Ansi.h"
#include "editor/Codificacion.h"
#include <memory>

#include "resultado/DisposicionFormula.h"
#include "resultado/EscrituraEspanola.h"

namespace calquin {

NotacionDerivadas Notacion(const Explicacion& e, const FormulaLeida& l) {
    return {e.PrefijoPendientes(), l.partes, e.Diferencial(), e.VarDep(), e.VarInd()};
}

std::optional<FormulaLeida> LeeFormula(const FormulaPaso& f, Arbol& arbol) {
    FormulaLeida l;
    const auto n = LeeArbol(arbol, f.texto);
    if (!n) return std::nullopt;
    l.nodo = *n;
    // The pending parts go into the same tree as the formula and keep their order, so a position
    // in partes matches the position in pendientes. One unreadable part rejects the whole formula.
    for (const std::string& p : f.pendientes) {
        const auto parte = LeeArbol(arbol, p);
        if (!parte) return std::nullopt;
        l.partes.push_back(*parte);
    }
    return l;
}

std::string TextoFormula(const Explicacion& e, const FormulaPaso& f) {
    Arbol arbol;
    const auto l = LeeFormula(f, arbol);
    // Text that cannot be parsed is returned as it came, so a line of the explanation still shows
    // something.
    if (!l) return f.texto;
    const NotacionDerivadas n = Notacion(e, *l);
    // Los paréntesis que encierran toda la fórmula no dicen nada.
    Nodo nodo = l->nodo;
    while (arbol.Tipo(nodo) == TipoNodo::Parentesis) nodo = arbol.Hijo(nodo);
    return TextoEspanol(arbol, nodo, n);
}

std::string TextoFormula(const Explicacion& e, std::string_view canonica) {
    return TextoFormula(e, FormulaPaso{std::string(canonica), {}});
}

FormulaPaso DerivadaDe(const Explicacion& e, std::string_view parte) {
    // The text is just the mark for pending derivative 0, and the part it stands for is the single
    // entry of the list.
    return FormulaPaso{e.Pendiente(0), {std::string(parte)}};
}

std::string MathMLFormula(const Explicacion& e, const FormulaPaso& f, const FormulaPaso* igual) {
    Arbol arbol;
    std::string cuerpo, lectura;
    // Both sides are read into one tree, but each gets its own notation because its pending parts
    // differ. A null igual leaves a lone formula without an equals sign.
    for (const FormulaPaso* lado : {&f, igual}) {
        if (lado == nullptr) continue;
        if (lado != &f) {
            cuerpo += "<mo>=</mo>";
            lectura += " igual a ";
        }
        const auto l = LeeFormula(*lado, arbol);
        if (!l) {
            cuerpo += "<mtext>?</mtext>";
            continue;
        }
        Nodo nodo = l->nodo;
        while (arbol.Tipo(nodo) == TipoNodo::Parentesis) nodo = arbol.Hijo(nodo);
        const NotacionDerivadas n = Notacion(e, *l);
        cuerpo += MathMLDe(arbol, nodo, n);
        lectura += LecturaEspanola(arbol, nodo, n);
    }
    // El texto alternativo es la lectura en castellano, para quien no dibuja MathML.
    std::string alternativo;
    // The reading ends up inside a quoted attribute, so the double quote is escaped too. Going
    // byte by byte is correct in UTF-8, where the bytes of a multibyte character are all 0x80 or
    // higher and cannot match these ASCII characters.
    for (char c : Utf8DeAnsi(lectura)) {
        if (c == '&') alternativo += "&amp;";
        else if (c == '"') alternativo += "&quot;";
        else if (c == '<') alternativo += "&lt;";
        else if (c == '>') alternativo += "&gt;";
        else alternativo += c;
    }
    return "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" alttext=\"" + alternativo + "\"><mrow>" + cuerpo +
           "</mrow></math>";
}

std::string AvisoCortada() {
    // Accented letters are written as Windows-1252 byte escapes. A hex escape takes in every hex
    // digit that follows it, so a letter from a to f right after one would need the literal split
    // in two.
    return "La explicaci\xF3n detallada pasa de " + std::to_string(Explicacion::kPasosMaximos) +
           " pasos y no se muestra entera: la breve es m\xE1s corta.";
}

std::string AvisoDetenida() {
    return "La simplificaci\xF3n de los pasos tard\xF3 demasiado y se detuvo: desde ah\xED los pasos quedan sin "
           "simplificar.";
}

std::vector<FilaExplicacion> FilasExplicacion(const Explicacion& e) {
    std::vector<FilaExplicacion> l;
    if (!e.Valida()) return l;
    auto canonica = [](std::string_view t) { return FormulaPaso{std::string(t), {}}; };
    const std::string dydx = "d" + e.VarDep() + "/d" + e.VarInd();
    const auto igual = e.Ecuacion().find('=');
    l.push_back({"Ecuaci\xF3n", canonica(e.Ecuacion().substr(0, igual)), canonica(e.Ecuacion().substr(igual + 1))});
    // Empty braces leave both formulas unset, which makes this a row with only a label.
    if (e.Implicita()) l.push_back({e.Frase(), {}, {}});
    l.push_back({e.Implicita() ? "Se deriva cada miembro" : "Se deriva", e.MiembroIzquierdo(), e.MiembroDerecho()});
    std::size_t i = 0;
    // Numbering starts at 1, and these are the only rows that set paso.
    for (const PasoExplicado& p : e.Pasos())
        l.push_back({std::to_string(++i) + ". " + p.Regla(), DerivadaDe(e, p.parte), p.despues, true});
    if (e.Cortada()) l.push_back({AvisoCortada(), {}, {}});
    if (e.Detenida()) l.push_back({AvisoDetenida(), {}, {}});
    const FormulaPaso diferencial = canonica(e.Diferencial());
    if (e.Implicita()) {
        if (!e.DerivadaIzquierda().empty())
            l.push_back({"Queda", canonica(e.DerivadaIzquierda()), canonica(e.DerivadaDerecha())});
        l.push_back({"Se despeja " + dydx, diferencial, canonica(e.Despejada())});
    } else if (e.Despejada() != e.Resultado()) {
        // Added only when the collected form differs from the final result; otherwise it would
        // repeat the closing row.
        l.push_back({"Se re\xFAnen los pasos", diferencial, canonica(e.Despejada())});
    }
    l.push_back({{}, diferencial, canonica(e.Resultado())});
    return l;
}

namespace {

// Los dos lados de la fila leídos en un árbol, cada uno con sus pendientes.
struct Lados {
    Arbol arbol;
    std::optional<FormulaLeida> izquierda, derecha;
};

// Gives null unless both sides are present and readable, so a row with only a label yields an
// empty formula or reading in the callers. The tree is kept beside the nodes, which have no
// meaning without it.
std::unique_ptr<Lados> Lee(const FilaExplicacion& f) {
    auto l = std::make_unique<Lados>();
    if (f.izquierda) l->izquierda = LeeFormula(*f.izquierda, l->arbol);
    if (f.derecha) l->derecha = LeeFormula(*f.derecha, l->arbol);
    if (!l->izquierda || !l->derecha) return nullptr;
    return l;
}

}  // namespace

Formula DisponeFila(const Explicacion& e, const FilaExplicacion& f, const MetricaFormula& m, double tam) {
    const auto l = Lee(f);
    if (!l) return {};
    return DisponeIgualdad(l->arbol, l->izquierda->nodo, Notacion(e, *l->izquierda), l->derecha->nodo,
                           Notacion(e, *l->derecha), m, tam);
}

std::string LecturaFila(const Explicacion& e, const FilaExplicacion& f) {
    const auto l = Lee(f);
    if (!l) return {};
    // Outer parentheses are peeled off as in TextoFormula, so they are not read aloud.
    auto lee = [&](const FormulaLeida& x) {
        Nodo n = x.nodo;
        while (l->arbol.Tipo(n) == TipoNodo::Parentesis) n = l->arbol.Hijo(n);
        return LecturaEspanola(l->arbol, n, Notacion(e, x));
    };
    return lee(*l->izquierda) + " igual a " + lee(*l->derecha);
}

std::vector<std::string> LineasExplicacion(const Explicacion& e) {
    std::vector<std::string> lineas;
    for (const FilaExplicacion& f : FilasExplicacion(e)) {
        std::string l = f.rotulo;
        // The closing row has an empty label, so its line starts directly with the equation,
        // without a colon.
        if (f.izquierda && f.derecha) {
            if (!l.empty()) l += ": ";
            l += TextoFormula(e, *f.izquierda) + " = " + TextoFormula(e, *f.derecha);
        }
        lineas.push_back(std::move(l));
    }
    return lineas;
}

}  // namespace calquin
