/*
 * Builds a step by step account of how the first derivative of an equation is obtained. Construye
 * gets the final result, reusing the panel's when it is valid, then derives the document again
 * with the rules noted down. Construccion walks those notes: each step shows one rule applied,
 * with the derivatives still to be done replaced by placeholder names that later steps resolve.
 * Everything lands in a shared Estado, which the accessors only read. Cancellation and lack of
 * memory end as an explanation that is not valid and carries an error text.
 */
#include "resultado/Explicacion.h"

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <unordered_set>

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "derivative/Derivada.h"
#include "derivative/NombreRegla.h"
#include "editor/TextoDerivacion.h"
#include "resultado/EscrituraEspanola.h"
#include "resultado/Simplificador.h"

namespace calquin {

// Filled in by Construye and Construccion. The two FormulaPaso sides may hold placeholders, while
// derivadaIzquierda and derivadaDerecha are fully worked out and are either both present or both
// empty.
struct Explicacion::Estado {
    bool valida = false;
    std::string error;
    NivelExplicacion nivel = NivelExplicacion::Breve;
    std::string dep = "y", ind = "x", diferencial = "dy_dx", prefijo = "D_";
    std::string ecuacion;
    bool implicita = false;
    FormulaPaso izquierdo, derecho;
    std::vector<PasoExplicado> pasos;
    bool cortada = false;
    bool detenida = false;
    std::size_t pasosMaximos = Explicacion::kPasosMaximos;
    std::string derivadaIzquierda, derivadaDerecha;
    std::string despejada, resultado;
    ResultadoDerivada panel;
};

namespace {

// Qué pasos breves se simplifican lo decide su tamaño, no el reloj: la misma ecuación da el
// mismo texto en cualquier máquina. Uno grande se deja como sale, y entre todos no pasan de
// una cantidad, para que una explicación enorme no se alargue.
constexpr int kTamanoPaso = 200;
// One budget for the whole explanation: the steps use it first, and the complete derivatives of
// the two sides get what is left.
constexpr int kTamanoPasos = 500;
// La ecuación con las derivadas hechas sólo se escribe si cabe en unas líneas.
constexpr std::size_t kLargoDerivadaMiembro = 4000;

Nodo SinParentesis(const Arbol& a, Nodo n) {
    while (a.Tipo(n) == TipoNodo::Parentesis) n = a.Hijo(n);
    return n;
}

// Parentheses are removed first, so ((y)) still counts as the variable y.
bool EsVariable(const Arbol& a, Nodo n, std::string_view nombre) {
    n = SinParentesis(a, n);
    return a.Tipo(n) == TipoNodo::Variable && CoincideSinMayusculas(a.Texto(n), nombre);
}

std::string Minusculas(std::string_view s) {
    std::string r;
    for (char c : s) r += Minuscula(c);
    return r;
}

// Una plantilla que empieza por una derivada compuesta («@(1/Cos({u}))@») reescribe la función
// antes de derivarla: la cadena sale después, en la regla de lo reescrito.
bool Reescribe(Funcion f) {
    const std::string_view d = Fila(f).derivada;
    // A template that opens with "@({" marks the derivative of the argument itself, which is the
    // ordinary chain factor and not a rewriting.
    return d.starts_with("@(") && !d.starts_with("@({");
}

class Construccion {
public:
    // The deadline is fixed once, here, so all simplifications share it instead of each getting a
    // full allowance.
    Construccion(Explicacion::Estado& e, ReglasDerivada& r, const std::atomic<bool>* cancelar,
                 std::chrono::milliseconds plazo)
        : e_(e), r_(r), a_(r.Arbol_()), cancelar_(cancelar), limite_(std::chrono::steady_clock::now() + plazo) {}

    // El miembro por derivar: su fórmula d/dx(parte), y la entrada de la que salen los pasos.
    uint32_t Miembro(Nodo n, FormulaPaso& f, bool& plegado) {
        const uint32_t entrada = r_.Entrada(Contenido{n});
        // Only an implicit equation at the brief level folds a side: in x^2 + y^2 = 25 the right
        // side is a constant, so its derivative is written in place and gets no step.
        plegado = Breve() && Hoja(entrada) && e_.implicita;
        if (plegado) {
            Expande(entrada, f, nullptr);
        } else {
            // Placeholder numbers are positions in this formula's own pendientes and start again
            // at 0 in each formula, so a name means nothing without the list beside it.
            f.texto = NombrePendiente(e_.prefijo, 0);
            f.pendientes.push_back(Parte(entrada));
        }
        return entrada;
    }

    // Los pasos desde la entrada, cada parte una sola vez, de izquierda a derecha y de fuera
    // adentro.
    void Pasos(uint32_t raiz) {
        std::vector<uint32_t> pila{raiz};
        while (!pila.empty() && !e_.cortada) {
            // The flag is only a stop signal and no other data depends on it, so a relaxed read is
            // enough. It is looked at once per entry taken from the stack.
            if (cancelar_ != nullptr && cancelar_->load(std::memory_order_relaxed)) throw Cancelada{};
            const uint32_t entrada = pila.back();
            pila.pop_back();
            PasoExplicado p;
            p.parte = Parte(entrada);
            // Parts are compared by their written text, and the set lives as long as the object,
            // so a part explained on the left side is not explained again on the right.
            if (!hechas_.insert(p.parte).second) continue;
            // Checked after the duplicate test, so a repeated part never marks the explanation as
            // cut. Once cortada is set, a later call for the other side adds nothing.
            if (e_.pasos.size() >= e_.pasosMaximos) {
                e_.cortada = true;
                break;
            }
            p.reglas = Reglas(entrada);
            std::vector<uint32_t> hijos;
            // DeLibro returns false before writing anything, so Expande can start on the same
            // empty formula and child list.
            if (!DeLibro(entrada, p.despues, hijos)) Expande(entrada, p.despues, &hijos);
            if (Breve()) Simplifica(p.despues.texto);
            e_.pasos.push_back(std::move(p));
            // Children go on the stack in reverse, so the leftmost one is taken out first and its
            // own children come before its siblings.
            pila.insert(pila.end(), hijos.rbegin(), hijos.rend());
        }
    }

    // La derivada entera de la entrada, sin pendientes; vacía si pasa de largo.
    std::string Completa(uint32_t entrada) {
        std::string s;
        // A failed run leaves half a derivative in s, so that text is dropped and the caller gets
        // an empty string.
        if (!Completa(entrada, s, 0)) return {};
        if (Breve()) Simplifica(s);
        return s;
    }

    // Thrown from the step loop and caught in Construye, which turns it into the cancelled error.
    struct Cancelada {};

private:
    bool Breve() const { return e_.nivel == NivelExplicacion::Breve; }

    const ReglaAplicada& Regla(uint32_t entrada) const {
        // An entry without a noted rule gets this default one. It is static because a reference to
        // it is returned.
        static const ReglaAplicada kNinguna;
        const ReglaAplicada* r = r_.Regla(entrada);
        return r != nullptr ? *r : kNinguna;
    }

    bool Hoja(uint32_t entrada) const {
        const TipoRegla t = Regla(entrada).tipo;
        return t == TipoRegla::Constante || t == TipoRegla::Variable || t == TipoRegla::Dependiente;
    }

    std::string Parte(uint32_t entrada) const {
        std::string s;
        r_.Escribe(Regla(entrada).parte, s);
        return s;
    }

    // En papel no se escribe D(x) = 1 ni D(-u) = -D(u), y una suma se deriva de una vez.
    bool Plegada(uint32_t padre, uint32_t hijo) const {
        // At the detailed level nothing is folded, so even D(x) becomes a step of its own.
        if (!Breve()) return false;
        const TipoRegla t = Regla(hijo).tipo;
        if (Hoja(hijo) || t == TipoRegla::Negacion) return true;
        const TipoRegla p = Regla(padre).tipo;
        const auto suma = [](TipoRegla x) { return x == TipoRegla::Suma || x == TipoRegla::Resta; };
        // For a + b - c the inner sum folds into the outer one, and a single step covers the three
        // terms.
        return suma(p) && suma(t);
    }

    std::vector<std::string> Reglas(uint32_t entrada) {
        const ReglaAplicada& r = Regla(entrada);
        std::vector<std::string> nombres{std::string(NombreRegla(r))};
        std::optional<Nodo> dentro;
        const Contenido& c = r.parte;
        // A hasta of 0 means that the part is the whole node and not a range of its operands. A
        // rewritten function names the chain rule here only if it has a textbook form, because
        // then DeLibro writes the step with u' in it.
        if (r.tipo == TipoRegla::Funcion && c.hasta == 0 && (!Reescribe(r.funcion) || !Fila(r.funcion).espanol.libro.empty())) {
            dentro = a_.Hijo(c.nodo);
        } else if (r.tipo == TipoRegla::Potencia) {
            const auto ops = a_.Operandos(c.nodo);
            const uint32_t desde = c.hasta == 0 ? 0 : c.desde;
            const uint32_t hasta = c.hasta == 0 ? static_cast<uint32_t>(ops.size()) : c.hasta;
            std::string base;
            // The base is everything but the last operand. For a^b^c the range has three operands
            // and the base is a^b; with two operands it is simply the first one.
            r_.Escribe(hasta - desde == 2 ? Contenido{ops[desde].nodo} : Contenido{c.nodo, desde, hasta - 1}, base);
            // A range of operands is not a node, so the base is written out and read back to get
            // one. If it can't be read, the chain rule is not named.
            dentro = LeeArbol(a_, base);
        }
        // Sin(x) needs no chain rule when x is the independent variable, but Sin(2*x) names it
        // with u = 2*x, and Sin(y) with u = y.
        if (dentro && !EsVariable(a_, *dentro, e_.ind)) {
            const NotacionDerivadas sin{{}, {}, e_.diferencial, e_.dep, e_.ind};
            nombres.push_back(std::string(kReglaCadena) + " con u = " + TextoEspanol(a_, SinParentesis(a_, *dentro), sin));
        }
        return nombres;
    }

    // Una función que la tabla deriva reescrita (sec u como 1/cos u) se explica con la regla
    // de los libros, sec u·tg u·u', y sólo u' queda pendiente. Falso si no es una de ellas.
    bool DeLibro(uint32_t entrada, FormulaPaso& f, std::vector<uint32_t>& hijos) {
        const ReglaAplicada& r = Regla(entrada);
        if (r.tipo != TipoRegla::Funcion || r.parte.hasta != 0 || !Reescribe(r.funcion)) return false;
        const std::string_view libro = Fila(r.funcion).espanol.libro;
        if (libro.empty()) return false;
        const Nodo u = a_.Hijo(r.parte.nodo);
        std::string argumento;
        r_.Escribe(Contenido{u}, argumento);
        // Each {u} in the textbook form is replaced by the argument as written, and the rest is
        // copied one character at a time.
        for (std::size_t i = 0; i < libro.size();) {
            if (libro.substr(i).starts_with("{u}")) {
                f.texto += argumento;
                i += 3;
            } else {
                f.texto += libro[i++];
            }
        }
        const uint32_t hijo = r_.Entrada(Contenido{u});
        // Three cases for u': a placeholder with its own step, nothing at all when u is the
        // independent variable, or the folded derivative in parentheses. The first is the only one
        // at the detailed level, since Plegada is false there.
        if (!Plegada(entrada, hijo)) {
            f.texto += "*" + NombrePendiente(e_.prefijo, f.pendientes.size());
            f.pendientes.push_back(Parte(hijo));
            hijos.push_back(hijo);
        } else if (Regla(hijo).tipo != TipoRegla::Variable) {
            // En papel u' = 1 no se escribe; otra u plegada (una constante, -x) va entre paréntesis.
            f.texto += "*(";
            Expande(hijo, f, &hijos);
            f.texto += ")";
        }
        return true;
    }

    // El resultado de la regla de la entrada; las derivadas que no se pliegan quedan
    // pendientes y se apuntan en hijos.
    void Expande(uint32_t entrada, FormulaPaso& f, std::vector<uint32_t>* hijos) {
        // Pedir una entrada puede añadir trozos: se copian antes.
        const auto vista = r_.Trozos(entrada);
        const std::vector<Trozo> trozos(vista.begin(), vista.end());
        for (const Trozo& t : trozos) {
            switch (t.tipo) {
                case Trozo::Tipo::Texto: f.texto += t.texto; break;
                case Trozo::Tipo::Contenido: r_.Escribe(t.contenido, f.texto); break;
                case Trozo::Tipo::Marca: {
                    const uint32_t hijo = r_.Entrada(t.contenido);
                    // Without a child list everything is expanded to the end and no placeholder is
                    // left. A folded child writes into the same formula, so any placeholders
                    // inside it continue the same numbering.
                    if (hijos == nullptr || Plegada(entrada, hijo)) {
                        Expande(hijo, f, hijos);
                    } else {
                        // The name must be made before the push, so that its number is the index
                        // the part is about to take: the second pending part gets 1.
                        f.texto += NombrePendiente(e_.prefijo, f.pendientes.size());
                        f.pendientes.push_back(Parte(hijo));
                        hijos->push_back(hijo);
                    }
                    break;
                }
            }
        }
    }

    bool Completa(uint32_t entrada, std::string& s, int hondo) {
        // Bounds the recursion on deeply nested expressions. Giving up here makes every caller
        // above give up too.
        if (hondo > 400) return false;
        const auto vista = r_.Trozos(entrada);
        const std::vector<Trozo> trozos(vista.begin(), vista.end());
        for (const Trozo& t : trozos) {
            if (t.tipo == Trozo::Tipo::Texto) s += t.texto;
            else if (t.tipo == Trozo::Tipo::Contenido) r_.Escribe(t.contenido, s);
            else if (!Completa(r_.Entrada(t.contenido), s, hondo + 1)) return false;
            // Tested after each piece, so an expression that grows quickly stops early instead of
            // being written whole and then discarded.
            if (s.size() > kLargoDerivadaMiembro) return false;
        }
        return true;
    }

    // La forma simplificada del panel, si el paso es pequeño y no alarga. El reloj sólo es la
    // red de una máquina parada: si corta, desde ahí no se simplifica y se dice.
    void Simplifica(std::string& texto) {
        if (e_.detenida) return;
        const int tamano = TamanoExpresion(texto);
        // After two steps of size 200, one of 150 would reach 550 and stays as it is, but a later
        // one of 90 still fits with 490.
        if (tamano > kTamanoPaso || simplificado_ + tamano > kTamanoPasos) return;
        // The size is charged before trying, so an attempt whose result is rejected uses up budget
        // as well.
        simplificado_ += tamano;
        // This scratch tree is separate from the rules' tree, whose nodes are still needed by the
        // steps to come and must not be emptied.
        cuentas_.Vacia();
        const auto n = LeeArbol(cuentas_, texto);
        if (!n) return;
        Simplificacion s = SimplificaDetallado(cuentas_, *n, limite_);
        // detenida stays set, so no later text is simplified, on either side. This text keeps its
        // unsimplified form.
        if (s.motivo == MotivoRendicion::Tiempo) {
            e_.detenida = true;
            return;
        }
        if (s.texto && TamanoExpresion(*s.texto) <= tamano) texto = std::move(*s.texto);
    }

    Explicacion::Estado& e_;
    ReglasDerivada& r_;
    Arbol& a_;
    const std::atomic<bool>* cancelar_;
    std::unordered_set<std::string> hechas_;
    Arbol cuentas_;
    int simplificado_ = 0;
    std::chrono::steady_clock::time_point limite_;
};

// Un nombre para las derivadas pendientes que no sale en el documento ni es una de las variables.
std::string Prefijo(std::string_view documento, std::string_view dep, std::string_view ind) {
    const std::string doc = Minusculas(documento);
    std::string p = "D_";
    // Compared in lower case. A document that contains "d_" but not "d__" gets the prefix D__;
    // each round makes the prefix longer, so the search must end.
    while (doc.find(Minusculas(p)) != std::string::npos || Minusculas(dep).starts_with(Minusculas(p)) ||
           Minusculas(ind).starts_with(Minusculas(p)))
        p += '_';
    return p;
}

}  // namespace

std::string PasoExplicado::Regla() const {
    std::string s;
    for (const std::string& r : reglas) s += (s.empty() ? "" : ", ") + r;
    return s;
}

// A new object already has a state, empty and not valid, so the accessors can be called on it.
Explicacion::Explicacion() : estado_(std::make_shared<Estado>()) {}

Explicacion Explicacion::Calcula(std::string_view documento, const AjustesDerivacion& ajustes, NivelExplicacion nivel,
                                 const std::atomic<bool>* cancelar, std::size_t pasosMaximos,
                                 std::chrono::milliseconds plazo) {
    return Construye(documento, ajustes, nivel, nullptr, cancelar, pasosMaximos, plazo);
}

Explicacion Explicacion::Desde(std::string_view documento, const AjustesDerivacion& ajustes, NivelExplicacion nivel,
                               const ResultadoDerivada& panel, const std::atomic<bool>* cancelar) {
    return Construye(documento, ajustes, nivel, &panel, cancelar, kPasosMaximos, kPlazoSeguridad);
}

Explicacion Explicacion::Construye(std::string_view documento, const AjustesDerivacion& pedidos, NivelExplicacion nivel,
                                   const ResultadoDerivada* hecho, const std::atomic<bool>* cancelar,
                                   std::size_t pasosMaximos, std::chrono::milliseconds plazo) {
    // Se explica dy/dx, la derivada primera, aunque los ajustes pidan otro orden.
    AjustesDerivacion ajustes = pedidos;
    ajustes.Orden = 1;
    auto e = std::make_shared<Estado>();
    e->pasosMaximos = pasosMaximos;
    e->nivel = nivel;
    e->dep = ajustes.VarDep;
    e->ind = ajustes.VarInd;
    e->diferencial = NombreDiferencial(ajustes.VarDep, ajustes.VarInd);
    Explicacion x;
    try {
        // A panel result that is not valid is ignored, and the document is derived from scratch to
        // get either a result or its error text.
        if (hecho != nullptr && hecho->Valido()) {
            e->panel = *hecho;
        } else {
            const TextoDerivacion t = DerivaDocumento(documento, ajustes, false, std::nullopt, cancelar);
            if (t.Error.ErrNumber != 0) {
                e->error = t.Error.ErrDesc;
                x.estado_ = std::move(e);
                return x;
            }
            e->panel = ResultadoDerivada::Desde(documento, ajustes, t, cancelar);
        }
        e->despejada = e->panel.Derivada();
        // Without a simplified form, the result shown is the derivative as it was solved.
        e->resultado = e->panel.Simplificada().value_or(e->despejada);

        Derivada d;
        d.VarDep(ajustes.VarDep);
        d.VarInd(ajustes.VarInd);
        d.Cancelacion(cancelar);
        // The steps come from this second derivation and not from the panel, so noting the rules
        // has to be switched on before Derivar.
        d.ApuntaReglas(true);
        d.Derivar(documento);
        auto apuntadas = d.Apuntadas();
        if (!apuntadas) {
            // Missing notes with no error number are taken as a cancellation.
            e->error = d.ErrNumber() != 0 ? d.ErrDesc() : std::string("Derivaci\xF3n cancelada");
            x.estado_ = std::move(e);
            return x;
        }
        ReglasDerivada& reglas = *apuntadas->reglas;
        Arbol& arbol = reglas.Arbol_();
        e->prefijo = Prefijo(documento, e->dep, e->ind);
        e->ecuacion = arbol.Escribe(apuntadas->izquierdo) + "=" + arbol.Escribe(apuntadas->derecho);

        Construccion c(*e, reglas, cancelar, plazo);
        const bool izquierdaEsY = EsVariable(arbol, apuntadas->izquierdo, e->dep);
        // Has to be set before the calls to Miembro, which read it to decide whether a side is
        // folded.
        e->implicita = !e->panel.Explicita();
        bool plegado = false;
        if (!e->implicita) {
            // y = f(x) o f(x) = y: se deriva f; el otro miembro es dy/dx.
            const Nodo f = izquierdaEsY ? apuntadas->derecho : apuntadas->izquierdo;
            // For x^2 = y the derived formula goes on the left and dy/dx on the right, keeping the
            // sides as they were written.
            FormulaPaso& lado = izquierdaEsY ? e->derecho : e->izquierdo;
            (izquierdaEsY ? e->izquierdo : e->derecho).texto = e->diferencial;
            // In an explicit equation Miembro never folds, so plegado can be ignored and even y =
            // x gets its step.
            c.Pasos(c.Miembro(f, lado, plegado));
        } else {
            bool plegadoDerecho = false;
            const uint32_t izq = c.Miembro(apuntadas->izquierdo, e->izquierdo, plegado);
            const uint32_t der = c.Miembro(apuntadas->derecho, e->derecho, plegadoDerecho);
            // A folded side already shows its derivative, so it adds no steps. The left side goes
            // first and takes its share of the step limit before the right.
            if (!plegado) c.Pasos(izq);
            if (!plegadoDerecho) c.Pasos(der);
            e->derivadaIzquierda = c.Completa(izq);
            if (!e->derivadaIzquierda.empty()) e->derivadaDerecha = c.Completa(der);
            // The derived equation is shown whole or not at all: if the right side could not be
            // written, the left one is dropped too.
            if (e->derivadaDerecha.empty()) e->derivadaIzquierda.clear();
        }
        e->valida = true;
    } catch (const Construccion::Cancelada&) {
        // Steps collected before the stop may remain in the state, so Valida has to be checked
        // before they are used.
        e->valida = false;
        e->error = "Derivaci\xF3n cancelada";
    } catch (const std::bad_alloc&) {
        e->valida = false;
        e->error = "Memoria insuficiente";
    }
    // The state is handed over after a failure as well, because it carries the error text.
    x.estado_ = std::move(e);
    return x;
}

// The accessors below that return references point into the shared state, so those references last
// only while some copy of the explanation keeps it alive.
bool Explicacion::Valida() const { return estado_->valida; }
const std::string& Explicacion::Error() const { return estado_->error; }
NivelExplicacion Explicacion::Nivel() const { return estado_->nivel; }
const std::string& Explicacion::VarDep() const { return estado_->dep; }
const std::string& Explicacion::VarInd() const { return estado_->ind; }
const std::string& Explicacion::Diferencial() const { return estado_->diferencial; }
std::string Explicacion::Pendiente(std::size_t i) const { return NombrePendiente(estado_->prefijo, i); }
const std::string& Explicacion::PrefijoPendientes() const { return estado_->prefijo; }
const std::string& Explicacion::Ecuacion() const { return estado_->ecuacion; }
bool Explicacion::Implicita() const { return estado_->implicita; }

std::string Explicacion::Frase() const {
    // An explicit equation has no such sentence and gets an empty string.
    if (!estado_->implicita) return {};
    const std::string& y = estado_->dep;
    const std::string& x = estado_->ind;
    return std::string("Derivación implícita: la ecuación no da "_ansi) + y + " despejada; se deriva cada miembro tomando " +
           y + std::string(" como función de "_ansi) + x + std::string(" y después se despeja d"_ansi) + y + "/d" + x + ".";
}

const FormulaPaso& Explicacion::MiembroIzquierdo() const { return estado_->izquierdo; }
const FormulaPaso& Explicacion::MiembroDerecho() const { return estado_->derecho; }
const std::vector<PasoExplicado>& Explicacion::Pasos() const { return estado_->pasos; }
bool Explicacion::Cortada() const { return estado_->cortada; }
bool Explicacion::Detenida() const { return estado_->detenida; }
const std::string& Explicacion::DerivadaIzquierda() const { return estado_->derivadaIzquierda; }
const std::string& Explicacion::DerivadaDerecha() const { return estado_->derivadaDerecha; }
const std::string& Explicacion::Despejada() const { return estado_->despejada; }
const std::string& Explicacion::Resultado() const { return estado_->resultado; }
const ResultadoDerivada& Explicacion::Panel() const { return estado_->panel; }

}  // namespace calquin
