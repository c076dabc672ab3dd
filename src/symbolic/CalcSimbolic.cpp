#include "symbolic/CalcSimbolic.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "lexer/Aviso.h"
#include "base/Caracteres.h"
#include "base/Gramatica.h"
#include "symbolic/Coeficiente.h"
#include "symbolic/Despeje.h"
#include "symbolic/ErroresCalc.h"
#include "symbolic/FuncionesCalc.h"
#include "symbolic/PilaPaso.h"
#include "base/TextoNumero.h"
#include "base/Verificacion.h"
#include "base/InformeError.h"

namespace calquin {

namespace {

// Tokens without an error of their own share the one for a missing expression.
int32_t ErrorEsperado(Tok t) {
    switch (t) {
        case Tok::AbreP: return NumeroError(ErrorCalc::SeEsperabaAbre);
        case Tok::CierraP: return NumeroError(ErrorCalc::SeEsperabaCierra);
        case Tok::FinTexto: return NumeroError(ErrorCalc::SeEsperabaFin);
        case Tok::Igual: return NumeroError(ErrorCalc::SeEsperabaIgual);
        default: return NumeroError(ErrorCalc::SeEsperabaExpresion);
    }
}

// Registrar las palabras ordenadas cuesta más que todo un cálculo corto: se configura un
// analizador una sola vez y cada calculador copia los suyos.
const AnaLex& AnalizadorConfigurado() {
    // The local static is built on the first call, and the language makes that happen once even if
    // several threads arrive together. Afterwards it is const and serves only as a source of
    // copies.
    static const AnaLex configurado = [] {
        AnaLex l;
        l.IgnCom(true);
        l.IgnFL(false);
        RegistraOperadores(l);
        RegistraPalabras(l);
        AsignaClases(l);
        l.PuntoDec(".");
        // Un primer token deja hechas las tablas, que así cada copia recibe ya preparadas.
        l.Buffer("");
        l.SgtToken();
        return l;
    }();
    return configurado;
}

}  // namespace

CalcSimbolic::CalcSimbolic() : lexer1_(AnalizadorConfigurado()) {}

// resultado_ is left out because a Val belongs to the tables of the object that produced it. The
// cancellation flag is not carried over either, since profundidad_ starts afresh, so a copy that
// must be cancellable needs its own call to Cancelacion. valores_ and arit_ come from their member
// initialisers, bound to this object's lexer and depth control.
CalcSimbolic::CalcSimbolic(const CalcSimbolic& otro)
    : lexer1_(otro.lexer1_),
      token_(otro.token_),
      errNumber_(otro.errNumber_),
      errDesc_(otro.errDesc_),
      config_(otro.config_),
      cifRedInt_(otro.cifRedInt_) {
    valores_.PuntoDec(config_.puntoDec);
}

// valores_ and arit_ stay in place because they are tied to this object's own members; only the
// decimal mark is passed on. The target also keeps its own cancellation flag.
CalcSimbolic& CalcSimbolic::operator=(const CalcSimbolic& otro) {
    if (this == &otro) return *this;
    lexer1_ = otro.lexer1_;
    token_ = otro.token_;
    errNumber_ = otro.errNumber_;
    errDesc_ = otro.errDesc_;
    config_ = otro.config_;
    cifRedInt_ = otro.cifRedInt_;
    valores_.PuntoDec(config_.puntoDec);
    return *this;
}

void CalcSimbolic::CalcExpNum(bool valor) {
    // Los cocientes de números dan otro resultado: lo recordado deja de valer.
    if (valor != config_.calcExpNum) valores_.Vacia();
    config_.calcExpNum = valor;
    config_.resolveConst = true;
}

void CalcSimbolic::PuntoDec(std::string_view valor) {
    if (valor != "." && valor != ",") {
        Avisa(".CalcSimbolic", "El separador decimal sólo puede ser el punto o la coma."_ansi);
        return;
    }
    // Three places hold the mark: config_ for converting numbers, the lexer for splitting tokens
    // and valores_ for its own texts. They have to change together, or a number written by one
    // would be misread by another.
    config_.puntoDec = valor[0];
    lexer1_.PuntoDec(valor);
    valores_.PuntoDec(config_.puntoDec);
}

// --- Analizador ---

void CalcSimbolic::IniciaExp(std::string_view texto) {
    // Nesting is counted from zero for each text, and the first token is loaded here because every
    // rule expects token_ to be ready on entry.
    profundidad_.Reinicia();
    lexer1_.Buffer(texto);
    token_ = static_cast<Tok>(lexer1_.SgtToken());
}

// Checks the current token and moves on to the next. A mismatch throws, so the rules need no error
// returns. After the call lexer1_.Lex() belongs to the following token, which is why callers take
// the text they need beforehand.
void CalcSimbolic::Espera(Tok esperado) {
    if (token_ != esperado) throw Fallo(ErrorEsperado(esperado));
    token_ = static_cast<Tok>(lexer1_.SgtToken());
}

void CalcSimbolic::Empieza() {
    // Los valores pasan de una operación a la siguiente hasta un tope pequeño: con tablas que
    // caben en la caché, vaciarlas cuesta menos que hacerlas crecer y copiarlas a megas.
    if (valores_.Llenos()) valores_.Vacia();
    // This runs before the operation obtains its first Val. When the tables are not full, values
    // from earlier operations stay and can be reused.
    valores_.EmpiezaCuenta();
    profundidad_.NuevaOperacion();
}

Val CalcSimbolic::Evalua(std::string_view exp) {
    IniciaExp(exp);
    Expresion();
    // Without this check a text with something left over would be accepted: in "x)" Expresion
    // stops at the parenthesis, and here that becomes the error for an expected end.
    Espera(Tok::FinTexto);
    return resultado_;
}

// Lo propio del calculador para la lectura común: cada operando se calcula en cuanto se lee,
// y una suma larga se lleva encadenada para no volver a examinar todo lo sumado.
struct CalcSimbolic::Lectura {
    CalcSimbolic& c;
    struct Abierta {
        Operador op;
        Aritmetica::Cadena suma;
        Val v;
    };

    bool HaySigno() const { return c.token_ == Tok::Mas || c.token_ == Tok::Menos; }
    bool Signos() { return !c.Signos(); }
    Val Niega(Val v) { return c.arit_.Negar(v); }
    Val Primario() {
        c.Primario();
        return c.resultado_;
    }
    std::optional<Operador> Binario() const {
        switch (c.token_) {
            case Tok::Mas: return Operador::Mas;
            case Tok::Menos: return Operador::Menos;
            case Tok::Por: return Operador::Por;
            case Tok::Entre: return Operador::Entre;
            case Tok::Elevado: return Operador::Potencia;
            default: return std::nullopt;
        }
    }
    char Toma() {
        const Tok t = c.token_;
        c.Espera(t);
        return t == Tok::Mas ? '+' : t == Tok::Menos ? '-' : t == Tok::Por ? '*' : t == Tok::Entre ? '/' : '^';
    }
    Abierta Empieza(Operador op, Val primero) {
        const bool suma = op == Operador::Mas || op == Operador::Menos;
        return {op, suma ? c.arit_.EmpiezaCadena(primero) : Aritmetica::Cadena{}, primero};
    }
    void Sigue(Abierta& a, char op, Val v) {
        switch (op) {
            case '+':
            case '-': c.arit_.Encadena(a.suma, v, op == '-'); break;
            case '*': a.v = c.arit_.Multiplicar(a.v, v); break;
            case '/': a.v = c.arit_.Dividir(a.v, v); break;
            default: a.v = c.arit_.Elevar(a.v, v);
        }
    }
    Val Cierra(Abierta& a) {
        return a.op == Operador::Mas || a.op == Operador::Menos ? c.arit_.TerminaCadena(a.suma) : a.v;
    }
};

void CalcSimbolic::Expresion() {
    ControlProfundidad::Nivel nivel(profundidad_);
    Lectura l{*this};
    resultado_ = LeeOperacion(l);
}

void CalcSimbolic::Factor() {
    // Un factor suelto: lo que ata más que "*", con sus signos.
    Lectura l{*this};
    resultado_ = LeeOperacion(l, PrioridadDe(Operador::Por).derecha);
}

bool CalcSimbolic::Signos() {
    bool positivo = true;
    while (token_ == Tok::Mas || token_ == Tok::Menos) {
        // Each minus flips the sign and a plus changes nothing: "-+--" has three minuses and
        // returns false.
        if (token_ == Tok::Menos) positivo = !positivo;
        Espera(token_);
    }
    return positivo;
}

void CalcSimbolic::Primario() {
    switch (token_) {
        case Tok::AbreP:
            Espera(Tok::AbreP);
            Expresion();
            Espera(Tok::CierraP);
            return;
        case Tok::Pi:
        case Tok::E: {
            Tok t = token_;
            resultado_ = valores_.Interna(config_.resolveConst
                                              ? TextoNumero(ValorConst(lexer1_.Lex()), config_.puntoDec)
                                              : lexer1_.Lex());
            Espera(t);
            return;
        }
        case Tok::Numero: {
            // Un entero escrito sólo con cifras se lleva exacto, por largo que sea.
            if (const std::string_view lex = lexer1_.LexVista(); EsEnteroExacto(lex)) {
                resultado_ = valores_.InternaCorto(EnteroSinCeros(lex));
                Espera(Tok::Numero);
                return;
            }
            auto valor = ValorNumero(lexer1_.Lex(), config_.puntoDec);
            if (!valor) throw Fallo(kErrDesbordamiento);
            resultado_ = valores_.Interna(TextoNumero(*valor, config_.puntoDec));
            Espera(Tok::Numero);
            return;
        }
        case Tok::Identificador:
            resultado_ = valores_.InternaCorto(lexer1_.LexVista());
            Espera(Tok::Identificador);
            return;
        default:
            if (EsFuncion(token_)) return Funcion();
            Lanza(ErrorCalc::SeEsperabaExpresion);
    }
}

void CalcSimbolic::Funcion() {
    Tok codigo = token_;
    // The name is copied into a string of its own because the next Espera changes the lexeme, and
    // reading the argument may go through many more tokens.
    std::string nombre(NombreEscrito(FuncionDe(codigo), lexer1_.Lex()));
    Espera(codigo);
    Espera(Tok::AbreP);
    Expresion();
    Espera(Tok::CierraP);
    resultado_ = AplicaFuncion(std::move(nombre), codigo, resultado_);
}

Val CalcSimbolic::AplicaFuncion(std::string nombre, Tok codigo, Val arg) {
    if (config_.calcExpNum && EsFuncion(codigo)) {
        if (valores_.EsNumero(arg)) return valores_.Interna(arit_.Texto(EvalFuncion(codigo, arit_.Valor(arg))));
        if (Fila(FuncionDe(codigo)).evaluaConSigno) {
            const Val opuesto = arit_.Negar(arg);
            if (valores_.EsNumero(opuesto))
                return valores_.Interna(arit_.Texto(EvalFuncion(codigo, -arit_.Valor(opuesto))));
        }
    }
    std::string_view texto = valores_.Texto(arg);
    if (codigo == TokDe(calquin::Funcion::Ln) && texto.size() == 1 && Minuscula(texto[0]) == 'e') return valores_.Uno();
    nombre += '(';
    nombre += texto;
    nombre += ')';
    const Val f = valores_.Interna(nombre);
    // El nombre y su argumento entre paréntesis: un factor sin potencia.
    arit_.AnotaFactorSuelto(f);
    valores_.AnotaPotencia(f, f, valores_.Uno());
    return f;
}

// --- Operaciones públicas ---

void CalcSimbolic::CapturaError(int32_t numero) {
    errNumber_ = numero;
    errDesc_ = TextoError(numero);
}

namespace {

// Cualquier fallo de la operación, también la falta de memoria, acaba en el informe.
template <typename F>
bool Protegido(F&& operacion, int32_t& numero) {
    // numero is written only on failure. Running out of memory and exceeding a string's maximum
    // length give the same error, because both mean the expression grew too long. Exceptions of
    // other types pass through to the caller.
    try {
        operacion();
        return true;
    } catch (const Fallo& f) {
        numero = f.Numero();
    } catch (const std::bad_alloc&) {
        numero = NumeroError(ErrorCalc::DemasiadoLarga);
    } catch (const std::length_error&) {
        numero = NumeroError(ErrorCalc::DemasiadoLarga);
    }
    return false;
}

}  // namespace

std::string CalcSimbolic::Calc(std::string_view Exp) {
    errNumber_ = 0;
    Empieza();
    std::string r;
    int32_t numero = 0;
    // The text is copied into r so that the caller's string does not depend on the tables, which a
    // later operation may empty.
    if (!Protegido([&] { r = valores_.Texto(Evalua(Exp)); }, numero)) {
        CapturaError(numero);
        return {};
    }
    return r;
}

bool CalcSimbolic::IguCero(std::string& Ecu) {
    errNumber_ = 0;
    Empieza();
    int32_t numero = 0;
    bool bien = Protegido(
        [&] {
            IniciaExp(Ecu);
            Expresion();
            const Val izquierdo = resultado_;
            Ecu = valores_.Texto(izquierdo);
            Espera(Tok::Igual);
            Expresion();
            Espera(Tok::FinTexto);
            const Val derecho = resultado_;
            // L-(R) con los términos de L y R entre paréntesis, todo calculado de nuevo desde
            // sus partes como si se escribiera y se leyera.
            profundidad_.Reinicia();
            ControlProfundidad::Nivel nivel(profundidad_);
            auto terminos = valores_.Sumandos(izquierdo);
            auto cadena = arit_.EmpiezaCadena(RecalculaTermino(terminos[0]));
            for (std::size_t i = 1; i < terminos.size(); ++i) {
                const Val t = terminos[i];
                arit_.Encadena(cadena, RecalculaTermino(valores_.QuitaSigno(t)), valores_.Texto(t)[0] == '-');
            }
            arit_.Encadena(cadena, RecalculaExpresion(derecho), true);
            Ecu = valores_.Texto(arit_.TerminaCadena(cadena));
        },
        numero);
    if (!bien) CapturaError(numero);
    return bien;
}

std::string CalcSimbolic::Desp_axNb(std::string_view expresion, std::string_view nombre) {
    errNumber_ = 0;
    Empieza();
    std::string exp(expresion);
    std::string r;
    int32_t numero = 0;
    // The expression is simplified completely before solving, because the decomposition works on
    // the terms and factors of a canonical value.
    if (!Protegido([&] { r = valores_.Texto(Despeja(Evalua(exp), nombre)); }, numero)) {
        CapturaError(numero);
        return {};
    }
    return r;
}

std::string CalcSimbolic::Desp_axNb(const Arbol& arbol, Nodo raiz, std::string_view nombre) {
    errNumber_ = 0;
    Empieza();
    std::string r;
    int32_t numero = 0;
    // Only the evaluation differs from the text version; both share Despeja.
    if (!Protegido([&] { r = valores_.Texto(Despeja(EvaluaArbol(arbol, raiz), nombre)); }, numero)) {
        CapturaError(numero);
        return {};
    }
    return r;
}

std::string CalcSimbolic::Calc(const Arbol& arbol, Nodo raiz) {
    errNumber_ = 0;
    Empieza();
    std::string r;
    int32_t numero = 0;
    if (!Protegido([&] { r = valores_.Texto(EvaluaArbol(arbol, raiz)); }, numero)) {
        CapturaError(numero);
        return {};
    }
    return r;
}

Val CalcSimbolic::Despeja(Val E, std::string_view nombre) {
    std::string var(nombre);
    if (valores_.EsFraccion(E)) {
        E = valores_.SeparaFraccion(E).num;
        // "-(a+b)": el numerador de una fracción negada; calculado de nuevo queda en sumandos.
        std::string_view t = valores_.Texto(E);
        if (t.size() > 1 && (t[0] == '-' || t[0] == '+') && t[1] == '(') {
            profundidad_.Reinicia();
            E = RecalculaExpresion(E);
        }
    }
    DescomposicionAxNb& d = despeje_;
    DescomponeAxNb(valores_, E, var, d);
    if (!d.ok) Lanza(ErrorCalc::NoSePudoDespejar);
    // (-(B)/(A))^(1/N) con las mismas cuentas, en el mismo orden y a la misma profundidad que
    // si se escribiera y se leyera; cada factor se lee suelto y una sola vez.
    return DespejaPorPartes(d);
}

Val CalcSimbolic::DespejaPorPartes(const DescomposicionAxNb& d) {
    using Nivel = ControlProfundidad::Nivel;
    profundidad_.Reinicia();
    Nivel exterior(profundidad_);
    Val q, e;
    {
        Nivel cociente(profundidad_);
        const Val menosB = arit_.Negar(EvaluaLado(d.B));
        q = arit_.Dividir(menosB, EvaluaLado(d.A));
    }
    {
        Nivel exponente(profundidad_);
        e = arit_.Dividir(valores_.Uno(), LeeFactor(d.N));
    }
    return arit_.Elevar(q, e);
}

Val CalcSimbolic::EvaluaLado(const LadoAxNb& lado) {
    ControlProfundidad::Nivel nivel(profundidad_);
    if (lado.Vacio()) return valores_.Cero();
    auto termino = [&](std::size_t desde, std::size_t hasta) {
        Val r = LeeFactor(lado.piezas[desde]);
        for (std::size_t i = desde + 1; i < hasta; ++i) {
            const Val f = LeeFactor(lado.piezas[i]);
            r = arit_.Multiplicar(r, f);
        }
        return r;
    };
    const Val primero = termino(0, lado.fines[0]);
    if (lado.fines.size() == 1) return primero;
    if (lado.fines.size() == 2) {
        const Val v = termino(lado.fines[0], lado.fines[1]);
        return arit_.CadenaDe(primero, v, false);
    }
    auto cadena = arit_.EmpiezaCadena(primero);
    for (std::size_t t = 1; t < lado.fines.size(); ++t) arit_.Encadena(cadena, termino(lado.fines[t - 1], lado.fines[t]), false);
    return arit_.TerminaCadena(cadena);
}

Val CalcSimbolic::LeeFactor(Val f) {
    // Lo calculado depende de si pi y e se sustituyen; lo demás de la configuración vacía los valores.
    const Val constantes = config_.resolveConst ? 1 : 0;
    Val r = valores_.Recordado('L', f, constantes);
    if (r != kSinValor) return r;
    // Los cortes de un término sin denominador son factores enteros: otra cosa es un corte
    // mal hecho, y la construcción con contrastes se para.
    const std::size_t base = trozos_.size();
    valores_.Trozos(f, "*\xB7/", trozos_);
    const bool entero = trozos_.size() == base + 1;
    trozos_.resize(base);
    if (!entero) {
        if constexpr (kVerifica) {
            std::fprintf(stderr, "factor del despeje que no se lee entero: [%.*s]\n",
                         static_cast<int>(valores_.Texto(f).size()), valores_.Texto(f).data());
            std::abort();
        }
        Lanza(ErrorCalc::NoSePudoDespejar);
    }
    r = RecalculaOperando(f);
    valores_.Recuerda('L', f, constantes, r);
    return r;
}

// --- Recálculo desde las partes, con las prioridades de la lectura ---

Val CalcSimbolic::RecalculaExpresion(Val v) {
    // Los factores de la regla de la cadena comparten sus argumentos: cada uno se calcula una
    // vez, como cada cuenta de la aritmética.
    const Val constantes = config_.resolveConst ? 1 : 0;
    if (const Val r = valores_.Recordado('X', v, constantes); r != kSinValor) return r;
    ControlProfundidad::Nivel nivel(profundidad_);
    auto terminos = valores_.Sumandos(v);
    Val r;
    if (terminos.size() == 1) {
        r = RecalculaTermino(terminos[0]);
    } else {
        auto cadena = arit_.EmpiezaCadena(RecalculaTermino(terminos[0]));
        for (std::size_t i = 1; i < terminos.size(); ++i) {
            const Val t = terminos[i];
            arit_.Encadena(cadena, RecalculaTermino(valores_.QuitaSigno(t)), valores_.Texto(t)[0] == '-');
        }
        r = arit_.TerminaCadena(cadena);
    }
    valores_.Recuerda('X', v, constantes, r);
    return r;
}

Val CalcSimbolic::RecalculaTermino(Val t) {
    // Los trozos se apilan: cada nivel lee los suyos por posición y los quita al acabar.
    const NivelPila<Valores::Trozo> nivel(trozos_);
    const std::size_t base = nivel.Base();
    valores_.Trozos(t, "*\xB7/", trozos_);
    const std::size_t fin = trozos_.size();
    Val r = RecalculaOperando(trozos_[base].v);
    for (std::size_t i = base + 1; i < fin; ++i) {
        const Valores::Trozo trozo = trozos_[i];
        const Val o = RecalculaOperando(trozo.v);
        r = trozo.op == '/' ? arit_.Dividir(r, o) : arit_.Multiplicar(r, o);
    }
    return r;
}

Val CalcSimbolic::RecalculaOperando(Val p) {
    // Los signos de delante se llevan la potencia entera: -x^2 es -(x^2).
    bool negativo = false;
    p = QuitaSignos(p, negativo);
    const NivelPila<Valores::Trozo> nivel(trozos_);
    const std::size_t base = nivel.Base();
    valores_.Trozos(p, "^", trozos_);
    const std::size_t fin = trozos_.size();
    Val r = RecalculaPrimario(trozos_[base].v);
    for (std::size_t i = base + 1; i < fin; ++i) {
        // Tras "^" el signo es del exponente y se lleva sólo lo que sigue hasta el próximo "^".
        bool menos = false;
        const Val e = RecalculaPrimario(QuitaSignos(trozos_[i].v, menos));
        r = arit_.Elevar(r, menos ? arit_.Negar(e) : e);
    }
    return negativo ? arit_.Negar(r) : r;
}

Val CalcSimbolic::QuitaSignos(Val v, bool& negativo) {
    for (std::string_view t = valores_.Texto(v); !t.empty() && (t[0] == '+' || t[0] == '-'); t = valores_.Texto(v)) {
        if (t[0] == '-') negativo = !negativo;
        v = valores_.QuitaSigno(v);
    }
    return v;
}

Val CalcSimbolic::RecalculaPrimario(Val q) {
    const std::string_view t = valores_.Texto(q);
    if (t.empty()) Lanza(ErrorCalc::SeEsperabaExpresion);
    if (valores_.EsNumero(q)) {
        // Como al leerlo: un entero ya está sin ceros delante; otro número se escribe de nuevo.
        if (EsEnteroExacto(t)) return q;
        auto valor = ValorNumero(t, config_.puntoDec);
        if (!valor) throw Fallo(kErrDesbordamiento);
        return valores_.Interna(TextoNumero(*valor, config_.puntoDec));
    }
    const Valores::Compuesto c = valores_.Envoltura(q);
    if (c.interior != kSinValor) {
        if (c.nombre.empty()) return RecalculaExpresion(c.interior);
        const auto f = BuscaFuncion(c.nombre);
        if (!f) Lanza(ErrorCalc::NoSePudoDespejar);
        std::string nombre(NombreEscrito(*f, c.nombre));
        return AplicaFuncion(std::move(nombre), TokDe(*f), RecalculaExpresion(c.interior));
    }
    if (EsNombreValido(t)) return q;
    // Todo valor se hace de números, nombres, llamadas y grupos: otra cosa es un corte mal hecho.
    if constexpr (kVerifica) {
        std::fprintf(stderr, "primario que no se recalcula: [%.*s]\n", static_cast<int>(t.size()), t.data());
        std::abort();
    }
    Lanza(ErrorCalc::NoSePudoDespejar);
}

// --- Desde el árbol: cada nodo como lo leería el analizador ---

Val CalcSimbolic::EvaluaArbol(const Arbol& arbol, Nodo raiz) {
    // Same start as reading a text: depth at zero and one level for the outermost expression.
    profundidad_.Reinicia();
    ControlProfundidad::Nivel nivel(profundidad_);
    return Nodo_(arbol, raiz);
}

Val CalcSimbolic::Nodo_(const Arbol& arbol, Nodo n) {
    switch (arbol.Tipo(n)) {
        case TipoNodo::Numero: {
            std::string_view texto = arbol.Texto(n);
            if (EsEnteroExacto(texto)) return valores_.InternaCorto(EnteroSinCeros(texto));
            auto valor = ValorNumero(texto, config_.puntoDec);
            if (!valor) throw Fallo(kErrDesbordamiento);
            return valores_.Interna(TextoNumero(*valor, config_.puntoDec));
        }
        case TipoNodo::Variable:
            return valores_.InternaCorto(arbol.Texto(n));
        case TipoNodo::Pi:
        case TipoNodo::E: {
            std::string_view texto = arbol.Texto(n);
            if (config_.resolveConst) return valores_.Interna(TextoNumero(ValorConst(texto), config_.puntoDec));
            return valores_.Interna(texto);
        }
        case TipoNodo::Parentesis: {
            ControlProfundidad::Nivel nivel(profundidad_);
            return Nodo_(arbol, arbol.Hijo(n));
        }
        case TipoNodo::Negativo:
            return arit_.Negar(Nodo_(arbol, arbol.Hijo(n)));
        case TipoNodo::Funcion: {
            const Tok codigo = TokDe(arbol.Fun(n));
            Val arg;
            {
                ControlProfundidad::Nivel nivel(profundidad_);
                arg = Nodo_(arbol, arbol.Hijo(n));
            }
            return AplicaFuncion(std::string(arbol.Texto(n)), codigo, arg);
        }
        case TipoNodo::Suma: {
            auto ops = arbol.Operandos(n);
            if (ops.size() == 2) {
                const Val a = Nodo_(arbol, ops[0].nodo);
                return arit_.CadenaDe(a, Nodo_(arbol, ops[1].nodo), ops[1].op == '-');
            }
            auto cadena = arit_.EmpiezaCadena(Nodo_(arbol, ops[0].nodo));
            for (std::size_t i = 1; i < ops.size(); ++i) arit_.Encadena(cadena, Nodo_(arbol, ops[i].nodo), ops[i].op == '-');
            return arit_.TerminaCadena(cadena);
        }
        case TipoNodo::Producto: {
            auto ops = arbol.Operandos(n);
            Val r = Nodo_(arbol, ops[0].nodo);
            for (std::size_t i = 1; i < ops.size(); ++i) {
                Val b = Nodo_(arbol, ops[i].nodo);
                r = ops[i].op == '/' ? arit_.Dividir(r, b) : arit_.Multiplicar(r, b);
            }
            return r;
        }
        case TipoNodo::Potencia: {
            auto ops = arbol.Operandos(n);
            Val r = Nodo_(arbol, ops[0].nodo);
            for (std::size_t i = 1; i < ops.size(); ++i) r = arit_.Elevar(r, Nodo_(arbol, ops[i].nodo));
            return r;
        }
    }
    Lanza(ErrorCalc::SeEsperabaExpresion);
}

}  // namespace calquin
