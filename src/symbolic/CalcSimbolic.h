// Calculador simbólico: simplifica texto de expresiones y despeja una variable.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lexer/AnaLex.h"
#include "symbolic/Aritmetica.h"
#include "symbolic/Despeje.h"
#include "symbolic/Limites.h"
#include "symbolic/TokensCalc.h"
#include "symbolic/Valores.h"
#include "syntax/Arbol.h"

namespace calquin {

// Lee la expresión y la simplifica a la vez: agrupa términos semejantes, multiplica sumas,
// junta potencias de igual base y deja las fracciones exactas. Cada resultado intermedio es
// un valor internado que vive hasta la operación pública siguiente.
class CalcSimbolic {
public:
    CalcSimbolic();
    // La copia lleva la configuración y los analizadores; los valores no se copian.
    CalcSimbolic(const CalcSimbolic& otro);
    CalcSimbolic& operator=(const CalcSimbolic& otro);

    // Informe de la última operación: ErrNumber es 0 si terminó bien.
    const std::string& ErrDesc() const { return errDesc_; }
    int32_t ErrNumber() const { return errNumber_; }

    // Con CalcExpNum se evalúan las funciones de un número y los cocientes de números.
    // Cambiarlo deja ResolveConst en true, sea cual sea el valor nuevo.
    bool CalcExpNum() const { return config_.calcExpNum; }
    void CalcExpNum(bool valor);
    // Con ResolveConst pi y e se sustituyen por su valor.
    bool ResolveConst() const { return config_.resolveConst; }
    void ResolveConst(bool valor) { config_.resolveConst = valor; }
    // Sólo "." o ","; otro valor se rechaza con un aviso y no cambia nada.
    std::string PuntoDec() const { return std::string(1, config_.puntoDec); }
    void PuntoDec(std::string_view valor);

    // Forma canónica de la expresión; "" si falla.
    std::string Calc(std::string_view Exp);
    // Convierte la ecuación L = R en el texto canónico de L-(R). Si falla devuelve false y
    // Ecu queda con el lado izquierdo ya leído (canónico) o sin tocar si falló antes.
    bool IguCero(std::string& Ecu);
    // Despeja nombre en expresion = 0 cuando tiene la forma A*nombre^N + B; "" si no puede.
    std::string Desp_axNb(std::string_view expresion, std::string_view nombre);

    // Mientras la bandera valga true, la operación en curso se para pronto con el error
    // "Cálculo cancelado". nullptr la quita. La bandera debe vivir mientras se use.
    void Cancelacion(const std::atomic<bool>* bandera) { profundidad_.Cancelacion(bandera); }

    // Lo mismo que Desp_axNb(arbol.Escribe(raiz), nombre), byte a byte, sin escribir ni
    // volver a leer la expresión: el árbol (por ejemplo el de la derivada desarrollada) se
    // calcula nodo a nodo con las mismas reglas que el texto. El árbol no se modifica.
    std::string Desp_axNb(const Arbol& arbol, Nodo raiz, std::string_view nombre);
    // Lo mismo que Calc(arbol.Escribe(raiz)).
    std::string Calc(const Arbol& arbol, Nodo raiz);

    // Cifras del redondeo interno: se guarda y se devuelve, ninguna operación lo usa.
    int16_t CifRedInt() const { return cifRedInt_; }
    void CifRedInt(int16_t valor) { cifRedInt_ = valor; }

private:
    // Cada regla deja en resultado_ el valor de lo leído.
    Val Evalua(std::string_view exp);
    Val EvaluaArbol(const Arbol& arbol, Nodo raiz);
    Val Nodo_(const Arbol& arbol, Nodo n);
    Val Despeja(Val E, std::string_view nombre);
    Val DespejaPorPartes(const DescomposicionAxNb& d);
    Val EvaluaLado(const LadoAxNb& lado);
    Val LeeFactor(Val f);
    // Un valor calculado otra vez desde sus partes con las reglas de la lectura: lo mismo que
    // daría leer su texto, sin leerlo. Un grupo o un argumento se calcula de nuevo, y así
    // "(1+x^2)^(2*(1/2))" da "1+x^2".
    Val RecalculaExpresion(Val v);
    // Lo que ata más que "+" (productos y cocientes), con un signo delante si lo lleva.
    Val RecalculaTermino(Val t);
    // Lo que ata más que "*": una potencia con sus signos delante.
    Val RecalculaOperando(Val p);
    Val RecalculaPrimario(Val q);
    // v sin los signos de delante; cada "-" cambia negativo.
    Val QuitaSignos(Val v, bool& negativo);
    std::vector<Valores::Trozo> trozos_;  // pila de los recálculos
    // Vacía los valores de la operación anterior.
    void Empieza();
    void IniciaExp(std::string_view texto);
    void Espera(Tok esperado);
    struct Lectura;
    void Expresion();
    void Factor();
    bool Signos();
    void Primario();
    void Funcion();
    Val AplicaFuncion(std::string nombre, Tok codigo, Val arg);
    void CapturaError(int32_t numero);

    AnaLex lexer1_;
    Tok token_ = Tok::Ninguno;
    int32_t errNumber_ = 0;
    std::string errDesc_;
    Val resultado_ = kSinValor;
    ConfigCalc config_;
    int16_t cifRedInt_ = 10;

    DescomposicionAxNb despeje_;  // su memoria pasa de una ecuación a la siguiente
    ControlProfundidad profundidad_;
    Valores valores_{profundidad_};
    Aritmetica arit_{valores_, config_, profundidad_};
};

}  // namespace calquin
