/*
 * Evaluates expression texts in double precision, so that tests can check that an input and an
 * output have the same value. Compara gathers the variables of both texts, gives them values from
 * fixed sample points and compares the two results wherever the comparison means something. Each
 * evaluation uses a new Lector, whose position moves forward through the text while Suma,
 * Producto, Factor and Primario call one another and calculate as they read, without building a
 * tree. Problems travel inside as exceptions and come out as NaN or as an empty optional.
 * Repeating the evaluation with slightly altered numbers measures how much rounding matters at a
 * point.
 */
#include "EvaluadorPrueba.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

namespace prueba {

namespace {

constexpr unsigned char kPuntoMedio = 0xB7;

// Takes an unsigned char so that bytes above 0x7F compare as positive numbers. High bytes outside
// the list, kPuntoMedio among them, are not letters and therefore end a name.
bool Letra(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("\xC1\xC9\xCD\xD3\xDA\xD1\xE1\xE9\xED\xF3\xFA\xF1").find(static_cast<char>(c)) !=
               std::string_view::npos;
}
bool Cifra(unsigned char c) { return c >= '0' && c <= '9'; }

std::string Minusculas(std::string_view s) {
    std::string m(s);
    for (auto& c : m) {
        auto u = static_cast<unsigned char>(c);
        // In both ranges the lower-case letter lies 32 above its capital: 0x41 becomes 0x61 and
        // 0xD1 becomes 0xF1.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE)) c = static_cast<char>(u + 32);
    }
    return m;
}

const std::map<std::string, std::function<double(double)>>& Funciones() {
    // Built once, on the first call. The keys are in lower case because Primario searches after
    // Minusculas. The formulas also fix the branch: arcctg(-1) is 3*pi/4 here, whereas atan(1/x)
    // would give -pi/4.
    static const std::map<std::string, std::function<double(double)>> f = {
        {"log", [](double x) { return std::log10(x); }},
        {"ln", [](double x) { return std::log(x); }},
        {"sin", [](double x) { return std::sin(x); }},
        {"cos", [](double x) { return std::cos(x); }},
        {"tg", [](double x) { return std::tan(x); }},
        {"sec", [](double x) { return 1 / std::cos(x); }},
        {"cosec", [](double x) { return 1 / std::sin(x); }},
        {"ctg", [](double x) { return 1 / std::tan(x); }},
        // En ±1 el calculador falla a propósito (la fórmula divide por cero).
        {"arcsin", [](double x) { return std::fabs(x) == 1 ? NAN : std::asin(x); }},
        {"arccos", [](double x) { return std::fabs(x) == 1 ? NAN : std::acos(x); }},
        {"arctg", [](double x) { return std::atan(x); }},
        {"arcsec", [](double x) { return std::acos(1 / x); }},
        {"arccosec", [](double x) { return std::asin(1 / x); }},
        {"arcctg", [](double x) { return M_PI / 2 - std::atan(x); }},
        {"sinh", [](double x) { return std::sinh(x); }},
        {"cosh", [](double x) { return std::cosh(x); }},
        {"tgh", [](double x) { return std::tanh(x); }},
        {"sech", [](double x) { return 1 / std::cosh(x); }},
        {"cosech", [](double x) { return 1 / std::sinh(x); }},
        {"ctgh", [](double x) { return 1 / std::tanh(x); }},
        {"arcsinh", [](double x) { return std::asinh(x); }},
        {"arccosh", [](double x) { return std::acosh(x); }},
        {"arctgh", [](double x) { return std::atanh(x); }},
        {"arcsech", [](double x) { return std::acosh(1 / x); }},
        {"arccosech", [](double x) { return std::asinh(1 / x); }},
        {"arcctgh", [](double x) { return std::atanh(1 / x); }},
    };
    return f;
}

// Thrown when the text does not follow the grammar or a variable has no value. It is a different
// type from SinValor so that Calcula can tell unreadable text from a point without a finite
// result.
struct SinLectura {};
struct SinValor {};



// Descendente recursivo con la gramática del lenguaje; a^b^c es (a^b)^c.
class Lector {
public:
    // Works in two modes: with v it evaluates, and with nombres and a null v it just collects
    // variable names. The text is held as a view, so it must outlive the reader.
    Lector(std::string_view t, const Valores* v, char punto, std::set<std::string>* nombres)
        : t_(t), v_(v), punto_(punto), nombres_(nombres) {}

    double Todo() {
        double r = Suma();
        Blancos();
        // Whatever is left over makes the text invalid: "2 3" stops after the 2 and is rejected
        // instead of being worth 2.
        if (i_ != t_.size()) throw SinLectura{};
        return r;
    }

private:
    // Un resultado intermedio infinito o NaN deja la expresión entera sin valor en ese punto,
    // aunque una función posterior lo devolviera a un número (ArcTg(1/0)). Al recoger los
    // nombres se sigue leyendo.
    double Def(double v) const {
        if (!std::isfinite(v) && !nombres_) throw SinValor{};
        return v;
    }

    void Blancos() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
    }
    // Skips blanks and looks at the next character without consuming it. The 0 returned at the end
    // matches no operator, so the loops of the callers stop there.
    unsigned char Ve() {
        Blancos();
        return i_ < t_.size() ? static_cast<unsigned char>(t_[i_]) : 0;
    }
    // Accumulates from the left, so 5-2-1 is (5-2)-1 = 2. Each partial result goes through Altera
    // and Def before the next term is read.
    double Suma() {
        double r = Producto();
        for (unsigned char c; (c = Ve()) == '+' || c == '-';) {
            ++i_;
            double d = Producto();
            r = Def(Altera(c == '+' ? r + d : r - d));
        }
        return r;
    }
    double Producto() {
        double r = Factor();
        for (unsigned char c; (c = Ve()) == '*' || c == kPuntoMedio || c == '/';) {
            ++i_;
            double d = Factor();
            r = Def(Altera(c == '/' ? r / d : r * d));
        }
        return r;
    }
    // Reads a whole run of signs and returns whether the minus signs are odd in number: "--x" is x
    // and "-+-x" as well.
    bool Signos() {
        bool negativo = false;
        for (unsigned char c; (c = Ve()) == '+' || c == '-'; ++i_)
            if (c == '-') negativo = !negativo;
        return negativo;
    }
    // The leading sign is applied after the powers, so -2^2 is -4. A sign in an exponent belongs
    // to that exponent alone: 2^-1^2 is (2^-1)^2 = 0.25.
    double Factor() {
        bool negativo = Signos();
        double r = Primario();
        while (Ve() == '^') {
            ++i_;
            bool expNegativo = Signos();
            double e = Primario();
            r = Def(Altera(std::pow(r, expNegativo ? -e : e)));
        }
        return negativo ? -r : r;
    }
    double Numero() {
        std::size_t ini = i_;
        // The number is rebuilt with a point and a lower-case e, whatever the text uses, because
        // strtod knows neither the configured separator nor an exponent written with d: 3.25d2
        // becomes 3.25e2, which is 325.
        std::string s;
        while (i_ < t_.size() && Cifra(static_cast<unsigned char>(t_[i_]))) s += t_[i_++];
        if (i_ < t_.size() && t_[i_] == punto_) {
            s += '.';
            ++i_;
            while (i_ < t_.size() && Cifra(static_cast<unsigned char>(t_[i_]))) s += t_[i_++];
        }
        if (i_ < t_.size() && std::string_view("eEdD").find(t_[i_]) != std::string_view::npos) {
            std::size_t j = i_ + 1;
            std::string e = "e";
            if (j < t_.size() && (t_[j] == '+' || t_[j] == '-')) e += t_[j++];
            // The exponent is taken only if a digit follows; otherwise i_ stays at the letter, so
            // in "2e" the number is 2 and the e remains unread.
            if (j < t_.size() && Cifra(static_cast<unsigned char>(t_[j]))) {
                while (j < t_.size() && Cifra(static_cast<unsigned char>(t_[j]))) e += t_[j++];
                s += e;
                i_ = j;
            }
        }
        // A lone separator reaches this point with no digits at all; strtod would turn it into 0.
        if (s.empty() || s == ".") {
            i_ = ini;
            throw SinLectura{};
        }
        // A literal too large for a double, such as 1e400, becomes infinite in strtod and Def then
        // throws SinValor.
        return Def(Altera(std::strtod(s.c_str(), nullptr)));
    }
    double Primario() {
        unsigned char c = Ve();
        if (c == '(') {
            ++i_;
            double r = Suma();
            if (Ve() != ')') throw SinLectura{};
            ++i_;
            return r;
        }
        if (Cifra(c) || c == static_cast<unsigned char>(punto_)) return Numero();
        if (!Letra(c)) throw SinLectura{};
        std::size_t ini = i_;
        while (i_ < t_.size() && (Letra(static_cast<unsigned char>(t_[i_])) ||
                                  Cifra(static_cast<unsigned char>(t_[i_])) || t_[i_] == '_'))
            ++i_;
        std::string nombre = Minusculas(t_.substr(ini, i_ - ini));
        // Functions are looked up first, then the constants, and whatever remains is a variable.
        // That is why pi and e never appear among the collected names.
        if (auto f = Funciones().find(nombre); f != Funciones().end()) {
            if (Ve() != '(') throw SinLectura{};
            // The argument is just the parenthesised group, so in Sin(x)^2 the power is left to
            // Factor and squares the sine, not x.
            return Def(Altera(f->second(Primario())));
        }
        // Los valores de 15 cifras que usa el calculador, para que Sin(pi) valga lo mismo.
        if (nombre == "pi") return Altera(3.14159265358979);
        if (nombre == "e") return Altera(2.71828182845905);
        if (nombres_) nombres_->insert(nombre);
        // When collecting names any number will do, since the result is discarded.
        if (!v_) return 1;
        auto it = v_->find(nombre);
        if (it == v_->end()) throw SinLectura{};
        return Altera(it->second);
    }

    // Con alteración, cada número leído o calculado cambia en una parte en 1e12: lo que
    // entonces cambie el resultado mide cuánto le afecta el redondeo a 15 cifras.
    double Altera(double v) {
        // Los enteros no cambian al redondear, y un exponente entero debe seguir siéndolo.
        if (altera_ == 0 || (std::trunc(v) == v && std::fabs(v) < 1e9)) return v;
        // The direction changes with each altered value, so that errors do not cancel: in x/y two
        // equal shifts would vanish, while opposite ones add up to about 2e-12. The flip comes
        // before the use, so with altera_ at 1 the first altered value shrinks and the second
        // grows. Exempt integers return earlier and do not flip it.
        signo_ = -signo_;
        return v * (1 + altera_ * signo_ * 1e-12);
    }

public:
    double altera_ = 0;  // 0, 1 o -1: sin alterar o el sentido de la primera alteración

private:
    double signo_ = 1;

    std::string_view t_;
    std::size_t i_ = 0;
    const Valores* v_;
    char punto_;
    std::set<std::string>* nombres_;
};

}  // namespace

namespace {

// Three outcomes: a finite number, NaN when the text is readable but has no finite value at this
// point, and nullopt when it cannot be read or a variable is missing.
std::optional<double> Calcula(std::string_view texto, const Valores& variables, char puntoDec, double altera) {
    try {
        Lector lector(texto, &variables, puntoDec, nullptr);
        lector.altera_ = altera;
        return lector.Todo();
    } catch (const SinValor&) {
        return std::numeric_limits<double>::quiet_NaN();
    } catch (const SinLectura&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<double> Valor(std::string_view texto, const Valores& variables, char puntoDec) {
    return Calcula(texto, variables, puntoDec, 0);
}

// The names come out in lower case, sorted and without repeats. If reading stops at an error, the
// names found before it are still returned.
std::vector<std::string> Variables(std::string_view texto) {
    std::set<std::string> nombres;
    try {
        Lector(texto, nullptr, '.', &nombres).Todo();
    } catch (const SinValor&) {
    } catch (const SinLectura&) {
    }
    return {nombres.begin(), nombres.end()};
}

std::vector<Valores> Muestras(const std::vector<std::string>& nombres) {
    // Valores positivos y negativos, lejos de 0 y de ±1, distintos para cada variable.
    static const double base[] = {0.73, 1.37, 2.21, -0.61, -1.83, 0.29, 1.91, -2.47};
    std::vector<Valores> puntos;
    // There are always eight points. Without variables they are empty maps, which still allows a
    // constant expression to be evaluated.
    for (std::size_t p = 0; p < std::size(base); ++p) {
        Valores v;
        // Steps of 3 over 8 values give the first eight variables different bases: at p = 0 they
        // start with 0.73, -0.61*1.137 and 1.91*1.274. The ninth returns to 0.73, but its factor
        // of 2.096 sets it apart.
        for (std::size_t k = 0; k < nombres.size(); ++k)
            v[nombres[k]] = base[(p + 3 * k) % std::size(base)] * (1 + 0.137 * static_cast<double>(k));
        puntos.push_back(v);
    }
    return puntos;
}

Cruce Compara(std::string_view entrada, std::string_view salida, char puntoDec) {
    auto nombres = Variables(entrada);
    // Adds the variables that appear just in the output, for instance one that was not in the
    // input at all; without a value, the output would count as unreadable.
    for (const auto& n : Variables(salida))
        if (std::find(nombres.begin(), nombres.end(), n) == nombres.end()) nombres.push_back(n);
    int comparados = 0;
    for (const auto& punto : Muestras(nombres)) {
        auto a = Valor(entrada, punto, puntoDec);
        auto b = Valor(salida, punto, puntoDec);
        if (!a) return {comparados, "no se lee la entrada «" + std::string(entrada) + "»"};
        if (!b) return {comparados, "no se lee la salida «" + std::string(salida) + "»"};
        // Where the input has no finite value the output is not judged, so a simplification may
        // have a value at points where the original has none.
        if (!std::isfinite(*a)) continue;
        // Donde el resultado depende tanto del redondeo que no se puede comparar, se salta.
        double sensibilidad = 0;
        // Alters the input in both senses and keeps the larger change. If an altered run ends
        // without a finite value, the point sits on the edge of the domain; HUGE_VAL makes the
        // next check discard it.
        for (double signo : {1.0, -1.0}) {
            auto alterado = Calcula(entrada, punto, puntoDec, signo);
            sensibilidad = std::max(sensibilidad, alterado && std::isfinite(*alterado) ? std::fabs(*alterado - *a) : HUGE_VAL);
        }
        if (sensibilidad > 1e-6 * (1 + std::fabs(*a))) continue;
        ++comparados;
        // The margin grows with the size of the value and with its sensitivity: for a value of 9
        // and a sensitivity of 1e-9 it is 1e-8 + 1e-8 = 2e-8.
        double tolerancia = 1e-9 * (1 + std::fabs(*a)) + 10 * sensibilidad;
        // The input is finite here, so an output without a finite value is a failure and not a
        // point to skip.
        if (!std::isfinite(*b) || std::fabs(*a - *b) > tolerancia) {
            std::ostringstream f;
            // Seventeen significant digits identify a double exactly, so the reported point can be
            // reproduced.
            f.precision(17);
            f << "«" << entrada << "» = " << *a << " pero «" << salida << "» = " << *b << " en";
            for (const auto& [n, v] : punto) f << " " << n << "=" << v;
            return {comparados, f.str()};
        }
    }
    return {comparados, ""};
}

::testing::AssertionResult MismoValor(std::string_view entrada, std::string_view salida, char puntoDec) {
    auto c = Compara(entrada, salida, puntoDec);
    if (!c.fallo.empty()) return ::testing::AssertionFailure() << c.fallo;
    // With no comparable point nothing has been shown, so the result is a failure rather than an
    // empty success.
    if (c.comparados == 0)
        return ::testing::AssertionFailure() << "«" << entrada << "» no tiene valor fiable en ningún punto de muestra";
    return ::testing::AssertionSuccess();
}

}  // namespace prueba
