// Plantilla de regla leída una vez en nodos con huecos: se rellena sin volver a leer su texto.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Lenguaje.h"
#include "derivative/Contenido.h"
#include "syntax/Arbol.h"

namespace calquin {

// Pieza de una plantilla en el orden de sus trozos: la k-ésima pieza da el k-ésimo trozo.
struct PiezaPlantilla {
    enum class Tipo : uint8_t { Texto, Hueco, Marca };
    Tipo tipo = Tipo::Texto;
    std::string_view texto;  // Texto: ha de vivir lo que la plantilla, que lo nombra
};

// Lo que empieza un trozo de plantilla que no es operador ni paréntesis, como lo lee el texto:
// un número, una función, pi, e o un nombre. largo 0 si no es ninguno.
struct PalabraPlantilla {
    std::size_t largo = 0;
    std::optional<Funcion> funcion;     // si es función
    TipoNodo hoja = TipoNodo::Numero;  // si no
};
PalabraPlantilla LeePalabraPlantilla(std::string_view texto);

// Lo que da una derivada pendiente leída en su sitio: un primario con sus menos delante, y
// cuántos paréntesis anida su texto.
struct FactorDerivada {
    Nodo primario = 0;
    bool negado = false;
    uint32_t hondura = 0;
};

// Quien rellena los huecos: el contenido de la pieza k y el factor de su derivada.
class RellenoPlantilla {
public:
    virtual Contenido Hueco(uint32_t pieza) = 0;
    // Falso si esa derivada no se da en nodos.
    virtual bool Marca(uint32_t pieza, FactorDerivada& factor) = 0;

protected:
    ~RellenoPlantilla() = default;
};

class PlantillaNodos {
public:
    // nullopt si el texto no se lee o si lo que se pegase en un hueco pudiera leerse de otra
    // manera que rellenando los nodos (una derivada delante de «^», un hueco tras «^»).
    static std::optional<PlantillaNodos> Compila(std::span<const PiezaPlantilla> piezas);

    // hojas guarda los nodos de las hojas de las plantillas en el árbol: hay que vaciarla al
    // vaciar el árbol.
    // El factor que daría leer el texto relleno en el lugar de un operando; falso si la
    // plantilla no es un primario con sus signos o si algún contenido se leería de otra manera.
    bool Factor(Arbol& arbol, RellenoPlantilla& relleno, std::vector<Nodo>& hojas, FactorDerivada& factor) const;
    // El nodo que daría leer el texto relleno solo.
    std::optional<Nodo> Nodo_(Arbol& arbol, RellenoPlantilla& relleno, std::vector<Nodo>& hojas) const;

    // Cierto si cada hueco está solo entre paréntesis: rellenar es sustituir el nodo del hueco.
    bool HuecosSolos() const;

private:
    enum class Tipo : uint8_t { Hoja, Funcion, Parentesis, Negativo, Cadena, Hueco, Marca };
    struct Elemento {
        Tipo tipo = Tipo::Hoja;
        TipoNodo nodo = TipoNodo::Numero;  // Hoja: su clase; Cadena: Suma, Producto o Potencia
        Funcion fun = Funcion::Log;
        bool negado = false;  // Hueco y Marca: los menos escritos delante
        uint32_t valor = 0;   // Hoja: su número en la caché de hojas; Hueco y Marca: la pieza
        uint32_t hijo = 0;    // Funcion, Parentesis, Negativo; Cadena: su primer operando
        uint32_t cuantos = 0;  // Cadena
        double numero = 0;     // Hoja numérica, ya valorada
        std::string_view texto;  // Hoja y nombre de Funcion, como se escribió
    };
    struct OperandoPlantilla {
        char op;
        uint32_t elemento;
    };
    // El relleno en postorden: cada paso toma sus hijos de la pila de nodos y deja el suyo.
    enum class Orden : uint8_t { Hoja, Funcion, Parentesis, Negativo, Hueco, Marca, Abre, Operando, HuecoOperando, Cierra };
    struct Paso {
        Orden orden = Orden::Hoja;
        char op = 0;                          // Operando y HuecoOperando
        TipoNodo cadena = TipoNodo::Suma;     // HuecoOperando y Cierra
        uint32_t elemento = 0;
        uint32_t hondura = 0;  // paréntesis y funciones que lo encierran
    };
    // Lo más que se apila al rellenar: ninguna plantilla se acerca.
    static constexpr std::size_t kPilaPasos = 16;
    struct Relleno;
    class Compilador;

    bool Ordena(uint32_t elemento, uint32_t hondura, std::size_t& nodos, std::size_t& cadenas);

    std::vector<Elemento> elementos_;
    std::vector<OperandoPlantilla> operandos_;
    std::vector<Paso> pasos_;
    uint32_t raiz_ = 0;
};

}  // namespace calquin
