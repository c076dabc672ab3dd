/*
 * Turns the derivative of one text content into new text, by filling templates in which operands
 * still to be derived stay between marks. ExpandePrimera takes the first marked content out of a
 * text, and Aplica picks its rule: operator first, then variable name, then function, and
 * otherwise zero. The caller repeats this until no mark is left. The rules keep only the two
 * variable names, so a content met twice is worked out twice.
 */
#include "ReglasDerivada.h"

#include <algorithm>
#include <array>

#include "TextoExpresion.h"

namespace calquin::antiguo {

namespace {

// Las plantillas se rellenan con {L} y {R} (operandos, o base y exponente), {S} (el
// contenido entero) y {u} (argumento de una función).
struct Plantilla {
    // There is no template for the case where neither operand depends on the variables; DeOperador
    // answers "0" by itself.
    std::string_view ambos, izquierdo, derecho;  // según qué operandos dependen
};

// The table is searched in order, from the loosest operator to the tightest. "-", "/" and "^" are
// sought from the end because they fold to the left: "a-b-c" splits into "a-b" and "c". With "+"
// tried before "-", "a-b+c" splits at the "+", so the minus never reaches c.
struct ReglaOperador {
    char operador;
    Sentido sentido;
    Plantilla plantilla;
};

// El cuadrado del denominador va entre paréntesis: sin ellos «-2^2» sería -(2^2).
constexpr std::array<ReglaOperador, 5> kReglasOperador = {{
    {'+', Sentido::Adelante, {"(@({L})@+@({R})@)", "@({L})@", "@({R})@"}},
    {'-', Sentido::Atras, {"(@({L})@-@({R})@)", "@({L})@", "-@({R})@"}},
    {'*', Sentido::Adelante, {"({L}*@({R})@+{R}*@({L})@)", "({R}*@({L})@)", "({L}*@({R})@)"}},
    {'/', Sentido::Atras,
     {"(({R}*@({L})@-{L}*@({R})@)/({R})^2)", "({R}*@({L})@/({R})^2)", "(-{L}*@({R})@/({R})^2)"}},
    {'^', Sentido::Atras,
     {"({S}*@({R})@*Ln({L})+{R}*{L}^({R}-1)*@({L})@)", "({R}*{L}^({R}-1)*@({L})@)",
      "({S}*@({R})@*Ln({L}))"}},
}};

// A template with one mark around the whole, such as that of SEC, rewrites the function as a
// quotient and leaves the derivative to the next expansion. Names are stored in capitals because
// DeFuncion converts the name before comparing.
struct ReglaFuncion {
    std::string_view nombre;  // en mayúsculas
    std::string_view plantilla;
};

// Arcsec, arccosec y arccosech dividen por |u|: se escribe u^2*(1-1/u^2)^(1/2), que lo es
// sin necesitar valor absoluto.
constexpr std::array<ReglaFuncion, 26> kReglasFuncion = {{
    {"LOG", "(@({u})@/(Ln(10)*({u})))"},
    {"LN", "(@({u})@/({u}))"},
    {"SIN", "(@({u})@*Cos({u}))"},
    {"COS", "(-@({u})@*Sin({u}))"},
    {"TG", "(@({u})@/Cos({u})^2)"},
    {"SEC", "@(1/Cos({u}))@"},
    {"COSEC", "@(1/Sin({u}))@"},
    {"CTG", "@(1/Tg({u}))@"},
    {"ARCSIN", "(@({u})@/(1-({u})^2)^(1/2))"},
    {"ARCCOS", "(-@({u})@/(1-({u})^2)^(1/2))"},
    {"ARCTG", "(@({u})@/(1+({u})^2))"},
    {"ARCSEC", "(@({u})@/(({u})^2*(1-1/({u})^2)^(1/2)))"},
    {"ARCCOSEC", "(-@({u})@/(({u})^2*(1-1/({u})^2)^(1/2)))"},
    {"ARCCTG", "(-@({u})@/(1+({u})^2))"},
    {"SINH", "(@({u})@*(e^({u})+e^-({u}))/2)"},
    {"COSH", "(@({u})@*(e^({u})-e^-({u}))/2)"},
    {"TGH", "@(SinH({u})/CosH({u}))@"},
    {"SECH", "@(1/CosH({u}))@"},
    {"COSECH", "@(1/SinH({u}))@"},
    {"CTGH", "@(1/TgH({u}))@"},
    {"ARCSINH", "(@({u})@/(1+({u})^2)^(1/2))"},
    {"ARCCOSH", "(@({u})@/(({u})^2-1)^(1/2))"},
    {"ARCTGH", "(@({u})@/(1-({u})^2))"},
    {"ARCSECH", "(-@({u})@/(({u})*(1-({u})^2)^(1/2)))"},
    {"ARCCOSECH", "(-@({u})@/(({u})^2*(1+1/({u})^2)^(1/2)))"},
    {"ARCCTGH", "(-@({u})@/(({u})^2-1))"},
}};

// These are views into the content being derived, so they must be used while that text is alive.
// An operator fills L, R and S; a function fills only u.
struct Huecos {
    std::string_view L, R, S, u;
};

std::string Rellena(std::string_view plantilla, const Huecos& h) {
    std::string salida;
    // No template in the tables repeats a gap more than three times, so four copies of each leave
    // room without growing.
    salida.reserve(plantilla.size() + 4 * (h.L.size() + h.R.size() + h.S.size() + h.u.size()));
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        // A gap takes three characters. The length is tested first so that the closing brace is
        // not sought past the end.
        if (plantilla[i] == '{' && i + 2 < plantilla.size() && plantilla[i + 2] == '}') {
            switch (plantilla[i + 1]) {
                case 'L': salida += h.L; break;
                case 'R': salida += h.R; break;
                case 'S': salida += h.S; break;
                default: salida += h.u; break;
            }
            i += 2;
        } else {
            salida += plantilla[i];
        }
    }
    return salida;
}

// Names are compared whole, so the "x " left of the plus in "x + 3" would not be recognised with
// its blank.
std::string_view SinBlancos(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Mayusculas(std::string_view s) {
    std::string m(s);
    for (char& c : m)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return m;
}

}  // namespace

std::string NombreDiferencial(std::string_view varDep, std::string_view varInd) {
    std::string nombre = "d";
    nombre += varDep;
    nombre += "_d";
    nombre += varInd;
    return nombre;
}

ReglasDerivada::ReglasDerivada(std::string_view varDep, std::string_view varInd)
    : varDep_(varDep), varInd_(varInd) {}

// The dependent variable counts too, because it is a function of the independent one: "3*y" is not
// a constant.
bool ReglasDerivada::Depende(std::string_view texto) const {
    return ContieneNombre(texto, varDep_) || ContieneNombre(texto, varInd_);
}

std::string ReglasDerivada::Aplica(std::string_view contenido) const {
    std::string_view s = QuitaParentesis(contenido);
    // Operators go first because "Sin(x)*Cos(x)" also contains a parenthesis and would be taken
    // for a function. An empty string means that no operator was found, while a constant operation
    // gives "0" and ends here.
    if (std::string r = DeOperador(s); !r.empty()) return r;
    std::string_view nombre = SinBlancos(s);
    if (IgualSinCaso(nombre, varInd_)) return "1";
    if (IgualSinCaso(nombre, varDep_)) return NombreDiferencial(varDep_, varInd_);
    if (s.find('(') != std::string_view::npos) return DeFuncion(s);
    return "0";
}

// Expands one mark and copies the rest unchanged: "(@(x)@+@(y)@)" becomes "(1+@(y)@)" when x is
// the independent variable. Contents hold no marks, so those a template adds around them do not
// nest either.
std::string ReglasDerivada::ExpandePrimera(std::string_view texto) const {
    std::size_t inicio = texto.find('@');
    if (inicio == std::string_view::npos) return std::string(texto);
    // Las marcas no se anidan: el contenido llega hasta la "@" siguiente, sin su ")".
    std::size_t fin = texto.find('@', inicio + 1);
    if (fin == std::string_view::npos) fin = texto.size();
    // Both limits keep the length from going below zero when two "@" stand together or the text
    // ends early.
    std::size_t desde = std::min(inicio + kAbreMarca.size(), fin);
    std::string_view contenido = texto.substr(desde, fin > desde ? fin - desde - 1 : 0);
    std::string salida(texto.substr(0, inicio));
    salida += Aplica(contenido);
    if (fin < texto.size()) salida += texto.substr(fin + 1);
    return salida;
}

// Vacío cuando el contenido no tiene ninguno de los cinco operadores.
std::string ReglasDerivada::DeOperador(std::string_view s) const {
    for (const auto& regla : kReglasOperador) {
        auto pos = BuscaOperador(s, regla.operador, regla.sentido);
        // El producto con "·" sólo cuenta si no hay ningún "*" principal.
        if (!pos && regla.operador == '*') pos = BuscaOperador(s, '\xB7', regla.sentido);
        if (!pos) continue;
        // The operator takes one byte. With a leading sign, as in "-x", L is empty and does not
        // depend on anything, so the template for the right operand gives "-@(x)@".
        Huecos h{s.substr(0, *pos), s.substr(*pos + 1), s, {}};
        bool izq = Depende(h.L);
        bool der = Depende(h.R);
        if (izq && der) return Rellena(regla.plantilla.ambos, h);
        if (izq) return Rellena(regla.plantilla.izquierdo, h);
        if (der) return Rellena(regla.plantilla.derecho, h);
        // Both operands are constant, so the whole content is too and the tighter operators need
        // not be tried.
        return "0";
    }
    return {};
}

std::string ReglasDerivada::DeFuncion(std::string_view s) const {
    // Aplica calls this only when s has a "(". What follows it, less the last character, is the
    // argument: in "Sin(x)" p is 3 and u is "x".
    std::size_t p = s.find('(');
    std::string_view u = s.size() >= p + 2 ? s.substr(p + 1, s.size() - p - 2) : std::string_view{};
    // A constant argument gives zero whatever the function, before its name is looked up.
    if (!Depende(u)) return "0";
    std::string nombre = Mayusculas(s.substr(0, p));
    for (const auto& regla : kReglasFuncion)
        if (regla.nombre == nombre) return Rellena(regla.plantilla, Huecos{{}, {}, {}, u});
    // El comprobador de sintaxis sólo deja pasar las 26 funciones.
    return "0";
}

}  // namespace calquin::antiguo
