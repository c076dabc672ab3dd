// Lectura y escritura únicas de los números: el lenguaje, el formateador y cada cuadro o ajuste.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calquin {

// Como mucho 15 cifras significativas, "-" si es negativo, sin blanco delante y "0"
// delante de la coma bajo 1 ("0.5"). Forma llana desde 1E-4 hasta menos de 1E+15 y forma
// exponencial fuera ("1E+16", "1.5E-07"), que el analizador léxico relee como un número.
// El valor debe ser finito.
std::string TextoNumero(double valor, char puntoDec = '.');

// Valor de un literal numérico del lenguaje (exponente con D o E), con un "-" delante si
// se quiere. nullopt si sobra algo o no cabe en un double; uno demasiado pequeño es 0.
std::optional<double> ValorNumero(std::string_view texto, char puntoDec = '.');

// Formas de número que admite cada lector. Por omisión, las del lenguaje: sin signo, "3." no
// es un número y el exponente va con D o con E. Un cuadro de texto o un ajuste admiten más.
enum class SignoNumero : uint8_t { Ninguno, Menos, MasYMenos };

struct FormaNumero {
    char puntoDec = '.';
    SignoNumero signo = SignoNumero::Ninguno;
    bool exponenteD = true;   // D y d además de E y e
    bool puntoFinal = false;  // el separador sin cifras detrás es del número ("3.", "3.e2")
};

// Las partes de un literal, vistas dentro del texto leído.
struct LiteralNumero {
    std::size_t largo = 0;  // 0: ahí no empieza ningún número
    std::string_view texto;  // el literal entero, con su signo
    bool negativo = false;
    std::string_view enteras, decimales;  // cifras antes y después del separador
    char signoExponente = 0;              // '+', '-' o 0 si no se escribió
    std::string_view exponente;           // cifras del exponente; vacío si no lleva
};

// Lector único de la sintaxis de los números: cifras, separador y cifras (alguna cifra en
// total), y exponente (letra, signo y cifras). Un separador o un exponente que no cumplen su
// forma no son del número: el literal acaba antes.
constexpr LiteralNumero LeeLiteralNumero(std::string_view texto, std::size_t desde, FormaNumero forma = {}) {
    auto cifras = [&](std::size_t i) {
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
        return i;
    };
    // Sólo posiciones mientras se lee: el analizador léxico mide así cada número sin más coste.
    std::size_t i = desde;
    bool negativo = false;
    if (forma.signo != SignoNumero::Ninguno && i < texto.size() &&
        (texto[i] == '-' || (texto[i] == '+' && forma.signo == SignoNumero::MasYMenos))) {
        negativo = texto[i] == '-';
        ++i;
    }
    const std::size_t inicio = i;
    const std::size_t finEnteras = cifras(i);
    std::size_t fin = finEnteras;
    std::size_t finDecimales = finEnteras;
    if (fin < texto.size() && texto[fin] == forma.puntoDec) {
        finDecimales = cifras(fin + 1);
        if (finDecimales > fin + 1 || (forma.puntoFinal && fin > inicio)) fin = finDecimales;
        else finDecimales = finEnteras;
    }
    if (fin == inicio) return LiteralNumero{};
    const std::size_t finMantisa = fin;
    std::size_t inicioExponente = fin;
    if (fin < texto.size()) {
        const char c = texto[fin];
        if (c == 'E' || c == 'e' || (forma.exponenteD && (c == 'D' || c == 'd'))) {
            std::size_t j = fin + 1;
            if (j < texto.size() && (texto[j] == '+' || texto[j] == '-')) ++j;
            const std::size_t finExponente = cifras(j);
            if (finExponente > j) {
                inicioExponente = j;
                fin = finExponente;
            }
        }
    }
    // Vistas sin substr, que comprobaría límites ya sabidos y no dejaría quitarlas a quien no
    // las usa.
    auto vista = [&](std::size_t a, std::size_t b) { return std::string_view(texto.data() + a, b - a); };
    LiteralNumero n;
    n.largo = fin - desde;
    n.texto = vista(desde, fin);
    n.negativo = negativo;
    n.enteras = vista(inicio, finEnteras);
    if (finDecimales > finEnteras) n.decimales = vista(finEnteras + 1, finDecimales);
    if (fin > finMantisa) {
        const char signo = texto[inicioExponente - 1];
        n.signoExponente = signo == '+' || signo == '-' ? signo : 0;
        n.exponente = vista(inicioExponente, fin);
    }
    return n;
}

// Largo del literal del lenguaje que empieza en desde (0 si no hay ninguno).
constexpr std::size_t LargoLiteralNumero(std::string_view texto, std::size_t desde, char puntoDec = '.') {
    return LeeLiteralNumero(texto, desde, FormaNumero{puntoDec}).largo;
}

// Exponente del literal con su signo; acotado para que ningún exponente de mil cifras
// desborde: más allá de la cota ningún número cabe en un double ni en los exactos.
constexpr long ValorExponente(const LiteralNumero& n) {
    constexpr long kCota = 1000000000;
    long e = 0;
    for (char c : n.exponente) e = e >= kCota ? kCota : e * 10 + (c - '0');
    return n.signoExponente == '-' ? -e : e;
}

// Lo que no cabe en un double: demasiado grande (valor infinito con su signo) o demasiado
// pequeño (cero con su signo). Cada lector decide qué hace con ello.
enum class RangoNumero : uint8_t { Dentro, Desborda, Diminuto };

struct NumeroConvertido {
    double valor = 0;
    RangoNumero rango = RangoNumero::Dentro;
};

// El double más cercano al literal (leído con LeeLiteralNumero, de cualquier forma).
NumeroConvertido ConvierteLiteral(const LiteralNumero& n);

// Valor de un texto que es, entero, un literal de esa forma; nullopt si sobra algo o si
// desborda. Lo que no cabe con exponente negativo o mantisa bajo 1 vale 0, con su signo.
std::optional<double> ValorLiteral(std::string_view texto, FormaNumero forma);

// Normalizar: escribir con 15 cifras y releer, lo que descarta las cifras sobrantes.
double Normaliza(double valor);

}  // namespace calquin
