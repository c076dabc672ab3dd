/*
 * Finds the parameters of an equation, reads their values from text such as "a=2,b=0.5" and puts
 * those values into the expression tree. NombresLibres collects names from one tree, and
 * ParametrosDeEcuacion merges the lists of both sides. LeeParametros parses and checks the values,
 * and SustituyeParametros uses the resulting list to rebuild a tree with numbers in place of
 * names. Names are compared without regard to case throughout, so "A" and "a" are one parameter.
 */
#include "resultado/Parametros.h"

#include <cmath>
#include <functional>

#include "base/Caracteres.h"
#include "base/NombreVariable.h"
#include "base/TextoNumero.h"
#include "editor/Codificacion.h"
#include "resultado/TextoValor.h"
#include "syntax/SintaxExp.h"

namespace calquin {

namespace {

// Loops because parentheses can be nested, as in ((a)); callers then need no case of their own for
// them.
Nodo SinParentesis(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return n;
}

// Un número del lenguaje, con un signo delante si se quiere.
std::optional<double> LeeValor(std::string_view t) {
    return ValorLiteral(t, {.signo = SignoNumero::MasYMenos, .puntoFinal = true});
}

}  // namespace

const Parametro* BuscaParametro(const Parametros& p, std::string_view nombre) {
    for (const Parametro& q : p)
        if (CoincideSinMayusculas(q.nombre, nombre)) return &q;
    return nullptr;
}

std::vector<std::string> NombresLibres(const Arbol& a, Nodo n, std::string_view varInd, std::string_view varDep) {
    std::vector<std::string> nombres;
    std::vector<Nodo> pendientes{n};
    std::vector<Nodo> vistos;
    // En orden de aparición: se recorre de izquierda a derecha con una pila al revés.
    while (!pendientes.empty()) {
        // The node is copied out before pop_back, which destroys the element that back() refers
        // to.
        Nodo m = SinParentesis(a, pendientes.back());
        pendientes.pop_back();
        switch (a.Tipo(m)) {
            case TipoNodo::Variable: {
                std::string_view t = a.Texto(m);
                if (CoincideSinMayusculas(t, varInd) || CoincideSinMayusculas(t, varDep)) break;
                bool repetido = false;
                for (const std::string& s : nombres) repetido = repetido || CoincideSinMayusculas(s, t);
                // Keeps the spelling of the first appearance: for "A + a" the list holds just "A".
                if (!repetido) nombres.emplace_back(t);
                break;
            }
            case TipoNodo::Funcion:
            case TipoNodo::Negativo: pendientes.push_back(a.Hijo(m)); break;
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a.Operandos(m);
                // The last operand is pushed first so that the first is popped first. For a*b + c
                // the stack yields the whole of a*b before c, giving a, b, c.
                for (std::size_t i = ops.size(); i-- > 0;) pendientes.push_back(ops[i].nodo);
                break;
            }
            default: break;
        }
    }
    return nombres;
}

std::vector<std::string> ParametrosDeEcuacion(std::string_view documento, std::string_view varInd,
                                              std::string_view varDep) {
    SintaxExp sintax;
    if (!sintax.SintaxEcu(documento)) return {};
    const std::string& expr = sintax.Expr();
    std::size_t igual = expr.find('=');
    if (igual == std::string::npos) return {};
    Arbol a;
    auto izq = LeeArbol(a, std::string_view(expr).substr(0, igual));
    auto der = LeeArbol(a, std::string_view(expr).substr(igual + 1));
    // Both sides must parse; names from a single readable side are not returned.
    if (!izq || !der) return {};
    auto nombres = NombresLibres(a, *izq, varInd, varDep);
    // Names from the left side come first, and the right side adds only new ones: "a*y = b*x + A"
    // gives a, b.
    for (std::string& n : NombresLibres(a, *der, varInd, varDep)) {
        bool repetido = false;
        for (const std::string& s : nombres) repetido = repetido || CoincideSinMayusculas(s, n);
        if (!repetido) nombres.push_back(std::move(n));
    }
    return nombres;
}

// Adds new nodes to the tree and leaves the old ones as they were, so n still describes the
// expression with its parameters. With an empty list the same node n comes back, not a copy.
Nodo SustituyeParametros(Arbol& a, Nodo n, const Parametros& p) {
    if (p.empty()) return n;
    std::function<Nodo(Nodo)> copia = [&](Nodo m) -> Nodo {
        switch (a.Tipo(m)) {
            case TipoNodo::Variable: {
                const Parametro* q = BuscaParametro(p, a.Texto(m));
                // Names without a value keep their node, so a partial list is allowed and the rest
                // stay symbolic.
                if (!q) return m;
                // El valor exacto del double: 17 cifras lo reproducen.
                Nodo v = a.Numero(TextoValor(std::fabs(q->valor), 17), std::fabs(q->valor));
                // The number is stored without sign and the minus becomes a node of its own. The
                // parentheses keep the value together inside powers and products: with a = -2, a^2
                // turns into (-2)^2 and not -2^2.
                return a.Parentesis(q->valor < 0 ? a.Negativo(v) : v);
            }
            case TipoNodo::Parentesis: return a.Parentesis(copia(a.Hijo(m)));
            case TipoNodo::Negativo: return a.Negativo(copia(a.Hijo(m)));
            case TipoNodo::Funcion: return a.Func(a.Fun(m), copia(a.Hijo(m)));
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                // Works on a copy of the operands, because their nodes are replaced and copia adds
                // nodes to the same tree meanwhile. Whatever else an operand carries passes
                // unchanged to the new chain.
                std::vector<Operando> ops(a.Operandos(m).begin(), a.Operandos(m).end());
                for (Operando& o : ops) o.nodo = copia(o.nodo);
                return a.Cadena(a.Tipo(m), ops);
            }
            default: return m;
        }
    };
    return copia(n);
}

// Returns an empty string on success and a message on the first error. After an error salida may
// still hold the entries read before it, so callers must check the result before using the list.
std::string LeeParametros(std::string_view texto, std::string_view varInd, std::string_view varDep, Parametros& salida) {
    salida.clear();
    const std::string uso = "--parametros: se esperaba NOMBRE=NÚMERO, separados por comas (a=2,b=0.5)";
    if (texto.size() > kMaxTextoParametros)
        return "--parametros: el texto pasa de " + std::to_string(kMaxTextoParametros) + " caracteres";
    // Names are stored and compared in ANSI, while the messages need UTF-8, hence the conversion
    // back into n8. The length limit above counts UTF-8 bytes.
    std::string ansi = AnsiDeUtf8(texto);
    std::string_view resto = ansi;
    while (true) {
        std::size_t coma = resto.find(',');
        std::string_view parte = resto.substr(0, coma);
        std::size_t igual = parte.find('=');
        std::string_view nombre = parte.substr(0, igual);
        while (!nombre.empty() && nombre.back() == ' ') nombre.remove_suffix(1);
        while (!nombre.empty() && nombre.front() == ' ') nombre.remove_prefix(1);
        // An empty text or a trailing comma ends here: "a=2," leaves an empty last piece, which
        // has no name.
        if (nombre.empty()) return uso;
        std::string n8 = Utf8DeAnsi(nombre);
        // The missing '=' must be tested first, since npos + 1 wraps to 0 and the search would
        // then look at the name itself. "a" and "a= " both give this message.
        if (igual == std::string_view::npos || parte.substr(igual + 1).find_first_not_of(' ') == std::string_view::npos)
            return "--parametros: falta el valor de «" + n8 + "»";
        if (ValidaNombreVariable(nombre, {}, {}) != FalloNombre::Ninguno)
            return "--parametros: «" + n8 + "» no es un nombre válido";
        if (CoincideSinMayusculas(nombre, varInd) || CoincideSinMayusculas(nombre, varDep))
            return "--parametros: «" + n8 + "» es una de las variables, no un parámetro";
        if (BuscaParametro(salida, nombre)) return "--parametros: «" + n8 + "» aparece dos veces";
        std::string_view valor = parte.substr(igual + 1);
        while (!valor.empty() && valor.front() == ' ') valor.remove_prefix(1);
        while (!valor.empty() && valor.back() == ' ') valor.remove_suffix(1);
        auto v = LeeValor(valor);
        if (!v) return "--parametros: el valor de «" + n8 + "» no es un número";
        // Checked before adding, so exactly kMaxParametros entries are accepted and the next one
        // is refused.
        if (salida.size() >= kMaxParametros)
            return "--parametros: no se admiten más de " + std::to_string(kMaxParametros) + " parámetros";
        salida.push_back({std::string(nombre), *v});
        if (coma == std::string_view::npos) break;
        resto.remove_prefix(coma + 1);
    }
    return {};
}

}  // namespace calquin
