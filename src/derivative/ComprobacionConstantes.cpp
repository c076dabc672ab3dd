#include "derivative/ComprobacionConstantes.h"

#include "base/InformeError.h"
#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {

namespace {

// Lo que dice que la parte no tiene valor; un desbordamiento o un límite no lo dicen.
bool SinValor(int32_t numero) {
    return numero == NumeroError(ErrorCalc::DivisionPorCero) || numero == kErrDivisionCero || numero == kErrArgumento;
}

bool EsHoja(TipoNodo t) {
    return t == TipoNodo::Numero || t == TipoNodo::Variable || t == TipoNodo::Pi || t == TipoNodo::E;
}

}  // namespace

std::optional<ParteSinValor> ComprobacionConstantes::Primera(Nodo lado, std::size_t desde) {
    return Mira(lado, desde, false);
}

std::optional<ParteSinValor> ComprobacionConstantes::Mira(Nodo n, std::size_t desde, bool divisor) {
    Arbol& a = reglas_.Arbol_();
    const TipoNodo tipo = a.Tipo(n);
    const std::size_t largo = reglas_.Largo(Contenido{n});
    if (!reglas_.Depende(Contenido{n})) {
        if (EsHoja(tipo) && !(divisor && tipo == TipoNodo::Numero && a.Valor(n) == 0)) return std::nullopt;
        std::string texto = a.Escribe(n);
        if (divisor) texto = "1/(" + texto + ")";
        calc_.Calc(texto);
        if (calc_.ErrNumber() == NumeroError(ErrorCalc::Cancelado))
            throw Fallo(kBaseErrores + static_cast<int32_t>(ErrorDerivada::Cancelada));
        if (!SinValor(calc_.ErrNumber())) return std::nullopt;
        return ParteSinValor{calc_.ErrNumber(), calc_.ErrDesc(), desde, largo};
    }
    switch (tipo) {
        case TipoNodo::Funcion: return Mira(a.Hijo(n), desde + a.Texto(n).size() + 1, false);
        case TipoNodo::Parentesis:
        case TipoNodo::Negativo: return Mira(a.Hijo(n), desde + 1, false);
        case TipoNodo::Suma:
        case TipoNodo::Producto:
        case TipoNodo::Potencia: {
            std::size_t p = desde;
            bool primero = true;
            for (const Operando& o : a.Operandos(n)) {
                if (!primero) ++p;
                primero = false;
                if (auto r = Mira(o.nodo, p, tipo == TipoNodo::Producto && o.op == '/')) return r;
                p += reglas_.Largo(Contenido{o.nodo});
            }
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

PosicionTexto PosicionEnDocumento(std::string_view doc, std::string_view normalizado, std::size_t desde,
                                  std::size_t largo) {
    // Se recorren los dos a la par: lo que sobra en el documento se salta.
    std::size_t i = 0, j = 0;
    std::size_t inicio = 0, fin = 0;
    const std::size_t ultimo = desde + (largo > 0 ? largo - 1 : 0);
    while (i < doc.size() && j <= ultimo && j < normalizado.size()) {
        if (doc[i] == normalizado[j]) {
            if (j == desde) inicio = i;
            if (j == ultimo) fin = i;
            ++i;
            ++j;
        } else if (doc[i] == '\'') {
            while (i < doc.size() && doc[i] != '\r' && doc[i] != '\n') ++i;
        } else {
            ++i;
        }
    }
    PosicionTexto pos{0, 0, 0};
    std::size_t inicioLinea = 0;
    for (std::size_t k = 0; k < inicio; ++k)
        if (doc[k] == '\n') {
            ++pos.lin;
            inicioLinea = k + 1;
        }
    pos.col = static_cast<int32_t>(inicio - inicioLinea);
    // Si sigue en otra línea, hasta el final de la primera.
    std::size_t finLinea = doc.find_first_of("\r\n", inicio);
    if (finLinea == std::string_view::npos) finLinea = doc.size();
    pos.largo = static_cast<int32_t>((fin < finLinea ? fin + 1 : finLinea) - inicio);
    return pos;
}

}  // namespace calquin
