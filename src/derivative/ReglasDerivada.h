// Paso de regla de la derivación sobre los nodos: lo que sustituye a cada derivada pendiente.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Lenguaje.h"
#include "derivative/Contenido.h"
#include "derivative/PlantillaNodos.h"
#include "derivative/TablaContenidos.h"
#include "syntax/Arbol.h"

namespace calquin {

// Marcas de derivada pendiente en el texto de los pasos.
inline constexpr std::string_view kAbreMarca = "@(";
inline constexpr std::string_view kCierraMarca = ")@";

// Nombre interno de la derivada: "d" + dependiente + "_d" + independiente ("dy_dx").
std::string NombreDiferencial(std::string_view varDep, std::string_view varInd);
// Si nombre es ése, sin mayúsculas, sin escribirlo.
bool EsNombreDiferencial(std::string_view nombre, std::string_view varDep, std::string_view varInd);

// Regla que dio el paso de una entrada; Negacion es «-u» y Resta la diferencia de dos partes.
enum class TipoRegla : uint8_t {
    Constante, Variable, Dependiente, Suma, Resta, Negacion, MultiploConstante, Producto, Cociente, Potencia,
    Logaritmica, Funcion
};

struct ReglaAplicada {
    TipoRegla tipo = TipoRegla::Constante;
    Funcion funcion = Funcion::Log;  // sólo en TipoRegla::Funcion
    Contenido parte;                 // lo que se deriva, ya desnudo
};

// Pieza del resultado de un paso de regla.
struct Trozo {
    enum class Tipo : uint8_t { Texto, Contenido, Marca };
    Tipo tipo = Tipo::Texto;
    std::string_view texto;  // Texto: parte fija de una plantilla (de vida estática)
    Contenido contenido;     // Contenido se escribe tal cual; Marca es su derivada pendiente
};

class ReglasDerivada {
public:
    // El árbol debe vivir mientras las reglas; cada paso puede añadirle nodos.
    ReglasDerivada(Arbol& arbol, std::string_view varDep, std::string_view varInd);
    // Como recién construidas sobre el mismo árbol, ya vaciado y con otra ecuación: las
    // tablas conservan su memoria para la siguiente ecuación del hilo.
    void Reinicia(std::string_view varDep, std::string_view varInd);

    // Paso de regla del contenido de una marca (sin sus paréntesis externos); el mismo
    // contenido da siempre el mismo resultado, que se calcula una sola vez. La vista vale
    // hasta la siguiente llamada.
    std::span<const Trozo> Aplica(const Contenido& contenido);
    // Número del contenido ya desnudo en la tabla de pasos: identifica su derivada.
    uint32_t Entrada(const Contenido& contenido);
    std::span<const Trozo> Trozos(uint32_t entrada) const {
        const Entrada_& e = entradas_[entrada];
        return {trozos_.data() + e.desde, e.cuantos};
    }
    std::size_t Entradas() const { return entradas_.size(); }
    // La plantilla en nodos que dio los trozos de la entrada, pieza a pieza; nullptr si son
    // un texto suelto («0», «1», el diferencial) o la plantilla no se compiló.
    const PlantillaNodos* Nodos(uint32_t entrada) const { return entradas_[entrada].nodos; }
    // Caracteres de los trozos de texto y de contenido de la entrada, sin sus derivadas.
    uint64_t LargoPropio(uint32_t entrada) const { return entradas_[entrada].largo; }
    // Los nodos de las hojas de las plantillas en este árbol, por su número.
    std::vector<Nodo>& HojasPlantillas() { return hojas_; }

    // Con true, cada entrada nueva apunta su regla: lo pide la explicación, no la derivada, y
    // derivar sin pedirlo no paga nada. Reinicia lo quita.
    void ApuntaReglas(bool si) { apunta_ = si; }
    // La regla de la entrada; nullptr si se calculó sin apuntar.
    const ReglaAplicada* Regla(uint32_t entrada) const {
        return entrada < aplicadas_.size() && apuntada_[entrada] ? &aplicadas_[entrada] : nullptr;
    }

    // Cierto si el contenido nombra la variable dependiente o la independiente.
    bool Depende(const Contenido& c);
    // El nodo cuenta como constante aunque nombre las variables (su derivada es 0). Hay que
    // decirlo antes de la primera pregunta a Depende.
    void Constante(Nodo n);

    // Texto del contenido y su largo, sin escribirlo.
    void Escribe(const Contenido& c, std::string& salida) const;
    uint64_t Largo(const Contenido& c);

    Arbol& Arbol_() { return arbol_; }

private:
    // Un tramo de tan pocos operandos se mira operando a operando, sin las posiciones de su
    // cadena: así casi ninguna cadena las necesita.
    static constexpr uint32_t kTramoCorto = 4;
    // Lo que se sabe de la posición i de una cadena para partirla en tiempo constante.
    struct PosicionCadena {
        uint32_t proxMas, proxPor, proxPunto;  // siguiente operador de cada clase desde i
        uint32_t dependientes;                 // cuántos dependen en [0, i)
        uint64_t largo;                        // caracteres de [0, i)
    };

    struct Entrada_ {
        uint32_t desde, cuantos;
        const PlantillaNodos* nodos;  // nullptr en un texto suelto
        uint64_t largo;               // el de LargoPropio
    };

    Contenido Desnuda(Contenido c) const;
    // Las k + 1 posiciones de una cadena de k operandos; vale hasta la siguiente llamada.
    // Lo ya sabido se mira aquí, sin llamar a la parte que lo calcula.
    const PosicionCadena* InfoCadena(Nodo n) {
        if (n < cadena_.size() && cadena_[n] != 0) return posiciones_.data() + (cadena_[n] - 1);
        return CalculaInfoCadena(n);
    }
    bool DependeNodo(Nodo n) {
        if (n < depende_.size() && depende_[n] >= 0) return depende_[n] != 0;
        return CalculaDepende(n);
    }
    uint64_t LargoNodo(Nodo n) {
        if (n < largo_.size() && largo_[n] != 0) return largo_[n];
        return CalculaLargo(n);
    }
    const PosicionCadena* CalculaInfoCadena(Nodo n);
    bool CalculaDepende(Nodo n);
    uint64_t CalculaLargo(Nodo n);
    void Calcula(const Contenido& c);
    void DeOperador(std::size_t regla, const Contenido& s, const Contenido& izq, const Contenido& der);
    void DeFuncion(Nodo f);
    void Apunta(const Contenido& s);
    static TipoRegla TipoDeOperador(std::size_t regla, bool negacion, bool izquierdo, bool derecho);
    void Rellena(std::size_t plantilla, const Contenido& L, const Contenido& R, const Contenido& S);
    void Pon(std::string_view texto);
    Contenido Compuesto(std::size_t plantilla, std::size_t marca, const Contenido& u);
    Nodo Sustituye(Nodo n, Nodo hueco, Nodo por);

    Arbol& arbol_;
    std::string varDep_;
    std::string varInd_;
    std::string diferencial_;
    std::vector<Trozo> trozos_;
    std::vector<Entrada_> entradas_;
    TablaContenidos indice_;
    std::vector<PosicionCadena> posiciones_;  // las de todas las cadenas vistas, seguidas
    std::vector<uint32_t> cadena_;  // por nodo: 1 + su primera posición; 0 sin saber
    std::vector<int8_t> depende_;   // por nodo: -1 sin saber
    std::vector<uint64_t> largo_;   // por nodo: 0 sin saber (ningún nodo se escribe vacío)
    std::vector<std::pair<uint64_t, Nodo>> compuestos_;  // plantilla y marca → árbol con hueco
    std::vector<Operando> sustitucion_;  // operandos de las cadenas que Sustituye rehace
    std::vector<Nodo> hojas_;
    Nodo hueco_ = 0;
    bool apunta_ = false;
    ReglaAplicada regla_;  // la de la entrada que se calcula, si se apunta
    std::vector<ReglaAplicada> aplicadas_;  // por entrada
    std::vector<bool> apuntada_;
    const PlantillaNodos* nodos_ = nullptr;  // los de la entrada que se calcula
    uint64_t largoPropio_ = 0;               // y su largo, según se pone
};

}  // namespace calquin
