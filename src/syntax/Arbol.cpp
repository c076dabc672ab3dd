#include "syntax/Arbol.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "base/Caracteres.h"
#include "base/Gramatica.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

// Mezcla de 64 bits: el producto de 128 bits de los dos valores, con sus mitades plegadas.
// Una multiplicación por paso, y bits bajos (la tabla) y altos (la huella) bien repartidos.
constexpr uint64_t Mezcla(uint64_t h, uint64_t v) {
    const auto p = static_cast<unsigned __int128>(h ^ 0x9E3779B97F4A7C15ull) * (v ^ 0xBF58476D1CE4E5B9ull);
    return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

uint64_t HashTexto(uint64_t h, std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t v;
        std::memcpy(&v, s.data() + i, 8);
        h = Mezcla(h, v);
    }
    uint64_t resto = s.size();
    for (; i < s.size(); ++i) resto = resto << 8 | static_cast<unsigned char>(s[i]);
    return Mezcla(h, resto);
}

}  // namespace

template <class T>
void Arbol::Bloques<T>::Nuevo(std::size_t n) {
    const std::size_t tam = std::max(n, kBloque);
    bloques_.push_back(std::make_unique_for_overwrite<T[]>(tam));  // se escribe antes de leerse: sin ceros
    siguiente_ = bloques_.back().get();
    libres_ = tam;
}

// En línea: pedir un bloque es raro y va aparte; lo corriente es copiar y avanzar.
template <class T>
inline T* Arbol::Bloques<T>::Copia(const T* datos, std::size_t n) {
    if (n > libres_) Nuevo(n);
    T* destino = siguiente_;
    // La mayoría de los nombres y números tienen un carácter: sin llamar a memmove.
    if (n == 1) *destino = *datos;
    else std::copy(datos, datos + n, destino);
    siguiente_ += n;
    libres_ -= n;
    return destino;
}

// Se guarda el primer bloque: el árbol de la ecuación siguiente suele caber en él.
template <class T>
void Arbol::Bloques<T>::Vacia() {
    if (bloques_.empty()) return;
    bloques_.resize(1);
    siguiente_ = bloques_.front().get();
    libres_ = kBloque;
}

// Fuera de línea y sin la dirección del dato buscado: así el dato queda en registros.
bool Arbol::MismoContenido(const Dato& d, const char* texto, const Operando* operandos) {
    switch (d.tipo) {
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: return std::equal(d.operandos, d.operandos + d.largo, operandos);
        default: return d.largo == 0 || std::memcmp(d.texto, texto, d.largo) == 0;
    }
}

Arbol::Arbol() { huecos_.resize(1024); }

uint16_t Arbol::Huella(uint64_t hash) { return static_cast<uint16_t>(hash >> 48); }

void Arbol::Vacia() {
    // Tras una ecuación grande la tabla queda grande, pero vaciarla no cuesta nada; sólo al
    // dar la vuelta el contador hay que borrar los huecos de verdad.
    if (++vuelta_ == 0) {
        std::fill(huecos_.begin(), huecos_.end(), Hueco{});
        vuelta_ = 1;
    }
    nodos_.clear();
    textos_.Vacia();
    operandos_.Vacia();
}

void Arbol::Crece() {
    huecos_.assign(huecos_.size() * 2, Hueco{});
    const std::size_t mascara = huecos_.size() - 1;
    for (Nodo n = 0; n < nodos_.size(); ++n) {
        std::size_t i = nodos_[n].hash & mascara;
        while (huecos_[i].vuelta == vuelta_) i = (i + 1) & mascara;
        huecos_[i] = {n, vuelta_, Huella(nodos_[n].hash)};
    }
}

// El dato aún apunta a la entrada de quien llama; sólo un nodo nuevo copia su texto o
// sus operandos al árbol, ya en su sitio.
// En línea en sus dos llamadas: el dato queda en registros y el nodo nuevo se escribe de una
// vez, sin pasar por una copia en la pila que el procesador no sabe reenviar.
[[gnu::always_inline]] inline Nodo Arbol::Interna(Dato d) {
    const std::size_t mascara = huecos_.size() - 1;
    const uint16_t huella = Huella(d.hash);
    std::size_t i = d.hash & mascara;
    // Largo e hijo, tipo y función, en un valor cada pareja: por separado, el compilador los
    // dejaba en la pila en dos mitades y los releía de una vez, una lectura que el procesador
    // no sabe reenviar.
    const uint64_t largoHijo = uint64_t{d.hijo} << 32 | d.largo;
    const auto tipoFun = static_cast<uint32_t>(static_cast<uint32_t>(d.tipo) | static_cast<uint32_t>(d.fun) << 8);
    for (; huecos_[i].vuelta == vuelta_; i = (i + 1) & mascara) {
        const Hueco h = huecos_[i];
        if (h.huella != huella) continue;
        const Dato& o = nodos_[h.nodo];
        if (o.hash == d.hash && (uint64_t{o.hijo} << 32 | o.largo) == largoHijo &&
            (static_cast<uint32_t>(o.tipo) | static_cast<uint32_t>(o.fun) << 8) == tipoFun &&
            MismoContenido(o, d.texto, d.operandos))
            return h.nodo;
    }
    const auto n = static_cast<Nodo>(nodos_.size());
    Dato& nuevo = nodos_.emplace_back(d);
    if (d.largo > 0) {
        if (d.operandos) nuevo.operandos = operandos_.Copia(d.operandos, d.largo);
        else nuevo.texto = textos_.Copia(d.texto, d.largo);
    }
    huecos_[i] = {n, vuelta_, huella};
    // Tabla medio llena como mucho: las búsquedas fallidas siguen siendo cortas.
    if (nodos_.size() * 2 > huecos_.size()) Crece();
    return n;
}

Nodo Arbol::ConTexto(TipoNodo tipo, std::string_view texto, Funcion fun, Nodo hijo, double valor) {
    Dato d;
    d.tipo = tipo;
    d.fun = fun;
    d.hijo = hijo;
    d.texto = texto.data();
    d.largo = static_cast<uint32_t>(texto.size());
    // Tipo, función e hijo caben juntos en la semilla: una mezcla menos por nodo.
    const uint64_t semilla = static_cast<uint64_t>(tipo) | static_cast<uint64_t>(fun) << 8 | uint64_t{hijo} << 32;
    d.hash = HashTexto(semilla, texto);
    d.valor = valor;
    return Interna(d);
}

Nodo Arbol::Numero(std::string_view texto) {
    return Numero(texto, ValorNumero(texto).value_or(std::numeric_limits<double>::infinity()));
}
Nodo Arbol::Numero(std::string_view texto, double valor) {
    return ConTexto(TipoNodo::Numero, texto, Funcion::Log, 0, valor);
}
Nodo Arbol::Variable(std::string_view nombre) { return ConTexto(TipoNodo::Variable, nombre); }
Nodo Arbol::Pi() { return Pi(NombreConstante(Constante::Pi)); }
Nodo Arbol::E() { return E(NombreConstante(Constante::E)); }
Nodo Arbol::Pi(std::string_view escrito) { return ConTexto(TipoNodo::Pi, escrito); }
Nodo Arbol::E(std::string_view escrito) { return ConTexto(TipoNodo::E, escrito); }
// El nombre canónico ya es su forma escrita: sin compararlo consigo mismo.
Nodo Arbol::Func(Funcion f, Nodo argumento) { return ConTexto(TipoNodo::Funcion, NombreFuncion(f), f, argumento); }
Nodo Arbol::Func(Funcion f, Nodo argumento, std::string_view escrito) {
    return ConTexto(TipoNodo::Funcion, NombreEscrito(f, escrito), f, argumento);
}
Nodo Arbol::Parentesis(Nodo dentro) { return ConTexto(TipoNodo::Parentesis, {}, Funcion::Log, dentro); }
Nodo Arbol::Negativo(Nodo n) { return ConTexto(TipoNodo::Negativo, {}, Funcion::Log, n); }

Nodo Arbol::Cadena(TipoNodo tipo, std::span<const Operando> operandos) {
    Dato d;
    d.tipo = tipo;
    d.operandos = operandos.data();
    d.largo = static_cast<uint32_t>(operandos.size());
    uint64_t h = static_cast<uint64_t>(tipo) | uint64_t{operandos.size()} << 8;
    for (const Operando& o : operandos) h = Mezcla(h, static_cast<uint64_t>(o.nodo) << 8 | static_cast<unsigned char>(o.op));
    d.hash = h;
    return Interna(d);
}

std::string Arbol::Escribe(Nodo n) const {
    std::string s;
    Escribe(n, s);
    return s;
}

void Arbol::Escribe(Nodo n, std::string& salida) const {
    const Dato& d = nodos_[n];
    switch (d.tipo) {
        case TipoNodo::Numero:
        case TipoNodo::Variable:
        case TipoNodo::Pi:
        case TipoNodo::E: salida.append(d.texto, d.largo); return;
        case TipoNodo::Funcion:
            salida.append(d.texto, d.largo);
            salida += '(';
            Escribe(d.hijo, salida);
            salida += ')';
            return;
        case TipoNodo::Parentesis:
            salida += '(';
            Escribe(d.hijo, salida);
            salida += ')';
            return;
        case TipoNodo::Negativo: {
            const bool parentesis = !NegadoSinParentesis(Tipo(d.hijo));
            salida += parentesis ? "-(" : "-";
            Escribe(d.hijo, salida);
            if (parentesis) salida += ')';
            return;
        }
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia:
            for (uint32_t i = 0; i < d.largo; ++i) {
                if (i > 0) salida += d.operandos[i].op;
                EscribeOperando(d.tipo, i == 0, d.operandos[i].nodo, salida);
            }
            return;
    }
}

void Arbol::EscribeOperando(TipoNodo cadena, bool primero, Nodo n, std::string& salida) const {
    const bool cabe = OperandoSinParentesis(*this, cadena, primero, n);
    if (cabe) {
        Escribe(n, salida);
        return;
    }
    salida += '(';
    Escribe(n, salida);
    salida += ')';
}

namespace {

// La lectura común sobre texto ya comprobado, sin analizador: cada carácter dice qué es.
class Lector : public ArmaCadenas {
public:
    Lector(Arbol& arbol, std::string_view texto) : ArmaCadenas(arbol), texto_(texto) {}

    std::optional<Nodo> Lee() {
        const Nodo n = LeeOperacion(*this);
        Blancos();
        if (fallo_ || i_ != texto_.size()) return std::nullopt;
        return n;
    }

    // Para LeeOperacion. Tras un fallo no se ve nada más: la lectura acaba enseguida.
    bool HaySigno() {
        const char c = Mira();
        return !fallo_ && (c == '+' || c == '-');
    }
    bool Signos() {
        bool negativo = false;
        for (char c = Mira(); c == '+' || c == '-'; c = Mira()) {
            negativo ^= c == '-';
            ++i_;
        }
        return negativo;
    }
    Nodo Niega(Nodo n) { return arbol_.Negativo(n); }
    std::optional<Operador> Binario() {
        if (fallo_) return std::nullopt;
        switch (Mira()) {
            case '+': return Operador::Mas;
            case '-': return Operador::Menos;
            case '*':
            case '\xB7': return Operador::Por;
            case '/': return Operador::Entre;
            case '^': return Operador::Potencia;
            default: return std::nullopt;
        }
    }
    char Toma() { return texto_[i_++]; }
    Nodo Primario() {
        const char c = Mira();
        if (c == '(') {
            ++i_;
            return arbol_.Parentesis(Dentro());
        }
        if (const std::size_t largo = LargoLiteralNumero(texto_, i_); largo > 0) {
            const Nodo n = arbol_.Numero(texto_.substr(i_, largo));
            i_ += largo;
            return n;
        }
        const std::size_t largo = LargoIdentificador(texto_, i_);
        if (largo == 0) return Falla();
        const std::string_view nombre = texto_.substr(i_, largo);
        i_ += largo;
        if (const auto f = BuscaFuncion(nombre)) {
            if (Mira() != '(') return Falla();
            ++i_;
            const Nodo dentro = Dentro();
            return arbol_.Func(*f, dentro, nombre);
        }
        if (const auto k = BuscaConstante(nombre)) return *k == Constante::Pi ? arbol_.Pi(nombre) : arbol_.E(nombre);
        return arbol_.Variable(nombre);
    }

private:
    // Más que los paréntesis que admite el comprobador; el límite sólo protege la pila.
    static constexpr int kMaxAnidamiento = 2000;

    void Blancos() {
        while (i_ < texto_.size() && (texto_[i_] == ' ' || texto_[i_] == '\t')) ++i_;
    }
    char Mira() {
        Blancos();
        return i_ < texto_.size() ? texto_[i_] : '\0';
    }
    Nodo Falla() {
        fallo_ = true;
        return 0;
    }

    // Una expresión y su ")", tras el "(" ya leído.
    Nodo Dentro() {
        if (fallo_ || ++anidamiento_ > kMaxAnidamiento) return Falla();
        const Nodo n = LeeOperacion(*this);
        if (fallo_ || Mira() != ')') return Falla();
        ++i_;
        --anidamiento_;
        return n;
    }

    std::string_view texto_;
    std::size_t i_ = 0;
    int anidamiento_ = 0;
    bool fallo_ = false;
};

}  // namespace

std::optional<Nodo> LeeArbol(Arbol& arbol, std::string_view texto) { return Lector(arbol, texto).Lee(); }

}  // namespace calquin
