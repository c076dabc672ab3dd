#include "EcuacionesAlAzar.h"

#include <array>
#include <string_view>
#include <utility>

namespace oraculo {

namespace {

using std::string_view;

// Las 26 de siempre, Abs y Raíz (también sin tilde) y los alias castellanos del seno.
constexpr std::array<string_view, 33> kFunciones = {
    "Log",    "Ln",      "Sin",     "Cos",      "Tg",     "Sec",     "Cosec",     "Ctg",     "ArcSin",
    "ArcCos", "ArcTg",   "ArcSec",  "ArcCosec", "ArcCtg", "SinH",    "CosH",      "TgH",     "SecH",
    "CosecH", "CtgH",    "ArcSinH", "ArcCosH",  "ArcTgH", "ArcSecH", "ArcCosecH", "ArcCtgH", "Abs",
    "Ra\xEDz", "Raiz",   "Sen",     "ArcSen",   "SenH",   "ArcSenH"};

constexpr std::array<string_view, 16> kNumeros = {"2",    "3",     "0.5",  "1.5",    "7",      "10",
                                                  "0.25", ".5",    "12",   "1.5E-3", "2D1",    "2.5e-1",
                                                  "3E+0", "0.125", "4.75", "1.0d0"};

// Exponentes tras "^": con signo delante, fracciones, decimales y la variable.
constexpr std::array<string_view, 12> kExponentes = {"2",   "3",      "-1",  "-2",  "(1/2)", "(-2/3)",
                                                     "0.5", "1.5",    "-0.5", "(3/2)", "4",   "(1/3)"};

constexpr std::array<string_view, 7> kSignos = {"", "", "", "", "-", "--", "-+"};

constexpr std::array<string_view, 6> kProductos = {"*", "*", "/", "\xB7", "*-", "/-"};

// Sin nombres del lenguaje ni de los parámetros; con tilde y con cifras también.
constexpr std::array<std::pair<string_view, string_view>, 8> kVariables = {{
    {"y", "x"}, {"y", "x"}, {"y", "x"}, {"v", "t"}, {"f", "u"}, {"\xE1ngulo", "t"}, {"r", "theta"}, {"y1", "x_0"}}};

// TgH, CtgH, SecH y CosecH anidadas le cuestan mucho al calculador: no dentro de otra.
bool EsHiperbolicaCara(string_view f) { return f == "TgH" || f == "CtgH" || f == "SecH" || f == "CosecH"; }

// La misma letra en la otra caja, ASCII o Latin-1; lo demás queda igual.
char OtraCaja(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 32);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
    return c;
}

constexpr std::size_t kLargoMaximo = 48;

template <std::size_t N>
string_view Uno(const std::array<string_view, N>& lista, int k) {
    return lista[static_cast<std::size_t>(k)];
}

}  // namespace

const Valores& EcuacionesAlAzar::Parametros() {
    static const Valores p{{"a", 0.7}, {"k", -1.3}};
    return p;
}

uint64_t EcuacionesAlAzar::Siguiente64() {
    uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int EcuacionesAlAzar::Entre(int a, int b) {
    return a + static_cast<int>(Siguiente64() % static_cast<uint64_t>(b - a + 1));
}

double EcuacionesAlAzar::Real(double a, double b) {
    return a + (b - a) * static_cast<double>(Siguiente64() >> 11) * 0x1p-53;
}

std::string EcuacionesAlAzar::Nombre(string_view nombre) {
    std::string s(nombre);
    // El lenguaje no distingue mayúsculas: a veces se escribe de otra forma.
    if (UnaDe(8))
        for (char& c : s)
            if (UnaDe(2)) c = OtraCaja(c);
    return s;
}

std::string EcuacionesAlAzar::Hoja() {
    const int r = Entre(0, 99);
    if (r < 40) return Nombre(ind_);
    if (r < 55 && conDep_) {
        ++depUsada_;
        return Nombre(dep_);
    }
    if (r < 82) return std::string(Uno(kNumeros, Entre(0, kNumeros.size() - 1)));
    if (r < 90) return Nombre(UnaDe(2) ? "a" : "k");
    if (r < 95) return Nombre("Pi");
    return Nombre("e");
}

std::string EcuacionesAlAzar::Primario(int hondo) {
    const int r = hondo > 0 ? Entre(0, 99) : 0;
    if (r < 50) return Hoja();
    if (r < 68 || funciones_ >= 3) return "(" + Suma(hondo - 1) + ")";
    string_view f;
    do f = Uno(kFunciones, Entre(0, kFunciones.size() - 1));
    while (EsHiperbolicaCara(f) && hiperbolicas_ > 0);
    ++funciones_;
    hiperbolicas_ += EsHiperbolicaCara(f);
    std::string s = Nombre(f) + "(";
    s += Suma(hondo - 1) + ")";
    hiperbolicas_ -= EsHiperbolicaCara(f);
    return s;
}

std::string EcuacionesAlAzar::Exponente(int hondo) {
    const int r = Entre(0, 9);
    if (r < 6) return std::string(Uno(kExponentes, Entre(0, kExponentes.size() - 1)));
    if (r < 8) {
        std::string signo = UnaDe(2) ? "-" : "";
        return signo + Nombre(ind_);
    }
    return "(" + Suma(hondo - 1) + ")";
}

std::string EcuacionesAlAzar::Factor(int hondo) {
    std::string s(Uno(kSignos, Entre(0, kSignos.size() - 1)));
    s += Primario(hondo);
    // Potencias encadenadas también, que se pliegan por la izquierda.
    for (int n = UnaDe(5) ? (UnaDe(6) ? 2 : 1) : 0; n > 0; --n) s += "^" + Exponente(hondo);
    return s;
}

std::string EcuacionesAlAzar::Termino(int hondo) {
    std::string s = Factor(hondo);
    for (int n = Entre(0, hondo > 1 ? 2 : 1); n > 0; --n) {
        s += Uno(kProductos, Entre(0, kProductos.size() - 1));
        s += Factor(hondo);
    }
    return s;
}

std::string EcuacionesAlAzar::Suma(int hondo) {
    std::string s = Termino(hondo);
    for (int n = Entre(0, hondo > 1 ? 2 : 1); n > 0; --n) {
        s += Blanco();
        s += UnaDe(2) ? "+" : "-";
        s += Blanco();
        s += Termino(hondo);
    }
    return s;
}

// Cada pieza al azar se pide en su propia sentencia: el orden en que se evalúan los operandos
// de + depende del compilador, y con otro orden saldrían otras ecuaciones.
EcuacionAlAzar EcuacionesAlAzar::Siguiente() {
    // Las largas dan derivadas de miles de caracteres que no prueban más y tardan.
    EcuacionAlAzar e;
    do e = Una();
    while (e.texto.size() > kLargoMaximo);
    return e;
}

EcuacionAlAzar EcuacionesAlAzar::Una() {
    const auto& [dep, ind] = kVariables[static_cast<std::size_t>(Entre(0, kVariables.size() - 1))];
    dep_ = dep;
    ind_ = ind;
    funciones_ = 0;
    depUsada_ = 0;
    EcuacionAlAzar e{"", dep_, ind_, UnaDe(3)};
    conDep_ = e.implicita;
    if (!e.implicita) {
        e.texto = Nombre(dep_);
        e.texto += Blanco() + "=";
        e.texto += Blanco();
        e.texto += Suma(Entre(2, 3));
        return e;
    }
    std::string izquierdo = Suma(2), derecho = Suma(Entre(1, 2));
    // Sin la variable dependiente no sería implícita.
    if (depUsada_ == 0) izquierdo = Nombre(dep_) + "*(" + izquierdo + ")";
    e.texto = izquierdo + Blanco() + "=";
    e.texto += Blanco() + derecho;
    return e;
}

}  // namespace oraculo
