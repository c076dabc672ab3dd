// Expresiones al azar de la gramática entera, con semilla fija, para las pruebas numéricas.
#pragma once

#include <iterator>
#include <random>
#include <string>

namespace prueba {

class Generador {
public:
    // Sin funciones salen sobre todo sumas, productos, cocientes y potencias, que casi
    // siempre tienen valor: el álgebra queda más probada.
    Generador(unsigned semilla, bool funciones) : azar_(semilla), funciones_(funciones) {}

    std::string Expresion(int hondo) {
        int n = Entre(1, hondo > 0 ? 3 : 1);
        std::string s = Termino(hondo);
        for (int i = 1; i < n; ++i) {
            // Orden fijo de los n�meros al azar, sea cual sea el compilador.
            std::string t = Termino(hondo);
            s += Entre(0, 1) ? "+" : "-";
            s += t;
        }
        return s;
    }

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }

    std::string Termino(int hondo) {
        int n = Entre(1, hondo > 0 ? 3 : 1);
        std::string s = Factor(hondo);
        for (int i = 1; i < n; ++i) {
            std::string f = Factor(hondo);
            s += Entre(0, 2) ? "*" : "/";
            s += f;
        }
        return s;
    }
    std::string Factor(int hondo) {
        std::string s = Entre(0, 5) == 0 ? "-" : "";
        s += Primario(hondo);
        if (Entre(0, 3) == 0) s += "^" + Exponente(hondo);
        return s;
    }
    std::string Exponente(int hondo) {
        static const char* const fijos[] = {"2", "3", "-1", "(1/2)", "(1/3)", "-2", "0", "(2/3)", "y", "(-1/2)", "0.5", "1.5"};
        if (hondo > 0 && Entre(0, 4) == 0) return "(" + Expresion(hondo - 1) + ")";
        return fijos[Entre(0, std::size(fijos) - 1)];
    }
    std::string Primario(int hondo) {
        static const char* const hojas[] = {"x", "y", "z", "X", "2", "3", "0.5", "1", "10", "pi", "e", "0"};
        static const char* const funciones[] = {
            "Log", "Ln", "Sin", "Cos", "Tg", "Sec", "Cosec", "Ctg", "ArcSin", "ArcCos", "ArcTg", "ArcSec",
            "ArcCosec", "ArcCtg", "SinH", "CosH", "TgH", "SecH", "CosecH", "CtgH", "ArcSinH", "ArcCosH",
            "ArcTgH", "ArcSecH", "ArcCosecH", "ArcCtgH"};
        int k = hondo > 0 ? Entre(0, funciones_ ? 9 : 7) : 0;
        if (k <= 5) return hojas[Entre(0, std::size(hojas) - 1)];
        if (k <= 7) return "(" + Expresion(hondo - 1) + ")";
        std::string dentro = Expresion(hondo - 1);
        return std::string(funciones[Entre(0, std::size(funciones) - 1)]) + "(" + dentro + ")";
    }

    std::mt19937 azar_;
    bool funciones_;
};

}  // namespace prueba
