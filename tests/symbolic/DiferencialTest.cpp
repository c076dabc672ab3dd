// El calculador nuevo contra el motor de texto anterior: el mismo texto, byte a byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GeneradorPrueba.h"
#include "antiguo/CalcSimbolic.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "symbolic/CalcSimbolic.h"
#include "base/InformeError.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// En la batería corriente va un cuarto; CALQUIN_DIFERENCIAL=N multiplica las vueltas por N
// para una pasada larga a mano.
int Vueltas(int base) {
    // With the variable unset, a base of 2000 gives 500 rounds, or 50 when CALQUIN_PASADA_CORTA is
    // defined. A value of 3 gives 6000 in both builds.
    const char* v = std::getenv("CALQUIN_DIFERENCIAL");
#ifdef CALQUIN_PASADA_CORTA
    if (!v) return base / 40;
#endif
    // atoi returns 0 for text that is not a number; the minimum of 1 then runs the full base
    // instead of no rounds at all.
    return v ? base * std::max(1, std::atoi(v)) : base / 4;
}

// All that one call leaves visible: result text, error number and message. Equality covers the
// three, so the same text with a different message still counts as a difference.
struct Salida {
    std::string texto;
    int32_t numero;
    std::string desc;
    bool operator==(const Salida&) const = default;
};

// A template because the new and the old calculator are separate types that just share method
// names.
template <class Calc>
Salida DeCalc(Calc& c, const std::string& e) {
    std::string r = c.Calc(e);
    // The message is read only when there is an error, so whatever ErrDesc holds after a success
    // does not enter the comparison.
    return {r, c.ErrNumber(), c.ErrNumber() ? c.ErrDesc() : ""};
}

template <class Calc>
Salida DeIguCero(Calc& c, const std::string& e) {
    // IguCero works on a local copy, and that copy as it stands after the call is what gets
    // compared. The suffix added below brings the returned bool into the comparison too.
    std::string ecu = e;
    bool bien = c.IguCero(ecu);
    return {ecu + (bien ? "|bien" : "|mal"), c.ErrNumber(), c.ErrNumber() ? c.ErrDesc() : ""};
}

template <class Calc>
Salida DeDespeje(Calc& c, const std::string& e, const std::string& var) {
    std::string r = c.Desp_axNb(e, var);
    return {r, c.ErrNumber(), c.ErrNumber() ? c.ErrDesc() : ""};
}

// Donde el motor anterior redondeaba un entero a 15 cifras («1E+16») o se desbordaba, el nuevo
// lleva el entero exacto y lo escribe entero: esas diferencias son el arreglo y se cuentan aparte.
bool DiferenciaDeEnteros(const Salida& nuevo, const Salida& antiguo) {
    if (antiguo.texto.find("E+") != std::string::npos || antiguo.numero == kErrDesbordamiento) return true;
    // Looks for 16 digits in a row. A decimal point breaks the run, so 1234567.123456789 has runs
    // of 7 and 9 and does not count, while 10000000000000000, with 17 digits, does.
    int seguidas = 0;
    for (char c : nuevo.texto) {
        seguidas = (c >= '0' && c <= '9') ? seguidas + 1 : 0;
        if (seguidas >= 16) return true;
    }
    return false;
}

// Tallies the comparisons of one test and gives the verdict when it is destroyed, so it must be a
// local of the test body for the failure to land in that test.
class Comparador {
public:
    // Equal results end here first; then come the accepted integer differences, and whatever is
    // left is a real mismatch.
    void Mira(const char* que, const std::string& entrada, const Salida& nuevo, const Salida& antiguo) {
        ++casos_;
        if (nuevo == antiguo) return;
        if (DiferenciaDeEnteros(nuevo, antiguo)) {
            // The counter rises for each case, but just the first three are printed; the total
            // appears in the destructor.
            if (++enteros_ <= 3)
                std::printf("%s «%s»\n  nuevo:   «%s» %d\n  antiguo: «%s» %d\n", que, entrada.c_str(), nuevo.texto.c_str(),
                            nuevo.numero, antiguo.texto.c_str(), antiguo.numero);
            return;
        }
        // Ten detailed failures at most, to keep the output readable. Later ones are still counted
        // and make the destructor's check fail.
        if (++distintos_ <= 10)
            ADD_FAILURE() << que << " «" << entrada << "»\n  nuevo:   «" << nuevo.texto << "» " << nuevo.numero << " "
                          << nuevo.desc << "\n  antiguo: «" << antiguo.texto << "» " << antiguo.numero << " "
                          << antiguo.desc;
    }
    ~Comparador() {
        EXPECT_EQ(distintos_, 0) << "de " << casos_ << " casos";
        std::printf("%d casos comparados, %d distintos, %d por los enteros exactos\n", casos_, distintos_, enteros_);
    }

private:
    int casos_ = 0;
    int distintos_ = 0;
    int enteros_ = 0;
};

// Los textos de trabajo que el derivador da al calculador para despejar: la carga principal.
std::vector<std::string> TextosDerivada(unsigned semilla, int cuantos, int hondo) {
    prueba::Generador g(semilla, true);
    SintaxExp sintax;
    std::vector<std::string> textos;
    for (int i = 0; i < cuantos; ++i) {
        // Odd rounds give explicit equations "y=...", even ones have a random expression on both
        // sides and so exercise implicit derivation.
        std::string ecu = (i % 2 ? "y=" : g.Expresion(hondo) + "=") + g.Expresion(hondo);
        // Rejected equations are skipped, as are those that give no tree or no derivative, so the
        // list may hold fewer than cuantos texts.
        if (!sintax.SintaxEcu(ecu)) continue;
        const std::string& expr = sintax.Expr();
        std::size_t igual = expr.find('=');
        Arbol arbol;
        ReglasDerivada reglas(arbol, "y", "x");
        // Turns f=g into f-(g). The parentheses matter: y=x+1 must become y-(x+1), since y-x+1
        // would change the sign of the 1.
        auto raiz = LeeArbol(arbol, expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + ")");
        if (!raiz) continue;
        auto trabajo = DesarrolloDerivada(reglas, nullptr).Completo(Contenido{*raiz}, 3999, 2000);
        if (trabajo) textos.push_back(std::move(*trabajo));
    }
    return textos;
}

// La entrada por el árbol da lo mismo que el texto escrito del árbol.
TEST(Diferencial, DespejeDesdeElArbol) {
    Comparador cmp;
    // Two separate calculators, so that the state left by one route cannot influence the other.
    CalcSimbolic porTexto, porArbol;
    Arbol arbol;
    for (unsigned semilla = 21; semilla <= 22; ++semilla) {
        for (const auto& t : TextosDerivada(semilla, Vueltas(2000), 1 + semilla % 2)) {
            // The tree is reused between texts; emptying it makes the previous raiz unusable, so
            // each round reads a new one.
            arbol.Vacia();
            auto raiz = LeeArbol(arbol, t);
            if (!raiz) continue;
            // The text route gets the tree written out, not t, so both routes start from the same
            // expression even if reading changed its form. It is written before the calculator
            // touches the tree.
            std::string escrito = arbol.Escribe(*raiz);
            // Braces evaluate their elements from left to right, so Desp_axNb has finished before
            // ErrNumber and ErrDesc are read. With ordinary call parentheses that order would not
            // be guaranteed.
            Salida a{porArbol.Desp_axNb(arbol, *raiz, "dy_dx"), porArbol.ErrNumber(),
                     porArbol.ErrNumber() ? porArbol.ErrDesc() : ""};
            cmp.Mira("Desp_axNb árbol", escrito, a, DeDespeje(porTexto, escrito, "dy_dx"));
            // Uses the same tree and root again after Desp_axNb, so this also requires that call
            // to have left them usable.
            Salida c{porArbol.Calc(arbol, *raiz), porArbol.ErrNumber(), porArbol.ErrNumber() ? porArbol.ErrDesc() : ""};
            cmp.Mira("Calc árbol", escrito, c, DeCalc(porTexto, escrito));
        }
    }
    prueba::Generador g(23, true);
    for (int i = 0; i < Vueltas(4000); ++i) {
        // The depth argument cycles through 1, 2 and 3.
        std::string e = g.Expresion(1 + i % 3);
        arbol.Vacia();
        auto raiz = LeeArbol(arbol, e);
        if (!raiz) continue;
        std::string escrito = arbol.Escribe(*raiz);
        Salida c{porArbol.Calc(arbol, *raiz), porArbol.ErrNumber(), porArbol.ErrNumber() ? porArbol.ErrDesc() : ""};
        cmp.Mira("Calc árbol", escrito, c, DeCalc(porTexto, escrito));
    }
}

TEST(Diferencial, CalcSobreExpresionesAlAzar) {
    Comparador cmp;
    // Two pairs run side by side because CalcExpNum stays set on its object: one pair keeps the
    // default and the other has it on, and each expression goes through both.
    CalcSimbolic nuevo, numNuevo;
    antiguo::CalcSimbolic viejo, numViejo;
    numNuevo.CalcExpNum(true);
    numViejo.CalcExpNum(true);
    for (unsigned semilla = 1; semilla <= 4; ++semilla) {
        prueba::Generador g(semilla, semilla % 2 == 0);
        // With the default quarter this makes 1250 expressions per seed, 5000 over the four seeds,
        // and two comparisons for each.
        for (int i = 0; i < Vueltas(5000); ++i) {
            std::string e = g.Expresion(1 + i % 3);
            cmp.Mira("Calc", e, DeCalc(nuevo, e), DeCalc(viejo, e));
            cmp.Mira("Calc num", e, DeCalc(numNuevo, e), DeCalc(numViejo, e));
        }
    }
}

TEST(Diferencial, IguCeroSobreEcuacionesAlAzar) {
    Comparador cmp;
    CalcSimbolic nuevo;
    antiguo::CalcSimbolic viejo;
    prueba::Generador g(77, true);
    for (int i = 0; i < Vueltas(4000); ++i) {
        std::string e = g.Expresion(1 + i % 2) + "=" + g.Expresion(1 + i % 3);
        cmp.Mira("IguCero", e, DeIguCero(nuevo, e), DeIguCero(viejo, e));
    }
}

TEST(Diferencial, DespejeDeLosTextosDelDerivador) {
    Comparador cmp;
    CalcSimbolic nuevo;
    antiguo::CalcSimbolic viejo;
    // Seed 11 asks for depth 2 and seed 12 for depth 1. Each text is solved and then calculated on
    // the same objects, so state carried from one call to the next would show up as well.
    for (unsigned semilla = 11; semilla <= 12; ++semilla) {
        for (const auto& t : TextosDerivada(semilla, Vueltas(3000), 1 + semilla % 2)) {
            cmp.Mira("Desp_axNb", t, DeDespeje(nuevo, t, "dy_dx"), DeDespeje(viejo, t, "dy_dx"));
            cmp.Mira("Calc", t, DeCalc(nuevo, t), DeCalc(viejo, t));
        }
    }
}

}  // namespace
