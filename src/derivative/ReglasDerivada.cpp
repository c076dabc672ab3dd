#include "derivative/ReglasDerivada.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "base/BusquedaPalabra.h"
#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "derivative/TextoExpresion.h"

namespace calquin {

namespace {

// Stands for the missing left operand of a leading minus, which lets «-x» share the subtraction
// templates. It is no real node: Depende tests for it before looking anything up.
constexpr Nodo kSinNodo = std::numeric_limits<Nodo>::max();

// Plantillas de los operadores, en el orden en que se buscan: {L} y {R} son los operandos
// (o base y exponente), {S} el contenido entero. El cuadrado del denominador va entre
// paréntesis: sin ellos «-2^2» sería -(2^2).
struct PlantillaOperador {
    std::string_view ambos, izquierdo, derecho;  // según qué operandos dependen
};
// Same order as the rows of kPlantillasOperador; IndiceOperador turns these values into positions.
enum Regla : std::size_t { kSuma, kResta, kProducto, kCociente, kPotencia, kNumReglas };
// The one-sided variants drop the terms whose derivative would be 0. For x^3 only the base
// depends, so the second column gives (3*x^(3-1)*@(x)@), with no logarithm.
constexpr std::array<PlantillaOperador, kNumReglas> kPlantillasOperador = {{
    {"(@({L})@+@({R})@)", "@({L})@", "@({R})@"},
    {"(@({L})@-@({R})@)", "@({L})@", "-@({R})@"},
    {"({L}*@({R})@+{R}*@({L})@)", "({R}*@({L})@)", "({L}*@({R})@)"},
    {"(({R}*@({L})@-{L}*@({R})@)/({R})^2)", "({R}*@({L})@/({R})^2)", "(-{L}*@({R})@/({R})^2)"},
    {"({S}*@({R})@*Ln({L})+{R}*{L}^({R}-1)*@({L})@)", "({R}*{L}^({R}-1)*@({L})@)", "({S}*@({R})@*Ln({L}))"},
}};

// Una plantilla leída una vez: texto fijo, huecos y derivadas pendientes de un hueco o de
// una expresión compuesta («@(1/Cos({u}))@»).
struct Elemento {
    enum class Tipo : uint8_t { Texto, Hueco, Marca, Compuesta };
    Tipo tipo;
    char hueco;             // 'L', 'R', 'S' o 'u'
    std::string_view texto;  // Texto; en Compuesta, la plantilla de dentro
};

// Splits «(@({L})@+@({R})@)» into text «(», mark L, text «+», mark R and text «)». The elements
// keep views into p, so the template must outlive them.
std::vector<Elemento> Compila(std::string_view p) {
    std::vector<Elemento> salida;
    std::size_t texto = 0;  // inicio del texto fijo pendiente
    auto cierra = [&](std::size_t hasta) {
        if (hasta > texto) salida.push_back({Elemento::Tipo::Texto, 0, p.substr(texto, hasta - texto)});
    };
    for (std::size_t i = 0; i < p.size();) {
        if (p[i] == '{' && i + 2 < p.size() && p[i + 2] == '}') {
            cierra(i);
            salida.push_back({Elemento::Tipo::Hueco, p[i + 1], {}});
            texto = i += 3;
        } else if (p.substr(i, kAbreMarca.size()) == kAbreMarca) {
            cierra(i);
            // The first closing mark ends the derivative, so marks cannot be nested and each
            // opening one needs its closing one. In «@(1/Cos({u}))@» the inner part is
            // «1/Cos({u})».
            std::size_t fin = p.find(kCierraMarca, i + kAbreMarca.size());
            std::string_view dentro = p.substr(i + kAbreMarca.size(), fin - i - kAbreMarca.size());
            if (dentro.size() == 3 && dentro.front() == '{' && dentro.back() == '}')
                salida.push_back({Elemento::Tipo::Marca, dentro[1], {}});
            else
                salida.push_back({Elemento::Tipo::Compuesta, 'u', dentro});
            texto = i = fin + kCierraMarca.size();
        } else {
            ++i;
        }
    }
    cierra(p.size());
    return salida;
}

// Índices: 3 por operador (ambos, izquierdo, derecho) y después una por función.
std::size_t IndiceOperador(std::size_t regla, int variante) { return regla * 3 + static_cast<std::size_t>(variante); }
// Functions start at 5*3 = 15, so the rows of TablaFunciones must follow the order of the values
// of Funcion.
std::size_t IndiceFuncion(Funcion f) { return kNumReglas * 3 + static_cast<std::size_t>(f); }

// Una plantilla con sus nodos: los de la entera y los de cada expresión compuesta.
struct Plantilla {
    std::vector<Elemento> elementos;
    // Los trozos ya hechos, con los textos puestos: al rellenar sólo se ponen los contenidos.
    std::vector<Trozo> trozos;
    struct Sitio {
        uint8_t trozo;
        uint8_t hueco;  // 0 L (o u), 1 R, 2 S; kCompuesta: la expresión del elemento
    };
    static constexpr uint8_t kCompuesta = 3;
    std::vector<Sitio> sitios;
    uint64_t fijo = 0;                 // caracteres del texto
    std::array<uint32_t, 3> huecos{};  // veces que sale cada hueco en los trozos de contenido
    std::optional<PlantillaNodos> nodos;
    std::vector<std::optional<PlantillaNodos>> compuestas;  // por elemento; sólo las de huecos solos
};

std::optional<PlantillaNodos> EnNodos(const std::vector<Elemento>& elementos) {
    std::vector<PiezaPlantilla> piezas;
    for (const Elemento& e : elementos) {
        switch (e.tipo) {
            case Elemento::Tipo::Texto: piezas.push_back({PiezaPlantilla::Tipo::Texto, e.texto}); break;
            case Elemento::Tipo::Hueco: piezas.push_back({PiezaPlantilla::Tipo::Hueco, {}}); break;
            default: piezas.push_back({PiezaPlantilla::Tipo::Marca, {}}); break;
        }
    }
    return PlantillaNodos::Compila(piezas);
}

std::size_t NumeroHueco(char h) { return h == 'R' ? 1 : (h == 'S' ? 2 : 0); }

Plantilla Lee(std::string_view texto) {
    Plantilla p;
    p.elementos = Compila(texto);
    p.nodos = EnNodos(p.elementos);
    for (const Elemento& e : p.elementos) {
        const auto k = static_cast<uint8_t>(p.trozos.size());
        switch (e.tipo) {
            case Elemento::Tipo::Texto:
                p.trozos.push_back({Trozo::Tipo::Texto, e.texto, {}});
                p.fijo += e.texto.size();
                break;
            case Elemento::Tipo::Hueco:
                p.trozos.push_back({Trozo::Tipo::Contenido, {}, {}});
                p.sitios.push_back({k, static_cast<uint8_t>(NumeroHueco(e.hueco))});
                ++p.huecos[NumeroHueco(e.hueco)];
                break;
            case Elemento::Tipo::Marca:
                p.trozos.push_back({Trozo::Tipo::Marca, {}, {}});
                p.sitios.push_back({k, static_cast<uint8_t>(NumeroHueco(e.hueco))});
                break;
            case Elemento::Tipo::Compuesta:
                p.trozos.push_back({Trozo::Tipo::Marca, {}, {}});
                p.sitios.push_back({k, Plantilla::kCompuesta});
                break;
        }
        std::optional<PlantillaNodos> dentro;
        if (e.tipo == Elemento::Tipo::Compuesta) {
            dentro = EnNodos(Compila(e.texto));
            if (dentro && !dentro->HuecosSolos()) dentro.reset();
        }
        p.compuestas.push_back(std::move(dentro));
    }
    return p;
}

// Se leen una vez y se comparten entre hilos sin cambiar.
const std::vector<Plantilla>& Plantillas() {
    static const std::vector<Plantilla> plantillas = [] {
        std::vector<Plantilla> v;
        for (const auto& p : kPlantillasOperador)
            for (std::string_view t : {p.ambos, p.izquierdo, p.derecho}) v.push_back(Lee(t));
        for (const FilaFuncion& fila : TablaFunciones()) v.push_back(Lee(fila.derivada));
        return v;
    }();
    return plantillas;
}

// Todos los huecos de una expresión compuesta son su argumento.
class ConArgumento final : public RellenoPlantilla {
public:
    explicit ConArgumento(const Contenido& u) : u_(u) {}
    Contenido Hueco(uint32_t) override { return u_; }
    bool Marca(uint32_t, FactorDerivada&) override { return false; }

private:
    Contenido u_;
};

// Nombre del hueco de las plantillas compuestas: se sustituye por el argumento.
constexpr std::string_view kHueco = "u";

// Un texto todo de caracteres de palabra sólo contiene un nombre entero si es ese nombre: se
// compara sin buscar.
bool NombraA(std::string_view texto, std::string_view nombre) {
    return EsPalabra(texto) ? CoincideSinMayusculas(texto, nombre) : ContieneNombre(texto, nombre);
}

bool EsCadena(TipoNodo t) { return t == TipoNodo::Suma || t == TipoNodo::Producto || t == TipoNodo::Potencia; }

// Lo que una ecuación muy grande hizo crecer no se queda en el hilo: se devuelve al vaciar.
constexpr std::size_t kElementosConservados = std::size_t{1} << 16;

// What counts is the capacity in elements, not the current size: clear() alone would keep the
// memory, while the swap with an empty vector releases it.
template <typename T>
void Vacia(std::vector<T>& v) {
    if (v.capacity() > kElementosConservados) std::vector<T>().swap(v);
    else v.clear();
}

}  // namespace

// For «y» and «x» it gives «dy_dx».
std::string NombreDiferencial(std::string_view varDep, std::string_view varInd) {
    std::string nombre = "d";
    nombre += varDep;
    nombre += "_d";
    nombre += varInd;
    return nombre;
}

bool EsNombreDiferencial(std::string_view nombre, std::string_view varDep, std::string_view varInd) {
    const std::size_t d = varDep.size();
    return nombre.size() == d + varInd.size() + 3 && CoincideSinMayusculas(nombre.substr(0, 1), "d") &&
           CoincideSinMayusculas(nombre.substr(1, d), varDep) && CoincideSinMayusculas(nombre.substr(d + 1, 2), "_d") &&
           CoincideSinMayusculas(nombre.substr(d + 3), varInd);
}

ReglasDerivada::ReglasDerivada(Arbol& arbol, std::string_view varDep, std::string_view varInd)
    : arbol_(arbol), varDep_(varDep), varInd_(varInd), diferencial_(NombreDiferencial(varDep, varInd)) {}

void ReglasDerivada::Reinicia(std::string_view varDep, std::string_view varInd) {
    // Casi siempre son los nombres de la ecuación anterior: no se rehacen.
    if (varDep_ != varDep || varInd_ != varInd) {
        varDep_ = varDep;
        varInd_ = varInd;
        diferencial_ = NombreDiferencial(varDep, varInd);
    }
    Vacia(trozos_);
    Vacia(entradas_);
    indice_.Vacia();
    Vacia(posiciones_);
    Vacia(cadena_);
    Vacia(depende_);
    Vacia(largo_);
    compuestos_.clear();
    Vacia(sustitucion_);
    hojas_.clear();
    apunta_ = false;
    aplicadas_.clear();
    apuntada_.clear();
}

std::span<const Trozo> ReglasDerivada::Aplica(const Contenido& contenido) { return Trozos(Entrada(contenido)); }

uint32_t ReglasDerivada::Entrada(const Contenido& contenido) {
    const Contenido s = Desnuda(contenido);
    return indice_.BuscaOPon(s, [&] {
        const auto desde = static_cast<uint32_t>(trozos_.size());
        nodos_ = nullptr;
        largoPropio_ = 0;
        Calcula(s);
        entradas_.push_back({desde, static_cast<uint32_t>(trozos_.size() - desde), nodos_, largoPropio_});
        if (apunta_) Apunta(s);
        return static_cast<uint32_t>(entradas_.size() - 1);
    });
}

// Un tramo de un solo operando es ese operando; la cadena entera es su nodo. Después se
// quitan los paréntesis que lo encierran todo.
Contenido ReglasDerivada::Desnuda(Contenido c) const {
    // hasta at 0 means the whole node; otherwise the content is the operands [desde, hasta) of a
    // chain.
    if (c.hasta != 0) {
        auto ops = arbol_.Operandos(c.nodo);
        if (c.hasta - c.desde == 1) {
            Nodo n = ops[c.desde].nodo;
            // With sinSigno the single operand is a Negativo, and its child is what remains
            // without the minus.
            c = {c.sinSigno ? arbol_.Hijo(n) : n, 0, 0, false};
        } else if (c.desde == 0 && c.hasta == ops.size() && !c.sinSigno) {
            c = {c.nodo, 0, 0, false};
        }
    }
    while (c.hasta == 0 && arbol_.Tipo(c.nodo) == TipoNodo::Parentesis) c.nodo = arbol_.Hijo(c.nodo);
    return c;
}

const ReglasDerivada::PosicionCadena* ReglasDerivada::CalculaInfoCadena(Nodo n) {
    auto ops = arbol_.Operandos(n);
    const auto k = static_cast<uint32_t>(ops.size());
    const std::size_t inicio = posiciones_.size();
    posiciones_.resize(inicio + k + 1);
    PosicionCadena* c = posiciones_.data() + inicio;
    c[k].proxMas = c[k].proxPor = c[k].proxPunto = k;
    for (uint32_t i = k; i-- > 0;) {
        c[i].proxMas = ops[i].op == '+' ? i : c[i + 1].proxMas;
        c[i].proxPor = ops[i].op == '*' ? i : c[i + 1].proxPor;
        c[i].proxPunto = ops[i].op == '\xB7' ? i : c[i + 1].proxPunto;
    }
    c[0].dependientes = 0;
    c[0].largo = 0;
    for (uint32_t i = 0; i < k; ++i) {
        c[i + 1].dependientes = c[i].dependientes + (DependeNodo(ops[i].nodo) ? 1 : 0);
        c[i + 1].largo = c[i].largo + LargoNodo(ops[i].nodo) + (i > 0 ? 1 : 0);
    }
    if (n >= cadena_.size()) cadena_.resize(arbol_.Tamano() + 64, 0);
    cadena_[n] = static_cast<uint32_t>(inicio + 1);
    return c;
}

bool ReglasDerivada::Depende(const Contenido& c) {
    if (c.nodo == kSinNodo) return false;
    if (c.hasta == 0) return DependeNodo(c.nodo);
    if (c.hasta - c.desde <= kTramoCorto) {
        auto ops = arbol_.Operandos(c.nodo);
        for (uint32_t i = c.desde; i < c.hasta; ++i)
            if (DependeNodo(ops[i].nodo)) return true;
        return false;
    }
    const PosicionCadena* info = InfoCadena(c.nodo);
    return info[c.hasta].dependientes != info[c.desde].dependientes;
}

// Forces the node to count as independent, whatever its text. It must be called before asking
// about anything that contains it: answers already stored for its parents and chains are not
// revised.
void ReglasDerivada::Constante(Nodo n) {
    if (n >= depende_.size()) depende_.resize(arbol_.Tamano() + 64, -1);
    depende_[n] = 0;
}

// Como en el texto: un nombre de las variables escrito entero en cualquier hoja, también en
// el nombre de una función o de una constante.
// El largo sale en el mismo recorrido: de cada hijo se pregunta todo, y así LargoNodo ya
// no recorre otra vez los nodos de la ecuación.
bool ReglasDerivada::CalculaDepende(Nodo n) {
    bool d = false;
    uint64_t l = 0;
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Numero:
        case TipoNodo::Variable:
        case TipoNodo::Pi:
        case TipoNodo::E: {
            std::string_view t = arbol_.Texto(n);
            d = NombraA(t, varDep_) || NombraA(t, varInd_);
            l = t.size();
            break;
        }
        case TipoNodo::Funcion: {
            std::string_view t = arbol_.Texto(n);
            const Nodo h = arbol_.Hijo(n);
            const bool dentro = DependeNodo(h);
            d = NombraA(t, varDep_) || NombraA(t, varInd_) || dentro;
            l = t.size() + 2 + LargoNodo(h);
            break;
        }
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: {
            const Nodo h = arbol_.Hijo(n);
            d = DependeNodo(h);
            l = (arbol_.Tipo(n) == TipoNodo::Parentesis ? 2 : 1) + LargoNodo(h);
            break;
        }
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            auto ops = arbol_.Operandos(n);
            l = ops.size() - 1;
            for (const Operando& o : ops) {
                d = DependeNodo(o.nodo) || d;
                l += LargoNodo(o.nodo);
            }
            break;
        }
    }
    if (n >= depende_.size()) depende_.resize(arbol_.Tamano() + 64, -1);
    depende_[n] = d ? 1 : 0;
    if (n >= largo_.size()) largo_.resize(arbol_.Tamano() + 64, 0);
    largo_[n] = l;
    return d;
}

uint64_t ReglasDerivada::CalculaLargo(Nodo n) {
    uint64_t l = 0;
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Numero:
        case TipoNodo::Variable:
        case TipoNodo::Pi:
        case TipoNodo::E: l = arbol_.Texto(n).size(); break;
        case TipoNodo::Funcion: l = arbol_.Texto(n).size() + 2 + LargoNodo(arbol_.Hijo(n)); break;
        case TipoNodo::Parentesis: l = 2 + LargoNodo(arbol_.Hijo(n)); break;
        case TipoNodo::Negativo: l = 1 + LargoNodo(arbol_.Hijo(n)); break;
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            auto ops = arbol_.Operandos(n);
            l = ops.size() - 1;
            for (const Operando& o : ops) l += LargoNodo(o.nodo);
            break;
        }
    }
    if (n >= largo_.size()) largo_.resize(arbol_.Tamano() + 64, 0);
    largo_[n] = l;
    return l;
}

uint64_t ReglasDerivada::Largo(const Contenido& c) {
    if (c.hasta == 0) return LargoNodo(c.nodo);
    if (c.hasta - c.desde <= kTramoCorto) {
        auto ops = arbol_.Operandos(c.nodo);
        uint64_t l = c.hasta - c.desde - 1;
        for (uint32_t i = c.desde; i < c.hasta; ++i) l += LargoNodo(ops[i].nodo);
        return l - (c.sinSigno ? 1 : 0);
    }
    const PosicionCadena* info = InfoCadena(c.nodo);
    return info[c.hasta].largo - info[c.desde].largo - (c.desde > 0 ? 1 : 0) - (c.sinSigno ? 1 : 0);
}

// Drops the operator before the first operand and, with sinSigno, its minus too. Largo subtracts
// those same characters, so both must change together.
void ReglasDerivada::Escribe(const Contenido& c, std::string& salida) const {
    if (c.hasta == 0) {
        arbol_.Escribe(c.nodo, salida);
        return;
    }
    auto ops = arbol_.Operandos(c.nodo);
    for (uint32_t i = c.desde; i < c.hasta; ++i) {
        Nodo n = ops[i].nodo;
        if (i > c.desde) salida += ops[i].op;
        else if (c.sinSigno) n = arbol_.Hijo(n);
        arbol_.Escribe(n, salida);
    }
}

// El operador principal como lo buscaría el texto: el primer "+" desde la izquierda, el
// último "-" desde la derecha (también el menos del primer factor), el primer "*" y si no
// el primer "·", el último "/" y el último "^".
void ReglasDerivada::Calcula(const Contenido& s) {
    const TipoNodo tipo = arbol_.Tipo(s.nodo);
    if (EsCadena(tipo)) {
        auto ops = arbol_.Operandos(s.nodo);
        const uint32_t d = s.hasta == 0 ? 0 : s.desde;
        const uint32_t h = s.hasta == 0 ? static_cast<uint32_t>(ops.size()) : s.hasta;
        auto tramo = [&](uint32_t a, uint32_t b, bool sinSigno = false) { return Contenido{s.nodo, a, b, sinSigno}; };
        // El primer operador de una clase tras el primer operando; h si no lo hay.
        auto primero = [&](char op, uint32_t PosicionCadena::*prox) {
            if (h - d > kTramoCorto) return std::min(InfoCadena(s.nodo)[d + 1].*prox, h);
            uint32_t i = d + 1;
            while (i < h && ops[i].op != op) ++i;
            return i;
        };
        if (tipo == TipoNodo::Suma) {
            if (uint32_t i = primero('+', &PosicionCadena::proxMas); i < h)
                return DeOperador(kSuma, s, tramo(d, i), tramo(i, h));
            return DeOperador(kResta, s, tramo(d, h - 1), tramo(h - 1, h));
        }
        if (tipo == TipoNodo::Producto) {
            if (!s.sinSigno && arbol_.Tipo(ops[d].nodo) == TipoNodo::Negativo)
                return DeOperador(kResta, s, Contenido{kSinNodo}, tramo(d, h, true));
            uint32_t i = primero('*', &PosicionCadena::proxPor);
            if (i >= h) i = primero('\xB7', &PosicionCadena::proxPunto);
            if (i < h) return DeOperador(kProducto, s, tramo(d, i, s.sinSigno), tramo(i, h));
            return DeOperador(kCociente, s, tramo(d, h - 1, s.sinSigno), tramo(h - 1, h));
        }
        return DeOperador(kPotencia, s, tramo(d, h - 1), tramo(h - 1, h));
    }
    switch (tipo) {
        case TipoNodo::Negativo: return DeOperador(kResta, s, Contenido{kSinNodo}, Contenido{arbol_.Hijo(s.nodo)});
        case TipoNodo::Funcion: return DeFuncion(s.nodo);
        case TipoNodo::Variable:
        case TipoNodo::Pi:
        case TipoNodo::E: {
            std::string_view t = arbol_.Texto(s.nodo);
            if (CoincideSinMayusculas(t, varInd_)) return Pon("1");
            if (CoincideSinMayusculas(t, varDep_)) return Pon(diferencial_);
            return Pon("0");
        }
        default: return Pon("0");
    }
}

// Lo que se apunta de la entrada recién calculada. La de una hoja sale de su texto, ya puesto.
void ReglasDerivada::Apunta(const Contenido& s) {
    const std::size_t entrada = entradas_.size() - 1;
    if (aplicadas_.size() <= entrada) {
        aplicadas_.resize(entrada + 1);
        apuntada_.resize(entrada + 1, false);
    }
    ReglaAplicada r = regla_;
    const TipoNodo tipo = arbol_.Tipo(s.nodo);
    if (s.hasta == 0 && tipo != TipoNodo::Funcion && !EsCadena(tipo) && tipo != TipoNodo::Negativo) {
        const auto t = Trozos(static_cast<uint32_t>(entrada));
        const std::string_view hoja = t.size() == 1 ? t[0].texto : std::string_view{};
        r.tipo = hoja == "1" ? TipoRegla::Variable : (hoja == diferencial_ ? TipoRegla::Dependiente : TipoRegla::Constante);
    }
    r.parte = s;
    aplicadas_[entrada] = r;
    apuntada_[entrada] = true;
    regla_ = {};
}

// Un factor o un divisor constante es un múltiplo; un exponente que depende pide logaritmos.
TipoRegla ReglasDerivada::TipoDeOperador(std::size_t regla, bool negacion, bool izquierdo, bool derecho) {
    if (!izquierdo && !derecho) return TipoRegla::Constante;
    switch (regla) {
        case kSuma: return TipoRegla::Suma;
        case kResta: return negacion ? TipoRegla::Negacion : TipoRegla::Resta;
        case kProducto: return izquierdo && derecho ? TipoRegla::Producto : TipoRegla::MultiploConstante;
        case kCociente: return derecho ? TipoRegla::Cociente : TipoRegla::MultiploConstante;
        default: return derecho ? TipoRegla::Logaritmica : TipoRegla::Potencia;
    }
}

void ReglasDerivada::DeOperador(std::size_t regla, const Contenido& s, const Contenido& izq, const Contenido& der) {
    const bool i = Depende(izq);
    const bool d = Depende(der);
    if (apunta_) regla_.tipo = TipoDeOperador(regla, izq.nodo == kSinNodo, i, d);
    if (!i && !d) return Pon("0");
    Rellena(IndiceOperador(regla, i && d ? 0 : (i ? 1 : 2)), izq, der, s);
}

void ReglasDerivada::DeFuncion(Nodo f) {
    const Contenido u{arbol_.Hijo(f)};
    const bool depende = Depende(u);
    if (apunta_) {
        regla_.tipo = depende ? TipoRegla::Funcion : TipoRegla::Constante;
        regla_.funcion = arbol_.Fun(f);
    }
    if (!depende) return Pon("0");
    Rellena(IndiceFuncion(arbol_.Fun(f)), u, u, u);
}

void ReglasDerivada::Rellena(std::size_t plantilla, const Contenido& L, const Contenido& R, const Contenido& S) {
    const Plantilla& leida = Plantillas()[plantilla];
    nodos_ = leida.nodos ? &*leida.nodos : nullptr;
    // Lo que escriben los huecos se mide una vez por hueco.
    const std::array<const Contenido*, 3> contenidos = {&L, &R, &S};
    largoPropio_ += leida.fijo;
    for (std::size_t h = 0; h < contenidos.size(); ++h)
        if (leida.huecos[h] > 0) largoPropio_ += leida.huecos[h] * Largo(*contenidos[h]);
    const std::size_t base = trozos_.size();
    trozos_.insert(trozos_.end(), leida.trozos.begin(), leida.trozos.end());
    for (const Plantilla::Sitio& sitio : leida.sitios) {
        // Con memcpy se copian los 16 bytes de una vez: la asignación copia trece en dos
        // trozos solapados, y el procesador no sabe reenviarlos desde la pila.
        const Contenido c = sitio.hueco == Plantilla::kCompuesta ? Compuesto(plantilla, sitio.trozo, L)
                                                                  : *contenidos[sitio.hueco];
        std::memcpy(&trozos_[base + sitio.trozo].contenido, &c, sizeof c);
    }
}

void ReglasDerivada::Pon(std::string_view texto) {
    trozos_.push_back({Trozo::Tipo::Texto, texto, {}});
    largoPropio_ += texto.size();
}

// «1/Cos({u})» se lee una vez con un hueco y se rellena con el nodo del argumento: el
// resultado es el árbol que daría leer el texto relleno.
Contenido ReglasDerivada::Compuesto(std::size_t plantilla, std::size_t marca, const Contenido& u) {
    if (const auto& nodos = Plantillas()[plantilla].compuestas[marca]) {
        ConArgumento argumento(u);
        if (const auto n = nodos->Nodo_(arbol_, argumento, hojas_)) return Contenido{*n};
    }
    const uint64_t clave = uint64_t{plantilla} << 32 | marca;
    // Pocas por ecuación (una por plantilla compuesta usada): se buscan una a una.
    auto it = std::find_if(compuestos_.begin(), compuestos_.end(), [&](const auto& c) { return c.first == clave; });
    if (it == compuestos_.end()) {
        if (compuestos_.empty()) hueco_ = arbol_.Variable(kHueco);
        std::string texto(Plantillas()[plantilla].elementos[marca].texto);
        for (std::size_t p = texto.find("{u}"); p != std::string::npos; p = texto.find("{u}", p))
            texto.replace(p, 3, kHueco);
        compuestos_.emplace_back(clave, LeeArbol(arbol_, texto).value_or(hueco_));
        it = compuestos_.end() - 1;
    }
    return Contenido{Sustituye(it->second, hueco_, u.nodo)};
}

// Builds the result through the tree and leaves the template's nodes as they were, ready for the
// next argument. It does not descend into what it inserts: with the argument u+1, Cos(u) becomes
// Cos(u+1) and the new «u» stays.
Nodo ReglasDerivada::Sustituye(Nodo n, Nodo hueco, Nodo por) {
    if (n == hueco) return por;
    switch (arbol_.Tipo(n)) {
        case TipoNodo::Funcion: return arbol_.Func(arbol_.Fun(n), Sustituye(arbol_.Hijo(n), hueco, por), arbol_.Texto(n));
        case TipoNodo::Parentesis: return arbol_.Parentesis(Sustituye(arbol_.Hijo(n), hueco, por));
        case TipoNodo::Negativo: return arbol_.Negativo(Sustituye(arbol_.Hijo(n), hueco, por));
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            // Los operandos se copian antes: sustituir añade nodos. Cada nivel usa su tramo
            // del final de sustitucion_ y lo deja como estaba.
            auto ops = arbol_.Operandos(n);
            const std::size_t base = sustitucion_.size();
            sustitucion_.insert(sustitucion_.end(), ops.begin(), ops.end());
            // The size can serve as the limit because each recursive call restores it before
            // returning. The result goes through a local variable, so no reference into the vector
            // is held while it may grow.
            for (std::size_t i = base; i < sustitucion_.size(); ++i) {
                const Nodo nuevo = Sustituye(sustitucion_[i].nodo, hueco, por);
                sustitucion_[i].nodo = nuevo;
            }
            // The copied operands keep their operators, so only the nodes change. The chain has to
            // be built before the resize that discards this range.
            const Nodo cadena = arbol_.Cadena(arbol_.Tipo(n), std::span<const Operando>(sustitucion_).subspan(base));
            sustitucion_.resize(base);
            return cadena;
        }
        default: return n;
    }
}

}  // namespace calquin
