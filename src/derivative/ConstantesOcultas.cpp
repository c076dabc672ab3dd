#include "derivative/ConstantesOcultas.h"

#include "base/Caracteres.h"
#include "base/InformeError.h"
#include "base/Lenguaje.h"
#include "base/TextoNumero.h"
#include "derivative/ComprobacionConstantes.h"
#include "derivative/Derivada.h"
#include "derivative/TextoExpresion.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {

namespace {

// Los mismos errores que quitan el valor a una parte constante de la ecuación.
bool EsSinValor(int32_t numero) {
    return numero == NumeroError(ErrorCalc::DivisionPorCero) || numero == kErrDivisionCero || numero == kErrArgumento;
}

void MiraCancelado(const CalcSimbolic& calc) {
    if (calc.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
        throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
}

// Un número suelto («Ln(10)», «Sin(-2)») sólo importa si ahí la función no vale o vale 0
// ó ±1, donde alguna regla divide por cero o toma Ln(0); lo demás podría, y se mira.
bool PuedeRomperUnaRegla(Funcion f, std::string_view argumento) {
    bool negativo = false;
    while (!argumento.empty() && (argumento.front() == '-' || argumento.front() == '+')) {
        negativo ^= argumento.front() == '-';
        argumento.remove_prefix(1);
    }
    std::optional<double> u;
    if (const auto k = BuscaConstante(argumento))
        u = ValorConstante(*k);
    else if (!argumento.empty() && LargoLiteralNumero(argumento, 0) == argumento.size())
        u = ValorNumero(argumento);
    if (!u) return true;
    const ValorFuncion v = Fila(f).valor(negativo ? -*u : *u);
    return v.estado != EstadoValor::Bien || v.valor == 0 || v.valor == 1 || v.valor == -1;
}

}  // namespace

bool ConstantesOcultas::Busca(Nodo lado, std::vector<Nodo>& halladas) {
    // Un lado sin valor (10/0^x, que el calculador deja en 10/0) no tiene derivada.
    if (reglas_.Largo(Contenido{lado}) <= kLargoMaximo) {
        calc_.Calc(reglas_.Arbol_().Escribe(lado));
        MiraCancelado(calc_);
        if (EsSinValor(calc_.ErrNumber())) {
            // Salvo que lo que el calculador no evalúa sea una función que sí vale (ArcSin(x/x)).
            rescatada_ = false;
            std::vector<Nodo> dentro;
            if (!BuscaEn(lado, dentro) || !rescatada_) return false;
            halladas.insert(halladas.end(), dentro.begin(), dentro.end());
            return true;
        }
    }
    return BuscaEn(lado, halladas);
}

bool ConstantesOcultas::BuscaEn(Nodo n, std::vector<Nodo>& halladas) {
    Arbol& a = reglas_.Arbol_();
    if (!reglas_.Depende(Contenido{n})) return true;
    const TipoNodo tipo = a.Tipo(n);
    // Sólo las reglas de funciones y potencias dividen o toman Ln de lo que derivan.
    if (tipo == TipoNodo::Funcion || tipo == TipoNodo::Potencia) {
        switch (Clasifica(n)) {
            case Clase::Constante: halladas.push_back(n); return true;
            case Clase::SinValor: return false;
            case Clase::Variable: break;
        }
    }
    switch (tipo) {
        case TipoNodo::Funcion:
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return BuscaEn(a.Hijo(n), halladas);
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia:
            for (const Operando& o : a.Operandos(n))
                if (!BuscaEn(o.nodo, halladas)) return false;
            return true;
        default: return true;
    }
}

ConstantesOcultas::Clase ConstantesOcultas::Clasifica(Nodo n) {
    if (reglas_.Largo(Contenido{n}) > kLargoMaximo) return Clase::Variable;
    const std::string valor = calc_.Calc(reglas_.Arbol_().Escribe(n));
    MiraCancelado(calc_);
    // Como en las partes constantes de la ecuación: sin valor aquí, no lo hay en ningún punto,
    // salvo que la cuenta exacta diga que sí (ArcSin(x/x) es ArcSin(1), que vale Pi/2).
    if (EsSinValor(calc_.ErrNumber())) {
        auto vale = ComprobacionConstantes(reglas_, calc_).ConstanteDisfrazadaVale(n);
        if (!vale || !*vale) return Clase::SinValor;
        rescatada_ = true;
        return Clase::Constante;
    }
    if (calc_.ErrNumber() != 0 || ContieneNombre(valor, varDep_) || ContieneNombre(valor, varInd_))
        return Clase::Variable;
    // El calculador deja escritas las funciones de un negativo (ArcCos(-1)): se miran aparte.
    return SinValorEnNingunPunto(valor) ? Clase::SinValor : Clase::Constante;
}

bool ConstantesOcultas::LlamaConConstante(std::string_view texto) const {
    if (texto.size() > kLargoMaximo) return false;
    for (std::size_t abre = texto.find('('); abre != std::string_view::npos; abre = texto.find('(', abre + 1)) {
        std::size_t nombre = abre;
        while (nombre > 0 && SigueIdentificador(texto[nombre - 1])) --nombre;
        if (nombre == abre || !BuscaFuncion(texto.substr(nombre, abre - nombre))) continue;
        std::size_t cierra = abre + 1;
        for (int nivel = 1; cierra < texto.size(); ++cierra) {
            if (texto[cierra] == '(') ++nivel;
            if (texto[cierra] == ')' && --nivel == 0) break;
        }
        const std::string_view argumento = texto.substr(abre + 1, cierra - abre - 1);
        if (ContieneNombre(argumento, varInd_) || ContieneNombre(argumento, varDep_)) continue;
        if (PuedeRomperUnaRegla(*BuscaFuncion(texto.substr(nombre, abre - nombre)), argumento)) return true;
    }
    return false;
}

bool ConstantesOcultas::SinValorEnNingunPunto(std::string_view texto) {
    if (texto.size() > kLargoMaximo) return false;
    // Árbol propio: el de la ecuación no crece con el del resultado.
    Arbol arbol;
    const auto raiz = LeeArbol(arbol, texto);
    if (!raiz) return false;
    ReglasDerivada reglas(arbol, varDep_, varInd_);
    if (ComprobacionConstantes(reglas, calc_).Primera(*raiz, 0)) return true;
    calc_.Calc(texto);
    MiraCancelado(calc_);
    if (!EsSinValor(calc_.ErrNumber())) return false;
    // Una función que el calculador no evalúa pero vale (ArcSin(x/x)) no quita el valor.
    ConstantesOcultas otra(reglas, calc_, varDep_, varInd_);
    std::vector<Nodo> halladas;
    return !(otra.BuscaEn(*raiz, halladas) && otra.rescatada_);
}

}  // namespace calquin
