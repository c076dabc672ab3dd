/*
 * Holds the vocabulary of the language in three constant tables, for functions, operators and
 * constants, and answers lookups on them. Text goes through BuscaFuncion or BuscaConstante to an
 * enumerator, and the enumerator is then the index of its row, which gives the name, the value
 * and, for functions, the derivative pattern. Evaluators return a number together with a state, so
 * a failure keeps its cause until EvaluaFuncion reduces it to NaN. Names are in Windows-1252, one
 * byte per character, and are compared without regard to case. The only thing built at run time is
 * the name index inside BuscaFuncion, made on its first call and only read afterwards.
 */
#include "base/Lenguaje.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Ansi.h"
#include "base/Caracteres.h"

namespace calquin {

namespace {

using E = EstadoValor;

// The 0 is filler: valor means something only when estado is Bien, so callers look at the state
// first.
constexpr ValorFuncion Falla(EstadoValor e) { return {0, e}; }

// Infinity and NaN both turn into Desborda, so SinH(1000) reports a failure instead of passing an
// infinity on.
ValorFuncion Finito(double v) { return std::isfinite(v) ? ValorFuncion{v, E::Bien} : Falla(E::Desborda); }

// Only an exact zero counts as a division by zero. The cosine of the double nearest to pi/2 is
// about 6e-17, so Sec there gives about 1.6e16 with Bien. A divisor so small that 1/d exceeds a
// double ends as Desborda.
ValorFuncion Inversa(double d) { return d == 0 ? Falla(E::DivisionCero) : Finito(1 / d); }

// En ±1 la fórmula de arco divide por cero: el calculador conserva ese fallo.
ValorFuncion Arco(double x, double (*f)(double)) {
    if (std::fabs(x) > 1) return Falla(E::FueraDeDominio);
    // The library gives a finite arc at ±1, so without this test the failure would be lost and
    // ArcSin(1) would return about 1.5708.
    if (std::fabs(x) == 1) return Falla(E::DivisionCero);
    return {f(x), E::Bien};
}

// Valores principales: arcsec x = arccos(1/x), arccosec x = arcsen(1/x).
ValorFuncion ArcoDeInversa(double x, double (*f)(double)) {
    // For x = 2 the inverse is 0.5 and ArcSec gives arccos(0.5), about 1.0472. For x = 0 the
    // DivisionCero of Inversa is returned as it is, before f is called.
    ValorFuncion inversa = Inversa(x);
    if (inversa.estado != E::Bien) return inversa;
    // An inverse beyond ±1 means |x| < 1: x = 0.5 gives 2, which has no arc. Exactly ±1 is
    // accepted here, unlike in Arco, so ArcSec(1) is 0.
    if (std::fabs(inversa.valor) > 1) return Falla(E::FueraDeDominio);
    return {f(inversa.valor), E::Bien};
}

// Arco and ArcoDeInversa take a plain pointer to a function of double. These wrappers provide one
// without taking the address of an overloaded library function.
double ArcoSeno(double x) { return std::asin(x); }
double ArcoCoseno(double x) { return std::acos(x); }

// Las inversas hiperbólicas con las funciones de la biblioteca, que no pierden cifras donde
// la fórmula resta números casi iguales; los dominios son los de la fórmula.
constexpr std::array<FilaFuncion, kNumFunciones> kFunciones = {{
    {Funcion::Log, "Log", {}, {"Log", "log", "derivada del logaritmo decimal"},
     [](double x) { return x <= 0 ? Falla(E::FueraDeDominio) : ValorFuncion{std::log10(x), E::Bien}; },
     "(@({u})@/(Ln(10)*({u})))", ClaseColor::Funcion, FormaFormula::Llamada, "\\log"},
    {Funcion::Ln, "Ln", {}, {"Ln", "ln", "derivada del logaritmo neperiano"},
     [](double x) { return x <= 0 ? Falla(E::FueraDeDominio) : ValorFuncion{std::log(x), E::Bien}; },
     "(@({u})@/({u}))", ClaseColor::Funcion, FormaFormula::Llamada, "\\ln"},
    {Funcion::Sin, "Sin", {"Sen"}, {"Sen", "sen", "derivada del seno"},
     [](double x) { return ValorFuncion{std::sin(x), E::Bien}; },
     "(@({u})@*Cos({u}))", ClaseColor::Funcion, FormaFormula::Llamada, "\\sin"},
    {Funcion::Cos, "Cos", {}, {"Cos", "cos", "derivada del coseno"},
     [](double x) { return ValorFuncion{std::cos(x), E::Bien}; },
     "(-@({u})@*Sin({u}))", ClaseColor::Funcion, FormaFormula::Llamada, "\\cos"},
    {Funcion::Tg, "Tg", {}, {"Tg", "tg", "derivada de la tangente"},
     [](double x) { return Finito(std::tan(x)); }, "(@({u})@/Cos({u})^2)",
     ClaseColor::Funcion, FormaFormula::Llamada, "\\tan"},
    {Funcion::Sec, "Sec", {}, {"Sec", "sec", "derivada de la secante", "Sec({u})*Tg({u})"},
     [](double x) { return Inversa(std::cos(x)); }, "@(1/Cos({u}))@",
     ClaseColor::Funcion, FormaFormula::Llamada, "\\sec"},
    {Funcion::Cosec, "Cosec", {}, {"Cosec", "cosec", "derivada de la cosecante", "-Cosec({u})*Ctg({u})"},
     [](double x) { return Inversa(std::sin(x)); }, "@(1/Sin({u}))@",
     ClaseColor::Funcion, FormaFormula::Llamada, "\\csc"},
    {Funcion::Ctg, "Ctg", {}, {"Ctg", "ctg", "derivada de la cotangente", "-Cosec({u})^2"},
     [](double x) { return Inversa(std::tan(x)); }, "@(1/Tg({u}))@",
     ClaseColor::Funcion, FormaFormula::Llamada, "\\cot"},
    {Funcion::ArcSin, "ArcSin", {"ArcSen"}, {"ArcSen", "arcsen", "derivada del arco seno"},
     [](double x) { return Arco(x, ArcoSeno); },
     "(@({u})@/(1-({u})^2)^(1/2))", ClaseColor::Funcion, FormaFormula::Llamada, "\\arcsin"},
    {Funcion::ArcCos, "ArcCos", {}, {"ArcCos", "arccos", "derivada del arco coseno"},
     [](double x) { return Arco(x, ArcoCoseno); },
     "(-@({u})@/(1-({u})^2)^(1/2))", ClaseColor::Funcion, FormaFormula::Llamada, "\\arccos"},
    {Funcion::ArcTg, "ArcTg", {}, {"ArcTg", "arctg", "derivada del arco tangente"},
     [](double x) { return ValorFuncion{std::atan(x), E::Bien}; },
     "(@({u})@/(1+({u})^2))", ClaseColor::Funcion, FormaFormula::Llamada, "\\arctan"},
    // Arcsec, arccosec y arccosech dividen por |u|: se escribe u^2*(1-1/u^2)^(1/2), que lo es
    // sin necesitar valor absoluto.
    {Funcion::ArcSec, "ArcSec", {}, {"ArcSec", "arcsec", "derivada del arco secante"},
     [](double x) { return ArcoDeInversa(x, ArcoCoseno); },
     "(@({u})@/(({u})^2*(1-1/({u})^2)^(1/2)))", ClaseColor::Funcion},
    {Funcion::ArcCosec, "ArcCosec", {}, {"ArcCosec", "arccosec", "derivada del arco cosecante"},
     [](double x) { return ArcoDeInversa(x, ArcoSeno); },
     "(-@({u})@/(({u})^2*(1-1/({u})^2)^(1/2)))", ClaseColor::Funcion},
    {Funcion::ArcCtg, "ArcCtg", {}, {"ArcCtg", "arcctg", "derivada del arco cotangente"},
     [](double x) { return ValorFuncion{2 * std::atan(1.0) - std::atan(x), E::Bien}; },
     "(-@({u})@/(1+({u})^2))", ClaseColor::Funcion},
    // Sólo desborda lo que no cabe en un double: TgH(800) es 1, no un error.
    {Funcion::SinH, "SinH", {"SenH"}, {"SenH", "senh", "derivada del seno hiperbólico"_ansi},
     [](double x) { return Finito(std::sinh(x)); },
     "(@({u})@*(e^({u})+e^-({u}))/2)", ClaseColor::Funcion, FormaFormula::Llamada, "\\sinh"},
    {Funcion::CosH, "CosH", {}, {"CosH", "cosh", "derivada del coseno hiperbólico"_ansi},
     [](double x) { return Finito(std::cosh(x)); },
     "(@({u})@*(e^({u})-e^-({u}))/2)", ClaseColor::Funcion, FormaFormula::Llamada, "\\cosh"},
    {Funcion::TgH, "TgH", {}, {"TgH", "tgh", "derivada de la tangente hiperbólica"_ansi, "SecH({u})^2"},
     [](double x) { return ValorFuncion{std::tanh(x), E::Bien}; },
     "@(SinH({u})/CosH({u}))@", ClaseColor::Funcion, FormaFormula::Llamada, "\\tanh"},
    {Funcion::SecH, "SecH", {}, {"SecH", "sech", "derivada de la secante hiperbólica"_ansi, "-SecH({u})*TgH({u})"},
     [](double x) { return ValorFuncion{1 / std::cosh(x), E::Bien}; },
     "@(1/CosH({u}))@", ClaseColor::Funcion},
    {Funcion::CosecH, "CosecH", {}, {"CosecH", "cosech", "derivada de la cosecante hiperbólica"_ansi, "-CosecH({u})*CtgH({u})"},
     [](double x) { return Inversa(std::sinh(x)); }, "@(1/SinH({u}))@",
     ClaseColor::Funcion},
    {Funcion::CtgH, "CtgH", {}, {"CtgH", "ctgh", "derivada de la cotangente hiperbólica"_ansi, "-CosecH({u})^2"},
     [](double x) { return Inversa(std::tanh(x)); }, "@(1/TgH({u}))@",
     ClaseColor::Funcion, FormaFormula::Llamada, "\\coth"},
    {Funcion::ArcSinH, "ArcSinH", {"ArcSenH"}, {"ArcSenH", "arcsenh", "derivada del arco seno hiperbólico"_ansi},
     [](double x) { return ValorFuncion{std::asinh(x), E::Bien}; },
     "(@({u})@/(1+({u})^2)^(1/2))", ClaseColor::Funcion},
    {Funcion::ArcCosH, "ArcCosH", {}, {"ArcCosH", "arccosh", "derivada del arco coseno hiperbólico"_ansi},
     [](double x) { return x < 1 ? Falla(E::FueraDeDominio) : ValorFuncion{std::acosh(x), E::Bien}; },
     "(@({u})@/(({u})^2-1)^(1/2))", ClaseColor::Funcion},
    {Funcion::ArcTgH, "ArcTgH", {}, {"ArcTgH", "arctgh", "derivada del arco tangente hiperbólica"_ansi},
     [](double x) {
         // The formula Ln((1+x)/(1-x))/2 divides by zero at 1 but takes the logarithm of 0 at -1,
         // hence a different state at each end of the interval.
         if (x == 1) return Falla(E::DivisionCero);
         if (x <= -1 || x > 1) return Falla(E::FueraDeDominio);
         return ValorFuncion{std::atanh(x), E::Bien};
     },
     "(@({u})@/(1-({u})^2))", ClaseColor::Funcion},
    {Funcion::ArcSecH, "ArcSecH", {}, {"ArcSecH", "arcsech", "derivada del arco secante hiperbólica"_ansi},
     [](double x) {
         // Without this test 1/x would be infinite and Finito would report Desborda instead of a
         // division by zero. Negative zero also compares equal to 0 and stops here.
         if (x == 0) return Falla(E::DivisionCero);
         if (x < 0 || x > 1) return Falla(E::FueraDeDominio);
         // For x = 0.5 this is acosh(2), about 1.317. Finito is still needed: for a tiny enough
         // positive x, 1/x overflows to infinity.
         return Finito(std::acosh(1 / x));
     },
     "(-@({u})@/(({u})*(1-({u})^2)^(1/2)))", ClaseColor::Funcion},
    {Funcion::ArcCosecH, "ArcCosecH", {}, {"ArcCosecH", "arccosech", "derivada del arco cosecante hiperbólica"_ansi},
     [](double x) { return x == 0 ? Falla(E::DivisionCero) : Finito(std::asinh(1 / x)); },
     "(-@({u})@/(({u})^2*(1+1/({u})^2)^(1/2)))", ClaseColor::Funcion},
    {Funcion::ArcCtgH, "ArcCtgH", {}, {"ArcCtgH", "arcctgh", "derivada del arco cotangente hiperbólica"_ansi},
     [](double x) {
         // As in ArcTgH, the two ends differ: Ln((x+1)/(x-1))/2 divides by zero at 1 and takes the
         // logarithm of 0 at -1, which the next test rejects together with everything in between.
         if (x == 1) return Falla(E::DivisionCero);
         if (x >= -1 && x < 1) return Falla(E::FueraDeDominio);
         // Past those tests |x| > 1, so 1/x lies strictly inside the domain of atanh: x = 2 gives
         // atanh(0.5), about 0.549.
         return ValorFuncion{std::atanh(1 / x), E::Bien};
     },
     "(-@({u})@/(({u})^2-1))", ClaseColor::Funcion},
    {Funcion::Raiz, "Raíz"_ansi, {"Raiz"}, {"Raíz"_ansi, "raíz"_ansi, "derivada de la raíz cuadrada"_ansi},
     [](double x) { return x < 0 ? Falla(E::FueraDeDominio) : ValorFuncion{std::sqrt(x), E::Bien}; },
     "(@({u})@/(2*Raíz({u})))"_ansi, ClaseColor::Funcion, FormaFormula::Radical, {}, true},
    // u/|u| es el signo de u: vale donde |u| es derivable y se escribe sin funciones nuevas.
    {Funcion::Abs, "Abs", {}, {"Abs", "abs", "derivada del valor absoluto"},
     [](double x) { return ValorFuncion{std::fabs(x), E::Bien}; },
     "(@({u})@*({u})/Abs({u}))", ClaseColor::Funcion, FormaFormula::Barras, {}, true},
}};

// An operator may have several spellings, each in its own row with the same enumerator, so this
// table can't be indexed by Operador. Two-character forms come before "=", ">" and "<": a reader
// that accepts the first row that fits would otherwise split ">=" into ">" and "=".
constexpr std::array<FormaOperador, 17> kOperadores = {{
    {Operador::Mas, "+"},         {Operador::Menos, "-"},        {Operador::Por, "*"},
    {Operador::Por, "·"_ansi},    {Operador::Entre, "/"},        {Operador::Potencia, "^"},
    {Operador::AbreParen, "("},   {Operador::CierraParen, ")"},  {Operador::MayorIgual, ">="},
    {Operador::MayorIgual, "=>"}, {Operador::MenorIgual, "<="},  {Operador::MenorIgual, "=<"},
    {Operador::Distinto, "<>"},   {Operador::Distinto, "><"},    {Operador::Igual, "="},
    {Operador::Mayor, ">"},       {Operador::Menor, "<"},
}};

// Rows follow the order of Constante, because NombreConstante and ValorConstante index by it. The
// values carry 15 significant digits, so the sine of this Pi is about 3e-15; adding digits would
// change computed results.
constexpr std::array<FilaConstante, 2> kConstantes = {{
    {Constante::Pi, "Pi", 3.14159265358979, ClaseColor::Constante},
    {Constante::E, "e", 2.71828182845905, ClaseColor::Constante},
}};

// La fila de cada función está en su lugar: Fila no busca.
constexpr bool FilasEnOrden() {
    // Compares each row's enumerator with its position. Swapping two rows, or inserting one in a
    // different place from the enumeration, stops the build instead of making Fila return another
    // function's row.
    for (std::size_t i = 0; i < kFunciones.size(); ++i)
        if (static_cast<std::size_t>(kFunciones[i].funcion) != i) return false;
    for (std::size_t i = 0; i < kConstantes.size(); ++i)
        if (static_cast<std::size_t>(kConstantes[i].constante) != i) return false;
    return true;
}
static_assert(FilasEnOrden());

}  // namespace

// The span looks at a table that lasts for the whole program, so callers may keep it. Its order is
// that of Funcion.
std::span<const FilaFuncion> TablaFunciones() { return kFunciones; }

// The index is not checked, so f must be one of the enumerators that have a row.
const FilaFuncion& Fila(Funcion f) { return kFunciones[static_cast<std::size_t>(f)]; }

std::string_view NombreFuncion(Funcion f) { return Fila(f).nombre; }

// Folds case through Minuscula and accepts aliases as well as main names: "SEN" and "sin" both
// give Funcion::Sin. The name must be in Windows-1252; "Raíz" is 4 bytes there but 5 in UTF-8, and
// would be searched for in the wrong group.
std::optional<Funcion> BuscaFuncion(std::string_view nombre) {
    // Nombres y alias plegados, agrupados por largo: casi todo identificador se descarta
    // sin comparar ni un carácter.
    struct Entrada {
        std::string minusculas;
        Funcion funcion;
    };
    // The position in the outer vector is the length of the names it holds. The longest,
    // "ArcCosecH", has 9 bytes, so there are 10 groups, some of them empty.
    static const std::vector<std::vector<Entrada>> kPorLargo = [] {
        std::vector<std::vector<Entrada>> t;
        auto anota = [&](std::string_view n, Funcion f) {
            // A blank alias must not be stored: it would land in group 0, and an empty identifier
            // would then be taken for a function.
            if (n.empty()) return;
            if (t.size() <= n.size()) t.resize(n.size() + 1);
            std::string m(n);
            for (char& c : m) c = Minuscula(c);
            t[n.size()].push_back({std::move(m), f});
        };
        for (const FilaFuncion& fila : kFunciones) {
            anota(fila.nombre, fila.funcion);
            for (std::string_view alias : fila.alias) anota(alias, fila.funcion);
        }
        return t;
    }();
    // Anything longer than the longest name leaves here, which also keeps the index below within
    // bounds.
    if (nombre.size() >= kPorLargo.size()) return std::nullopt;
    for (const Entrada& e : kPorLargo[nombre.size()]) {
        // Both texts have the same length because they share a group, so one bound serves for the
        // two. If every character matches, i reaches the size.
        std::size_t i = 0;
        while (i < nombre.size() && Minuscula(nombre[i]) == e.minusculas[i]) ++i;
        if (i == nombre.size()) return e.funcion;
    }
    return std::nullopt;
}

// Keeps the user's capitals when the main name was written, and replaces an alias with the main
// name: "SIN" stays "SIN", but "sen" becomes "Sin". In the first case the result points into leido
// and lasts only as long as that text.
std::string_view NombreEscrito(Funcion f, std::string_view leido) {
    const std::string_view nombre = NombreFuncion(f);
    return CoincideSinMayusculas(leido, nombre) ? leido : nombre;
}

// Every failure becomes the same NaN, so Ln(0) and ArcSin(1) can't be told apart here. Whoever
// needs the cause must call valor on the row and read estado.
double EvaluaFuncion(Funcion f, double u) {
    ValorFuncion v = Fila(f).valor(u);
    return v.estado == EstadoValor::Bien ? v.valor : std::numeric_limits<double>::quiet_NaN();
}

std::span<const FormaOperador> TablaOperadores() { return kOperadores; }

std::span<const FilaConstante> TablaConstantes() { return kConstantes; }

// Case is ignored, so "E" and "e" are the same constant, and "PI" is found as well. Unlike the
// functions, the constants have no aliases.
std::optional<Constante> BuscaConstante(std::string_view nombre) {
    for (const FilaConstante& fila : kConstantes)
        if (CoincideSinMayusculas(nombre, fila.nombre)) return fila.constante;
    return std::nullopt;
}

std::string_view NombreConstante(Constante c) { return kConstantes[static_cast<std::size_t>(c)].nombre; }

// Like Fila, this indexes without searching or checking, relying on the row order that
// FilasEnOrden proves at compile time.
double ValorConstante(Constante c) { return kConstantes[static_cast<std::size_t>(c)].valor; }

}  // namespace calquin
