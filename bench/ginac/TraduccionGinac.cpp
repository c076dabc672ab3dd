/*
 * Turns an equation in Calquin's notation into text for GiNaC's parser in one left-to-right pass.
 * Traductor is a recursive descent parser: Expresion, Termino, Factor, Potencia and Primario go
 * from the loosest operator to the tightest and share the position p_ in the text. Each level
 * returns a Trozo, the translated text plus a flag that tells the level above whether to wrap it,
 * so the parentheses keep Calquin's grouping whatever GiNaC's own precedence is. Text that doesn't
 * fit the grammar ends in Falla, which throws std::invalid_argument.
 */
#include "TraduccionGinac.h"

#include <array>
#include <cctype>
#include <optional>
#include <string>

#include "base/Caracteres.h"
#include "base/Lenguaje.h"

namespace medida {

namespace {

using calquin::Funcion;

// Forma en GiNaC de cada función, en el orden de Funcion; % es el argumento.
constexpr std::array<std::string_view, calquin::kNumFunciones> kFormas = {
    "log(%)/log(10)", "log(%)",   "sin(%)",     "cos(%)",     "tan(%)",      "1/cos(%)",     "1/sin(%)",
    "1/tan(%)",       "asin(%)",  "acos(%)",    "atan(%)",    "acos(1/%)",   "asin(1/%)",    "atan(1/%)",
    "sinh(%)",        "cosh(%)",  "tanh(%)",    "1/cosh(%)",  "1/sinh(%)",   "1/tanh(%)",    "asinh(%)",
    "acosh(%)",       "atanh(%)", "acosh(1/%)", "asinh(1/%)", "atanh(1/%)",  "sqrt(%)",      "abs(%)",
};
// Nombre indexes kFormas by the value of Funcion, so Abs must stay last; a value added after it
// stops the build here as a reminder to extend the table.
static_assert(static_cast<int>(Funcion::Abs) + 1 == calquin::kNumFunciones);

// Un trozo traducido; simple si puede ir de operando sin paréntesis.
struct Trozo {
    std::string texto;
    bool simple;
};

std::string Operando(const Trozo& t) { return t.simple ? t.texto : "(" + t.texto + ")"; }

class Traductor {
public:
    explicit Traductor(std::string_view texto) : t_(texto) {}

    std::string Ecuacion() {
        Trozo izq = Expresion();
        Espera('=');
        Trozo der = Expresion();
        Blancos();
        if (p_ != t_.size()) Falla("sobra texto");
        return izq.texto + " = " + der.texto;
    }

private:
    [[noreturn]] void Falla(const char* motivo) const {
        throw std::invalid_argument(std::string(motivo) + " en la columna " + std::to_string(p_ + 1) + " de «" +
                                    std::string(t_) + "»");
    }

    void Blancos() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t')) ++p_;
    }

    // El siguiente carácter significativo, sin tomarlo; el punto medio es un producto.
    char Mira() {
        // Skipping blanks moves p_, so after Mira it points at the very character returned and the
        // caller can take it with ++p_.
        Blancos();
        if (p_ >= t_.size()) return '\0';
        return t_[p_] == '\xB7' ? '*' : t_[p_];
    }

    void Espera(char c) {
        if (Mira() != c) Falla("falta un signo");
        ++p_;
    }

    Trozo Expresion() {
        Trozo r = Termino();
        for (char op; (op = Mira()) == '+' || op == '-';) {
            ++p_;
            // Sums group to the left, so only the right side is wrapped: a-b*c becomes a-(b*c) and
            // a - -b becomes a-(-b).
            r = {r.texto + op + Operando(Termino()), false};
        }
        return r;
    }

    Trozo Termino() {
        Trozo r = Factor();
        for (char op; (op = Mira()) == '*' || op == '/';) {
            ++p_;
            // The left side is wrapped as well once it is a product or quotient: a/b*c becomes
            // (a/b)*c.
            r = {Operando(r) + op + Operando(Factor()), false};
        }
        return r;
    }

    bool Signos() {
        bool negativo = false;
        // Pairs of minus signs cancel, so --x is x and ---x is -x.
        for (char c; (c = Mira()) == '+' || c == '-'; ++p_)
            if (c == '-') negativo = !negativo;
        return negativo;
    }

    Trozo Factor() {
        const bool negativo = Signos();
        Trozo r = Potencia();
        return negativo ? Trozo{"-" + Operando(r), false} : r;
    }

    Trozo Potencia() {
        Trozo base = Primario();
        if (Mira() != '^') return base;
        ++p_;
        const bool negativo = Signos();
        Trozo exp = Primario();
        // The sign belongs to the exponent alone: x^-2 becomes x^(-2), simple because it brings
        // its own parentheses.
        if (negativo) exp = {"(-" + Operando(exp) + ")", true};
        // Una cadena a^b^c depende de cómo la agrupe cada uno: los modelos no la usan.
        if (Mira() == '^') Falla("cadena de potencias");
        return {Operando(base) + "^" + Operando(exp), false};
    }

    Trozo Primario() {
        const char c = Mira();
        if (c == '(') {
            ++p_;
            Trozo dentro = Expresion();
            Espera(')');
            return {"(" + dentro.texto + ")", true};
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return Numero();
        if (calquin::EsLetra(c) || c == '_') return Nombre();
        Falla("esperaba un operando");
    }

    // Exacto, como lo toma Calquin: 2.5D-1 es 25/100.
    Trozo Numero() {
        std::string cifras;
        int exponente = 0;
        while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) cifras += t_[p_++];
        if (p_ < t_.size() && t_[p_] == '.') {
            ++p_;
            while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_]))) {
                cifras += t_[p_++];
                --exponente;
            }
        }
        // A lone point gets this far, since Primario also sends '.' here.
        if (cifras.empty()) Falla("número sin cifras");
        if (p_ + 1 < t_.size() && std::string_view("EeDd").find(t_[p_]) != std::string_view::npos) {
            std::size_t q = p_ + 1;
            const bool menos = t_[q] == '-';
            if (t_[q] == '+' || t_[q] == '-') ++q;
            // Without a digit after the letter p_ stays put, so the e of "2e" is left for the
            // caller, which expects an operator there.
            if (q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) {
                int e = 0;
                while (q < t_.size() && std::isdigit(static_cast<unsigned char>(t_[q]))) e = e * 10 + (t_[q++] - '0');
                exponente += menos ? -e : e;
                p_ = q;
            }
        }
        const auto primera = cifras.find_first_not_of('0');
        // Leading zeros go: 0.05 gathers 005 with exponent -2 and ends as (5/100).
        cifras = primera == std::string::npos ? "0" : cifras.substr(primera);
        // 2.5E3 has the digits 25 and exponent -1+3 = 2, so it becomes 2500 with no fraction.
        if (exponente >= 0) return {cifras + std::string(static_cast<std::size_t>(exponente), '0'), true};
        return {"(" + cifras + "/1" + std::string(static_cast<std::size_t>(-exponente), '0') + ")", true};
    }

    Trozo Nombre() {
        const std::size_t desde = p_;
        while (p_ < t_.size() && calquin::SigueIdentificador(t_[p_])) ++p_;
        const std::string_view nombre = t_.substr(desde, p_ - desde);
        if (std::optional<Funcion> f = calquin::BuscaFuncion(nombre)) {
            Espera('(');
            Trozo arg = Expresion();
            Espera(')');
            std::string forma(kFormas[static_cast<std::size_t>(*f)]);
            const std::string a = "(" + arg.texto + ")";
            // The search resumes after the inserted argument, so that text is never scanned again.
            // Sec(x+1) gives (1/cos((x+1))).
            for (std::size_t q = forma.find('%'); q != std::string::npos; q = forma.find('%', q + a.size()))
                forma.replace(q, 1, a);
            return {"(" + forma + ")", true};
        }
        if (std::optional<calquin::Constante> k = calquin::BuscaConstante(nombre))
            return {*k == calquin::Constante::Pi ? "Pi" : "exp(1)", true};
        // derivar_ginac puts just x, y and Pi in its symbol table, so other names are refused
        // here.
        if (nombre == "x" || nombre == "y") return {std::string(nombre), true};
        Falla("nombre desconocido");
    }

    // A view, not a copy: the caller's text has to outlive the Traductor.
    std::string_view t_;
    std::size_t p_ = 0;
};

}  // namespace

std::string TraduceAGinac(std::string_view ecuacion) { return Traductor(ecuacion).Ecuacion(); }

}  // namespace medida
