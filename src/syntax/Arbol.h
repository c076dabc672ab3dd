// Árbol de expresiones inmutable y compartido: nodos iguales, un solo número; memoria que se libera de una vez.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Lenguaje.h"

namespace calquin {

enum class TipoNodo : uint8_t { Numero, Variable, Pi, E, Funcion, Parentesis, Negativo, Suma, Producto, Potencia };

using Nodo = uint32_t;  // índice en su Arbol

// Suma: '+' o '-' (el primero siempre '+'); Producto: '*', '\xB7' (punto medio) o '/' (el
// primero '*'); Potencia: '^' (el primero '^'). Las cadenas se leen de izquierda a derecha.
struct Operando {
    char op;
    Nodo nodo;
    bool operator==(const Operando&) const = default;
};

// Todos los lectores abren así cada cadena: la de su operador, con el primer operando marcado.
inline constexpr TipoNodo CadenaDe(Operador binario) {
    if (binario == Operador::Potencia) return TipoNodo::Potencia;
    if (binario == Operador::Por || binario == Operador::Entre) return TipoNodo::Producto;
    return TipoNodo::Suma;
}
inline constexpr char PrimerOperador(TipoNodo cadena) {
    if (cadena == TipoNodo::Suma) return '+';
    return cadena == TipoNodo::Potencia ? '^' : '*';
}

class Arbol {
public:
    Arbol();

    Nodo Numero(std::string_view texto);     // como se escribió ("2", "1.5E-3"); se valora una vez
    Nodo Variable(std::string_view nombre);  // como se escribió (con sus mayúsculas)
    Nodo Pi();
    Nodo E();
    Nodo Func(Funcion f, Nodo argumento);
    Nodo Parentesis(Nodo dentro);            // "( )" escritos en el texto
    Nodo Negativo(Nodo n);                   // menos unario escrito: "-x", "x*-y", "2^-x"
    Nodo Cadena(TipoNodo tipo, std::span<const Operando> operandos);  // Suma/Producto/Potencia, >= 2

    // Con el nombre como se escribió ("sin", "PI"; un alias, en la forma canónica): Escribe
    // lo devuelve tal cual. Nombres escritos distintos dan nodos distintos, como las variables.
    Nodo Func(Funcion f, Nodo argumento, std::string_view escrito);
    Nodo Pi(std::string_view escrito);
    Nodo E(std::string_view escrito);
    // Con el valor ya leído del mismo texto, para no leerlo dos veces.
    Nodo Numero(std::string_view texto, double valor);

    TipoNodo Tipo(Nodo n) const { return nodos_[n].tipo; }
    // Numero y Variable; también el nombre escrito de Funcion, Pi y E.
    std::string_view Texto(Nodo n) const { return {nodos_[n].texto, nodos_[n].largo}; }
    // Numero; infinito si no cabe en un double.
    double Valor(Nodo n) const { return nodos_[n].valor; }
    Funcion Fun(Nodo n) const { return nodos_[n].fun; }
    // Funcion (su argumento), Parentesis y Negativo.
    Nodo Hijo(Nodo n) const { return nodos_[n].hijo; }
    // Suma, Producto y Potencia.
    std::span<const Operando> Operandos(Nodo n) const { return {nodos_[n].operandos, nodos_[n].largo}; }
    std::size_t Tamano() const { return nodos_.size(); }
    // Libera todos los nodos a la vez; los números de nodo dejan de valer.
    void Vacia();

    // El texto del nodo: para un árbol leído de un texto normalizado, ese texto byte a byte.
    // Donde el árbol se construyó sin los paréntesis que la lectura exige, los escribe.
    std::string Escribe(Nodo n) const;
    void Escribe(Nodo n, std::string& salida) const;

private:
    struct Dato {
        uint64_t hash = 0;
        double valor = 0;
        const char* texto = nullptr;        // Numero, Variable y nombres escritos
        const Operando* operandos = nullptr;  // cadenas
        uint32_t largo = 0;                 // del texto o de los operandos
        Nodo hijo = 0;
        TipoNodo tipo = TipoNodo::Numero;
        Funcion fun = Funcion::Log;
    };

    // Bloques que no se mueven: las vistas de texto y de operandos valen hasta Vacia.
    template <class T>
    class Bloques {
    public:
        T* Copia(const T* datos, std::size_t n);
        void Vacia();

    private:
        [[gnu::noinline]] void Nuevo(std::size_t n);
        static constexpr std::size_t kBloque = 4096;
        std::vector<std::unique_ptr<T[]>> bloques_;
        std::size_t libres_ = 0;
        T* siguiente_ = nullptr;
    };

    static bool MismoContenido(const Dato& d, const char* texto, const Operando* operandos);
    static uint16_t Huella(uint64_t hash);
    Nodo Interna(Dato d);
    Nodo ConTexto(TipoNodo tipo, std::string_view texto, Funcion fun = Funcion::Log, Nodo hijo = 0,
                  double valor = 0);
    void Crece();
    void EscribeOperando(TipoNodo cadena, bool primero, Nodo n, std::string& salida) const;

    std::vector<Dato> nodos_;
    // Tabla abierta de nodos por hash. Un hueco de otra vuelta está libre: vaciar la tabla
    // es pasar a la vuelta siguiente. La huella (16 bits altos del hash) evita mirar el nodo.
    struct Hueco {
        Nodo nodo = 0;
        uint16_t vuelta = 0;
        uint16_t huella = 0;
    };
    std::vector<Hueco> huecos_;
    uint16_t vuelta_ = 1;  // nunca 0: los huecos nuevos son de la vuelta 0
    Bloques<char> textos_;
    Bloques<Operando> operandos_;
};

// Cuánto ata lo que cada nodo escribe, en la escala de la tabla de prioridades, por tipo.
inline constexpr uint8_t kPrioridadNodo[] = {
    kPrioridadPrimario, kPrioridadPrimario, kPrioridadPrimario, kPrioridadPrimario, kPrioridadPrimario,
    kPrioridadPrimario,                                            // hasta Parentesis
    kPrioridadSigno,                                               // Negativo
    PrioridadDe(Operador::Mas).izquierda,                          // Suma
    PrioridadDe(Operador::Por).izquierda,                          // Producto
    PrioridadDe(Operador::Potencia).izquierda,                     // Potencia
};
static_assert(sizeof(kPrioridadNodo) == static_cast<int>(TipoNodo::Potencia) + 1);
constexpr uint8_t PrioridadNodo(TipoNodo t) { return kPrioridadNodo[static_cast<int>(t)]; }

// Si Escribe pone el operando n de una cadena de ese tipo sin paréntesis (primero: el que la
// abre). Va sin ellos si ata más que el operador de su lado; un signo tras el operador, si lo
// que lleva detrás también. Al frente de la cadena no: se la llevaría entera.
inline bool OperandoSinParentesis(const Arbol& arbol, TipoNodo cadena, bool primero, Nodo n) {
    const Operador op = cadena == TipoNodo::Suma       ? Operador::Mas
                        : cadena == TipoNodo::Producto ? Operador::Por
                                                       : Operador::Potencia;
    const uint8_t limite = primero ? PrioridadDe(op).izquierda : PrioridadDe(op).derecha;
    const TipoNodo t = arbol.Tipo(n);
    return PrioridadNodo(t) > limite ||
           (!primero && t == TipoNodo::Negativo &&
            PrioridadNodo(arbol.Tipo(arbol.Hijo(n))) > (limite > kPrioridadSigno ? limite : kPrioridadSigno));
}

// Si Escribe pone lo que lleva un menos sin paréntesis: "--x" se leería como x, así que el
// menos de un menos los lleva, y también lo que ata menos que el signo.
constexpr bool NegadoSinParentesis(TipoNodo hijo) { return PrioridadNodo(hijo) > kPrioridadSigno; }

// Lee un texto ya normalizado (el Expr de SintaxExp o el texto canónico del calculador): una
// expresión sin "="; nullopt si no lo es. No necesita blancos; los nombres de función y de
// constante no distinguen mayúsculas (las variables guardan las suyas).
std::optional<Nodo> LeeArbol(Arbol& arbol, std::string_view texto);

// Lo que comparten los lectores que arman el árbol con la lectura común: los operandos de una
// cadena se apilan, y una cadena interior se cierra antes de que la exterior siga apilando.
class ArmaCadenas {
public:
    struct Abierta {
        TipoNodo tipo;
        std::size_t desde;
    };
    Abierta Empieza(Operador op, Nodo primero) {
        const Abierta a{CadenaDe(op), pila_.size()};
        pila_.push_back({PrimerOperador(a.tipo), primero});
        return a;
    }
    void Sigue(Abierta&, char op, Nodo n) { pila_.push_back({op, n}); }
    Nodo Cierra(const Abierta& a) {
        const Nodo n = arbol_.Cadena(a.tipo, std::span<const Operando>(pila_).subspan(a.desde));
        pila_.resize(a.desde);
        return n;
    }

protected:
    explicit ArmaCadenas(Arbol& arbol) : arbol_(arbol) {}

    Arbol& arbol_;
    std::vector<Operando> pila_;
};

}  // namespace calquin
