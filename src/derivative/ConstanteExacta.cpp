/*
 * Turns a constant subtree into a postfix list of steps and has the exact C routine decide whether
 * it has a real value. Pon walks the tree depth first and appends operands before their operator;
 * Funcion1 rewrites functions without a step of their own through simpler ones. Number texts are
 * kept apart from the steps, which refer to them by index. Decide runs the finished list, and it
 * is only reached when the whole subtree could be translated; any failure on the way ends in
 * NoSeSabe.
 */
#include "derivative/ConstanteExacta.h"

#include <string>
#include <vector>

#include "base/Lenguaje.h"
#include "base/LimpiezaFlint.h"
#include "derivative/ExactaCalcium.h"

namespace calquin {

namespace {

// El árbol en orden postfijo para la cuenta exacta, que está en C (las cabeceras de Calcium no
// compilan como C++).
class Postfijo {
public:
    explicit Postfijo(const Arbol& a) : a_(a) {}

    // Returns false on a variable, an unhandled kind or too many steps. The list is then left half
    // written, so Decide must not follow a false.
    bool Pon(Nodo n) {
        if (pasos_.size() > static_cast<std::size_t>(kNodosMaximosExacta)) return false;
        switch (a_.Tipo(n)) {
            case TipoNodo::Numero:
                // Como en el lenguaje: un número demasiado pequeño para un double se lee como 0.
                textos_.emplace_back(a_.Valor(n) == 0 ? std::string_view("0") : a_.Texto(n));
                return Emite(CALQUIN_EXACTA_NUMERO, static_cast<int>(textos_.size() - 1));
            case TipoNodo::Pi: return Emite(CALQUIN_EXACTA_PI);
            case TipoNodo::E: return Emite(CALQUIN_EXACTA_E);
            case TipoNodo::Variable: return false;
            // Parentheses add no step: postfix order already carries the grouping.
            case TipoNodo::Parentesis: return Pon(a_.Hijo(n));
            case TipoNodo::Negativo: return Pon(a_.Hijo(n)) && Emite(CALQUIN_EXACTA_NEGATIVO);
            case TipoNodo::Funcion: return Pon(a_.Hijo(n)) && Funcion1(a_.Fun(n));
            case TipoNodo::Suma:
            case TipoNodo::Producto:
            case TipoNodo::Potencia: {
                auto ops = a_.Operandos(n);
                if (!Pon(ops[0].nodo)) return false;
                // Folds from the left, one operator after each further operand: a-b+c becomes a b
                // RESTA c SUMA, and a^b^c is taken as (a^b)^c. The operator stored with the first
                // operand is not read.
                for (std::size_t i = 1; i < ops.size(); ++i) {
                    if (!Pon(ops[i].nodo)) return false;
                    int op = CALQUIN_EXACTA_PRODUCTO;
                    switch (ops[i].op) {
                        case '+': op = CALQUIN_EXACTA_SUMA; break;
                        case '-': op = CALQUIN_EXACTA_RESTA; break;
                        case '/': op = CALQUIN_EXACTA_COCIENTE; break;
                        case '^': op = CALQUIN_EXACTA_POTENCIA; break;
                        default: break;
                    }
                    if (!Emite(op)) return false;
                }
                return true;
            }
        }
        return false;
    }

    int Decide() {
        // The pointers are taken only now that textos_ has stopped growing; an earlier c_str()
        // could dangle after a reallocation.
        std::vector<const char*> textos;
        for (const std::string& t : textos_) textos.push_back(t.c_str());
        LimpiaFlintAlAcabarElHilo();
        return calquin_exacta_decide(pasos_.data(), pasos_.size(), textos.data());
    }

private:
    // Cada función del lenguaje con las de la cuenta exacta y los dominios de las matemáticas.
    bool Funcion1(Funcion f) {
        switch (f) {
            case Funcion::Log:
                // Ln(u)/Ln(10): the argument's logarithm goes first because it is the dividend.
                // Log(100) gives Ln(100)/Ln(10) = 2.
                textos_.emplace_back("10");
                return Emite(CALQUIN_EXACTA_LOGARITMO) && Emite(CALQUIN_EXACTA_NUMERO, static_cast<int>(textos_.size() - 1)) &&
                       Emite(CALQUIN_EXACTA_LOGARITMO) && Emite(CALQUIN_EXACTA_COCIENTE);
            case Funcion::Ln: return Emite(CALQUIN_EXACTA_LOGARITMO);
            case Funcion::Sin: return Emite(CALQUIN_EXACTA_SENO);
            case Funcion::Cos: return Emite(CALQUIN_EXACTA_COSENO);
            case Funcion::Tg: return Emite(CALQUIN_EXACTA_TANGENTE);
            case Funcion::Sec: return Emite(CALQUIN_EXACTA_SECANTE);
            case Funcion::Cosec: return Emite(CALQUIN_EXACTA_COSECANTE);
            case Funcion::Ctg: return Emite(CALQUIN_EXACTA_COTANGENTE);
            case Funcion::ArcSin: return Emite(CALQUIN_EXACTA_ARCOSENO);
            case Funcion::ArcCos: return Emite(CALQUIN_EXACTA_ARCOCOSENO);
            case Funcion::ArcTg: return Emite(CALQUIN_EXACTA_ARCOTANGENTE);
            case Funcion::ArcSec:
                // The domain check comes before the inversion because it concerns u, not 1/u.
                // ArcSec(2) then becomes ArcCos(1/2) = Pi/3.
                return Emite(CALQUIN_EXACTA_PIDE_MODULO_MAYOR_IGUAL_UNO) && Emite(CALQUIN_EXACTA_INVERSA) &&
                       Emite(CALQUIN_EXACTA_ARCOCOSENO);
            case Funcion::ArcCosec:
                return Emite(CALQUIN_EXACTA_PIDE_MODULO_MAYOR_IGUAL_UNO) && Emite(CALQUIN_EXACTA_INVERSA) &&
                       Emite(CALQUIN_EXACTA_ARCOSENO);
            case Funcion::ArcCtg:
                // Pi/2 - ArcTg(u)
                textos_.emplace_back("2");
                // Written as -ArcTg(u) + Pi/2 because u is already in place before Pi is added.
                // For u = 1 this is -Pi/4 + Pi/2 = Pi/4, and u = 0 needs no division by u.
                return Emite(CALQUIN_EXACTA_ARCOTANGENTE) && Emite(CALQUIN_EXACTA_NEGATIVO) && Emite(CALQUIN_EXACTA_PI) &&
                       Emite(CALQUIN_EXACTA_NUMERO, static_cast<int>(textos_.size() - 1)) &&
                       Emite(CALQUIN_EXACTA_COCIENTE) && Emite(CALQUIN_EXACTA_SUMA);
            case Funcion::SinH: return Emite(CALQUIN_EXACTA_SENOH);
            case Funcion::CosH: return Emite(CALQUIN_EXACTA_COSENOH);
            case Funcion::TgH: return Emite(CALQUIN_EXACTA_TANGENTEH);
            case Funcion::SecH: return Emite(CALQUIN_EXACTA_COSENOH) && Emite(CALQUIN_EXACTA_INVERSA);
            case Funcion::CosecH: return Emite(CALQUIN_EXACTA_SENOH) && Emite(CALQUIN_EXACTA_INVERSA);
            case Funcion::CtgH: return Emite(CALQUIN_EXACTA_TANGENTEH) && Emite(CALQUIN_EXACTA_INVERSA);
            case Funcion::ArcSinH: return Emite(CALQUIN_EXACTA_ARCOSENOH);
            case Funcion::ArcCosH: return Emite(CALQUIN_EXACTA_ARCOCOSENOH);
            case Funcion::ArcTgH: return Emite(CALQUIN_EXACTA_ARCOTANGENTEH);
            case Funcion::ArcSecH:
                // ArcSecH(0.5) becomes ArcCosH(2), with the check again made on u before inverting
                // it.
                return Emite(CALQUIN_EXACTA_PIDE_ENTRE_CERO_Y_UNO) && Emite(CALQUIN_EXACTA_INVERSA) &&
                       Emite(CALQUIN_EXACTA_ARCOCOSENOH);
            case Funcion::ArcCosecH: return Emite(CALQUIN_EXACTA_INVERSA) && Emite(CALQUIN_EXACTA_ARCOSENOH);
            case Funcion::ArcCtgH:
                return Emite(CALQUIN_EXACTA_PIDE_MODULO_MAYOR_UNO) && Emite(CALQUIN_EXACTA_INVERSA) &&
                       Emite(CALQUIN_EXACTA_ARCOTANGENTEH);
            case Funcion::Raiz: return Emite(CALQUIN_EXACTA_RAIZ);
            case Funcion::Abs: return Emite(CALQUIN_EXACTA_VALOR_ABSOLUTO);
        }
        return false;
    }

    // The limit counts steps, not tree nodes: ArcCtg alone spends six, parentheses none. The step
    // is stored before counting, so the 48th still returns true and the 49th false. Only number
    // steps use dato, as an index into textos_.
    bool Emite(int op, int dato = 0) {
        pasos_.push_back({op, dato});
        return pasos_.size() <= static_cast<std::size_t>(kNodosMaximosExacta);
    }

    const Arbol& a_;
    std::vector<calquin_paso_exacto> pasos_;
    std::vector<std::string> textos_;
};

}  // namespace

Exacta DecideConstante(const Arbol& arbol, Nodo n) {
    // Lo que FLINT guarda en el hilo se libera cuando el hilo termina (fuera del módulo de
    // calquin-derivar, como en la evaluación certificada).
#ifndef CALQUIN_EN_MODULO
    struct Limpieza {
        ~Limpieza() { calquin_exacta_limpia_hilo(); }
    };
    // Built the first time each thread passes here, so a thread that never asks registers no
    // cleanup, and later calls reuse the same object.
    static thread_local Limpieza limpieza;
    (void)limpieza;
#endif
    Postfijo p(arbol);
    // A failed translation says nothing about the value, so it must not be reported as SinValor.
    if (!p.Pon(n)) return Exacta::NoSeSabe;
    switch (p.Decide()) {
        case CALQUIN_EXACTA_DEFINIDA: return Exacta::Definida;
        case CALQUIN_EXACTA_SIN_VALOR: return Exacta::SinValor;
        // Any other code from the exact routine counts as undecided.
        default: return Exacta::NoSeSabe;
    }
}

}  // namespace calquin
