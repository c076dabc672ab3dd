#include "derivative/ConstantesOcultas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "derivative/Derivada.h"
#include "syntax/Arbol.h"

namespace calquin {
namespace {

struct Salida {
    std::string derivada;
    int32_t numero;
    std::vector<std::string> pasos;
};

Salida Deriva(const std::string& texto, bool pasos = false) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    d.PasToPas(pasos);
    Salida s{d.Derivar(texto), d.ErrNumber(), {}};
    for (int16_t i = 1; i <= d.Pasos(); ++i) s.pasos.push_back(d.Paso(i));
    return s;
}

const int32_t kNoSeDespejo = kBaseErrores + static_cast<int32_t>(ErrorDerivada::NoSeDespejo);

// Una función o potencia que sólo nombra la variable vale lo mismo en todas partes: su
// derivada es 0 aunque su regla dé 0/0 o Ln(0) ahí.
TEST(ConstantesOcultas, LaDerivadaQueExisteSaleAunqueLaReglaNoValga) {
    struct Caso {
        const char* ecuacion;
        const char* derivada;
    };
    const Caso casos[] = {
        {"y = ArcCosH(x/x) + x", "1"},           // la regla divide por 0
        {"y = ArcSec(x/x) + x^2", "2*x"},
        {"y = (x - x)^0.5 + x", "1"},            // la base es 0
        {"y = ArcCosH(y/y)*x + x", "ArcCosH(1)+1"},
        {"y^2 = ArcSec(x/x) + x^3", "3*x^2/(2*y)"},
        // Antes daban un texto sin valor en ningún punto.
        {"y = Log(1)^x + x", "1"},               // Log(1)^x*Ln(Log(1))+1
        {"y = ArcTgH(x - x)^x + x", "1"},
        {"y = Abs(Sin(0)*x) + x", "1"},          // (Sin(0)^2*x+Abs(Sin(0)*x))/Abs(Sin(0)*x)
    };
    for (const Caso& c : casos) {
        const Salida s = Deriva(c.ecuacion);
        EXPECT_EQ(s.numero, 0) << c.ecuacion;
        EXPECT_EQ(s.derivada, c.derivada) << c.ecuacion;
    }
}

// Lo que no tiene valor en ningún punto sigue sin derivada, aunque tenga partes constantes:
// el reintento no la inventa. Una función de la variable que vale lo mismo en todo punto se
// rechaza como su constante (Ln(x-x) como Ln(0)); ArcSin(±1) y ArcCos(±1) sí valen.
TEST(ConstantesOcultas, SinValorEnNingunPuntoSigueFallando) {
    struct Caso {
        const char* ecuacion;
        int32_t numero;
    } casos[] = {
        {"y = Ln(x-x) + x", kErrArgumento},
        {"y = -0.25+10^0.5/0^-x", kNoSeDespejo},
        {"y = Cos(ArcCosH(Log(ArcTgH(x^0)^3)))^-2", kErrDivisionCero},
        {"y = 2*ArcSecH(ArcSin(ArcSin(x - ArcSin(x^-0.5))^0))", kNoSeDespejo},
        {"y = x/x + Ln(0*x)", kErrArgumento},
        {"y = Ln(ArcCos(x/x)) + x", kNoSeDespejo},
    };
    for (const Caso& c : casos) {
        const Salida s = Deriva(c.ecuacion);
        EXPECT_EQ(s.numero, c.numero) << c.ecuacion << " -> " << s.derivada;
        EXPECT_EQ(s.derivada, "") << c.ecuacion;
    }
    const Salida s = Deriva("y = ArcSin(x/x) + x");
    EXPECT_EQ(s.numero, 0);
    EXPECT_EQ(s.derivada, "1");
}

// Paso a paso se ven los pasos del reintento, sin los del intento que falló: la parte
// constante desaparece como cualquier otra.
TEST(ConstantesOcultas, LosPasosSonLosDelReintento) {
    const Salida s = Deriva("y = ArcCosH(x/x) + x", true);
    ASSERT_EQ(s.numero, 0);
    const std::vector<std::string> esperados = {
        "y-(ArcCosH(x/x)+x) = 0 -->", "D(y-(ArcCosH(x/x)+x)) = ", "D(y)-D((ArcCosH(x/x)+x)) = ",
        "dy_dx-D((ArcCosH(x/x)+x)) = ", "dy_dx-D(x) = ", "dy_dx-1 = 0 -->", "dy_dx = 1"};
    EXPECT_EQ(s.pasos, esperados);
    EXPECT_EQ(s.derivada, "1");
}

// Si el reintento tampoco sale (aquí dy_dx se va con cualquier regla), quedan el error y
// los pasos del primer intento, con la regla de ArcCosH desarrollada.
TEST(ConstantesOcultas, SiNoSaleQuedaLoDeAntes) {
    const Salida s = Deriva("y - y = ArcCosH(x/x) + x", true);
    EXPECT_EQ(s.numero, kNoSeDespejo);
    ASSERT_FALSE(s.pasos.empty());
    EXPECT_EQ(s.pasos.front(), "y-y-(ArcCosH(x/x)+x) = 0 -->");
    bool regla = false;
    for (const std::string& p : s.pasos) regla |= p.find("/((x/x)^2-1)^(1/2)") != std::string::npos;
    EXPECT_TRUE(regla);
}

TEST(ConstantesOcultas, BuscaLasMasExternasYSeRindeSinValor) {
    CalcSimbolic calc;
    calc.CalcExpNum(true);
    struct Caso {
        const char* lado;
        bool hay;                        // false: el lado no tiene valor en ningún punto
        std::vector<std::string> halladas;
    };
    const std::vector<Caso> casos = {
        {"ArcSin(x/x)*ArcCosH(x/x)+x", true, {"ArcSin(x/x)", "ArcCosH(x/x)"}},  // ArcSin(1) vale Pi/2
        {"ArcCosH(ArcTgH(x^0))+x", false, {}},         // y ArcTgH(1)
        {"ArcCosH(ArcSec(x/x)+1)+Sin(x)", true, {"ArcCosH(ArcSec(x/x)+1)"}},
        {"(x-x)^0.5*Abs(Sin(0)*y)+x", true, {"(x-x)^0.5", "Abs(Sin(0)*y)"}},
        {"Sin(x)^2+Cos(x)^2+x/x", true, {}},           // un cociente no es de las reglas que fallan
        {"Ln(x-x)*x", false, {}},
        {"5*Log(2)+x", true, {}},                      // constante a la vista: no hace falta
    };
    for (const Caso& c : casos) {
        Arbol arbol;
        const auto raiz = LeeArbol(arbol, c.lado);
        ASSERT_TRUE(raiz) << c.lado;
        ReglasDerivada reglas(arbol, "y", "x");
        ConstantesOcultas ocultas(reglas, calc, "y", "x");
        std::vector<Nodo> nodos;
        EXPECT_EQ(ocultas.Busca(*raiz, nodos), c.hay) << c.lado;
        if (!c.hay) continue;
        std::vector<std::string> textos;
        for (Nodo n : nodos) textos.push_back(arbol.Escribe(n));
        EXPECT_EQ(textos, c.halladas) << c.lado;
    }
}

TEST(ConstantesOcultas, TextoSinValorEnNingunPunto) {
    CalcSimbolic calc;
    calc.CalcExpNum(true);
    Arbol arbol;
    ReglasDerivada reglas(arbol, "y", "x");
    ConstantesOcultas ocultas(reglas, calc, "y", "x");
    struct Caso {
        const char* texto;
        bool llama, sinValor;
    };
    const Caso casos[] = {
        {"Log(1)^x*Ln(Log(1))+1", true, true},
        {"(Sin(0)^2*x+Abs(Sin(0)*x))/Abs(Sin(0)*x)", true, true},
        {"2^x*Ln(2)", false, false},            // Ln(2) tiene valor y no es 0 ni ±1
        {"Ln(x)/Ln(10)+Cos(Pi)*x", true, false},  // Cos(Pi) es -1: se mira, y vale
        {"Sin(x)/(x-x)", false, true},
        {"x/Sin(y)", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ocultas.LlamaConConstante(c.texto), c.llama) << c.texto;
        EXPECT_EQ(ocultas.SinValorEnNingunPunto(c.texto), c.sinValor) << c.texto;
    }
}

}  // namespace
}  // namespace calquin
