// La lectura común con la tabla de prioridades, vista con un lector de juguete que escribe
// cada cadena y cada signo entre corchetes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Gramatica.h"

using namespace calquin;

namespace {

// Una letra es un primario y «( )» un paréntesis, que sale como «{ }».
struct Juguete {
    std::string_view t;
    std::size_t i = 0;

    char Mira() const { return i < t.size() ? t[i] : '\0'; }
    bool HaySigno() const { return Mira() == '+' || Mira() == '-'; }
    bool Signos() {
        bool menos = false;
        for (; HaySigno(); ++i) menos ^= t[i] == '-';
        return menos;
    }
    std::string Niega(const std::string& v) { return "[-" + v + "]"; }
    std::string Primario() {
        if (Mira() != '(') return std::string(1, t[i++]);
        ++i;
        std::string dentro = LeeOperacion(*this);
        ++i;
        return "{" + dentro + "}";
    }
    std::optional<Operador> Binario() const {
        switch (Mira()) {
            case '+': return Operador::Mas;
            case '-': return Operador::Menos;
            case '*': return Operador::Por;
            case '/': return Operador::Entre;
            case '^': return Operador::Potencia;
            default: return std::nullopt;
        }
    }
    char Toma() { return t[i++]; }
    std::string Empieza(Operador, const std::string& primero) { return "[" + primero; }
    void Sigue(std::string& cadena, char op, const std::string& v) { cadena += op + v; }
    std::string Cierra(const std::string& cadena) { return cadena + "]"; }
};

std::string Lee(std::string_view texto) {
    Juguete j{texto};
    std::string r = LeeOperacion(j);
    return j.i == texto.size() ? r : "sobra: " + r;
}

TEST(Gramatica, PrecedenciaYCadenas) {
    const std::pair<const char*, const char*> casos[] = {
        // Los de un mismo nivel forman una sola cadena, de izquierda a derecha.
        {"a+b*c", "[a+[b*c]]"},
        {"a-b-c", "[a-b-c]"},
        {"a/b*c", "[a/b*c]"},
        {"a^b^c", "[a^b^c]"},
        {"a*b^c+d", "[[a*[b^c]]+d]"},
        // Un signo delante ata menos que «^» y más que «*».
        {"-a^b", "[-[a^b]]"},
        {"-a*b", "[[-a]*b]"},
        {"a+-b*c", "[a+[[-b]*c]]"},
        {"a*-b^c", "[a*[-[b^c]]]"},
        // Tras «^» el signo es del factor.
        {"a^-b^c", "[a^[-b]^c]"},
        {"a^-b*c", "[[a^[-b]]*c]"},
        // Los signos seguidos se cuentan; uno positivo no deja rastro.
        {"--a", "a"},
        {"+-+a", "[-a]"},
        {"(a+b)*c", "[{[a+b]}*c]"},
        {"a^(b+c)^d", "[a^{[b+c]}^d]"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(Lee(texto), esperado) << texto;
}

}  // namespace
