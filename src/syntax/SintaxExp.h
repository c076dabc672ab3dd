// Comprobador de sintaxis de expresiones, ecuaciones e inecuaciones, con su texto normalizado.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/AnaLex.h"
#include "base/InformeError.h"
#include "syntax/Arbol.h"
#include "syntax/TokenExp.h"

namespace calquin {

// Errores propios: el número es kBaseErrores + el valor.
enum class ErrorSintax : int32_t {
    EsperabaExpresion = 1,
    EsperabaRelacional = 2,
    EsperabaFinArchivo = 3,
    EsperabaFinLinea = 4,
    EsperabaIgual = 5,
    EsperabaAbre = 6,
    EsperabaCierra = 7,
    DemasiadoAnidada = 8,
};

constexpr int32_t NumeroError(ErrorSintax e) { return kBaseErrores + static_cast<int32_t>(e); }

class SintaxExp {
public:
    SintaxExp();

    // Cada comprobación empieza de cero y deja el informe de error de su resultado.
    // SintaxExpr hace de SintaxExp: un método no puede llamarse como su clase.
    bool SintaxExpr(std::string_view texto);
    bool SintaxEcu(std::string_view texto);
    bool SintaxDes(std::string_view texto);

    // Texto normalizado de la última comprobación; vale sólo si dio cierto.
    const std::string& Expr() const { return expr_; }

    // Árbol de la última comprobación, leído a la vez: vale sólo si dio cierto y hasta la
    // comprobación siguiente, que lo vacía. Quien lo recibe puede añadirle nodos.
    const calquin::Arbol& Arbol() const { return arbol_; }
    calquin::Arbol& Arbol() { return arbol_; }
    // Raíz de la expresión o del lado izquierdo de la ecuación o inecuación; la del derecho.
    Nodo Izquierdo() const { return izquierdo_; }
    Nodo Derecho() const { return derecho_; }

    int32_t ErrNumber() const { return informe_.ErrNumber; }
    int32_t ErrLin() const { return informe_.ErrLin; }
    int32_t ErrCol() const { return informe_.ErrCol; }
    int32_t ErrLen() const { return informe_.ErrLen; }
    const std::string& ErrDesc() const { return informe_.ErrDesc; }
    const InformeError& Informe() const { return informe_; }

    // Paréntesis (o argumentos de función) abiertos a la vez que se admiten: más
    // agotarían la pila de la recursión.
    static constexpr int kMaxAnidamiento = 256;

    // Texto de un error propio (Windows-1252); vacío si el número no es de la tabla.
    static std::string_view Mensaje(ErrorSintax e);

private:
    enum class Forma { Expresion, Ecuacion, Inecuacion };

    bool Comprueba(std::string_view texto, Forma forma);
    struct Lectura;
    Nodo Expresion();
    bool Signos();
    Nodo Primario();
    Nodo Cadena(TipoNodo tipo, std::size_t desde);
    void Avanza();
    void Anota();
    void Exige(TokenExp esperado);
    [[noreturn]] static void Falla(ErrorSintax e);
    void SaltaFinesDeLinea();
    void AnotaPosicion();

    AnaLex lex_;
    TokenExp actual_ = TokenExp::FinTexto;
    int anidamiento_ = 0;
    std::string expr_;
    InformeError informe_;
    calquin::Arbol arbol_;
    Nodo izquierdo_ = 0, derecho_ = 0;
    // Operandos de las cadenas a medio leer, unas encima de otras.
    std::vector<Operando> pila_;
};

}  // namespace calquin
