#include "editor/PistaError.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/Ansi.h"
#include "base/Caracteres.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "symbolic/ErroresCalc.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

namespace calquin {

namespace {

// Las líneas del documento, sin sus saltos.
std::vector<std::string_view> Lineas(std::string_view documento) {
    std::vector<std::string_view> lineas;
    std::size_t desde = 0;
    for (std::size_t i = 0; i <= documento.size(); ++i) {
        if (i < documento.size() && documento[i] != '\n' && documento[i] != '\r') continue;
        lineas.push_back(documento.substr(desde, i - desde));
        if (i + 1 < documento.size() && documento[i] == '\r' && documento[i + 1] == '\n') ++i;
        desde = i + 1;
    }
    return lineas;
}

// Lo que sigue a un apóstrofo es comentario: no cuenta para las pistas.
std::string_view SinComentario(std::string_view linea) { return linea.substr(0, linea.find('\'')); }

constexpr bool EsCifra(char c) { return c >= '0' && c <= '9'; }

bool DeNombre(char c) { return SigueIdentificador(c) || c == '.'; }

// El operando que acaba justo antes de fin: un nombre, un número o un paréntesis entero.
std::string_view OperandoAntes(std::string_view linea, std::size_t fin) {
    if (fin == 0) return {};
    std::size_t i = fin;
    if (linea[fin - 1] == ')') {
        int nivel = 0;
        while (i > 0) {
            --i;
            if (linea[i] == ')') ++nivel;
            else if (linea[i] == '(' && --nivel == 0) break;
        }
        if (nivel != 0) return {};
        // Una llamada (Sin(x)) es un operando con su nombre.
        while (i > 0 && SigueIdentificador(linea[i - 1])) --i;
        return linea.substr(i, fin - i);
    }
    while (i > 0 && DeNombre(linea[i - 1])) --i;
    return linea.substr(i, fin - i);
}

// El operando que empieza en desde; vacío si no empieza uno.
std::string_view OperandoDesde(std::string_view linea, std::size_t desde) {
    std::size_t i = desde;
    while (i < linea.size() && DeNombre(linea[i])) ++i;
    if (i < linea.size() && linea[i] == '(') {
        int nivel = 0;
        for (; i < linea.size(); ++i) {
            if (linea[i] == '(') ++nivel;
            else if (linea[i] == ')' && --nivel == 0) return linea.substr(desde, i + 1 - desde);
        }
        return {};
    }
    return linea.substr(desde, i - desde);
}

std::size_t Distancia(std::string_view a, std::string_view b) {
    std::vector<std::size_t> fila(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) fila[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = fila[0];
        fila[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t arriba = fila[j];
            const bool igual = Minuscula(a[i - 1]) == Minuscula(b[j - 1]);
            fila[j] = std::min({fila[j] + 1, fila[j - 1] + 1, diagonal + (igual ? 0 : 1)});
            diagonal = arriba;
        }
    }
    return fila[b.size()];
}

bool EmpiezaPor(std::string_view texto, std::string_view prefijo) {
    return prefijo.size() <= texto.size() && CoincideSinMayusculas(texto.substr(0, prefijo.size()), prefijo);
}

// El nombre de la tabla del lenguaje (con sus sinónimos) más parecido: el más largo que sea
// principio del escrito (Seno, Coseno) o, si no, el de menos cambios, con dos como mucho.
std::string_view FuncionParecida(std::string_view escrito) {
    std::string_view mejor;
    std::size_t prefijo = 0, cambios = 3;
    for (const FilaFuncion& f : TablaFunciones()) {
        const std::string_view nombres[] = {f.nombre, f.alias[0], f.alias[1], f.espanol.guion};
        for (std::string_view n : nombres) {
            if (n.empty()) continue;
            if (n.size() >= 2 && n.size() > prefijo && EmpiezaPor(escrito, n)) {
                prefijo = n.size();
                mejor = n;
            }
            if (prefijo > 0) continue;
            if (const std::size_t d = Distancia(escrito, n); d < cambios) {
                cambios = d;
                mejor = n;
            }
        }
    }
    return mejor;
}

std::string Juntos(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// Errores de sintaxis: lo escrito junto al lugar del error.
std::string PistaSintaxis(ErrorSintax error, std::string_view linea, std::size_t col,
                          const std::vector<std::string_view>& resto) {
    const char c = col < linea.size() ? linea[col] : '\0';
    std::size_t antes = col;
    while (antes > 0 && (linea[antes - 1] == ' ' || linea[antes - 1] == '\t')) --antes;
    const char previo = antes > 0 ? linea[antes - 1] : '\0';

    // 3,5: la coma entre cifras.
    if (c == ',' && EsCifra(previo) && col + 1 < linea.size() && EsCifra(linea[col + 1])) {
        std::string numero(OperandoAntes(linea, col));
        std::size_t fin = col + 1;
        while (fin < linea.size() && EsCifra(linea[fin])) ++fin;
        numero += '.';
        numero += linea.substr(col + 1, fin - col - 1);
        return "El separador decimal es el punto: " + numero;
    }
    const std::string_view anterior = OperandoAntes(linea, antes);
    if (EsNombreValido(anterior) && !BuscaConstante(anterior)) {
        const bool esFuncion = BuscaFuncion(anterior).has_value();
        // Seno(x): un nombre seguido de paréntesis que no es una función.
        if (c == '(' && !esFuncion && antes == col) {
            const std::string_view parecida = FuncionParecida(anterior);
            std::string pista = Juntos(anterior, " no es una función del lenguaje"_ansi);
            if (!parecida.empty()) pista += Juntos("; ¿quería decir "_ansi, parecida) + "?";
            return pista;
        }
        // Sin x: la función sin sus paréntesis.
        if (esFuncion && c != '(') {
            const std::string_view argumento = OperandoDesde(linea, col);
            if (!argumento.empty())
                return Juntos(anterior, " lleva su argumento entre paréntesis: "_ansi) + Juntos(anterior, "(") +
                       std::string(argumento) + ")";
        }
    }
    // Sin «=» todavía (y x), lo que falta es el igual, no un producto.
    const bool sobra = error == ErrorSintax::EsperabaFinArchivo || error == ErrorSintax::EsperabaFinLinea;
    if (!sobra) return {};
    // 2x, 2 x, (x+1)(x-1): dos operandos seguidos en la misma línea.
    if (!anterior.empty() && (SigueIdentificador(c) || c == '(' || c == '.')) {
        const std::string_view siguiente = OperandoDesde(linea, col);
        if (!siguiente.empty())
            return std::string("¿Quería decir "_ansi) + Juntos(anterior, "*") + std::string(siguiente) + "? Cada producto lleva *";
    }
    // Otro «=» después del error: una segunda ecuación.
    for (std::string_view l : resto)
        if (SinComentario(l).find('=') != std::string_view::npos) return std::string("Un guion tiene una sola ecuación"_ansi);
    return {};
}

// Qué parte de una expresión constante no tiene valor: la primera función cuyo argumento sí
// lo tiene, o un divisor que vale 0.
class BuscaSinValor {
public:
    explicit BuscaSinValor(Arbol& arbol) : arbol_(arbol) {}

    std::string pista;

    std::optional<double> Valor(Nodo n) {
        switch (arbol_.Tipo(n)) {
            case TipoNodo::Numero: return arbol_.Valor(n);
            case TipoNodo::Pi: return ValorConstante(Constante::Pi);
            case TipoNodo::E: return ValorConstante(Constante::E);
            case TipoNodo::Parentesis: return Valor(arbol_.Hijo(n));
            case TipoNodo::Negativo: {
                auto v = Valor(arbol_.Hijo(n));
                return v ? std::optional<double>(-*v) : std::nullopt;
            }
            case TipoNodo::Funcion: return Funcion_(n);
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: return Cadena(n);
            default: return std::nullopt;
        }
    }

private:
    std::optional<double> Funcion_(Nodo n) {
        auto u = Valor(arbol_.Hijo(n));
        if (!u) return std::nullopt;
        const Funcion f = arbol_.Fun(n);
        const ValorFuncion v = Fila(f).valor(*u);
        if (v.estado == EstadoValor::Bien) return v.valor;
        if (pista.empty()) {
            const std::string llamada = arbol_.Escribe(n);
            const std::string nombre(NombreEscrito(f, arbol_.Texto(n)));
            const std::string numero = TextoNumero(*u);
            switch (v.estado) {
                case EstadoValor::FueraDeDominio:
                    pista = llamada + " no tiene valor real: " + numero + std::string(" está fuera del dominio de "_ansi) + nombre;
                    break;
                case EstadoValor::DivisionCero:
                    pista = llamada + " no tiene valor: en " + numero + ", " + nombre + " divide por cero";
                    break;
                default: pista = llamada + " no tiene valor: no cabe en un número"; break;
            }
        }
        return std::nullopt;
    }

    std::optional<double> Cadena(Nodo n) {
        const TipoNodo tipo = arbol_.Tipo(n);
        double r = 0;
        bool primero = true;
        bool conValor = true;
        for (const Operando& o : arbol_.Operandos(n)) {
            // Se mira cada operando aunque otro no tenga valor (una variable): x/(1-1).
            auto x = Valor(o.nodo);
            if (o.op == '/' && x == 0.0 && pista.empty()) pista = "El divisor " + arbol_.Escribe(o.nodo) + " vale 0";
            conValor = conValor && x.has_value();
            if (!conValor) continue;
            if (primero) r = *x;
            else if (tipo == TipoNodo::Suma) r = o.op == '-' ? r - *x : r + *x;
            else if (tipo == TipoNodo::Potencia) r = std::pow(r, *x);
            else if (o.op != '/') r *= *x;
            else if (*x == 0) conValor = false;
            else r /= *x;
            primero = false;
        }
        if (!conValor) return std::nullopt;
        return r;
    }

    Arbol& arbol_;
};

// Los errores de sintaxis y los del calculador comparten números: el texto los distingue.
bool EsDeSintaxis(const InformeError& e) {
    const int32_t n = e.ErrNumber;
    if (n < NumeroError(ErrorSintax::EsperabaExpresion) || n > NumeroError(ErrorSintax::DemasiadoAnidada)) return false;
    return e.ErrDesc == SintaxExp::Mensaje(static_cast<ErrorSintax>(n - kBaseErrores));
}

bool EsSinValor(const InformeError& e) {
    const int32_t n = e.ErrNumber;
    if (n == NumeroError(ErrorCalc::DivisionPorCero)) return e.ErrDesc == TextoError(n);
    return n == kErrArgumento || n == kErrDivisionCero;
}

}  // namespace

std::string PistaError(std::string_view documento, const InformeError& error) {
    const int32_t n = error.ErrNumber;
    if (n == kErrDesbordamiento && error.ErrLin < 0)
        return std::string("Algún número de la cuenta pasa de 1.8E+308, el mayor que se puede representar"_ansi);
    if (error.ErrLin < 0) return {};
    const std::vector<std::string_view> lineas = Lineas(documento);
    if (static_cast<std::size_t>(error.ErrLin) >= lineas.size()) return {};
    const std::string_view linea = lineas[static_cast<std::size_t>(error.ErrLin)];
    // Un lugar más allá del final de la línea es su final.
    const auto col = std::min(static_cast<std::size_t>(std::max(0, error.ErrCol)), linea.size());
    if (EsDeSintaxis(error)) {
        // Lo que queda desde el error, línea a línea.
        std::vector<std::string_view> resto;
        if (col < linea.size()) resto.push_back(linea.substr(col));
        resto.insert(resto.end(), lineas.begin() + error.ErrLin + 1, lineas.end());
        return PistaSintaxis(static_cast<ErrorSintax>(n - kBaseErrores), linea, col, resto);
    }
    if (EsSinValor(error)) {
        if (col >= linea.size()) return {};
        const std::string_view parte = linea.substr(col, static_cast<std::size_t>(std::max(0, error.ErrLen)));
        Arbol arbol;
        auto raiz = LeeArbol(arbol, parte);
        if (!raiz) return {};
        BuscaSinValor busca(arbol);
        const auto valor = busca.Valor(*raiz);
        // La parte señalada es el divisor mismo: x/(1-1).
        if (busca.pista.empty() && valor == 0.0 && col > 0 && linea[col - 1] == '/')
            return "El divisor " + std::string(parte) + " vale 0";
        return busca.pista;
    }
    return {};
}

}  // namespace calquin
