#include "derivative/DesarrolloDerivada.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

#include "base/Caracteres.h"
#include "base/Gramatica.h"
#include "base/InformeError.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "base/Verificacion.h"
#include "derivative/Derivada.h"
#include "derivative/TextoExpresion.h"

namespace calquin {

namespace {

// Means "not measured yet" in largos_. LargoDe also returns it when there are too many entries:
// being the largest value, it exceeds the caller's limit.
constexpr uint64_t kSinLargo = std::numeric_limits<uint64_t>::max();

[[noreturn]] void Lanza(ErrorDerivada e) { throw Fallo(kBaseErrores + static_cast<int32_t>(e)); }

// La lectura común sobre los trozos del desarrollo en vez de su texto. Un contenido es el
// texto que escribiría su nodo: en el lugar de un operando, un nodo primario (número, nombre,
// función, paréntesis) es ese mismo nodo; uno que no lo es se abre en sus operandos y
// operadores, como se leería su texto pegado al de alrededor.
class LectorTrozos : public ArmaCadenas {
public:
    // largoMaximo y entradasMaximas son los límites de Completo: pasar de ellos da nullopt.
    LectorTrozos(ReglasDerivada& reglas, const std::function<void()>& miraCancelacion, uint64_t largoMaximo,
                 std::size_t entradasMaximas)
        : ArmaCadenas(reglas.Arbol_()),
          reglas_(reglas),
          miraCancelacion_(miraCancelacion),
          largoMaximo_(largoMaximo),
          entradasMaximas_(entradasMaximas) {
        Listas& g = Guardadas();
        pendientes_.swap(g.pendientes);
        hojas_.swap(g.hojas);
        pila_.swap(g.pila);
    }
    ~LectorTrozos() {
        pendientes_.clear();
        hojas_.clear();
        pila_.clear();
        Listas& g = Guardadas();
        pendientes_.swap(g.pendientes);
        hojas_.swap(g.hojas);
        pila_.swap(g.pila);
    }
    LectorTrozos(const LectorTrozos&) = delete;
    LectorTrozos& operator=(const LectorTrozos&) = delete;

    // Reading succeeds only if one expression uses up everything. excedido_ is checked apart
    // because going over the limit empties the stack, and an empty stack also looks like a normal
    // end.
    std::optional<Nodo> Lee(uint32_t entrada) {
        pendientes_.push_back({Pendiente::Tipo::Entrada, Clase::Fin, 0, entrada, {}});
        if (!Expresion() || Mira(false).clase != Clase::Fin || excedido_) return std::nullopt;
        return ultimo_;
    }

    // Los paréntesis de Arbol.cpp y los del calculador: más hondo el calculador ya no llega.
    static constexpr int kMaxAnidamiento = 500;

private:
    // Hoja is a leaf already built from a template; Nodo is a piece of the original expression,
    // which may still have to be opened depending on where it appears.
    enum class Clase : uint8_t { Fin, Operador, Abre, Cierra, Hoja, Funcion, Nodo };
    struct Token {
        Clase clase = Clase::Fin;
        char op = 0;
        Nodo nodo = 0;  // Hoja y Nodo
        Funcion fun = Funcion::Log;
        std::string_view nombre;  // Funcion
    };
    static Token Tk(Clase clase, char op = 0, Nodo nodo = 0, Funcion fun = Funcion::Log, std::string_view nombre = {}) {
        Token t;
        t.clase = clase;
        t.op = op;
        t.nodo = nodo;
        t.fun = fun;
        t.nombre = nombre;
        return t;
    }
    // Lo que queda por leer, al revés: el último es lo siguiente. Un token suelto es un
    // operador o un paréntesis.
    struct Pendiente {
        // Entries and nodes are opened only when reading reaches them, so the stack holds what is
        // pending at the border of the expansion and not its whole text. A Texto shrinks in place
        // as its tokens are taken.
        enum class Tipo : uint8_t { Texto, Entrada, Nodo, Token };
        Tipo tipo;
        Clase clase;             // Token
        char op;                 // Token
        uint32_t valor;          // el nodo o la entrada
        std::string_view texto;  // Texto: lo que queda de la plantilla
    };
    // Hojas de las plantillas ya leídas, por su texto (de vida estática o de las reglas).
    struct Hoja {
        // Compared by address and length, not by characters. The same word at two addresses just
        // takes two places in the list.
        const char* texto;
        std::size_t largo;
        Token token;
    };

    struct Listas {
        std::vector<Pendiente> pendientes;
        std::vector<Hoja> hojas;
        std::vector<Operando> pila;
    };
    // Las listas de la lectura anterior del hilo, vacías pero con su capacidad: cada lectura
    // las toma y las devuelve, y no se reservan de nuevo en cada ecuación.
    static Listas& Guardadas() {
        thread_local Listas listas;
        return listas;
    }

    // Types that can stand as an operand without parentheses; the four excluded ones are made of
    // operators.
    static bool EsPrimario(TipoNodo t) {
        return t != TipoNodo::Negativo && t != TipoNodo::Suma && t != TipoNodo::Producto && t != TipoNodo::Potencia;
    }

    void PonToken(Clase clase, char op = 0) { pendientes_.push_back({Pendiente::Tipo::Token, clase, op, 0, {}}); }
    void PonOperador(char c) { PonToken(Clase::Operador, c); }
    void PonNodo(Nodo n) { pendientes_.push_back({Pendiente::Tipo::Nodo, Clase::Fin, 0, n, {}}); }

    // El texto de Arbol::Escribe del nodo, en piezas: al revés, porque se apilan.
    void Abre(Nodo n) {
        const TipoNodo tipo = arbol_.Tipo(n);
        if (tipo == TipoNodo::Negativo) {
            const Nodo h = arbol_.Hijo(n);
            const bool parentesis = !NegadoSinParentesis(arbol_.Tipo(h));
            if (parentesis) PonToken(Clase::Cierra);
            PonNodo(h);
            if (parentesis) PonToken(Clase::Abre);
            PonOperador('-');
            return;
        }
        auto ops = arbol_.Operandos(n);
        for (std::size_t i = ops.size(); i-- > 0;) {
            const bool cabe = OperandoSinParentesis(arbol_, tipo, i == 0, ops[i].nodo);
            if (!cabe) PonToken(Clase::Cierra);
            PonNodo(ops[i].nodo);
            if (!cabe) PonToken(Clase::Abre);
            if (i > 0) PonOperador(ops[i].op);
        }
    }

    // Los trozos de una derivada, al revés; un tramo de cadena es su texto: sus operandos
    // (sin el menos del primero si se pide) con sus operadores.
    // Se cuenta lo que mediría el texto, ocurrencia a ocurrencia: pasado el límite se deja de
    // leer, y Completo dará el mismo error sin escribirlo.
    void AbreEntrada(uint32_t entrada) {
        miraCancelacion_();
        // The chunks are fetched again by index on each turn, since Entrada may have moved them.
        for (std::size_t k = reglas_.Trozos(entrada).size(); k-- > 0;) {
            // Entrada puede calcular entradas nuevas y mover los trozos: se copia cada uno.
            const Trozo t = reglas_.Trozos(entrada)[k];
            switch (t.tipo) {
                case Trozo::Tipo::Texto:
                    largo_ += t.texto.size();
                    pendientes_.push_back({Pendiente::Tipo::Texto, Clase::Fin, 0, 0, t.texto});
                    break;
                // A mark adds no length here; its chunks are counted when it is opened, once for
                // each place where it appears.
                case Trozo::Tipo::Marca: {
                    const uint32_t e = reglas_.Entrada(t.contenido);
                    if (reglas_.Entradas() > entradasMaximas_) excedido_ = true;
                    pendientes_.push_back({Pendiente::Tipo::Entrada, Clase::Fin, 0, e, {}});
                    break;
                }
                case Trozo::Tipo::Contenido: {
                    const Contenido& c = t.contenido;
                    largo_ += reglas_.Largo(c);
                    if (c.hasta == 0) {
                        PonNodo(c.nodo);
                        break;
                    }
                    auto ops = arbol_.Operandos(c.nodo);
                    // For the stretch [1, 3) of a+b+c this pushes c, '+' and b, which reads as
                    // b+c: the operator before the first operand is left out. With sinSigno that
                    // first operand must be a negative node, because its child takes its place.
                    for (uint32_t i = c.hasta; i-- > c.desde;) {
                        PonNodo(i == c.desde && c.sinSigno ? arbol_.Hijo(ops[i].nodo) : ops[i].nodo);
                        if (i > c.desde) PonOperador(ops[i].op);
                    }
                    break;
                }
            }
        }
        if (largo_ > largoMaximo_) excedido_ = true;
        // With nothing pending, the next read finds the end and the recursive descent returns by
        // itself.
        if (excedido_) pendientes_.clear();
    }

    // Siguiente token de una plantilla; nullopt si no es del lenguaje.
    std::optional<Token> DeTexto(std::string_view& texto) {
        while (!texto.empty() && (texto[0] == ' ' || texto[0] == '\t')) texto.remove_prefix(1);
        if (texto.empty()) return Token{};
        const char c = texto[0];
        switch (c) {
            case '(': texto.remove_prefix(1); return Tk(Clase::Abre);
            case ')': texto.remove_prefix(1); return Tk(Clase::Cierra);
            case '+': case '-': case '*': case '/': case '^': case '\xB7':
                texto.remove_prefix(1);
                return Tk(Clase::Operador, c);
            default: break;
        }
        const PalabraPlantilla palabra = LeePalabraPlantilla(texto);
        const std::size_t largo = palabra.largo;
        if (largo == 0) return std::nullopt;
        const std::string_view leido = texto.substr(0, largo);
        texto.remove_prefix(largo);
        for (const Hoja& h : hojas_)
            if (h.texto == leido.data() && h.largo == largo) return h.token;
        Token t;
        if (palabra.funcion) {
            t = Tk(Clase::Funcion, 0, 0, *palabra.funcion, leido);
        } else if (palabra.hoja == TipoNodo::Numero) {
            t = Tk(Clase::Hoja, 0, arbol_.Numero(leido));
        } else if (palabra.hoja == TipoNodo::Variable) {
            t = Tk(Clase::Hoja, 0, arbol_.Variable(leido));
        } else {
            t = Tk(Clase::Hoja, 0, palabra.hoja == TipoNodo::Pi ? arbol_.Pi(leido) : arbol_.E(leido));
        }
        hojas_.push_back({leido.data(), largo, t});
        return t;
    }

    // El token siguiente sin consumirlo. En el lugar de un operando un nodo primario es un
    // token; en cualquier otro caso se abre.
    const Token& Mira(bool operando) {
        // Turns until a token is ready. A node that is not primary is opened even in an operand's
        // place, so the content a+b right after "c*" reads as c*a+b, exactly as the joined text
        // would.
        for (;;) {
            if (hayActual_) {
                if (actual_.clase != Clase::Nodo || (operando && EsPrimario(arbol_.Tipo(actual_.nodo)))) return actual_;
                hayActual_ = false;
                Abre(actual_.nodo);
                continue;
            }
            if (pendientes_.empty()) {
                actual_ = Token{};
                hayActual_ = true;
                continue;
            }
            Pendiente& p = pendientes_.back();
            switch (p.tipo) {
                case Pendiente::Tipo::Texto: {
                    auto t = DeTexto(p.texto);
                    if (!t) {
                        // What is left is dropped, so reading cannot continue past a text it does
                        // not understand.
                        actual_ = Tk(Clase::Fin, '?');  // ni la gramática lo acepta
                        hayActual_ = true;
                        pendientes_.clear();
                        continue;
                    }
                    if (t->clase == Clase::Fin) {
                        pendientes_.pop_back();
                        continue;
                    }
                    actual_ = *t;
                    break;
                }
                case Pendiente::Tipo::Entrada: {
                    // Copied before the pop because p refers to the removed element, and
                    // AbreEntrada pushes onto the same vector.
                    const uint32_t e = p.valor;
                    pendientes_.pop_back();
                    AbreEntrada(e);
                    continue;
                }
                case Pendiente::Tipo::Nodo:
                    actual_ = Tk(Clase::Nodo, 0, p.valor);
                    pendientes_.pop_back();
                    break;
                case Pendiente::Tipo::Token:
                    actual_ = Tk(p.clase, p.op);
                    pendientes_.pop_back();
                    break;
            }
            hayActual_ = true;
        }
    }
    // Only marks the token as used; the next Mira overwrites it. Whoever needs it later must copy
    // it first.
    void Avanza() { hayActual_ = false; }
    bool EsOperador(const Token& t, char a, char b, char c = 0) const {
        return t.clase == Clase::Operador && (t.op == a || t.op == b || (c != 0 && t.op == c));
    }

    // Deja el nodo en ultimo_ y dice si pudo leerlo.
    bool Expresion() {
        ultimo_ = LeeOperacion(*this);
        return !fallo_;
    }

public:
    // Para LeeOperacion: los signos y los primarios se miran en el lugar de un operando, los
    // operadores detrás de él. Tras un fallo no se ve nada más: la lectura acaba enseguida.
    bool HaySigno() { return !fallo_ && EsOperador(Mira(true), '+', '-'); }
    bool Signos() {
        bool negativo = false;
        for (const Token* t = &Mira(true); EsOperador(*t, '+', '-'); t = &Mira(true)) {
            negativo ^= t->op == '-';
            Avanza();
        }
        return negativo;
    }
    Nodo Niega(Nodo n) { return arbol_.Negativo(n); }
    std::optional<Operador> Binario() {
        if (fallo_) return std::nullopt;
        const Token& t = Mira(false);
        if (t.clase != Clase::Operador) return std::nullopt;
        switch (t.op) {
            case '+': return Operador::Mas;
            case '-': return Operador::Menos;
            case '/': return Operador::Entre;
            case '^': return Operador::Potencia;
            default: return Operador::Por;
        }
    }
    char Toma() {
        const char op = actual_.op;
        Avanza();
        return op;
    }
    Nodo Primario() {
        const Token t = Mira(true);
        switch (t.clase) {
            case Clase::Abre:
                Avanza();
                if (!Dentro()) return Falla();
                return arbol_.Parentesis(ultimo_);
            case Clase::Hoja:
            case Clase::Nodo:
                Avanza();
                return t.nodo;
            case Clase::Funcion:
                Avanza();
                if (Mira(false).clase != Clase::Abre) return Falla();
                Avanza();
                if (!Dentro()) return Falla();
                return arbol_.Func(t.fun, ultimo_, t.nombre);
            default: return Falla();
        }
    }

private:
    Nodo Falla() {
        fallo_ = true;
        return 0;
    }
    // Un contenido entero entre paréntesis («Cos({u})», «({R})^2») es su nodo: leído solo,
    // su texto da ese nodo. Así no se abre una suma larga en cada plantilla que la nombra.
    bool NodoSoloHastaCierre() {
        if (hayActual_) return false;
        while (!pendientes_.empty() && pendientes_.back().tipo == Pendiente::Tipo::Texto &&
               pendientes_.back().texto.empty())
            pendientes_.pop_back();
        if (pendientes_.size() < 2 || pendientes_.back().tipo != Pendiente::Tipo::Nodo) return false;
        const Pendiente& tras = pendientes_[pendientes_.size() - 2];
        const bool cierra = (tras.tipo == Pendiente::Tipo::Token && tras.clase == Clase::Cierra) ||
                            (tras.tipo == Pendiente::Tipo::Texto && tras.texto.front() == ')');
        if (!cierra) return false;
        ultimo_ = pendientes_.back().valor;
        pendientes_.pop_back();
        return true;
    }

    bool Dentro() {
        if (fallo_ || ++anidamiento_ > kMaxAnidamiento) return false;
        if (!NodoSoloHastaCierre() && !Expresion()) return false;
        if (Mira(false).clase != Clase::Cierra) return false;
        Avanza();
        --anidamiento_;
        return true;
    }

    ReglasDerivada& reglas_;
    const std::function<void()>& miraCancelacion_;
    const uint64_t largoMaximo_;
    const std::size_t entradasMaximas_;
    uint64_t largo_ = 0;
    bool excedido_ = false;
    std::vector<Pendiente> pendientes_;
    std::vector<Hoja> hojas_;
    Token actual_;
    bool hayActual_ = false;
    Nodo ultimo_ = 0;
    int anidamiento_ = 0;
    bool fallo_ = false;
};

// El mismo árbol que LectorTrozos sin leer trozos: cada entrada rellena los nodos de su
// plantilla. Su texto es siempre unos menos y un primario (las plantillas son «(...)» o una
// derivada con sus menos, y ninguna derivada va delante de «^»), así que se lee igual en
// cualquier sitio y se arma una vez por entrada. Lo que no se sepa armar así da nullopt, y
// entonces se leen los trozos.
class ArmaPlantillas {
public:
    ArmaPlantillas(ReglasDerivada& reglas, const std::function<void()>& miraCancelacion, uint64_t largoMaximo,
                   std::size_t entradasMaximas)
        : reglas_(reglas),
          arbol_(reglas.Arbol_()),
          miraCancelacion_(miraCancelacion),
          largoMaximo_(largoMaximo),
          entradasMaximas_(entradasMaximas) {
        hechas_.swap(Guardadas());
    }
    ~ArmaPlantillas() {
        hechas_.clear();
        hechas_.swap(Guardadas());
    }
    ArmaPlantillas(const ArmaPlantillas&) = delete;
    ArmaPlantillas& operator=(const ArmaPlantillas&) = delete;

    std::optional<Nodo> Arma(uint32_t entrada) {
        uint64_t largo = 0;
        FactorDerivada f;
        if (!Factor(entrada, f, largo) || f.hondura > LectorTrozos::kMaxAnidamiento || largo > largoMaximo_)
            return std::nullopt;
        return f.negado ? arbol_.Negativo(f.primario) : f.primario;
    }

private:
    struct Hecha {
        FactorDerivada factor;
        uint64_t largo = 0;
        uint8_t estado = 0;  // 0 sin hacer, 1 haciéndose, 2 hecha
    };
    // Los huecos de una entrada son sus trozos; sus derivadas, otras entradas.
    class Relleno final : public RellenoPlantilla {
    public:
        Relleno(ArmaPlantillas& arma, uint32_t entrada) : arma_(arma), entrada_(entrada) {}
        Contenido Hueco(uint32_t pieza) override { return arma_.reglas_.Trozos(entrada_)[pieza].contenido; }
        bool Marca(uint32_t pieza, FactorDerivada& factor) override {
            const Contenido c = arma_.reglas_.Trozos(entrada_)[pieza].contenido;
            const uint32_t e = arma_.reglas_.Entrada(c);
            if (arma_.reglas_.Entradas() > arma_.entradasMaximas_) return false;
            uint64_t largo = 0;
            if (!arma_.Factor(e, factor, largo)) return false;
            largoMarcas = std::min(largoMarcas + largo, arma_.largoMaximo_ + 1);
            return true;
        }
        uint64_t largoMarcas = 0;

    private:
        ArmaPlantillas& arma_;
        uint32_t entrada_;
    };

    // Entradas encadenadas sin paréntesis («-@({R})@»): tantas seguidas se dejan a la lectura.
    static constexpr int kMaxMarcos = 600;

    static std::vector<Hecha>& Guardadas() {
        thread_local std::vector<Hecha> hechas;
        return hechas;
    }

    bool Factor(uint32_t entrada, FactorDerivada& f, uint64_t& largo) {
        if (entrada < hechas_.size() && hechas_[entrada].estado != 0) {
            const Hecha& h = hechas_[entrada];
            if (h.estado == 1) return false;
            f = h.factor;
            largo = h.largo;
            return true;
        }
        if (marcos_ >= kMaxMarcos) return false;
        miraCancelacion_();
        if (entrada >= hechas_.size()) hechas_.resize(reglas_.Entradas());
        hechas_[entrada].estado = 1;
        ++marcos_;
        bool bien = false;
        uint64_t suma = 0;
        if (const PlantillaNodos* p = reglas_.Nodos(entrada)) {
            Relleno relleno(*this, entrada);
            bien = p->Factor(arbol_, relleno, reglas_.HojasPlantillas(), f);
            suma = relleno.largoMarcas;
        } else if (const auto hoja = Suelta(entrada)) {
            f.primario = *hoja;
            f.negado = false;
            f.hondura = 0;
            bien = true;
        }
        --marcos_;
        if (!bien) return false;
        largo = std::min(suma + reglas_.LargoPropio(entrada), largoMaximo_ + 1);
        Hecha& h = hechas_[entrada];
        h.factor = f;
        h.largo = largo;
        h.estado = 2;
        return true;
    }

    // «0», «1» o el diferencial: una hoja, como la leería DeTexto. Son pocos textos y los
    // mismos de una ecuación a otra: su clase y su nodo se guardan en el hilo, y el nodo se
    // comprueba, porque el árbol puede ser otro o estar vaciado.
    std::optional<Nodo> Suelta(uint32_t entrada) {
        const auto trozos = reglas_.Trozos(entrada);
        if (trozos.size() != 1 || trozos[0].tipo != Trozo::Tipo::Texto) return std::nullopt;
        const std::string_view t = trozos[0].texto;
        struct Guardada {
            std::string texto;
            TipoNodo tipo = TipoNodo::Numero;
            double valor = 0;
            Nodo nodo = 0;
        };
        thread_local std::array<Guardada, 4> guardadas;
        thread_local std::size_t siguiente = 0;
        Guardada* g = nullptr;
        for (Guardada& c : guardadas)
            if (!c.texto.empty() && c.texto == t) g = &c;
        if (g == nullptr) {
            const PalabraPlantilla palabra = LeePalabraPlantilla(t);
            if (t.empty() || palabra.largo != t.size() || palabra.funcion) return std::nullopt;
            Guardada nueva;
            nueva.texto = t;
            nueva.tipo = palabra.hoja;
            if (palabra.hoja == TipoNodo::Numero)
                nueva.valor = ValorNumero(t).value_or(std::numeric_limits<double>::infinity());
            nueva.nodo = std::numeric_limits<Nodo>::max();
            g = &guardadas[siguiente];
            siguiente = (siguiente + 1) % guardadas.size();
            *g = std::move(nueva);
        }
        const Nodo n = g->nodo;
        if (n < arbol_.Tamano() && arbol_.Tipo(n) == g->tipo && arbol_.Texto(n) == t) return n;
        switch (g->tipo) {
            case TipoNodo::Numero: g->nodo = arbol_.Numero(t, g->valor); break;
            case TipoNodo::Pi: g->nodo = arbol_.Pi(t); break;
            case TipoNodo::E: g->nodo = arbol_.E(t); break;
            default: g->nodo = arbol_.Variable(t); break;
        }
        return g->nodo;
    }

    ReglasDerivada& reglas_;
    Arbol& arbol_;
    const std::function<void()>& miraCancelacion_;
    const uint64_t largoMaximo_;
    const std::size_t entradasMaximas_;
    std::vector<Hecha> hechas_;
    int marcos_ = 0;
};

}  // namespace

DesarrolloDerivada::DesarrolloDerivada(ReglasDerivada& reglas, const std::atomic<bool>* cancelar)
    : reglas_(reglas), cancelar_(cancelar) {}

void DesarrolloDerivada::MiraCancelacion() {
    // The flag is read once every 256 calls to keep the check cheap. The count continues from one
    // method to another of the same object.
    if (cancelar_ != nullptr && (++vueltas_ & 255) == 0 && cancelar_->load(std::memory_order_relaxed))
        Lanza(ErrorDerivada::Cancelada);
}

// Largo del desarrollo de una entrada, sin escribirlo: con pila propia, porque una suma
// larga anida tantas derivadas como términos. Se satura en tope.
uint64_t DesarrolloDerivada::LargoDe(uint32_t raiz, uint64_t tope, std::size_t entradasMaximas) {
    // One level of the walk: the entry, its next chunk and the length added so far.
    struct Marco {
        uint32_t entrada;
        uint32_t siguiente;
        uint64_t suma;
    };
    std::vector<Marco> pila{{raiz, 0, 0}};
    while (!pila.empty()) {
        Marco& m = pila.back();
        auto trozos = reglas_.Trozos(m.entrada);
        if (m.siguiente == trozos.size()) {
            // Capped at each addition, so lengths that multiply through repeated derivatives
            // cannot overflow: with a limit of 100, 90 plus 40 stays at 100.
            const uint64_t largo = std::min(m.suma, tope);
            const uint32_t hecha = m.entrada;
            // Entries appear during the walk, so the table grows to the current count and the new
            // places start as not measured.
            if (hecha >= largos_.size()) largos_.resize(reglas_.Entradas(), kSinLargo);
            largos_[hecha] = largo;
            pila.pop_back();
            if (!pila.empty()) pila.back().suma = std::min(pila.back().suma + largo, tope);
            continue;
        }
        // Moving on before going down makes the walk resume after the mark when the inner entry is
        // finished.
        const Trozo t = trozos[m.siguiente++];
        switch (t.tipo) {
            case Trozo::Tipo::Texto: m.suma = std::min(m.suma + t.texto.size(), tope); break;
            case Trozo::Tipo::Contenido: m.suma = std::min(m.suma + reglas_.Largo(t.contenido), tope); break;
            case Trozo::Tipo::Marca: {
                MiraCancelacion();
                const uint32_t e = reglas_.Entrada(t.contenido);
                if (reglas_.Entradas() > entradasMaximas) return kSinLargo;
                // A measured entry is added without walking it again: one of 30 characters used
                // twice adds 60 with a single visit. The time thus depends on distinct entries,
                // not on the length of the text.
                if (e < largos_.size() && largos_[e] != kSinLargo) {
                    pila.back().suma = std::min(pila.back().suma + largos_[e], tope);
                } else {
                    pila.push_back({e, 0, 0});
                }
                break;
            }
        }
    }
    return largos_[raiz];
}

std::optional<std::string> DesarrolloDerivada::Completo(const Contenido& raiz, uint64_t largoMaximo,
                                                        std::size_t entradasMaximas) {
    const uint32_t primera = reglas_.Entrada(raiz);
    // One more than the limit is enough to tell a text that just fits from one that does not:
    // 8388608 passes and 8388609 stands for anything longer.
    const uint64_t largo = LargoDe(primera, largoMaximo + 1, entradasMaximas);
    if (largo > largoMaximo) return std::nullopt;

    std::string salida;
    // The measure is exact when it is within the limit, so the text is reserved once.
    salida.reserve(static_cast<std::size_t>(largo));
    struct Marco {
        uint32_t entrada;
        uint32_t siguiente;
    };
    std::vector<Marco> pila{{primera, 0}};
    while (!pila.empty()) {
        Marco& m = pila.back();
        auto trozos = reglas_.Trozos(m.entrada);
        if (m.siguiente == trozos.size()) {
            pila.pop_back();
            continue;
        }
        const Trozo t = trozos[m.siguiente++];
        switch (t.tipo) {
            case Trozo::Tipo::Texto: salida += t.texto; break;
            case Trozo::Tipo::Contenido: reglas_.Escribe(t.contenido, salida); break;
            // The push can move the stack and leave m invalid, so nothing uses it afterwards.
            // Unlike in the measuring pass, a repeated entry is walked each time because its text
            // must be written again.
            case Trozo::Tipo::Marca: pila.push_back({reglas_.Entrada(t.contenido), 0}); break;
        }
    }
    return salida;
}

std::optional<Nodo> DesarrolloDerivada::CompletoArbol(const Contenido& raiz, uint64_t largoMaximo,
                                                      std::size_t entradasMaximas) {
    const uint32_t primera = reglas_.Entrada(raiz);
    const std::function<void()> mira = [this] { MiraCancelacion(); };
    if (auto nodo = ArmaPlantillas(reglas_, mira, largoMaximo, entradasMaximas).Arma(primera)) {
        // Las plantillas y la lectura de los trozos deben dar el mismo nodo.
        if constexpr (kVerifica)
            if (LectorTrozos(reglas_, mira, largoMaximo, entradasMaximas).Lee(primera) != nodo) std::abort();
        return nodo;
    }
    return LectorTrozos(reglas_, mira, largoMaximo, entradasMaximas).Lee(primera);
}

std::string DesarrolloDerivada::ConPasos(const Contenido& raiz, const std::function<void(std::string)>& anota) {
    std::string hecho;              // lo que ya no tiene derivadas pendientes
    std::vector<Trozo> resto;       // al revés: el último es el siguiente
    resto.push_back({Trozo::Tipo::Marca, {}, raiz});
    for (;;) {
        // Everything before the first pending derivative is final, so it moves to hecho and is not
        // written chunk by chunk again in later steps.
        while (!resto.empty() && resto.back().tipo != Trozo::Tipo::Marca) {
            const Trozo& t = resto.back();
            if (t.tipo == Trozo::Tipo::Texto)
                hecho += t.texto;
            else
                reglas_.Escribe(t.contenido, hecho);
            resto.pop_back();
        }
        if (resto.empty()) return hecho;
        MiraCancelacion();

        // Each step shows the whole expression: the finished part, then the rest from back to
        // front, with pending derivatives as D(...).
        std::string paso = hecho;
        for (std::size_t i = resto.size(); i-- > 0;) {
            const Trozo& t = resto[i];
            if (t.tipo == Trozo::Tipo::Texto) {
                paso += t.texto;
            } else if (t.tipo == Trozo::Tipo::Contenido) {
                reglas_.Escribe(t.contenido, paso);
            } else {
                paso += "D(";
                reglas_.Escribe(t.contenido, paso);
                paso += ')';
            }
        }
        std::string_view sin = QuitaParentesis(paso);
        // The receiver can stop the process by throwing, which is how Anota applies its limit on
        // the length of the steps.
        anota(std::string(sin) + " = ");

        // Copied because the pop destroys the chunk that holds it.
        const Contenido marca = resto.back().contenido;
        resto.pop_back();
        auto trozos = reglas_.Aplica(marca);
        // Inserted backwards so the rule's first chunk is next. If it gives D(a), "+", D(b), then
        // D(a) ends at the back and is expanded in the following step.
        resto.insert(resto.end(), trozos.rbegin(), trozos.rend());
    }
}

std::optional<std::string> DesarrollaEcuacion(std::string_view expr, std::string_view varDep, std::string_view varInd) {
    const std::size_t igual = expr.find('=');
    if (igual == std::string_view::npos) return std::nullopt;
    Arbol arbol;
    // The parentheses make the minus cover the whole right side: "Y=X+1" is read as Y-(X+1).
    auto raiz = LeeArbol(arbol, std::string(expr.substr(0, igual)) + "-(" + std::string(expr.substr(igual + 1)) + ")");
    if (!raiz) return std::nullopt;
    ReglasDerivada reglas(arbol, varDep, varInd);
    // Works on its own tree and without a cancellation flag. Going over the limits gives nullopt,
    // the same answer as a missing '=' or a text that cannot be read.
    return DesarrolloDerivada(reglas, nullptr).Completo(Contenido{*raiz}, Derivada::kLargoMaximoTrabajo,
                                                        Derivada::kEntradasMaximas);
}

}  // namespace calquin
