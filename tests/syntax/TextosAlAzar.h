// Textos al azar como los teclea un usuario (blancos, signos repetidos, mayúsculas mezcladas, continuaciones).
#pragma once

#include <iterator>
#include <random>
#include <string>

namespace prueba {

// Generates text by following the grammar downwards: Expresion, Termino, Factor, Primario, and
// back to Expresion with hondo reduced by one, which is what ends the recursion. All the choices
// draw from the one generator azar_, so adding or removing a draw changes everything produced
// after it. A seed repeats its texts within one build, but not necessarily across compilers,
// because the operands of + may be evaluated in another order.
class TextosAlAzar {
public:
    explicit TextosAlAzar(unsigned semilla) : azar_(semilla) {}

    std::string Expresion(int hondo) {
        std::string s = Termino(hondo);
        // The draw is the number of terms, the first already written: 3 adds two more. At depth 0
        // the draw can only be 1.
        for (int i = Entre(1, hondo > 0 ? 3 : 1); i > 1; --i) s += Blanco() + Uno({"+", "-"}) + Blanco() + Termino(hondo);
        return s;
    }

    // Casi siempre bien formada; a veces con un fallo para que también se pruebe el rechazo.
    std::string Ecuacion(int hondo) {
        std::string s = Expresion(hondo) + Blanco() + "=" + Blanco() + Expresion(hondo);
        // About one equation in 31 gets a stray token, at any point from the start to just past
        // the end. The result may still be valid, for example Sin put right before x makes the
        // name Sinx, so callers cannot take rejection for granted.
        if (Entre(0, 30) == 0) s.insert(static_cast<std::size_t>(Entre(0, static_cast<int>(s.size()))), Uno({"(", ")", "^", "=", "Sin"}));
        return s;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    template <std::size_t N>
    std::string Uno(const char* const (&opciones)[N]) {
        return opciones[Entre(0, N - 1)];
    }
    // Serves the braced lists written at the call. An initializer_list has no operator[], hence
    // std::data.
    std::string Uno(std::initializer_list<const char*> opciones) {
        return std::data(opciones)[Entre(0, static_cast<int>(opciones.size()) - 1)];
    }

    std::string Blanco() {
        switch (Entre(0, 12)) {
            case 0: return " ";
            case 1: return "\t ";
            case 2: return " _\r\n  ";
            default: return "";
        }
    }
    std::string Signos() {
        switch (Entre(0, 9)) {
            case 0: return "-";
            case 1: return "- -";
            case 2: return "+";
            case 3: return "-+-";
            case 4: return "---";
            default: return "";
        }
    }
    std::string Termino(int hondo) {
        std::string s = Factor(hondo);
        for (int i = Entre(1, hondo > 0 ? 3 : 1); i > 1; --i)
            s += Blanco() + Uno({"*", "/", "\xB7", "*"}) + Blanco() + Factor(hondo);
        return s;
    }
    std::string Factor(int hondo) {
        std::string s = Signos() + Primario(hondo);
        // Draws 0 to 3 add no power, 4 adds one and 5 adds two, so chains such as x^2^3 turn up.
        for (int i = Entre(0, 5); i >= 4; --i) s += Blanco() + "^" + Blanco() + Signos() + Primario(hondo);
        return s;
    }
    // Cada letra en mayúscula o minúscula al azar: los nombres del lenguaje no las distinguen.
    std::string Mezcla(std::string s) {
        // One name in three is altered, and then each letter flips case with even odds. The shift
        // by 32 touches ASCII letters alone.
        if (Entre(0, 2) == 0)
            for (char& c : s)
                if (Entre(0, 1)) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : (c >= 'A' && c <= 'Z' ? c + 32 : c));
        return s;
    }
    std::string Primario(int hondo) {
        static const char* const numeros[] = {"2", "0", "10", "1.5", ".5", "2.5E-3", "1d2", "3E+2", "0.25", "7e1"};
        static const char* const variables[] = {"x", "y", "X", "ab", "x_1", "\xF1", "\xC1ngulo", "t2"};
        static const char* const funciones[] = {
            "Log", "Ln", "Sin", "Cos", "Tg", "Sec", "Cosec", "Ctg", "ArcSin", "ArcCos", "ArcTg", "ArcSec",
            "ArcCosec", "ArcCtg", "SinH", "CosH", "TgH", "SecH", "CosecH", "CtgH", "ArcSinH", "ArcCosH",
            "ArcTgH", "ArcSecH", "ArcCosecH", "ArcCtgH"};
        // At depth 0 the draw stops at 7, which leaves numbers, variables and constants; the
        // branches that call Expresion again start at 8.
        const int k = hondo > 0 ? Entre(0, 11) : Entre(0, 7);
        if (k <= 2) return Uno(numeros);
        if (k <= 5) return Uno(variables);
        if (k == 6) return Mezcla("Pi");
        if (k == 7) return Mezcla("e");
        if (k <= 9) return "(" + Blanco() + Expresion(hondo - 1) + Blanco() + ")";
        return Mezcla(Uno(funciones)) + Blanco() + "(" + Expresion(hondo - 1) + ")";
    }

    std::mt19937 azar_;
};

}  // namespace prueba
