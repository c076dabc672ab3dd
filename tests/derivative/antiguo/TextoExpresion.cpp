/*
 * Reads expression text without building a tree, character by character over string views.
 * Parenthesis depth drives both the stripping of outer pairs and the operator search, and both
 * take it from one scoring of +1 for "(" and -1 for ")". The operator search also has to decide
 * whether a plus or minus really joins two operands, and the name search compares without case and
 * accepts a match only between non-name characters or the ends of the text.
 */
#include "TextoExpresion.h"

#include "base/Caracteres.h"

namespace calquin::antiguo {

namespace {

bool EsCifra(char c) { return c >= '0' && c <= '9'; }

bool EsOperadorBinario(char c) {
    return c == '+' || c == '-' || c == '*' || c == '\xB7' || c == '/' || c == '^';
}

// Signo de «1.5E-3»: letra de exponente tras una cifra, y esas cifras empiezan un número.
bool EsSignoDeExponente(std::string_view t, std::size_t k) {
    if (k < 2) return false;
    char e = t[k - 1];
    if (e != 'd' && e != 'D' && e != 'e' && e != 'E') return false;
    if (!EsCifra(t[k - 2])) return false;
    std::size_t i = k - 2;
    while (i > 0 && EsCifra(t[i - 1])) --i;
    // Si las cifras siguen a una letra o a "_" forman parte de un nombre («x2e-3», «a_1e-x»).
    return i == 0 || !EsCaracterNombre(t[i - 1]);
}

int Aporte(char c) { return c == '(' ? 1 : (c == ')' ? -1 : 0); }

// A sign at position 0 qualifies, because nothing precedes it: "-x" gives 0, while in "a*-b" the
// minus is passed over for following "*".
bool Califica(std::string_view t, std::size_t k, char operador) {
    if (t[k] != operador) return false;
    if (operador != '+' && operador != '-') return true;
    if (k > 0 && EsOperadorBinario(t[k - 1])) return false;
    return !EsSignoDeExponente(t, k);
}

}  // namespace

bool EsCaracterNombre(char c) { return EsAlfaNum(c) || c == '_'; }

bool TieneSintaxisIdentificador(std::string_view nombre) {
    if (nombre.empty() || !EsLetra(nombre[0])) return false;
    for (char c : nombre.substr(1))
        if (!EsCaracterNombre(c)) return false;
    return true;
}

std::string_view QuitaParentesis(std::string_view texto) {
    while (texto.size() >= 2 && texto.front() == '(' && texto.back() == ')') {
        int nivel = 0;
        for (std::size_t i = 1; i + 1 < texto.size(); ++i) {
            nivel += Aporte(texto[i]);
            // The first parenthesis is left out of the count, so a negative depth means it closes
            // before the end: "(x)+(y)" drops to -1 at index 2 and comes back whole.
            if (nivel < 0) return texto;
        }
        if (nivel != 0) return texto;
        texto = texto.substr(1, texto.size() - 2);
    }
    return texto;
}

std::optional<std::size_t> BuscaOperador(std::string_view texto, char operador, Sentido sentido) {
    if (sentido == Sentido::Adelante) {
        int nivel = 0;
        for (std::size_t k = 0; k < texto.size(); ++k) {
            nivel += Aporte(texto[k]);
            if (nivel == 0 && Califica(texto, k, operador)) return k;
        }
        return std::nullopt;
    }
    int nivel = 0;  // nivel desde el principio hasta k inclusive
    for (char c : texto) nivel += Aporte(c);
    for (std::size_t k = texto.size(); k-- > 0;) {
        if (nivel == 0 && Califica(texto, k, operador)) return k;
        // Taking back this character's share leaves the depth up to k-1, so the backward walk
        // judges each position by the same depth as the forward one.
        nivel -= Aporte(texto[k]);
    }
    return std::nullopt;
}

bool IgualSinCaso(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Minuscula(a[i]) != Minuscula(b[i])) return false;
    return true;
}

bool ContieneNombre(std::string_view texto, std::string_view nombre) {
    if (nombre.empty() || nombre.size() > texto.size()) return false;
    for (std::size_t i = 0; i + nombre.size() <= texto.size(); ++i) {
        if (!IgualSinCaso(texto.substr(i, nombre.size()), nombre)) continue;
        std::size_t fin = i + nombre.size();
        bool libreAntes = i == 0 || !EsCaracterNombre(texto[i - 1]);
        bool libreDespues = fin == texto.size() || !EsCaracterNombre(texto[fin]);
        // A rejected match does not end the search: "x" in "x2+x" fails at 0, where "2" follows,
        // and succeeds at 3.
        if (libreAntes && libreDespues) return true;
    }
    return false;
}

}  // namespace calquin::antiguo
