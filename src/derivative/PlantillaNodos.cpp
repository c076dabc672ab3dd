/*
 * Compiles a derivative template, made of text, holes and derivative marks, into a flat list of
 * steps, and replays that list to build tree nodes without writing and rereading text. Compila has
 * Compilador parse the pieces into elementos_ and operandos_, and then Ordena lays out pasos_,
 * children before parents, checking that the fixed stacks of Ejecuta will hold them. Factor and
 * Nodo_ run the steps through a Relleno, which asks a RellenoPlantilla for the contents of holes
 * and marks. Where the nodes could differ from what the text would give, compiling or filling
 * fails instead. Leaf numbers are shared by all templates, and the operand stack is shared by the
 * fills of one thread.
 */
#include "derivative/PlantillaNodos.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <string>
#include <utility>

#include "base/Caracteres.h"
#include "base/Gramatica.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

// Marks an empty slot in the leaf cache and, in Apila, that there is no single node to place.
constexpr Nodo kSinNodo = std::numeric_limits<Nodo>::max();

// What is not built from an operator binds tighter than any chain, so it can be an operand even of
// a power without being split.
bool EsPrimario(TipoNodo t) {
    return t != TipoNodo::Negativo && t != TipoNodo::Suma && t != TipoNodo::Producto && t != TipoNodo::Potencia;
}

// Hojas distintas de todas las plantillas: cada una tiene su sitio en la caché de nodos del
// que rellena. Sólo se añaden al compilar. Guardan su texto: la lista dura más que las
// plantillas que lo nombran.
uint32_t NumeroDeHoja(TipoNodo tipo, std::string_view texto) {
    // The list is shared by all threads, hence the lock. Entries are only appended, so a number
    // once given stays valid; the same type and text get the same number in every template.
    static std::mutex cerrojo;
    static std::vector<std::pair<TipoNodo, std::string>> hojas;
    const std::lock_guard<std::mutex> guarda(cerrojo);
    for (std::size_t i = 0; i < hojas.size(); ++i)
        if (hojas[i].first == tipo && hojas[i].second == texto) return static_cast<uint32_t>(i);
    hojas.emplace_back(tipo, texto);
    return static_cast<uint32_t>(hojas.size() - 1);
}

// Operandos de paso de las cadenas que se rellenan: cada nivel usa su tramo del final y lo
// deja como estaba, también cuando una derivada rellena otra plantilla por el camino.
std::vector<Operando>& Pila() {
    // One per thread, so concurrent fills do not mix operands.
    thread_local std::vector<Operando> pila;
    return pila;
}

}  // namespace

PalabraPlantilla LeePalabraPlantilla(std::string_view texto) {
    PalabraPlantilla p;
    // Numbers are tried first and return with the default fields. A largo of 0 at the end means
    // that no word starts here.
    p.largo = LargoLiteralNumero(texto, 0);
    if (p.largo > 0) return p;
    p.largo = LargoIdentificador(texto, 0);
    if (p.largo == 0) return p;
    const std::string_view nombre = texto.substr(0, p.largo);
    // Functions win over constants, and a name that is neither is taken as a variable.
    p.funcion = BuscaFuncion(nombre);
    if (p.funcion) return p;
    const auto k = BuscaConstante(nombre);
    p.hoja = !k ? TipoNodo::Variable : (*k == Constante::Pi ? TipoNodo::Pi : TipoNodo::E);
    return p;
}

// Lectura de la plantilla con la lectura común, con los huecos y las derivadas como primarios.
class PlantillaNodos::Compilador {
public:
    explicit Compilador(PlantillaNodos& p) : p_(p) {}

    // The tokens of all pieces go into one list before parsing, so an operator at the end of one
    // text can bind the hole that follows. Each text is split on its own, so a word does not
    // continue across pieces.
    bool Lee(std::span<const PiezaPlantilla> piezas) {
        for (uint32_t k = 0; k < piezas.size(); ++k) {
            const PiezaPlantilla& pieza = piezas[k];
            if (pieza.tipo == PiezaPlantilla::Tipo::Texto) {
                if (!Fichas(pieza.texto)) return false;
            } else {
                Ficha f;
                f.clase = pieza.tipo == PiezaPlantilla::Tipo::Hueco ? Clase::Hueco : Clase::Marca;
                f.pieza = k;
                fichas_.push_back(f);
            }
        }
        // The default token is of class Fin and acts as a sentinel: Mira has something to read
        // even after the last piece.
        fichas_.push_back({});
        uint32_t raiz = 0;
        // Anything left over, such as an unmatched closing parenthesis, rejects the template.
        if (!Expresion(raiz) || Mira().clase != Clase::Fin) return false;
        p_.raiz_ = raiz;
        return true;
    }

private:
    enum class Clase : uint8_t { Fin, Operador, Abre, Cierra, Hoja, Funcion, Hueco, Marca };
    struct Ficha {
        Clase clase = Clase::Fin;
        char op = 0;
        TipoNodo hoja = TipoNodo::Numero;
        Funcion fun = Funcion::Log;
        uint32_t pieza = 0;
        std::string_view texto;
    };

    // Como lee los trozos de texto el desarrollo: blancos fuera, números y nombres enteros.
    bool Fichas(std::string_view t) {
        while (!t.empty()) {
            const char c = t[0];
            if (c == ' ' || c == '\t') {
                t.remove_prefix(1);
                continue;
            }
            Ficha f;
            switch (c) {
                case '(': f.clase = Clase::Abre; break;
                case ')': f.clase = Clase::Cierra; break;
                // The middle dot of Windows-1252 counts as an operator too, and the character is
                // kept as written.
                case '+': case '-': case '*': case '/': case '^': case '\xB7':
                    f.clase = Clase::Operador;
                    f.op = c;
                    break;
                default: break;
            }
            // Fin still standing here means that the character was no symbol, so a word must start
            // at it.
            if (f.clase != Clase::Fin) {
                t.remove_prefix(1);
                fichas_.push_back(f);
                continue;
            }
            const PalabraPlantilla palabra = LeePalabraPlantilla(t);
            if (palabra.largo == 0) return false;
            // Taken before the prefix is removed, or it would cut from the following text.
            f.texto = t.substr(0, palabra.largo);
            t.remove_prefix(palabra.largo);
            if (palabra.funcion) {
                f.clase = Clase::Funcion;
                f.fun = *palabra.funcion;
            } else {
                f.clase = Clase::Hoja;
                f.hoja = palabra.hoja;
            }
            fichas_.push_back(f);
        }
        return true;
    }

    const Ficha& Mira() const { return fichas_[i_]; }
    bool EsOperador(char a, char b, char c = 0) const {
        const Ficha& f = Mira();
        return f.clase == Clase::Operador && (f.op == a || f.op == b || (c != 0 && f.op == c));
    }
    // Hands out an index rather than a pointer, because the vector may move as it grows.
    uint32_t Nuevo(const Elemento& e) {
        p_.elementos_.push_back(e);
        return static_cast<uint32_t>(p_.elementos_.size() - 1);
    }
    // Marks count as well: both are places whose content is known only when filling.
    bool EsHueco(uint32_t e) const {
        const Tipo t = p_.elementos_[e].tipo;
        return t == Tipo::Hueco || t == Tipo::Marca;
    }
    // Moves the operands from desde onwards into operandos_, where they lie together; hijo is then
    // an index into operandos_, not into elementos_. A chain opened at position 1 with two
    // operands stores cuantos 2 and leaves pila_ with size 1, as the outer chain had it.
    uint32_t Cierra(TipoNodo tipo, std::size_t desde) {
        Elemento e;
        e.tipo = Tipo::Cadena;
        e.nodo = tipo;
        e.hijo = static_cast<uint32_t>(p_.operandos_.size());
        e.cuantos = static_cast<uint32_t>(pila_.size() - desde);
        p_.operandos_.insert(p_.operandos_.end(), pila_.begin() + static_cast<std::ptrdiff_t>(desde), pila_.end());
        pila_.resize(desde);
        return Nuevo(e);
    }

    bool Expresion(uint32_t& salida) {
        // The shared reader decides precedence and calls back the public methods below, which only
        // record what it finds.
        salida = LeeOperacion(*this);
        return !fallo_;
    }

public:
    // Para LeeOperacion. Tras un fallo no se ve nada más: la lectura acaba enseguida.
    bool HaySigno() const { return !fallo_ && EsOperador('+', '-'); }
    // Only the parity of the minus signs matters: "-+-" returns false.
    bool Signos() {
        bool negativo = false;
        while (EsOperador('+', '-')) {
            negativo ^= Mira().op == '-';
            ++i_;
        }
        return negativo;
    }
    // Los menos delante de un hueco se juntan con los que traiga su texto: se apuntan en él.
    uint32_t Niega(uint32_t p) {
        if (EsHueco(p)) {
            p_.elementos_[p].negado = true;
            return p;
        }
        // Other operands get a node of their own for the sign.
        Elemento e;
        e.tipo = Tipo::Negativo;
        e.hijo = p;
        return Nuevo(e);
    }
    std::optional<Operador> Binario() const {
        // After a failure no operator is reported, so the reader stops extending chains.
        if (fallo_ || Mira().clase != Clase::Operador) return std::nullopt;
        switch (Mira().op) {
            case '+': return Operador::Mas;
            case '-': return Operador::Menos;
            case '/': return Operador::Entre;
            case '^': return Operador::Potencia;
            // Both ways of writing a product end up here; the character itself travels separately
            // through Toma.
            default: return Operador::Por;
        }
    }
    char Toma() { return fichas_[i_++].op; }
    struct Abierta {
        TipoNodo tipo;
        std::size_t desde;
    };
    // Tras «^» un hueco se leería pegado al exponente, y una derivada delante se partiría: no
    // se compilan.
    Abierta Empieza(Operador op, uint32_t primero) {
        const TipoNodo tipo = CadenaDe(op);
        if (tipo == TipoNodo::Potencia && p_.elementos_[primero].tipo == Tipo::Marca) Falla();
        // The first operand has no written operator before it, so it gets the conventional one for
        // its kind of chain.
        pila_.push_back({PrimerOperador(tipo), primero});
        return {tipo, pila_.size() - 1};
    }
    void Sigue(Abierta& a, char op, uint32_t e) {
        if (a.tipo == TipoNodo::Potencia && EsHueco(e)) Falla();
        pila_.push_back({op, e});
    }
    uint32_t Cierra(const Abierta& a) { return Cierra(a.tipo, a.desde); }
    uint32_t Primario() {
        const Ficha f = Mira();
        Elemento e;
        switch (f.clase) {
            case Clase::Abre:
                ++i_;
                // A failed inner expression or a missing closing parenthesis ends here; hijo is
                // meaningful only if Dentro succeeds.
                if (!Dentro(e.hijo)) return Falla();
                e.tipo = Tipo::Parentesis;
                break;
            case Clase::Funcion:
                ++i_;
                // A function name must be followed by its parenthesis.
                if (Mira().clase != Clase::Abre) return Falla();
                ++i_;
                if (!Dentro(e.hijo)) return Falla();
                e.tipo = Tipo::Funcion;
                e.fun = f.fun;
                e.texto = f.texto;
                break;
            case Clase::Hoja:
                ++i_;
                e.tipo = Tipo::Hoja;
                e.nodo = f.hoja;
                e.texto = f.texto;
                // For leaves valor is the shared leaf number; for holes and marks, below, it is
                // the index of the piece.
                e.valor = NumeroDeHoja(f.hoja, f.texto);
                if (f.hoja == TipoNodo::Numero)
                    e.numero = ValorNumero(f.texto).value_or(std::numeric_limits<double>::infinity());
                break;
            case Clase::Hueco:
            case Clase::Marca:
                ++i_;
                e.tipo = f.clase == Clase::Hueco ? Tipo::Hueco : Tipo::Marca;
                e.valor = f.pieza;
                break;
            default: return Falla();
        }
        return Nuevo(e);
    }

private:
    uint32_t Falla() {
        // The 0 returned is a dummy index. The flag makes Expresion fail, and Lee then rejects the
        // template.
        fallo_ = true;
        return 0;
    }
    bool Dentro(uint32_t& salida) {
        if (fallo_ || !Expresion(salida) || Mira().clase != Clase::Cierra) return false;
        ++i_;
        return true;
    }

    PlantillaNodos& p_;
    std::vector<Ficha> fichas_;
    std::size_t i_ = 0;
    bool fallo_ = false;
    std::vector<OperandoPlantilla> pila_;
};

// Un relleno en curso. Cada contenido se pone como lo leería su texto pegado al de la
// plantilla: en una cadena de su misma clase se abre en sus operandos; una derivada es su
// primario, con sus menos sumados a los de delante.
struct PlantillaNodos::Relleno {
    Relleno(const PlantillaNodos& plantilla, Arbol& a, RellenoPlantilla& r, std::vector<Nodo>& h)
        : p(plantilla), arbol(a), relleno(r), hojas(h), pila(Pila()), base(pila.size()) {}
    // Si algo se lanza a medio rellenar (la cancelación), la pila queda como estaba.
    ~Relleno() { pila.resize(base); }
    // A copy would cut the shared stack a second time when destroyed.
    Relleno(const Relleno&) = delete;
    Relleno& operator=(const Relleno&) = delete;

    const PlantillaNodos& p;
    Arbol& arbol;
    RellenoPlantilla& relleno;
    std::vector<Nodo>& hojas;
    std::vector<Operando>& pila;
    const std::size_t base;
    // The deepest nesting of functions and parentheses reached so far, counting what the
    // derivatives bring.
    uint32_t hondura = 0;
    bool bien = true;

    Nodo Falla() {
        bien = false;
        return 0;
    }

    // La caché es de este árbol (quien la guarda la vacía con él): un nodo guardado vale.
    Nodo Hoja(const Elemento& e) {
        if (e.valor < hojas.size() && hojas[e.valor] != kSinNodo) return hojas[e.valor];
        // Grows on demand, with the gaps marked empty: a cache of 3 asked for leaf 7 becomes 8
        // long.
        if (e.valor >= hojas.size()) hojas.resize(e.valor + 1, kSinNodo);
        Nodo n;
        switch (e.nodo) {
            case TipoNodo::Numero: n = arbol.Numero(e.texto, e.numero); break;
            case TipoNodo::Pi: n = arbol.Pi(e.texto); break;
            case TipoNodo::E: n = arbol.E(e.texto); break;
            default: n = arbol.Variable(e.texto); break;
        }
        hojas[e.valor] = n;
        return n;
    }

    // El contenido leído solo, entre paréntesis.
    Nodo Materializa(const Contenido& c) {
        // hasta 0 means the whole node; otherwise the content is the operands from desde up to,
        // not including, hasta.
        if (c.hasta == 0) return c.nodo;
        auto ops = arbol.Operandos(c.nodo);
        // With sinSigno the first operand is a negation whose sign is accounted for elsewhere, so
        // its child is used.
        const Nodo primero = c.sinSigno ? arbol.Hijo(ops[c.desde].nodo) : ops[c.desde].nodo;
        if (c.hasta - c.desde == 1) return primero;
        const TipoNodo tipo = arbol.Tipo(c.nodo);
        const std::size_t base = pila.size();
        // A slice from 1 to 3 of a+b+c builds b+c: b loses its own operator and takes the initial
        // one, while c keeps its own.
        pila.push_back({PrimerOperador(tipo), primero});
        pila.insert(pila.end(), ops.begin() + c.desde + 1, ops.begin() + c.hasta);
        const Nodo n = arbol.Cadena(tipo, std::span<const Operando>(pila).subspan(base));
        pila.resize(base);
        return n;
    }

    Nodo DeMarca(const Elemento& e, uint32_t d) {
        FactorDerivada f;
        if (!relleno.Marca(e.valor, f)) return Falla();
        // The derivative sits d levels down, so its own depth is added to that.
        hondura = std::max(hondura, d + f.hondura);
        // Two minus signs cancel, so a negation is created only when exactly one side has it.
        return e.negado != f.negado ? arbol.Negativo(f.primario) : f.primario;
    }

    // Los pasos en orden, con los nodos en una pila: los mismos nodos y en el mismo orden
    // que rellenando el árbol de la plantilla de abajo arriba, sin recursión.
    Nodo Ejecuta() {
        // Fixed size with no bounds checks in the loop: Ordena has already rejected the templates
        // that would not fit.
        std::array<Nodo, kPilaPasos> nodos;
        std::array<std::size_t, kPilaPasos> cadenas;
        std::size_t n = 0, c = 0;
        // For 2*x the steps are Abre, Hoja, Operando, Hoja, Operando, Cierra. Each leaf passes
        // through nodos to the operand stack, and Cierra leaves the finished chain in nodos[0].
        for (const Paso& paso : p.pasos_) {
            const Elemento& e = p.elementos_[paso.elemento];
            switch (paso.orden) {
                case Orden::Hoja: nodos[n++] = Hoja(e); break;
                case Orden::Funcion:
                    hondura = std::max(hondura, paso.hondura + 1);
                    nodos[n - 1] = arbol.Func(e.fun, nodos[n - 1], e.texto);
                    break;
                case Orden::Parentesis:
                    hondura = std::max(hondura, paso.hondura + 1);
                    nodos[n - 1] = arbol.Parentesis(nodos[n - 1]);
                    break;
                case Orden::Negativo: nodos[n - 1] = arbol.Negativo(nodos[n - 1]); break;
                case Orden::Hueco:
                    // A pending sign must merge with the content's own, which only Apila does,
                    // inside a chain.
                    if (e.negado) return Falla();
                    nodos[n++] = Materializa(relleno.Hueco(e.valor));
                    break;
                case Orden::Marca:
                    nodos[n++] = DeMarca(e, paso.hondura);
                    if (!bien) return 0;
                    break;
                // Remembers where this chain's operands begin, since outer chains may have theirs
                // below.
                case Orden::Abre: cadenas[c++] = pila.size(); break;
                case Orden::Operando: pila.push_back({paso.op, nodos[--n]}); break;
                case Orden::HuecoOperando:
                    Apila(paso.cadena, paso.op, e);
                    if (!bien) return 0;
                    break;
                case Orden::Cierra: {
                    // Chains close in the reverse order of opening, so the last start belongs to
                    // this one.
                    const std::size_t desde = cadenas[--c];
                    nodos[n++] = arbol.Cadena(paso.cadena, std::span<const Operando>(pila).subspan(desde));
                    pila.resize(desde);
                    break;
                }
            }
        }
        return nodos[0];
    }

    // Un hueco en el lugar de un operando de una cadena de la plantilla: puede dar varios.
    void Apila(TipoNodo cadena, char op, const Elemento& e) {
        // The content ends up either as one node in solo or as several operands in lista.
        const Contenido c = relleno.Hueco(e.valor);
        std::span<const Operando> lista;
        Nodo solo = kSinNodo;
        bool quitaSigno = false;
        if (c.hasta == 0) {
            solo = c.nodo;
        } else if (c.hasta - c.desde == 1) {
            const Nodo n = arbol.Operandos(c.nodo)[c.desde].nodo;
            solo = c.sinSigno ? arbol.Hijo(n) : n;
        } else if (arbol.Tipo(c.nodo) == cadena) {
            // A slice of the same kind of chain is spliced in directly, without building an
            // intermediate node.
            lista = arbol.Operandos(c.nodo).subspan(c.desde, c.hasta - c.desde);
            quitaSigno = c.sinSigno;
        } else {
            solo = Materializa(c);
        }
        if (solo != kSinNodo) {
            const TipoNodo t = arbol.Tipo(solo);
            // A complete node of the same kind is opened too, so chains stay flat, as reading the
            // text would leave them.
            if (t == cadena) {
                lista = arbol.Operandos(solo);
                solo = kSinNodo;
            } else {
                // Lo que no ata más que la cadena se leería partido por sus operadores.
                const bool cabe = cadena == TipoNodo::Suma || (cadena == TipoNodo::Producto && t != TipoNodo::Suma) ||
                                  EsPrimario(t);
                // A sum x+1 put into 2*hole would read as 2*x+1, so the fill is abandoned; a
                // product inside a sum is fine.
                if (!cabe) {
                    Falla();
                    return;
                }
            }
        }
        Nodo primero = solo != kSinNodo ? solo : (quitaSigno ? arbol.Hijo(lista[0].nodo) : lista[0].nodo);
        if (e.negado) {
            // «-» y el menos del primer factor se leen juntos.
            const TipoNodo t = arbol.Tipo(primero);
            // The sign can be joined only to the first factor of a product, and only if that
            // factor is not itself a sum or a product.
            if (cadena != TipoNodo::Producto || t == TipoNodo::Suma || t == TipoNodo::Producto) {
                Falla();
                return;
            }
            if (t == TipoNodo::Negativo) {
                // The two signs cancel and the inner node remains. A second negation below it is
                // not resolved here.
                primero = arbol.Hijo(primero);
                if (arbol.Tipo(primero) == TipoNodo::Negativo) {
                    Falla();
                    return;
                }
            } else {
                primero = arbol.Negativo(primero);
            }
        }
        // Only the first operand takes the template's operator and the rest keep theirs: a-hole
        // with b+c gives a, -b, +c, just as the text a-b+c reads.
        pila.push_back({op, primero});
        if (!lista.empty()) pila.insert(pila.end(), lista.begin() + 1, lista.end());
    }
};

std::optional<PlantillaNodos> PlantillaNodos::Compila(std::span<const PiezaPlantilla> piezas) {
    PlantillaNodos p;
    // The parser fills the tables of p directly; on failure the half-built template is discarded.
    if (!Compilador(p).Lee(piezas)) return std::nullopt;
    std::size_t nodos = 0, cadenas = 0;
    if (!p.Ordena(p.raiz_, 0, nodos, cadenas)) return std::nullopt;
    return p;
}

// Los pasos del elemento tras los de sus hijos; nodos y cadenas cuentan lo apilado, que ha
// de caber en las pilas de Ejecuta.
bool PlantillaNodos::Ordena(uint32_t i, uint32_t d, std::size_t& nodos, std::size_t& cadenas) {
    // i is the element and d the number of functions and parentheses around it. The counters
    // simulate Ejecuta, so they must change whenever its steps do.
    const Elemento& e = elementos_[i];
    Paso paso;
    paso.elemento = i;
    paso.hondura = d;
    switch (e.tipo) {
        case Tipo::Hoja: paso.orden = Orden::Hoja; break;
        case Tipo::Hueco: paso.orden = Orden::Hueco; break;
        case Tipo::Marca: paso.orden = Orden::Marca; break;
        case Tipo::Funcion:
        case Tipo::Parentesis:
            // One node goes in and one comes out, so the count stays the same and this returns
            // early. The step keeps d, and Ejecuta adds the level itself.
            if (!Ordena(e.hijo, d + 1, nodos, cadenas)) return false;
            paso.orden = e.tipo == Tipo::Funcion ? Orden::Funcion : Orden::Parentesis;
            pasos_.push_back(paso);
            return true;
        case Tipo::Negativo:
            if (!Ordena(e.hijo, d, nodos, cadenas)) return false;
            paso.orden = Orden::Negativo;
            pasos_.push_back(paso);
            return true;
        case Tipo::Cadena: {
            // Counts chains open at the same time, not chains in total; the count drops again when
            // each one closes.
            if (++cadenas > kPilaPasos) return false;
            paso.orden = Orden::Abre;
            pasos_.push_back(paso);
            paso.cadena = e.nodo;
            for (uint32_t k = 0; k < e.cuantos; ++k) {
                const OperandoPlantilla o = operandos_[e.hijo + k];
                paso.op = o.op;
                paso.elemento = o.elemento;
                // A hole goes straight to the operand stack because it may supply several
                // operands, so it takes no place among the nodes.
                if (elementos_[o.elemento].tipo == Tipo::Hueco) {
                    paso.orden = Orden::HuecoOperando;
                } else {
                    if (!Ordena(o.elemento, d, nodos, cadenas)) return false;
                    // The Operando step moves the child's node out, which keeps long chains cheap:
                    // 2*x*y never holds more than one node at a time.
                    --nodos;
                    paso.orden = Orden::Operando;
                }
                pasos_.push_back(paso);
            }
            --cadenas;
            paso.orden = Orden::Cierra;
            // The loop reused paso for the operands, so it must point back to the chain before
            // Cierra is stored.
            paso.elemento = i;
            paso.op = 0;
            break;
        }
    }
    // Leaves, holes, marks and closed chains each leave one node more.
    if (++nodos > kPilaPasos) return false;
    pasos_.push_back(paso);
    return true;
}

bool PlantillaNodos::Factor(Arbol& arbol, RellenoPlantilla& relleno, std::vector<Nodo>& hojas,
                            FactorDerivada& factor) const {
    const Elemento& e = elementos_[raiz_];
    // A template that is just a mark passes on the derivative's factor, with both signs combined
    // and without running the steps.
    if (e.tipo == Tipo::Marca) {
        if (!relleno.Marca(e.valor, factor)) return false;
        factor.negado = factor.negado != e.negado;
        return true;
    }
    // Only primaries can be a factor: a chain, a negation or a bare hole at the root is refused.
    if (e.tipo != Tipo::Hoja && e.tipo != Tipo::Funcion && e.tipo != Tipo::Parentesis) return false;
    Relleno r(*this, arbol, relleno, hojas);
    const Nodo n = r.Ejecuta();
    if (!r.bien) return false;
    factor.primario = n;
    factor.negado = false;
    // A root sin(x) gives 1 here; a lone leaf gives 0.
    factor.hondura = r.hondura;
    return true;
}

// Accepts any kind of root and returns the finished node, with its signs already inside.
std::optional<Nodo> PlantillaNodos::Nodo_(Arbol& arbol, RellenoPlantilla& relleno, std::vector<Nodo>& hojas) const {
    Relleno r(*this, arbol, relleno, hojas);
    const Nodo n = r.Ejecuta();
    if (!r.bien) return std::nullopt;
    return n;
}

// True when every hole is, without a sign, the entire inside of a function or of parentheses, and
// so also when there are no holes. sin(hole)*hole counts 2 holes and 1 enclosed, hence false.
bool PlantillaNodos::HuecosSolos() const {
    std::size_t huecos = 0, solos = 0;
    for (const Elemento& e : elementos_) {
        if (e.tipo == Tipo::Hueco) ++huecos;
        if ((e.tipo == Tipo::Funcion || e.tipo == Tipo::Parentesis) && elementos_[e.hijo].tipo == Tipo::Hueco &&
            !elementos_[e.hijo].negado)
            ++solos;
    }
    return huecos == solos;
}

}  // namespace calquin
