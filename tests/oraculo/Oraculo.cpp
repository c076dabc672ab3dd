/*
 * Computes an expression while reading it, with no tree in between. A Lector serves one text: its
 * methods call each other down from sum to primary and back up through parentheses, sharing the
 * reading position, the largest step and the shift direction. Step results go through Paso, which
 * records, rejects and shifts them in that order. Calcula turns the reader's exceptions into
 * nullopt or NaN, and Variables runs the same reader only for the names it gathers.
 */
#include "Oraculo.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "FuncionesOraculo.h"

namespace oraculo {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kE = 2.71828182845905;
constexpr unsigned char kPuntoMedio = 0xB7;

bool EsCifra(unsigned char c) { return c >= '0' && c <= '9'; }

bool EsLetra(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    // Vocales con tilde y eñe, mayúsculas y minúsculas.
    return std::string_view("\xC1\xC9\xCD\xD3\xDA\xD1\xE1\xE9\xED\xF3\xFA\xF1").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

// NoSeLee ends a reading that fails or meets a variable without a value, SinValor one whose
// arithmetic went infinite or NaN. Callers get nullopt for the first and NaN for the second.
struct NoSeLee {};
struct SinValor {};

// Descenso recursivo: suma de términos, términos de factores y cada factor con sus signos
// delante de una cadena de potencias que se pliega por la izquierda (2^-x^2 es (2^-x)^2).
class Lector {
public:
    // In Recoge the values may be a null pointer, since a name is stored and answered with 1
    // before the lookup.
    enum class Modo { Calcula, Recoge };

    Lector(std::string_view texto, const Valores* valores, Modo modo, int sentido)
        : t_(texto), v_(valores), modo_(modo), sentido_(sentido) {}

    double Todo() {
        double r = Suma();
        if (Ve() != 0) throw NoSeLee{};
        return r;
    }

    std::set<std::string> nombres;
    double mayorPaso = 0;
    bool subdesborda = false;

private:
    // Moves past blanks, unlike Aqui, which names and numbers use so that a blank ends them.
    unsigned char Ve() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t')) ++i_;
        return i_ < t_.size() ? static_cast<unsigned char>(t_[i_]) : 0;
    }
    unsigned char Aqui() const { return i_ < t_.size() ? static_cast<unsigned char>(t_[i_]) : 0; }

    // Al recoger nombres las variables valen 1 y un paso sin valor no detiene la lectura.
    double Paso(double v, bool inclusoEntero = false) {
        // A NaN fails this comparison and leaves the maximum alone, while an infinity is recorded
        // before the throw. That is what tells an overflow from a missing domain.
        if (std::fabs(v) > mayorPaso) mayorPaso = std::fabs(v);
        if (!std::isfinite(v) && modo_ == Modo::Calcula) throw SinValor{};
        return Mueve(v, inclusoEntero);
    }
    double Mueve(double v, bool inclusoEntero = false) {
        // Un entero no cambia al redondear, y un exponente entero debe seguir siéndolo; pero
        // el de una función puede serlo sólo por redondeo (TgH(40) es 1).
        if (sentido_ == 0 || v == 0 || (!inclusoEntero && std::trunc(v) == v && std::fabs(v) < 1e9)) return v;
        // The turn flips first, so starting at 1 the first shifted number grows by 1E-12, the next
        // shrinks, and so on. Values returned above use up no turn.
        sentido_ = -sentido_;
        return v * (1 - sentido_ * 1e-12);
    }

    double Suma() {
        double r = Termino();
        for (unsigned char c; (c = Ve()) == '+' || c == '-';) {
            ++i_;
            double d = Termino();
            r = Paso(c == '+' ? r + d : r - d);
        }
        return r;
    }
    double Termino() {
        double r = Factor();
        for (unsigned char c; (c = Ve()) == '*' || c == kPuntoMedio || c == '/';) {
            ++i_;
            double d = Factor();
            const double p = c == '/' ? r / d : r * d;
            // A zero is exact if an operand is zero; from two nonzero ones it was too small to
            // hold. Dividing by an infinity, possible in Recoge, rightly gives 0 and does not
            // count.
            subdesborda |= p == 0 && r != 0 && d != 0 && std::isfinite(d);
            r = Paso(p);
        }
        return r;
    }
    bool Signos() {
        bool negativo = false;
        for (unsigned char c; (c = Ve()) == '+' || c == '-'; ++i_) negativo ^= c == '-';
        return negativo;
    }
    double Factor() {
        const bool negativo = Signos();
        double r = Primario();
        while (Ve() == '^') {
            ++i_;
            const bool expNegativo = Signos();
            // Primario and not Factor, so the exponent does not swallow the next ^: 2^3^2 is 8,
            // then 64.
            const double e = Primario();
            const double p = std::pow(r, expNegativo ? -e : e);
            subdesborda |= p == 0 && r != 0;
            r = Paso(p);
        }
        // The sign waits until the powers are done: with x = 3, -x^2 takes 9 as its step and
        // returns -9.
        return negativo ? -r : r;
    }
    double Primario() {
        const unsigned char c = Ve();
        if (c == '(') {
            ++i_;
            double r = Suma();
            if (Ve() != ')') throw NoSeLee{};
            ++i_;
            return r;
        }
        if (EsCifra(c) || c == '.') return Numero();
        if (!EsLetra(c)) throw NoSeLee{};
        const std::size_t inicio = i_;
        while (EsLetra(Aqui()) || EsCifra(Aqui()) || Aqui() == '_') ++i_;
        const std::string nombre = Minusculas(t_.substr(inicio, i_ - inicio));
        // A function name counts as one only before a parenthesis, and Primario then reads the
        // whole parenthesised argument. Otherwise it falls through to the variables.
        if (FuncionReal f = BuscaFuncion(nombre); f && Ve() == '(') {
            const double u = Primario();
            const double v = f(u);
            // Ninguna función vale 0 exacto lejos de [-1, 1] salvo por no caber.
            subdesborda |= v == 0 && std::fabs(u) > 1;
            return Paso(v, true);
        }
        // Checked before the variables, so a value given for pi or e has no effect. Mueve instead
        // of Paso leaves the bare constants out of the largest step.
        if (nombre == "pi") return Mueve(kPi);
        if (nombre == "e") return Mueve(kE);
        if (modo_ == Modo::Recoge) {
            nombres.insert(nombre);
            return 1;
        }
        auto it = v_->find(nombre);
        if (it == v_->end()) throw NoSeLee{};
        return Paso(it->second);
    }
    // Cifras, punto y cifras, y un exponente con E o D; un punto o un exponente sin cifras
    // detrás no son del número.
    double Numero() {
        std::string s;
        auto cifras = [&] {
            std::size_t n = 0;
            for (; EsCifra(Aqui()); ++i_, ++n) s += t_[i_];
            return n;
        };
        std::size_t enteras = cifras();
        if (Aqui() == '.' && i_ + 1 < t_.size() && EsCifra(static_cast<unsigned char>(t_[i_ + 1]))) {
            s += t_[i_++];
            cifras();
        } else if (enteras == 0) {
            throw NoSeLee{};
        }
        const unsigned char e = Aqui();
        if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
            std::size_t j = i_ + 1;
            if (j < t_.size() && (t_[j] == '+' || t_[j] == '-')) ++j;
            if (j < t_.size() && EsCifra(static_cast<unsigned char>(t_[j]))) {
                // The exponent letter is rewritten because from_chars does not know D: 2D1 becomes
                // 2e1, which is 20.
                s += 'e';
                s.append(t_.substr(i_ + 1, j - i_ - 1));
                i_ = j;
                cifras();
            }
        }
        double v = 0;
        // An out of range result leaves v untouched, so the 0 or the infinity is set by hand
        // below.
        auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        // Fuera de rango: demasiado grande no tiene valor, demasiado pequeño es 0.
        if (error == std::errc::result_out_of_range)
            v = s.find("e-") == std::string::npos ? std::numeric_limits<double>::infinity() : 0;
        else if (error != std::errc() || fin != s.data() + s.size())
            throw NoSeLee{};
        return Paso(v);
    }

    std::string_view t_;
    std::size_t i_ = 0;
    const Valores* v_;
    Modo modo_;
    int sentido_;
};

Detalle Calcula(std::string_view texto, const Valores& valores, int sentido) {
    // Declared outside the try so that the largest step and the underflow flag can still be read
    // after a throw.
    Lector lector(texto, &valores, Lector::Modo::Calcula, sentido);
    try {
        double v = lector.Todo();
        return {v, lector.mayorPaso, lector.subdesborda};
    } catch (const SinValor&) {
        return {std::numeric_limits<double>::quiet_NaN(), lector.mayorPaso, lector.subdesborda};
    } catch (const NoSeLee&) {
        return {std::nullopt, lector.mayorPaso, lector.subdesborda};
    }
}

}  // namespace

std::optional<double> Evalua(std::string_view texto, const Valores& valores) { return Calcula(texto, valores, 0).valor; }

std::optional<double> EvaluaMovido(std::string_view texto, const Valores& valores, int sentido) {
    return Calcula(texto, valores, sentido < 0 ? -1 : 1).valor;
}

Detalle EvaluaDetalle(std::string_view texto, const Valores& valores) { return Calcula(texto, valores, 0); }

double Valor(std::string_view texto, const Valores& valores) {
    return Evalua(texto, valores).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::vector<std::string> Variables(std::string_view texto) {
    Lector lector(texto, nullptr, Lector::Modo::Recoge, 0);
    try {
        lector.Todo();
    } catch (const NoSeLee&) {
        // Los nombres leídos hasta la falta también cuentan.
    }
    return {lector.nombres.begin(), lector.nombres.end()};
}

std::optional<Miembros> Separa(std::string_view ecuacion) {
    const std::size_t igual = ecuacion.find('=');
    if (igual == std::string_view::npos || ecuacion.find('=', igual + 1) != std::string_view::npos) return std::nullopt;
    return Miembros{std::string(ecuacion.substr(0, igual)), std::string(ecuacion.substr(igual + 1))};
}

std::string Minusculas(std::string_view texto) {
    std::string m(texto);
    for (char& c : m) {
        const auto u = static_cast<unsigned char>(c);
        // 0xD7 is the multiplication sign in the middle of the capitals; adding 32 would turn it
        // into the division sign.
        if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) c = static_cast<char>(u + 32);
    }
    return m;
}

}  // namespace oraculo
