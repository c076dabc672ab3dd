#include "resultado/TextoExplicacion.h"

#include "base/Ansi.h"
#include "resultado/EscrituraEspanola.h"

namespace calquin {

NotacionDerivadas FormulaLeida::Notacion(const Explicacion& e) const {
    return {e.Pendiente(0).substr(0, e.Pendiente(0).size() - 1), partes, e.Diferencial(), e.VarDep(), e.VarInd()};
}

std::optional<FormulaLeida> LeeFormula(const Explicacion& e, const FormulaPaso& f, Arbol& arbol) {
    FormulaLeida l;
    const auto n = LeeArbol(arbol, f.texto);
    if (!n) return std::nullopt;
    l.nodo = *n;
    for (const std::string& p : f.pendientes) {
        const auto parte = LeeArbol(arbol, p);
        if (!parte) return std::nullopt;
        l.partes.push_back(*parte);
    }
    (void)e;
    return l;
}

std::string TextoFormula(const Explicacion& e, const FormulaPaso& f) {
    Arbol arbol;
    const auto l = LeeFormula(e, f, arbol);
    if (!l) return f.texto;
    // El prefijo vive en la explicación: la notación no debe guardar una vista de un temporal.
    const std::string prefijo = e.Pendiente(0).substr(0, e.Pendiente(0).size() - 1);
    const NotacionDerivadas n{prefijo, l->partes, e.Diferencial(), e.VarDep(), e.VarInd()};
    // Los paréntesis que encierran toda la fórmula no dicen nada.
    Nodo nodo = l->nodo;
    while (arbol.Tipo(nodo) == TipoNodo::Parentesis) nodo = arbol.Hijo(nodo);
    return TextoEspanol(arbol, nodo, n);
}

std::string TextoFormula(const Explicacion& e, std::string_view canonica) {
    return TextoFormula(e, FormulaPaso{std::string(canonica), {}});
}

FormulaPaso DerivadaDe(const Explicacion& e, std::string_view parte) {
    return FormulaPaso{e.Pendiente(0), {std::string(parte)}};
}

std::string MathMLFormula(const Explicacion& e, const FormulaPaso& f, const FormulaPaso* igual) {
    Arbol arbol;
    const std::string prefijo = e.Pendiente(0).substr(0, e.Pendiente(0).size() - 1);
    std::string s = "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mrow>";
    for (const FormulaPaso* lado : {&f, igual}) {
        if (lado == nullptr) continue;
        if (lado != &f) s += "<mo>=</mo>";
        const auto l = LeeFormula(e, *lado, arbol);
        if (!l) {
            s += "<mtext>?</mtext>";
            continue;
        }
        Nodo nodo = l->nodo;
        while (arbol.Tipo(nodo) == TipoNodo::Parentesis) nodo = arbol.Hijo(nodo);
        const NotacionDerivadas n{prefijo, l->partes, e.Diferencial(), e.VarDep(), e.VarInd()};
        s += MathMLDe(arbol, nodo, n);
    }
    return s + "</mrow></math>";
}

std::string AvisoCortada() {
    return "La explicaci\xF3n detallada pasa de " + std::to_string(Explicacion::kPasosMaximos) +
           " pasos y no se muestra entera: la breve es m\xE1s corta.";
}

std::vector<std::string> LineasExplicacion(const Explicacion& e) {
    std::vector<std::string> l;
    if (!e.Valida()) return l;
    const std::string dydx = "d" + e.VarDep() + "/d" + e.VarInd();
    const auto igual = e.Ecuacion().find('=');
    l.push_back("Ecuaci\xF3n: " + TextoFormula(e, e.Ecuacion().substr(0, igual)) + " = " +
                TextoFormula(e, e.Ecuacion().substr(igual + 1)));
    if (e.Implicita()) {
        l.push_back(e.Frase());
        l.push_back("Se deriva cada miembro: " + TextoFormula(e, e.MiembroIzquierdo()) + " = " +
                    TextoFormula(e, e.MiembroDerecho()));
    } else {
        l.push_back("Se deriva: " + TextoFormula(e, e.MiembroIzquierdo()) + " = " + TextoFormula(e, e.MiembroDerecho()));
    }
    std::size_t i = 0;
    for (const PasoExplicado& p : e.Pasos()) {
        const std::string antes = "d/d" + e.VarInd() + "(" + TextoFormula(e, p.parte) + ")";
        l.push_back(std::to_string(++i) + ". " + p.Regla() + ": " + antes + " = " + TextoFormula(e, p.despues));
    }
    if (e.Cortada()) l.push_back(AvisoCortada());
    if (e.Implicita()) {
        if (!e.DerivadaIzquierda().empty())
            l.push_back("Queda: " + TextoFormula(e, e.DerivadaIzquierda()) + " = " + TextoFormula(e, e.DerivadaDerecha()));
        l.push_back("Se despeja " + dydx + ": " + dydx + " = " + TextoFormula(e, e.Despejada()));
    } else if (e.Despejada() != e.Resultado()) {
        l.push_back("Se re\xFAnen los pasos: " + dydx + " = " + TextoFormula(e, e.Despejada()));
    }
    l.push_back(dydx + " = " + TextoFormula(e, e.Resultado()));
    return l;
}

}  // namespace calquin
