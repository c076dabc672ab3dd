// El calculador desde un nodo del árbol da byte a byte lo mismo que desde el texto escrito
// de ese árbol: resultado, número de error y mensaje.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneradorPrueba.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "symbolic/CalcSimbolic.h"
#include "syntax/Arbol.h"
#include "syntax/SintaxExp.h"

using namespace calquin;

namespace {

// Con los sanitizadores va una pasada diez veces más corta.
int Vueltas(int base) {
#ifdef CALQUIN_PASADA_CORTA
    // Integer division: the bases 500 and 1000 used below become 50 and 100.
    return base / 10;
#else
    return base;
#endif
}

// All that a caller can observe of one calculation; the defaulted comparison requires the text,
// number and description to match.
struct Salida {
    std::string texto;
    int32_t numero;
    std::string desc;
    bool operator==(const Salida&) const = default;
};

// The calculation runs as the argument, so the error read in the body belongs to that same call.
Salida De(CalcSimbolic& c, std::string texto) { return {std::move(texto), c.ErrNumber(), c.ErrNumber() ? c.ErrDesc() : ""}; }

// Los textos de trabajo que el derivador da al calculador para despejar: la carga principal.
std::vector<std::string> TextosDerivada(unsigned semilla, int cuantos, int hondo) {
    prueba::Generador g(semilla, true);
    SintaxExp sintax;
    std::vector<std::string> textos;
    for (int i = 0; i < cuantos; ++i) {
        // Odd turns give an explicit y=..., even turns an implicit equation with an expression on
        // both sides.
        std::string ecu = (i % 2 ? "y=" : g.Expresion(hondo) + "=") + g.Expresion(hondo);
        // Rejected equations are skipped, so fewer than cuantos texts may come back.
        if (!sintax.SintaxEcu(ecu)) continue;
        const std::string& expr = sintax.Expr();
        std::size_t igual = expr.find('=');
        Arbol arbol;
        ReglasDerivada reglas(arbol, "y", "x");
        // The brackets keep the right side whole: y=x-1 must become y-(x-1), not y-x-1.
        auto raiz = LeeArbol(arbol, expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + ")");
        if (!raiz) continue;
        auto trabajo = DesarrolloDerivada(reglas, nullptr).Completo(Contenido{*raiz}, 3999, 2000);
        if (trabajo) textos.push_back(std::move(*trabajo));
    }
    return textos;
}

class Contraste {
public:
    void Mira(const char* que, const std::string& entrada, const Salida& arbol, const Salida& texto) {
        ++casos_;
        // The count rises only on a mismatch, because an equal pair leaves first. Ten are reported
        // in detail and the rest are just counted.
        if (arbol == texto || ++distintos_ > 10) return;
        ADD_FAILURE() << que << " «" << entrada << "»\n  árbol: «" << arbol.texto << "» " << arbol.numero << " "
                      << arbol.desc << "\n  texto: «" << texto.texto << "» " << texto.numero << " " << texto.desc;
    }
    // The total is checked on destruction, after the last comparison.
    ~Contraste() { EXPECT_EQ(distintos_, 0) << "de " << casos_ << " casos"; }

private:
    int casos_ = 0;
    int distintos_ = 0;
};

TEST(CalcDesdeArbol, MismoTextoQueDesdeSuEscritura) {
    Contraste contraste;
    // One calculator per route, so nothing remembered from the tree can help the text, or the
    // reverse.
    CalcSimbolic porTexto, porArbol;
    Arbol arbol;
    auto compara = [&](const std::string& t, bool despeja) {
        arbol.Vacia();
        auto raiz = LeeArbol(arbol, t);
        if (!raiz) return;
        // The text route gets what the tree writes, not t, whose spelling may differ.
        const std::string escrito = arbol.Escribe(*raiz);
        if (despeja) {
            Salida a = De(porArbol, porArbol.Desp_axNb(arbol, *raiz, "dy_dx"));
            contraste.Mira("Desp_axNb", escrito, a, De(porTexto, porTexto.Desp_axNb(escrito, "dy_dx")));
        }
        Salida c = De(porArbol, porArbol.Calc(arbol, *raiz));
        contraste.Mira("Calc", escrito, c, De(porTexto, porTexto.Calc(escrito)));
    };
    // Seed 21 works at depth 2 and seed 22 at depth 1.
    for (unsigned semilla = 21; semilla <= 22; ++semilla)
        for (const auto& t : TextosDerivada(semilla, Vueltas(500), 1 + semilla % 2)) compara(t, true);
    prueba::Generador g(23, true);
    for (int i = 0; i < Vueltas(1000); ++i) compara(g.Expresion(1 + i % 3), false);
}

}  // namespace
