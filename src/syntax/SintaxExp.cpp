#include "syntax/SintaxExp.h"

#include <array>

#include "base/Ansi.h"
#include "base/Gramatica.h"
#include "base/TextoNumero.h"
#include "syntax/LexExp.h"

namespace calquin {

namespace {

// The order must follow the values of ErrorSintax, which start at 1: error 1 reads entry 0 and
// error 8 reads entry 7.
constexpr std::array<std::string_view, 8> kMensajes = {
    "Se esperaba expresión"_ansi,
    "Se esperaba = ó > ó < ó >= ó <= ó <>"_ansi,
    "Se esperaba fin de archivo"_ansi,
    "Se esperaba fin de línea"_ansi,
    "Se esperaba ="_ansi,
    "Se esperaba ("_ansi,
    "Se esperaba )"_ansi,
    "Demasiados paréntesis anidados"_ansi,
};

ErrorSintax ErrorDeEsperado(TokenExp esperado) {
    switch (esperado) {
        case TokenExp::FinLinea: return ErrorSintax::EsperabaFinLinea;
        case TokenExp::FinTexto: return ErrorSintax::EsperabaFinArchivo;
        case TokenExp::AbreParen: return ErrorSintax::EsperabaAbre;
        case TokenExp::CierraParen: return ErrorSintax::EsperabaCierra;
        case TokenExp::Igual: return ErrorSintax::EsperabaIgual;
        default: return ErrorSintax::EsperabaExpresion;
    }
}

}  // namespace

// Se configura un analizador una vez y cada comprobador copia el suyo: registrar las
// palabras en orden costaba más que comprobar una ecuación.
SintaxExp::SintaxExp()
    : lex_([] {
          static const AnaLex configurado = [] {
              AnaLex l;
              ConfiguraLexExp(l);
              return l;
          }();
          return configurado;
      }()) {}

std::string_view SintaxExp::Mensaje(ErrorSintax e) {
    auto n = static_cast<std::size_t>(e);
    return n >= 1 && n <= kMensajes.size() ? kMensajes[n - 1] : std::string_view();
}

bool SintaxExp::SintaxExpr(std::string_view texto) { return Comprueba(texto, Forma::Expresion); }
bool SintaxExp::SintaxEcu(std::string_view texto) { return Comprueba(texto, Forma::Ecuacion); }
bool SintaxExp::SintaxDes(std::string_view texto) { return Comprueba(texto, Forma::Inecuacion); }

// Everything is reset first because a failed check unwinds past the code that would shrink pila_
// and lower anidamiento_. After a failure expr_ and arbol_ keep what was built up to the error.
bool SintaxExp::Comprueba(std::string_view texto, Forma forma) {
    informe_.ErrNumber = 0;
    expr_.clear();
    anidamiento_ = 0;
    arbol_.Vacia();
    pila_.clear();
    izquierdo_ = derecho_ = 0;
    lex_.Buffer(texto);
    try {
        // The rules look at actual_ before reading, so one token has to be loaded first.
        Avanza();
        SaltaFinesDeLinea();
        izquierdo_ = Expresion();
        if (forma == Forma::Ecuacion) {
            Exige(TokenExp::Igual);
            derecho_ = Expresion();
        } else if (forma == Forma::Inecuacion) {
            if (!EsRelacional(actual_)) Falla(ErrorSintax::EsperabaRelacional);
            Anota();
            derecho_ = Expresion();
        }
        SaltaFinesDeLinea();
        // Expresion simply stops at a token it cannot use: for "2)" it returns the node of 2 with
        // actual_ on ")", and only this test rejects the text.
        if (actual_ != TokenExp::FinTexto) Falla(ErrorSintax::EsperabaFinArchivo);
        return true;
    } catch (const Fallo& f) {
        informe_.ErrNumber = f.Numero();
        int64_t n = static_cast<int64_t>(f.Numero()) - kBaseErrores;
        if (n >= 1 && n <= static_cast<int64_t>(kMensajes.size()))
            informe_.ErrDesc = Mensaje(static_cast<ErrorSintax>(n));
        else
            informe_.ErrDesc = DescripcionEstandar(f.Numero());
        AnotaPosicion();
        return false;
    }
}

// Las cadenas apilan sus operandos en pila_ y los sacan al cerrarse: una cadena interior
// termina antes de que la exterior siga apilando.
Nodo SintaxExp::Cadena(TipoNodo tipo, std::size_t desde) {
    const std::span<const Operando> operandos(pila_.data() + desde, pila_.size() - desde);
    const Nodo n = arbol_.Cadena(tipo, operandos);
    pila_.resize(desde);
    return n;
}

// Only the parity of the minus signs survives: "-+-x" flips twice and writes nothing, "---x"
// writes a single "-". It goes into expr_ before the operand is read, which keeps the text in
// order.
bool SintaxExp::Signos() {
    bool negativo = false;
    while (actual_ == TokenExp::Mas || actual_ == TokenExp::Menos) {
        if (actual_ == TokenExp::Menos) negativo = !negativo;
        Avanza();
    }
    if (negativo) expr_ += '-';
    return negativo;
}

Nodo SintaxExp::Primario() {
    const TokenExp token = actual_;
    if (token == TokenExp::Identificador || EsConstante(token)) {
        const std::string_view nombre = lex_.LexVista();
        // The node takes its name before Anota moves the lexer to the next lexeme.
        const Nodo n = token == TokenExp::Identificador ? arbol_.Variable(nombre)
                       : token == TokenExp::Pi          ? arbol_.Pi(nombre)
                                                        : arbol_.E(nombre);
        Anota();
        return n;
    }
    if (token == TokenExp::Numero) {
        // Se valora antes de avanzar para que el desbordamiento señale al propio número.
        const std::optional<double> valor = ValorNumero(lex_.LexVista());
        if (!valor) throw Fallo(kErrDesbordamiento);
        const Nodo n = arbol_.Numero(lex_.LexVista(), *valor);
        Anota();
        return n;
    }
    // El texto cargado no cambia durante la comprobación: la vista vale hasta el final.
    std::string_view nombre;
    if (EsFuncion(token)) {
        nombre = lex_.LexVista();
        Anota();
        if (actual_ != TokenExp::AbreParen) Falla(ErrorSintax::EsperabaAbre);
    } else if (actual_ != TokenExp::AbreParen) {
        Falla(ErrorSintax::EsperabaExpresion);
    }
    // Each level recurses through Expresion, so this limit also bounds stack use. The test comes
    // before Anota, while actual_ is still the parenthesis that exceeds the limit, and the error
    // is placed there.
    if (++anidamiento_ > kMaxAnidamiento) Falla(ErrorSintax::DemasiadoAnidada);
    Anota();
    const Nodo dentro = Expresion();
    Exige(TokenExp::CierraParen);
    --anidamiento_;
    return EsFuncion(token) ? arbol_.Func(FuncionDe(token), dentro, nombre) : arbol_.Parentesis(dentro);
}

void SintaxExp::Avanza() { actual_ = static_cast<TokenExp>(lex_.SgtToken()); }

// En línea en cada regla: se llama una vez por token y la llamada costaba más que su trabajo.
[[gnu::always_inline]] inline void SintaxExp::Anota() {
    const std::string_view lexema = lex_.LexVista();
    if (EsRelacional(actual_)) {
        // Sólo los operadores de dos caracteres pueden llevar blancos dentro ("< ="); la
        // forma normal no los lleva.
        for (char c : lexema)
            if (c != ' ' && c != '\t') expr_ += c;
    } else if (lexema.size() == 1) {
        // Casi todos los tokens son de un carácter: sin llamar a memcpy.
        expr_ += lexema[0];
    } else {
        expr_ += lexema;
    }
    Avanza();
}

// Lo propio de la comprobación para la lectura común: los tokens del analizador y los nodos
// del árbol. Las cadenas se apilan en pila_ y sólo si llega un segundo operando.
struct SintaxExp::Lectura {
    SintaxExp& s;
    struct Abierta {
        TipoNodo tipo;
        std::size_t desde;
    };

    bool HaySigno() const { return s.actual_ == TokenExp::Mas || s.actual_ == TokenExp::Menos; }
    bool Signos() { return s.Signos(); }
    Nodo Niega(Nodo n) { return s.arbol_.Negativo(n); }
    Nodo Primario() { return s.Primario(); }
    std::optional<Operador> Binario() const {
        switch (s.actual_) {
            case TokenExp::Mas: return Operador::Mas;
            case TokenExp::Menos: return Operador::Menos;
            case TokenExp::Por: return Operador::Por;
            case TokenExp::Entre: return Operador::Entre;
            case TokenExp::Potencia: return Operador::Potencia;
            default: return std::nullopt;
        }
    }
    Abierta Empieza(Operador op, Nodo primero) {
        const Abierta a{CadenaDe(op), s.pila_.size()};
        s.pila_.push_back({PrimerOperador(a.tipo), primero});
        return a;
    }
    char Toma() {
        // "*" y "·" comparten token: el lexema dice cuál se escribió.
        const char op = s.actual_ == TokenExp::Entre ? '/' : s.lex_.LexVista()[0];
        s.Anota();
        return op;
    }
    void Sigue(Abierta&, char op, Nodo n) { s.pila_.push_back({op, n}); }
    Nodo Cierra(const Abierta& a) { return s.Cadena(a.tipo, a.desde); }
};

Nodo SintaxExp::Expresion() {
    Lectura l{*this};
    return LeeOperacion(l);
}

void SintaxExp::Exige(TokenExp esperado) {
    // On a mismatch the token is not consumed, so AnotaPosicion reports the unexpected token
    // itself.
    if (actual_ != esperado) Falla(ErrorDeEsperado(esperado));
    Anota();
}

void SintaxExp::Falla(ErrorSintax e) { throw Fallo(NumeroError(e)); }

void SintaxExp::SaltaFinesDeLinea() {
    while (actual_ == TokenExp::FinLinea) Avanza();
}

void SintaxExp::AnotaPosicion() {
    if (actual_ == TokenExp::FinLinea) {
        // Se retrocede sobre el fin de línea: línea y columna quedan justo tras el último
        // token, también si una continuación de línea lo separa del salto.
        lex_.Restaura();
        informe_.ErrLin = lex_.Lin();
        informe_.ErrCol = lex_.Col();
        informe_.ErrLen = 0;
        return;
    }
    auto largo = static_cast<int32_t>(lex_.Lex().size());
    informe_.ErrLin = lex_.Lin();
    // The lexer's column is already past the token: with Col() at 8 and a lexeme of 3 characters,
    // the error starts at 5 with length 3.
    informe_.ErrCol = lex_.Col() - largo;
    informe_.ErrLen = largo;
}

}  // namespace calquin
