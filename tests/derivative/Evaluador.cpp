/*
 * Computes the value of an expression directly from its text, without building a tree. Evalua
 * removes the spaces and hands the text to Lector, whose methods share the cursor i_ and call one
 * another from lowest to highest precedence: sums, products, signs and powers, then primaries,
 * which go back to sums inside parentheses. Unreadable text and unknown names throw, and Evalua
 * turns that into NaN. A result outside a function's domain is NaN too, so the caller cannot tell
 * the two apart.
 */
#include "Evaluador.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/Caracteres.h"
#include "base/TextoNumero.h"

namespace calquin::prueba {

namespace {

std::string Minusculas(std::string_view s) {
    std::string m(s);
    for (char& c : m) c = Minuscula(c);
    return m;
}

// Expects the name in lower case. Domains are left to the standard library: ln of 0 gives minus
// infinity, not an exception.
double Funcion(const std::string& nombre, double x) {
    using std::numbers::pi;
    if (nombre == "log") return std::log10(x);
    if (nombre == "ln") return std::log(x);
    if (nombre == "sin") return std::sin(x);
    if (nombre == "cos") return std::cos(x);
    if (nombre == "tg") return std::tan(x);
    if (nombre == "sec") return 1 / std::cos(x);
    if (nombre == "cosec") return 1 / std::sin(x);
    if (nombre == "ctg") return 1 / std::tan(x);
    if (nombre == "arcsin") return std::asin(x);
    if (nombre == "arccos") return std::acos(x);
    if (nombre == "arctg") return std::atan(x);
    if (nombre == "arcsec") return std::acos(1 / x);
    if (nombre == "arccosec") return std::asin(1 / x);
    // Keeps the result between 0 and pi: for x = -1 it gives 3*pi/4, where atan(1/x) would give
    // -pi/4.
    if (nombre == "arcctg") return pi / 2 - std::atan(x);
    if (nombre == "sinh") return std::sinh(x);
    if (nombre == "cosh") return std::cosh(x);
    if (nombre == "tgh") return std::tanh(x);
    if (nombre == "sech") return 1 / std::cosh(x);
    if (nombre == "cosech") return 1 / std::sinh(x);
    if (nombre == "ctgh") return 1 / std::tanh(x);
    if (nombre == "arcsinh") return std::asinh(x);
    if (nombre == "arccosh") return std::acosh(x);
    if (nombre == "arctgh") return std::atanh(x);
    if (nombre == "arcsech") return std::acosh(1 / x);
    if (nombre == "arccosech") return std::asinh(1 / x);
    if (nombre == "arcctgh") return std::atanh(1 / x);
    throw std::runtime_error("función desconocida");
}

// Descenso recursivo con la misma gramática que el calculador.
class Lector {
public:
    // Keeps a view and a reference, so both the text and the values must outlive the reader.
    Lector(std::string_view t, const Valores& v) : t_(t), v_(v) {}

    double Todo() {
        double r = Expresion();
        // Without this check "2x" would pass as 2, since reading stops at the x.
        if (i_ != t_.size()) throw std::runtime_error("sobra texto");
        return r;
    }

private:
    // The '\0' at the end matches no operator, so the callers need no bounds check of their own.
    char Car() const { return i_ < t_.size() ? t_[i_] : '\0'; }

    double Expresion() {
        double r = Termino();
        while (Car() == '+' || Car() == '-') {
            char op = t_[i_++];
            double d = Termino();
            r = op == '+' ? r + d : r - d;
        }
        return r;
    }
    double Termino() {
        double r = Factor();
        while (Car() == '*' || Car() == '\xB7' || Car() == '/') {
            char op = t_[i_++];
            double d = Factor();
            r = op == '/' ? r / d : r * d;
        }
        return r;
    }
    // Each minus flips the sign, so "--+" is positive.
    bool Signos() {
        bool negativo = false;
        while (Car() == '+' || Car() == '-') negativo ^= t_[i_++] == '-';
        return negativo;
    }
    // The leading sign is applied after the powers, so -2^2 is -4. Powers group from the left:
    // 2^3^2 is 8^2 = 64, not 2^9. A sign in an exponent affects just its own primary, so 2^-1^2 is
    // 0.25.
    double Factor() {
        bool negativo = Signos();
        double r = Primario();
        while (Car() == '^') {
            ++i_;
            bool expNegativo = Signos();
            double e = Primario();
            r = std::pow(r, expNegativo ? -e : e);
        }
        return negativo ? -r : r;
    }
    double Primario() {
        char c = Car();
        if (c == '(') {
            ++i_;
            double r = Expresion();
            if (Car() != ')') throw std::runtime_error("falta )");
            ++i_;
            return r;
        }
        if (c >= '0' && c <= '9') return Numero();
        if (EsLetra(c)) {
            std::size_t inicio = i_;
            while (i_ < t_.size() && (EsAlfaNum(t_[i_]) || t_[i_] == '_')) ++i_;
            std::string nombre = Minusculas(t_.substr(inicio, i_ - inicio));
            if (Car() == '(') {
                // The cursor is on the parenthesis, so this call takes the first branch and also
                // consumes the closing one.
                double arg = Primario();
                return Funcion(nombre, arg);
            }
            // Tested before the table, so a variable called pi or e cannot replace the constant.
            if (nombre == "pi") return std::numbers::pi;
            if (nombre == "e") return std::numbers::e;
            for (const auto& [clave, valor] : v_)
                if (Minusculas(clave) == nombre) return valor;
            throw std::runtime_error("variable sin valor");
        }
        throw std::runtime_error("se esperaba un primario");
    }
    double Numero() {
        std::size_t inicio = i_;
        auto cifras = [&] { while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_; };
        cifras();
        if (Car() == '.' && i_ + 1 < t_.size() && t_[i_ + 1] >= '0' && t_[i_ + 1] <= '9') {
            ++i_;
            cifras();
        }
        char e = Car();
        if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
            // Looks ahead with j and moves i_ only once a digit is found, so a letter that is not
            // an exponent is left unread.
            std::size_t j = i_ + 1;
            if (j < t_.size() && (t_[j] == '+' || t_[j] == '-')) ++j;
            if (j < t_.size() && t_[j] >= '0' && t_[j] <= '9') {
                i_ = j;
                cifras();
            }
        }
        return *ValorNumero(t_.substr(inicio, i_ - inicio));
    }

    std::string_view t_;
    const Valores& v_;
    std::size_t i_ = 0;
};

}  // namespace

double Evalua(std::string_view expresion, const Valores& valores) {
    // Must live as long as the Lector, which only views it. Tabs and line breaks are kept and end
    // in NaN.
    std::string sinBlancos;
    for (char c : expresion)
        if (c != ' ') sinBlancos += c;
    try {
        return Lector(sinBlancos, valores).Todo();
    } catch (const std::exception&) {
        return std::nan("");
    }
}

}  // namespace calquin::prueba
