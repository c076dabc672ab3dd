// Valores canónicos internados: cada texto distinto una vez, con sus cortes y su clave.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Verificacion.h"
#include "symbolic/Limites.h"
#include "symbolic/TablaHash.h"

namespace calquin {

// Piezas de memoria que no se mueven hasta Vacia: lo que se entregó sigue valiendo aunque
// se pida más.
template <class T>
class Bloques {
public:
    T* Pide(std::size_t n) {
        if (n > kTamMaximo) {
            grandes_.push_back(std::make_unique_for_overwrite<T[]>(n));
            return grandes_.back().get();
        }
        if (actual_ == bloques_.size() || pos_ + n > bloques_[actual_].tam) {
            if (actual_ < bloques_.size()) ++actual_;
            // Un calculador recién hecho empieza con poco: muchos viven una sola ecuación.
            while (actual_ < bloques_.size() && bloques_[actual_].tam < n) ++actual_;
            if (actual_ == bloques_.size()) {
                std::size_t tam = bloques_.empty() ? kTamInicial : std::min(kTamMaximo, bloques_.back().tam * 2);
                while (tam < n) tam *= 2;
                bloques_.push_back({std::make_unique_for_overwrite<T[]>(tam), tam});
            }
            pos_ = 0;
        }
        T* p = bloques_[actual_].datos.get() + pos_;
        pos_ += n;
        return p;
    }
    // Conserva los bloques normales para la operación siguiente.
    void Vacia() {
        actual_ = 0;
        pos_ = 0;
        grandes_.clear();
    }

private:
    struct Bloque {
        std::unique_ptr<T[]> datos;
        std::size_t tam;
    };
    static constexpr std::size_t kTamInicial = 512;
    static constexpr std::size_t kTamMaximo = 16384;
    std::vector<Bloque> bloques_;
    std::vector<std::unique_ptr<T[]>> grandes_;
    std::size_t actual_ = 0;
    std::size_t pos_ = 0;
};

// Índice de un valor en su almacén; dos valores con el mismo texto tienen el mismo índice.
using Val = uint32_t;
inline constexpr Val kSinValor = 0xFFFFFFFFu;

// Guarda los valores de una operación pública y se vacía de una vez al acabarla. Cada
// corte (sumandos, factores, coeficiente, potencia, fracción) se calcula la primera vez
// que se pide y queda guardado; la igualdad de sumas sin importar el orden ni las
// mayúsculas se decide comparando dos enteros (la clave).
class Valores {
public:
    explicit Valores(ControlProfundidad& profundidad);
    ~Valores();
    Valores(const Valores&) = delete;
    Valores& operator=(const Valores&) = delete;

    Val Interna(std::string_view texto);
    // Lo mismo, para los textos cortos que se repiten a cada paso (nombres, números, coeficientes):
    // una tabla pequeña delante de la grande ahorra buscar en ella.
    Val InternaCorto(std::string_view texto);
    std::string_view Texto(Val v) const { return textoDe_[v]; }
    std::size_t Cuantos() const { return info_.size(); }
    // Bytes de texto guardados desde el último Vacia.
    std::size_t Bytes() const { return bytes_; }
    // Pasado el tope de lo guardado entre operaciones: toca Vacia antes de la siguiente.
    bool Llenos() const {
        return info_.size() > kValoresGuardados || bytes_ > kValoresGuardados * 16 ||
               hechos_.Cuantos() > kValoresGuardados * 2 || tuplaDe_.size() > kValoresGuardados;
    }
    void Vacia();
    // Desde aquí cuentan los valores y bytes nuevos de la operación en curso.
    void EmpiezaCuenta() {
        cuantosAlEmpezar_ = info_.size();
        bytesAlEmpezar_ = bytes_;
    }

    // Posición (desde 1) del primer operador de ops fuera de paréntesis en o tras inicio;
    // 0 si no hay. Un signo justo detrás de "*", "·", "/" o "^" no cuenta: es del factor.
    int32_t BuscaOpr(Val s, std::string_view ops, int32_t inicio);

    // Cada término con su signo; "" da un término vacío.
    std::span<const Val> Sumandos(Val s);
    // Cortes en cada "*" o "·" de fuera de paréntesis; "/" no corta.
    std::span<const Val> Factores(Val s);
    struct CoefResto {
        Val coef;  // el número con su signo, o "1" / "-1"
        Val resto;
    };
    CoefResto Coef(Val termino);
    struct BaseExp {
        Val base;
        Val exp;
    };
    BaseExp Potencia(Val factor);
    bool EsFraccion(Val s);
    struct Fraccion {
        Val num;
        Val den;
    };
    Fraccion SeparaFraccion(Val s);
    Val QuitaParentesis(Val s);

    // Los trozos de s entre los operadores de ops de fuera de paréntesis, como los separa la
    // lectura: un signo delante o tras "*", "/" o "^" es del trozo. op es 0 en el primero y
    // el operador en los demás. Se añaden al final de trozos.
    struct Trozo {
        char op;
        Val v;
    };
    void Trozos(Val s, std::string_view ops, std::vector<Trozo>& trozos);
    // t sin el primer byte: el signo que lleva delante.
    Val QuitaSigno(Val t);
    // "(…)" o "Nombre(…)" que envuelve todo el valor: el nombre ("" sin él) y lo de dentro;
    // interior es kSinValor si no lo es.
    struct Compuesto {
        std::string_view nombre;
        Val interior = kSinValor;
    };
    Compuesto Envoltura(Val b);

    // Un solo número sin signo.
    bool EsNumero(Val s);
    // Valor de un número con signo opcional y paréntesis redundantes ("-2", "(-0.5)").
    std::optional<double> ValorLiteral(Val s);
    // Lo mismo o un cociente de dos de ellos ("1/2", "(-1)/3").
    std::optional<double> ValorConstante(Val s);

    // El término con "+" delante si no lleva signo: como se escribe detrás de otro.
    Val ConSigno(Val t);
    // Lo contrario: "+t" sin su "+"; lo demás queda igual.
    Val SinSigno(Val t);

    Val ParentizaBase(Val s);
    Val ParentizaExp(Val s);
    // Si ParentizaExp pondría paréntesis, y si un numerador los lleva, sin hacer el valor con
    // ellos: para quien sólo escribe el texto.
    bool ExpConParentesis(Val s);
    bool SumaConParentesis(Val s);

    // Cortes de un valor hecho de partes, anotados al hacerlo: los mismos que daría leer su
    // texto, que así no se lee. Un corte ya hallado no se cambia.
    void AnotaSumandos(Val s, std::span<const Val> terminos);
    void AnotaFactores(Val s, std::span<const Val> factores);
    void AnotaCoef(Val termino, Val coef, Val resto);
    void AnotaPotencia(Val factor, Val base, Val exp);
    void AnotaFraccion(Val s, bool fraccion);
    // s es "n/d" con n y d escritos como pide su lugar (SumaConParentesis, ParentizaExp).
    void AnotaCociente(Val s, Val num, Val den);
    // Las marcas (qué operadores hay fuera de paréntesis) de un valor hecho de partes, sin
    // recorrer su texto, que en los cocientes anidados crece a cada paso. r es las partes
    // unidas por op ("*", "/" o "^"); la parte k va entre paréntesis si lo dice el bit k.
    // Si componer las marcas de r vale la pena: un texto largo aún sin ellas. Por debajo,
    // recorrerlo si algún día se piden cuesta menos que componerlas cada vez.
    static constexpr std::size_t kLargoComponer = 64;
    bool MerecePorLargo(Val r) const {
        return kVerifica || (textoDe_[r].size() >= kLargoComponer && !info_[r].marcado);
    }
    void AnotaUnion(Val r, char op, std::span<const Val> partes, uint32_t parentesis = 0) {
        if (MerecePorLargo(r)) ComponeUnion(r, op, partes, parentesis);
    }
    // r es los términos uno tras otro, con "+" delante de los que no llevan signo salvo el
    // primero, al que se le quita el suyo.
    void AnotaSumaDe(Val r, std::span<const Val> terminos) {
        if (MerecePorLargo(r)) ComponeSuma(r, terminos);
    }
    // r es signo (0 si ninguno) seguido de t, o de t sin su signo si quitaSigno.
    void AnotaSigno(Val r, char signo, Val t, bool quitaSigno) {
        if (MerecePorLargo(r)) ComponeSigno(r, signo, t, quitaSigno);
    }
    // t es el término de coeficiente coef y resto resto, con "+" delante si no lleva signo.
    void AnotaTermino(Val t, Val coef, Val resto) {
        if (MerecePorLargo(t)) ComponeTermino(t, coef, resto);
    }
    bool TieneFactores(Val s) const { return info_[s].factores; }
    bool TieneSumandos(Val s) const { return info_[s].sumandos; }
    // Detrás de un coeficiente 1 o -1 sin escribir, un número delante se leería como el
    // coeficiente: "1" con resto "2.5*x" se escribe "2.5*x".
    bool EmpiezaPorNumero(Val s) const {
        std::string_view t = textoDe_[s];
        return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == punto_);
    }

    // Misma clave: sumas iguales sin importar el orden de términos y factores ni las
    // mayúsculas de los nombres.
    uint32_t ClaveSuma(Val s);
    bool SonIguales(Val a, Val b);
    // false si sus claves no pueden coincidir: dos sumas con distinto número de términos.
    bool PuedenSerIguales(Val a, Val b);

    char PuntoDec() const { return punto_; }
    // Cambia el separador decimal y vacía los valores.
    void PuntoDec(char punto);

    // Resultados ya calculados de las operaciones (op, a, b): la misma cuenta sobre los mismos
    // valores da siempre el mismo valor, así que se hace una sola vez por operación pública.
    // kSinValor si aún no se hizo.
    Val Recordado(char op, Val a, Val b) const { return hechos_.Busca(ClaveHecho(op, a, b)); }
    void Recuerda(char op, Val a, Val b, Val r) { hechos_.Guarda(ClaveHecho(op, a, b), r); }

    // Valores que casi todas las cuentas usan.
    Val Cero() const { return cero_; }
    Val Uno() const { return uno_; }
    Val MenosUno() const { return menosUno_; }
    Val Vacio() const { return vacio_; }

private:
    // Unos cientos de KB en todas las tablas juntas.
    static constexpr std::size_t kValoresGuardados = 4096;

    struct Info {
        const Val* sumP = nullptr;
        const Val* facP = nullptr;
        uint32_t sumN = 0;
        uint32_t facN = 0;
        Val coef = kSinValor;
        Val resto = kSinValor;
        Val base = kSinValor;
        Val exp = kSinValor;
        Val num = kSinValor;
        Val den = kSinValor;
        Val sinParentesis = kSinValor;
        Val parBase = kSinValor;
        Val parExp = kSinValor;
        uint32_t claveSuma = kSinValor;
        uint32_t claveProducto = kSinValor;
        uint32_t claveBase = kSinValor;
        Val minusculas = kSinValor;
        Val conSigno = kSinValor;
        Val sinSigno = kSinValor;
        uint32_t claveTermino = kSinValor;
        uint16_t marcas = 0;
        bool marcado = false;
        int8_t fraccion = -1;
        bool sumandos = false;
        bool factores = false;
    };

    // Operadores de ops que BuscaOpr aceptaría: llama a hallado con la posición (desde 0)
    // de cada uno hasta que devuelva true.
    template <class Hallado>
    void RecorreOperadores(Val s, std::string_view ops, Hallado&& hallado);
    uint16_t Marcas(Val s);
    void AnotaMarcas(Val s, uint16_t marcas);
    // Las marcas de s si ya se conocen (con kVerifica, siempre).
    bool MarcasSabidas(Val s, uint16_t& marcas);
    void ComponeUnion(Val r, char op, std::span<const Val> partes, uint32_t parentesis);
    void ComponeSuma(Val r, std::span<const Val> terminos);
    void ComponeSigno(Val r, char signo, Val t, bool quitaSigno);
    void ComponeTermino(Val t, Val coef, Val resto);
    // Si RecorreOperadores hallaría alguno de ops (bits de marca) en la posición 0 o, sin
    // inicio, después.
    bool Hay(Val s, uint16_t ops, bool inicio);
    CoefResto CoefBytes(Val termino);
    // Posición (desde 0) del primero de ops que RecorreOperadores halla, o -1.
    int32_t PrimeroDe(Val s, std::string_view ops);
    bool HayOperador(Val s, std::string_view ops);
    std::string_view GuardaTexto(std::string_view texto);
    Val Parentiza(Val s);
    Val Minusculas(Val s);
    Val MinusculasTexto(std::string_view s);
    static uint64_t ClaveHecho(char op, Val a, Val b) {
        return (static_cast<uint64_t>(static_cast<unsigned char>(op)) << 56) ^ (static_cast<uint64_t>(a) << 28) ^
               static_cast<uint64_t>(b);
    }

    uint32_t ClaveTupla(char tipo, std::span<const uint32_t> partes);
    uint32_t ClaveFraccion(Val s);
    uint32_t ClaveTermino(Val t);
    uint32_t ClaveProducto(Val resto);
    uint32_t ClaveFactor(Val f);
    uint32_t ClaveBase(Val b);
    // Posición del "(" de "(…)" o "Nombre(…)" que envuelve hasta el final, o -1.
    int32_t AbreCompuesto(Val b);

    char punto_ = '.';
    ControlProfundidad& prof_;
    // El texto aparte: internar sólo compara textos y así no recorre los cortes.
    std::vector<std::string_view> textoDe_;
    std::vector<Info> info_;
    TablaIndices indice_;
    Bloques<char> textos_;
    Bloques<Val> listas_;
    std::string paso_;  // de paso: sólo Interna lo lee, y Interna no vuelve aquí
    std::vector<Val> cortes_;
    std::size_t bytes_ = 0;
    std::size_t cuantosAlEmpezar_ = 0;
    std::size_t bytesAlEmpezar_ = 0;
    // Cada clave es una tupla (tipo, partes...) guardada en tuplas_.
    TablaIndices claves_;
    std::vector<std::span<const uint32_t>> tuplaDe_;
    Bloques<uint32_t> tuplas_;
    TablaEntera hechos_;
    std::vector<uint32_t> partes_;
    Val cero_ = kSinValor, uno_ = kSinValor, menosUno_ = kSinValor, vacio_ = kSinValor;
    struct Corto {
        uint64_t bytes = 0;
        uint32_t largo = 0;
        Val v = kSinValor;
    };
    static constexpr std::size_t kCortos = 64;
    std::array<Corto, kCortos> cortos_{};
};

}  // namespace calquin
