// Una tabla de casos del calculador mirada por todas sus entradas públicas: texto y árbol,
// punto y coma decimal, con y sin evaluación numérica, y el valor en puntos de muestra.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oraculo/Comparacion.h"
#include "symbolic/CalcSimbolic.h"
#include "syntax/Arbol.h"

namespace prueba {

struct CasoCalc {
    const char* entrada;
    const char* salida;
    const char* evaluada = nullptr;  // con CalcExpNum, si cambia
};

inline std::string ConComa(std::string s) {
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Con coma decimal el caso se escribe igual cambiando cada punto por una coma.
inline void CompruebaCalc(const std::vector<CasoCalc>& casos, bool comparaValor = true) {
    calquin::CalcSimbolic punto, coma, evalPunto, evalComa;
    coma.PuntoDec(",");
    evalPunto.CalcExpNum(true);
    evalComa.PuntoDec(",");
    evalComa.CalcExpNum(true);
    for (const auto& c : casos) {
        const std::string e = c.entrada;
        const std::string evaluada = c.evaluada ? c.evaluada : c.salida;
        EXPECT_EQ(punto.Calc(e), c.salida) << e;
        EXPECT_EQ(punto.ErrNumber(), 0) << e << ": " << punto.ErrDesc();
        EXPECT_EQ(coma.Calc(ConComa(e)), ConComa(c.salida)) << e;
        EXPECT_EQ(evalPunto.Calc(e), evaluada) << e;
        EXPECT_EQ(evalComa.Calc(ConComa(e)), ConComa(evaluada)) << e;
        calquin::Arbol arbol;
        auto raiz = calquin::LeeArbol(arbol, e);
        ASSERT_TRUE(raiz) << e;
        calquin::CalcSimbolic porArbol;
        EXPECT_EQ(porArbol.Calc(arbol, *raiz), c.salida) << e;
        // Donde la entrada tiene valor, la salida vale lo mismo.
        if (comparaValor) {
            EXPECT_EQ(oraculo::Compara(e, c.salida).fallo, "") << e;
        }
        // Lo restado de sí mismo se anula: los dos lados se parten igual.
        EXPECT_EQ(punto.Calc("(" + std::string(c.salida) + ")-(" + e + ")"), "0") << e;
    }
}

}  // namespace prueba
