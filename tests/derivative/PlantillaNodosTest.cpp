// Rellenar una plantilla en nodos da el árbol de leer su texto relleno, o nada si no lo daría.
#include "derivative/PlantillaNodos.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "derivative/ReglasDerivada.h"

namespace calquin {
namespace {

// «{}» es el hueco y «@» la derivada, que aquí se escribe «-(d)».
std::vector<PiezaPlantilla> Piezas(std::string_view plantilla) {
    std::vector<PiezaPlantilla> piezas;
    std::size_t texto = 0;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        const bool hueco = plantilla.substr(i, 2) == "{}";
        if (!hueco && plantilla[i] != '@') continue;
        if (i > texto) piezas.push_back({PiezaPlantilla::Tipo::Texto, plantilla.substr(texto, i - texto)});
        piezas.push_back({hueco ? PiezaPlantilla::Tipo::Hueco : PiezaPlantilla::Tipo::Marca, {}});
        texto = i + (hueco ? 2 : 1);
    }
    if (texto < plantilla.size()) piezas.push_back({PiezaPlantilla::Tipo::Texto, plantilla.substr(texto)});
    return piezas;
}

std::string Relleno(std::string_view plantilla, std::string_view hueco) {
    std::string s;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        if (plantilla.substr(i, 2) == "{}") {
            s += hueco;
            ++i;
        } else if (plantilla[i] == '@') {
            s += "-(d)";
        } else {
            s += plantilla[i];
        }
    }
    return s;
}

class Fijo final : public RellenoPlantilla {
public:
    Fijo(Contenido hueco, FactorDerivada marca) : hueco_(hueco), marca_(marca) {}
    Contenido Hueco(uint32_t) override { return hueco_; }
    bool Marca(uint32_t, FactorDerivada& factor) override {
        factor = marca_;
        return true;
    }

private:
    Contenido hueco_;
    FactorDerivada marca_;
};

// Donde el texto del hueco se pega al de la plantilla: se abre en la cadena de su clase, sus
// menos se juntan con los de delante, y lo que se leería partido no se rellena.
TEST(PlantillaNodos, RellenaComoLaLecturaDelTexto) {
    struct Caso {
        const char* plantilla;
        const char* hueco;
        bool rellena;
    };
    const Caso casos[] = {
        {"({}*2)", "a*b/c", true},   {"({}*2)", "a+b", false},     {"(-{}*2)", "a^2*b", true},
        {"(-{}*2)", "-a*b", true},   {"(-{}*2)", "a+b", false},    {"({}^2)", "a^b", true},
        {"({}^2)", "-a", false},     {"({}^2)", "a*b", false},     {"({}^2)", "(a+b)", true},
        {"(1+{})", "a-b", true},     {"(1-{})", "-a*b", true},     {"({}-1)", "-a", true},
        {"(2*{}/3)", "a^b\xB7" "c", true}, {"(@*{})", "a", true}, {"(-@+{})", "a", true},
        {"(Ln({})*@)", "a+b", true}, {"(@/({})^2)", "-a*b", true}, {"(e^-({})*@)", "a-b", true},
    };
    for (const Caso& c : casos) {
        Arbol arbol;
        const auto plantilla = PlantillaNodos::Compila(Piezas(c.plantilla));
        ASSERT_TRUE(plantilla) << c.plantilla;
        const auto hueco = LeeArbol(arbol, c.hueco);
        const auto d = LeeArbol(arbol, "(d)");
        ASSERT_TRUE(hueco && d);
        Fijo fijo(Contenido{*hueco}, FactorDerivada{*d, true, 1});
        std::vector<Nodo> hojas;
        const auto nodo = plantilla->Nodo_(arbol, fijo, hojas);
        const std::string texto = Relleno(c.plantilla, c.hueco);
        if (c.rellena)
            EXPECT_EQ(nodo, LeeArbol(arbol, texto)) << texto;
        else
            EXPECT_FALSE(nodo) << texto;
    }
}

// Cadenas dentro de cadenas, más hondas que lo que cabe al rellenar: o se rellenan como el
// texto, o no se compilan y se leen sus trozos.
TEST(PlantillaNodos, CadenasAnidadasComoElTexto) {
    for (int hondura : {1, 4, 12, 15, 16, 17, 30}) {
        std::string p;
        for (int i = 0; i < hondura; ++i) p += i % 2 == 0 ? "(1+" : "(2*";
        p += "{}*@";
        p.append(static_cast<std::size_t>(hondura), ')');
        const auto plantilla = PlantillaNodos::Compila(Piezas(p));
        if (hondura <= 12) {
            EXPECT_TRUE(plantilla) << p;
        }
        if (!plantilla) continue;
        Arbol arbol;
        const auto hueco = LeeArbol(arbol, "a^b*c");
        const auto d = LeeArbol(arbol, "(d)");
        ASSERT_TRUE(hueco && d);
        Fijo fijo(Contenido{*hueco}, FactorDerivada{*d, true, 1});
        std::vector<Nodo> hojas;
        EXPECT_EQ(plantilla->Nodo_(arbol, fijo, hojas), LeeArbol(arbol, Relleno(p, "a^b*c"))) << p;
    }
}

// Una derivada delante de «^» o un hueco tras él se leerían pegados al exponente.
TEST(PlantillaNodos, NoCompilaLoQueSeLeeriaPegado) {
    for (const char* p : {"(@^2)", "(2^{})", "(2^-@)", "(x^{}^2)", "(1+", "(1$2)"})
        EXPECT_FALSE(PlantillaNodos::Compila(Piezas(p))) << p;
}

// Cada regla del lenguaje tiene sus nodos: si una no los tuviera se leerían sus trozos.
TEST(PlantillaNodos, CadaReglaEstaEnNodos) {
    std::vector<std::string> contenidos = {"x+y", "x+1", "1+x", "x-y", "x-1", "1-x", "-x",   "x*y", "x*2",
                                           "2*x", "x/y", "x/2", "2/x", "x^y", "x^2", "2^x", "-x*y"};
    for (const FilaFuncion& f : TablaFunciones()) contenidos.push_back(std::string(f.nombre) + "(x)");
    for (const std::string& c : contenidos) {
        Arbol arbol;
        ReglasDerivada reglas(arbol, "y", "x");
        const auto nodo = LeeArbol(arbol, c);
        ASSERT_TRUE(nodo) << c;
        EXPECT_NE(reglas.Nodos(reglas.Entrada(Contenido{*nodo})), nullptr) << c;
    }
}

}  // namespace
}  // namespace calquin
