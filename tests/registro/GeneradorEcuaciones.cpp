/*
 * Builds random equations and expressions by recursion: Suma joins terms, Termino joins factors,
 * and Factor reaches Primario and Exponente, which may return to Suma with the depth lowered by
 * one until leaves end it. The public methods first set the variable names and flags that the
 * recursion reads, and except in Despeje they redraw the text until it is short enough. Damage,
 * where it applies, comes next, and gap bytes are resolved last. Choices are drawn in sequence
 * from azar_, so adding, dropping or swapping a draw alters what follows in the same case.
 */
#include "GeneradorEcuaciones.h"

#include <array>
#include <string_view>
#include <utility>

namespace registro {

namespace {

using std::string_view;

// Hueco entre dos piezas: luego pasa a ser nada, blancos o una continuación de línea.
constexpr char kHueco = '\x01';
// Measured without gap bytes and before damage, blanks or comments are added, so the finished text
// can be longer. Anidada allows twice this.
constexpr std::size_t kLargoMaximo = 30;
constexpr int kFuncionesMaximas = 2;

// Uno picks by index from the table size, so adding, removing or reordering entries, here or in
// the tables below, changes what the same seed produces.
constexpr std::array<string_view, 26> kFunciones = {
    "Log",    "Ln",      "Sin",      "Cos",    "Tg",      "Sec",     "Cosec",   "Ctg",     "ArcSin",
    "ArcCos", "ArcTg",   "ArcSec",   "ArcCosec", "ArcCtg", "SinH",   "CosH",    "TgH",     "SecH",
    "CosecH", "CtgH",    "ArcSinH",  "ArcCosH", "ArcTgH",  "ArcSecH", "ArcCosecH", "ArcCtgH"};

constexpr std::array<string_view, 28> kNumeros = {
    "0",   "1",      "2",     "3",      "4",     "5",    "7",      "10",     "12",    "100",
    "99999", "0.5",  "0.25",  "2.5",    "0.1",   "0.004", "0.0625", "3.14159", "1.5E-3", "2e+1",
    "3E2", "1.0e0",  "6.02E23", "0.3333", "1E-5", "12.75", "1.5e-3", "0.75"};

constexpr std::array<string_view, 16> kExponentes = {
    "2", "3", "-1", "-2", "(1/2)", "(-1/3)", "0.5", "(2/3)", "1.5", "0", "1", "(-2)", "4", "-0.5", "(3/2)", "10"};

// Otras letras del problema: constantes para la derivada.
constexpr std::array<string_view, 9> kOtras = {"a", "b", "k", "z", "n", "r2", "m_1", "c", "\xC1"};

constexpr std::array<std::pair<string_view, string_view>, 14> kVariables = {{
    {"t", "x"}, {"y", "t"}, {"v", "u"}, {"f", "t"}, {"x", "y"}, {"Y", "X"}, {"\xE1ngulo", "t"},
    {"y", "a\xF1o"}, {"\xD1", "\xE9"}, {"peso", "tiempo"}, {"z", "x"}, {"r", "theta"}, {"y1", "x_0"}, {"s", "x"}}};

// Ajustes que el derivador rechaza, para que el informe quede registrado.
constexpr std::array<std::pair<string_view, string_view>, 6> kVariablesMalas = {{
    {"2y", "x"}, {"y", "y"}, {"y", "Y"}, {"dy_dx", "x"}, {"y z", "x"}, {"", "x"}}};

constexpr std::array<string_view, 20> kMalNumeros = {
    "1.2.3", "1e", "2E+", "1,5", ".5", "5.", "0x1F", "1E400", "1E-400", "3..2",
    "1e+",   "E5", "2.5E", "1_000", "00012", "1.E3", "1e3.5", "9999999999999999999999", "-.5", "1E308"};

constexpr std::array<string_view, 18> kBasura = {
    "$", "#", "&", "[", "]", "\"ab\"", "{", "!", "?", ";", "\\", "%", "@", "~", "|", "\xBF", "\xB4", "`"};

constexpr std::array<string_view, 12> kSueltos = {"+", "*", "/", "^", "*+", "^*", ")", "(", "-", "**", "//", "^^"};

constexpr std::array<string_view, 9> kRelaciones = {"<", ">", ">=", "<=", "<>", "=>", "=<", "><", "=="};

constexpr std::array<string_view, 6> kComentarios = {
    "'Ejercicio 3: derivar", "' f(x) con par\xE1metros", "'", "'  y = x^2 (no cuenta)", "'\xA1Ojo!", "'dy/dx = ?"};

std::string Letras(string_view s) { return std::string(s); }

// Sin contar los huecos: el motor de hoy tarda mucho en las expresiones largas.
std::size_t Largo(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += c != kHueco;
    return n;
}

// El orden en que se piden los n�meros al azar no puede depender del compilador: primero
// lo que se inserta, despu�s el lugar.
template <class Texto, class Lugar>
void Inserta(std::string& texto, const Texto& pieza, Lugar& lugar) {
    std::size_t donde = lugar();
    texto.insert(donde, pieza);
}

bool EsHiperbolicaCara(string_view f) { return f == "TgH" || f == "CtgH" || f == "SecH" || f == "CosecH"; }

}  // namespace

// Depth 0 comes from 35 of 100 draws, 1 from 55 and 2 from 10; a draw of 35 already gives 1.
int GeneradorEcuaciones::Hondura() {
    int r = azar_.Entre(0, 99);
    if (r < 35) return 0;
    if (r < 90) return 1;
    return 2;
}

std::string GeneradorEcuaciones::Nombre(string_view nombre) {
    std::string s(nombre);
    // La lengua no distingue mayúsculas: a veces se escribe el nombre de otra forma.
    if (azar_.UnaDe(12))
        for (char& c : s) {
            auto u = static_cast<unsigned char>(c);
            // Upper and lower case lie 32 apart both in ASCII and in the accented letters of
            // Windows-1252, so 0xE1 becomes 0xC1. The excluded 0xF7 and 0xD7 are the division and
            // multiplication signs. Digits and underscores take no draw.
            bool minuscula = (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7);
            bool mayuscula = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
            if ((minuscula || mayuscula) && azar_.UnaDe(2)) c = static_cast<char>(minuscula ? u - 32 : u + 32);
        }
    return s;
}

std::string GeneradorEcuaciones::Numero() { return Letras(azar_.Uno<string_view>(kNumeros)); }

std::string GeneradorEcuaciones::Hoja() {
    int r = azar_.Entre(0, 99);
    if (r < 40) return Nombre(ind_);
    // Without conDep_, draws 40 to 54 fall through and give a number instead. depUsada_ lets
    // Ecuacion tell whether the dependent name really came out.
    if (r < 55 && conDep_) {
        ++depUsada_;
        return Nombre(dep_);
    }
    if (r < 80) return Numero();
    if (r < 90) return Nombre(azar_.Uno<string_view>(kOtras));
    if (r < 95) return Nombre("Pi");
    return Nombre("e");
}

// Draws again while the pick is a costly function and either one is already counted as open or the
// one in four chance fails. The loop ends because the table also holds cheap functions. The count
// in funciones_ is what Primario checks against its limit.
std::string GeneradorEcuaciones::Funcion() {
    string_view f;
    // TgH, CtgH, SecH y CosecH cuestan mucho hoy aun con argumentos sencillos: menos a menudo.
    do f = azar_.Uno<string_view>(kFunciones);
    while (EsHiperbolicaCara(f) && (hiperbolicas_ > 0 || !azar_.UnaDe(4)));
    ++funciones_;
    return Nombre(f);
}

std::string GeneradorEcuaciones::Primario(int hondo) {
    if (hondo <= 0) return Hoja();
    int r = azar_.Entre(0, 99);
    // Draws 50 to 71 open a parenthesis and those from 72 a function, once the allowance permits:
    // one function per text when the dependent name may appear, two otherwise. After that, a draw
    // of 80 gives a leaf.
    if (r < 50 || (r >= 72 && funciones_ >= (conDep_ ? 1 : kFuncionesMaximas))) return Hoja();
    if (r < 72) {
        // Un producto de muchas sumas también crece exponencial: como mucho dos por término.
        if (sumasEnTermino_ >= 2) return Hoja();
        ++sumasEnTermino_;
        // Saved after the increment, so later factors of the same term still count this
        // parenthesis.
        int guardadas = sumasEnTermino_;
        std::string s = "(" + std::string(1, kHueco) + Suma(hondo - 1) + kHueco + ")";
        sumasEnTermino_ = guardadas;
        return s;
    }
    std::string f = Funcion();
    bool cara = EsHiperbolicaCara(f);
    hiperbolicas_ += cara;
    int guardadas = sumasEnTermino_;
    // The argument of a function starts its own count of sums; the outer term gets its count back
    // afterwards.
    sumasEnTermino_ = 0;
    // Dentro de TgH, CtgH, SecH y CosecH sólo una hoja.
    std::string s = f + kHueco + "(" + kHueco + (cara ? Hoja() : Suma(hondo - 1)) + kHueco + ")";
    sumasEnTermino_ = guardadas;
    hiperbolicas_ -= cara;
    return s;
}

std::string GeneradorEcuaciones::Exponente(int hondo) {
    int r = azar_.Entre(0, 99);
    if (r < 82) return Letras(azar_.Uno<string_view>(kExponentes));
    if (r < 88) return Nombre(ind_);
    if (r < 90) return "-" + Nombre(ind_);
    if (r < 96) return Nombre(azar_.Uno<string_view>(kOtras));
    // At depth zero the compound exponent is just the name plus one, which ends the recursion.
    // Anidada relies on this when it passes 0.
    if (hondo <= 0) return "(" + Nombre(ind_) + kHueco + "+" + kHueco + "1)";
    int guardadas = sumasEnTermino_;
    sumasEnTermino_ = 0;
    std::string s = "(" + Suma(hondo - 1) + ")";
    sumasEnTermino_ = guardadas;
    return s;
}

std::string GeneradorEcuaciones::Factor(int hondo) {
    std::string s;
    int r = azar_.Entre(0, 99);
    if (r < 10) s = "-";
    else if (r < 12) s = "+";
    else if (r < 13) s = "--";
    if (!s.empty()) s += kHueco;
    s += Primario(hondo);
    if (azar_.Por100(22)) {
        s += kHueco;
        s += "^";
        s += kHueco;
        s += Exponente(hondo);
        // Torres de potencias, rara vez.
        if (azar_.UnaDe(30)) s += std::string("^") + Letras(azar_.Uno<string_view>(kExponentes));
    }
    return s;
}

std::string GeneradorEcuaciones::Termino(int hondo) {
    // The limit of two parenthesised sums holds per term, so a nested term starts from zero and
    // the enclosing one gets its count back on return.
    int guardadas = sumasEnTermino_;
    sumasEnTermino_ = 0;
    int n = azar_.Entre(1, 2);
    // At depth zero the draw is skipped altogether, so depth changes the sequence as well as the
    // length. The next line may replace the result with 4.
    n += hondo > 0 && azar_.UnaDe(5);
    if (azar_.UnaDe(40)) n = 4;  // cadenas de cocientes
    std::string s = Factor(hondo);
    for (int i = 1; i < n; ++i) {
        int r = azar_.Entre(0, 99);
        s += kHueco;
        s += r < 55 ? "*" : r < 95 ? "/" : "\xB7";
        s += kHueco;
        s += Factor(hondo);
    }
    sumasEnTermino_ = guardadas;
    return s;
}

std::string GeneradorEcuaciones::Suma(int hondo) {
    int n = azar_.Entre(1, 2);
    n += hondo > 0 && azar_.UnaDe(4);
    std::string s = Termino(hondo);
    for (int i = 1; i < n; ++i) {
        s += kHueco;
        // Sign and term are drawn in separate statements because C++ leaves the evaluation order
        // of operands of + open.
        s += azar_.UnaDe(2) ? "+" : "-";
        s += kHueco;
        s += Termino(hondo);
    }
    return s;
}

// Applies one of thirteen faults, with 12 falling to default. The text may come back unchanged, as
// when 8 finds no equals sign to replace. It has to run before Blancos, since case 2 adds gap
// bytes of its own.
std::string GeneradorEcuaciones::Estropea(std::string texto) {
    // The upper bound is the size itself, so a piece can also land after the last character. The
    // size is read at each call.
    auto lugar = [&] { return static_cast<std::size_t>(azar_.Entre(0, static_cast<int>(texto.size()))); };
    switch (azar_.Entre(0, 12)) {
        case 0: {  // falta un ")" o sobra un "("
            auto p = texto.rfind(')');
            if (p != std::string::npos && azar_.UnaDe(2)) texto.erase(p, 1);
            else texto.insert(lugar(), "(");
            break;
        }
        case 1: Inserta(texto, azar_.Uno<string_view>(kSueltos), lugar); break;
        case 2: texto += std::string(1, kHueco) + "=" + kHueco + Numero(); break;
        case 3: {  // un lado vacío
            // The equals sign stays in both cuts: y=x becomes =x or y=. Without one, a sign is
            // appended and the right side is empty.
            auto p = texto.find('=');
            if (p == std::string::npos) texto += "=";
            else if (azar_.UnaDe(2)) texto.erase(0, p);
            else texto.erase(p + 1);
            break;
        }
        case 4: Inserta(texto, azar_.Uno<string_view>(kMalNumeros), lugar); break;
        case 5: Inserta(texto, azar_.Uno<string_view>(kBasura), lugar); break;
        case 6: {
            std::string nombre = Nombre(ind_);
            Inserta(texto, " " + Funcion() + " " + nombre + " ", lugar);
            break;
        }
        case 7: texto.insert(lugar(), "()"); break;
        case 8: {
            auto p = texto.find('=');
            if (p != std::string::npos) texto.replace(p, 1, azar_.Uno<string_view>(kRelaciones));
            break;
        }
        case 9: texto += std::string("*2") + Nombre(ind_); break;  // producto sin "*"
        case 10: texto += "+dy_dx"; break;
        case 11: Inserta(texto, Numero(), lugar); break;  // dos piezas seguidas
        default: {
            std::string nombre = Nombre(dep_);
            Inserta(texto, "\t" + Numero() + " " + nombre + " ", lugar);
            break;
        }
    }
    return texto;
}

std::string GeneradorEcuaciones::Blancos(std::string texto, bool continuaciones) {
    // This is a ceiling, not a promise: each gap uses one up with a chance of one in six, so a
    // short text may get no continuation.
    int continuar = continuaciones ? azar_.Entre(1, 2) : 0;
    std::string s;
    s.reserve(texto.size() + 16);
    for (char c : texto) {
        if (c != kHueco) {
            s += c;
            continue;
        }
        if (continuar > 0 && azar_.UnaDe(6)) {
            --continuar;
            s += azar_.UnaDe(4) ? "\t_\r\n  " : " _\r\n";
            continue;
        }
        // Of 100 draws, 35 give one space, 3 give two, 1 gives a tab and 61 leave the pieces
        // joined.
        int r = azar_.Entre(0, 99);
        if (r < 35) s += ' ';
        else if (r < 38) s += "  ";
        else if (r < 39) s += '\t';
    }
    return s;
}

EcuacionGenerada GeneradorEcuaciones::Ecuacion() {
    EcuacionGenerada e;
    int r = azar_.Entre(0, 999);
    if (r < 700) {
        e.dep = "y";
        e.ind = "x";
    } else if (r < 990) {
        auto [d, i] = azar_.Uno<std::pair<string_view, string_view>>(kVariables);
        e.dep = d;
        e.ind = i;
    } else {
        auto [d, i] = azar_.Uno<std::pair<string_view, string_view>>(kVariablesMalas);
        e.dep = d;
        e.ind = i;
    }
    // For the empty name the equation is still written with y, while e.dep stays empty and reaches
    // the derivation settings as drawn.
    dep_ = e.dep.empty() ? "y" : e.dep;
    ind_ = e.ind;

    std::string texto;
    const std::string h(1, kHueco);
    // Drawn once, outside the loop, so that rejected attempts do not tilt the mix towards forms
    // that tend to be short. From 55 up the equation is implicit and leaves may hold the dependent
    // name.
    int forma = azar_.Entre(0, 99);
    conDep_ = forma >= 55;
    // Una implícita sin la dependiente no se despeja: que sea rara.
    const bool sinDep = azar_.UnaDe(25);
    // Counters restart on each attempt; otherwise a rejected text would use up the function
    // allowance of the next. An implicit equation without the dependent name is redrawn too,
    // unless sinDep accepts it.
    do {
        funciones_ = 0;
        depUsada_ = 0;
        if (forma < 45) {
            // The right side is drawn before the name although it is written after it, which keeps
            // the sequence of draws defined.
            std::string derecha = Suma(Hondura());
            texto = Nombre(dep_) + h + "=" + h + derecha;
        } else if (forma < 50) {
            std::string nombre = Nombre(dep_);
            texto = Suma(Hondura()) + h + "=" + h + nombre;
        } else if (forma < 55) {
            // Coeficiente numérico del lado de la dependiente.
            std::string derecha = Suma(Hondura());
            std::string nombre = Nombre(dep_);
            texto = Numero() + h + "*" + h + nombre + h + "=" + h + derecha;
        } else {
            std::string derecha = azar_.UnaDe(3) ? Numero() : Suma(Hondura());
            texto = Suma(Hondura()) + h + "=" + h + derecha;
        }
    } while (Largo(texto) > kLargoMaximo || (conDep_ && depUsada_ == 0 && !sinDep));
    if (azar_.Por100(12)) texto = Estropea(std::move(texto));
    texto = Blancos(std::move(texto), azar_.UnaDe(25));

    if (azar_.UnaDe(25)) texto += " " + Letras(azar_.Uno<string_view>(kComentarios));
    if (azar_.UnaDe(12)) texto = Letras(azar_.Uno<string_view>(kComentarios)) + "\r\n" + texto;
    if (azar_.UnaDe(20)) texto += "\r\n" + Letras(azar_.Uno<string_view>(kComentarios));
    if (azar_.UnaDe(33)) texto = "\r\n" + texto;
    if (azar_.UnaDe(33)) texto += "\r\n";
    if (azar_.UnaDe(100)) texto += "\r\n" + Nombre(dep_) + " = 1";  // dos ecuaciones
    // Comes last so that it discards the whole document, comments included; the variables in e are
    // kept.
    if (azar_.UnaDe(400)) texto.clear();
    e.documento = std::move(texto);
    return e;
}

EcuacionGenerada GeneradorEcuaciones::Anidada() {
    EcuacionGenerada e;
    if (azar_.Por100(70)) {
        e.dep = "y";
        e.ind = "x";
    } else {
        auto [d, i] = azar_.Uno<std::pair<string_view, string_view>>(kVariables);
        e.dep = d;
        e.ind = i;
    }
    dep_ = e.dep;
    ind_ = e.ind;
    // Keeps the dependent name out of Hoja, so it appears just once, to the left of the equals
    // sign.
    conDep_ = false;
    const std::string h(1, kHueco);
    std::string texto;
    do {
        hiperbolicas_ = 0;
        // Dentro, una hoja o una potencia de la independiente; fuera, cada nivel la envuelve.
        std::string s;
        if (azar_.UnaDe(2)) {
            s = Hoja();
        } else {
            std::string exponente = Exponente(0);
            s = Nombre(ind_) + "^" + exponente;
        }
        for (int nivel = azar_.Entre(2, 4); nivel > 0; --nivel) {
            std::string f = Funcion();
            // TgH, CtgH, SecH y CosecH sólo en el nivel de dentro: anidadas cuestan mucho hoy.
            if (EsHiperbolicaCara(f) && s.find('(') != std::string::npos) f = "Sin";
            // Not lowered inside the loop: once a costly function is counted, Funcion passes over
            // the costly ones for the levels outside it.
            hiperbolicas_ += EsHiperbolicaCara(f);
            s = f + h + "(" + h + s + h + ")";
            // Draws 4 and 5 add nothing. What is added becomes part of the next argument: Sin(x)
            // turned into 2*Sin(x) is wrapped whole by the following function.
            switch (azar_.Entre(0, 5)) {
                case 0: s += "^" + Letras(azar_.Uno<string_view>(kExponentes)); break;
                case 1: s = Numero() + h + "*" + h + s; break;
                case 2: s += h + "/" + h + Hoja(); break;
                case 3: {
                    const char* signo = azar_.UnaDe(2) ? "+" : "-";
                    s = Hoja() + h + signo + h + s;
                    break;
                }
                default: break;
            }
        }
        texto = Nombre(dep_) + h + "=" + h + s;
    } while (Largo(texto) > 2 * kLargoMaximo);
    // Cleared so that a later call on this generator can draw costly functions again.
    hiperbolicas_ = 0;
    e.documento = Blancos(std::move(texto), azar_.UnaDe(25));
    return e;
}

std::string GeneradorEcuaciones::Expresion() {
    int r = azar_.Entre(0, 99);
    if (r < 60) {
        dep_ = "y";
        ind_ = "x";
    } else {
        auto [d, i] = azar_.Uno<std::pair<string_view, string_view>>(kVariables);
        dep_ = d;
        ind_ = i;
    }
    conDep_ = azar_.UnaDe(2);
    std::string texto;
    do {
        funciones_ = 0;
        texto = Suma(Hondura());
    } while (Largo(texto) > kLargoMaximo);
    if (azar_.Por100(8)) texto = Estropea(std::move(texto));
    return Blancos(std::move(texto), false);
}

std::string GeneradorEcuaciones::EcuacionSimple() {
    dep_ = "y";
    ind_ = "x";
    // Lets y appear on both sides, but unlike Ecuacion nothing here insists that it does.
    conDep_ = true;
    const std::string h(1, kHueco);
    std::string texto;
    do {
        funciones_ = 0;
        std::string derecha = Suma(Hondura());
        texto = Suma(Hondura()) + h + "=" + h + derecha;
    } while (Largo(texto) > kLargoMaximo);
    if (azar_.Por100(15)) texto = Estropea(std::move(texto));
    return Blancos(std::move(texto), false);
}

DespejeGenerado GeneradorEcuaciones::Despeje() {
    dep_ = "y";
    ind_ = "x";
    conDep_ = true;
    DespejeGenerado d;
    d.nombre = azar_.UnaDe(10) ? (azar_.UnaDe(2) ? "y" : "x") : "dy_dx";
    // n is the spelling written into the expression, while d.nombre is the name that will be asked
    // for.
    const std::string n = azar_.UnaDe(20) ? "DY_DX" : d.nombre;
    auto parte = [&] { return Suma(azar_.Entre(0, 2)); };
    std::string potencia = n;
    switch (azar_.Entre(0, 9)) {
        case 0: potencia += "^2"; break;
        case 1: potencia += "^3"; break;
        case 2: potencia += "^(-1)"; break;
        case 3: potencia += "^(1/2)"; break;
        default: break;
    }
    // Both parts are drawn, a first, even for the forms that use one or neither, so the form
    // chosen later does not affect them.
    std::string a = parte(), b = parte();
    switch (azar_.Entre(0, 9)) {
        case 0: d.expresion = b + "+(" + a + ")*" + potencia; break;
        case 1: d.expresion = potencia + "*(" + a + ")-(" + b + ")"; break;
        case 2: d.expresion = "(" + a + ")*" + potencia + "+(" + b + ")*" + potencia; break;
        case 3: d.expresion = Funcion() + "(" + potencia + ")+" + b; break;  // no es de esa forma
        case 4: d.expresion = potencia + "*" + potencia + "+" + n + "-" + b; break;
        case 5: d.expresion = b; break;  // sin el nombre
        case 6: d.expresion = potencia; break;
        // With a as x+1, b as 3 and a squared name this gives (x+1)*dy_dx^2+3. The parentheses
        // make the whole of a multiply the name.
        default: d.expresion = "(" + a + ")*" + potencia + "+" + b; break;
    }
    // Gap bytes become spaces and then the spaces are dropped, so the expression has no blanks.
    for (char& c : d.expresion)
        if (c == kHueco) c = ' ';
    std::string limpio;
    for (char c : d.expresion)
        if (c != ' ') limpio += c;
    d.expresion = std::move(limpio);
    return d;
}

}  // namespace registro
