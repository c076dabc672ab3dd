#include "syntax/SintaxExp.h"

#include <array>

#include "base/Ansi.h"
#include "base/TextoNumero.h"

namespace calquin {

namespace {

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

int16_t Numero(TokenExp t) { return static_cast<int16_t>(t); }

}  // namespace

// Se configura un analizador una vez y cada comprobador copia el suyo: registrar las
// palabras en orden costaba más que comprobar una ecuación.
SintaxExp::SintaxExp()
    : lex_([] {
          static const AnaLex configurado = [] {
              AnaLex l;
              l.IndId(Numero(TokenExp::Identificador));
              l.IndNum(Numero(TokenExp::Numero));
              l.IndFL(Numero(TokenExp::FinLinea));
              l.IndFA(Numero(TokenExp::FinTexto));
              for (const auto& op : kOperadoresExp) l.AñadeOpr(Numero(op.token), op.texto);
              for (std::size_t i = 0; i < kFuncionesExp.size(); ++i)
                  l.AñadePC(static_cast<int16_t>(Numero(TokenExp::Log) + i), kFuncionesExp[i]);
              for (const auto& c : kConstantesExp) l.AñadePC(Numero(c.token), c.texto);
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

bool SintaxExp::Comprueba(std::string_view texto, Forma forma) {
    informe_.ErrNumber = 0;
    expr_.clear();
    anidamiento_ = 0;
    lex_.Buffer(texto);
    try {
        Avanza();
        SaltaFinesDeLinea();
        Expresion();
        if (forma == Forma::Ecuacion) {
            Exige(TokenExp::Igual);
            Expresion();
        } else if (forma == Forma::Inecuacion) {
            if (!EsRelacional(actual_)) Falla(ErrorSintax::EsperabaRelacional);
            Anota();
            Expresion();
        }
        SaltaFinesDeLinea();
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

void SintaxExp::Expresion() {
    Termino();
    while (actual_ == TokenExp::Mas || actual_ == TokenExp::Menos) {
        Anota();
        Termino();
    }
}

void SintaxExp::Termino() {
    Factor();
    while (actual_ == TokenExp::Por || actual_ == TokenExp::Entre) {
        Anota();
        Factor();
    }
}

void SintaxExp::Factor() {
    Signos();
    Potencia();
}

void SintaxExp::Signos() {
    bool negativo = false;
    while (actual_ == TokenExp::Mas || actual_ == TokenExp::Menos) {
        if (actual_ == TokenExp::Menos) negativo = !negativo;
        Avanza();
    }
    if (negativo) expr_ += '-';
}

void SintaxExp::Potencia() {
    Primario();
    while (actual_ == TokenExp::Potencia) {
        Anota();
        Signos();
        Primario();
    }
}

void SintaxExp::Primario() {
    bool funcion = EsFuncion(actual_);
    if (actual_ == TokenExp::Identificador || EsConstante(actual_)) {
        Anota();
        return;
    }
    if (actual_ == TokenExp::Numero) {
        // Se valora antes de avanzar para que el desbordamiento señale al propio número.
        if (!ValorNumero(lex_.Lex())) throw Fallo(kErrDesbordamiento);
        Anota();
        return;
    }
    if (funcion) {
        Anota();
        if (actual_ != TokenExp::AbreParen) Falla(ErrorSintax::EsperabaAbre);
    } else if (actual_ != TokenExp::AbreParen) {
        Falla(ErrorSintax::EsperabaExpresion);
    }
    if (++anidamiento_ > kMaxAnidamiento) Falla(ErrorSintax::DemasiadoAnidada);
    Anota();
    Expresion();
    Exige(TokenExp::CierraParen);
    --anidamiento_;
}

void SintaxExp::Avanza() { actual_ = static_cast<TokenExp>(lex_.SgtToken()); }

void SintaxExp::Anota() {
    const std::string& lexema = lex_.Lex();
    if (EsRelacional(actual_)) {
        // Sólo los operadores de dos caracteres pueden llevar blancos dentro ("< ="); la
        // forma normal no los lleva.
        for (char c : lexema)
            if (c != ' ' && c != '\t') expr_ += c;
    } else {
        expr_ += lexema;
    }
    Avanza();
}

void SintaxExp::Exige(TokenExp esperado) {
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
    informe_.ErrCol = lex_.Col() - largo;
    informe_.ErrLen = largo;
}

}  // namespace calquin
