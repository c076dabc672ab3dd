// Los alias en castellano del seno dan, paso a paso, el mismo texto que los nombres canónicos.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>

#include "EcuacionesContraste.h"
#include "derivative/Derivada.h"

namespace calquin {
namespace {

// Cada nombre del seno por su alias, con las mayúsculas que se quiera.
std::string EnCastellano(std::string texto, bool mayusculas) {
    const std::pair<std::string_view, std::string_view> cambios[] = {
        {"ArcSinH(", "ArcSenH("}, {"ArcSin(", "ArcSen("}, {"SinH(", "SenH("}, {"Sin(", "Sen("}};
    for (std::size_t i = 0; i < texto.size(); ++i) {
        for (auto [canonico, alias] : cambios) {
            if (texto.compare(i, canonico.size(), canonico) != 0) continue;
            // «ArcSinH» no debe leerse como un «SinH» dentro de otro nombre.
            if (i > 0 && std::isalpha(static_cast<unsigned char>(texto[i - 1]))) continue;
            std::string nuevo(alias);
            if (mayusculas)
                for (char& c : nuevo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            texto.replace(i, canonico.size(), nuevo);
            i += nuevo.size() - 1;
            break;
        }
    }
    return texto;
}

std::string Todo(const std::string& ecuacion) {
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    d.PasToPas(true);
    std::string texto = d.Derivar(ecuacion) + "\n";
    for (int16_t i = 1; i <= d.Pasos(); ++i) texto += d.Paso(i) + "\n";
    return texto + std::to_string(d.ErrNumber()) + " " + std::to_string(d.ErrCol()) + " " + d.ErrDesc();
}

TEST(AliasDerivada, PasosYResultadoIgualesQueConLosNombresCanonicos) {
    int conAlias = 0;
    for (const char* ecuacion : prueba::kEcuaciones) {
        for (bool mayusculas : {false, true}) {
            const std::string alias = EnCastellano(ecuacion, mayusculas);
            if (alias == ecuacion) continue;
            ++conAlias;
            EXPECT_EQ(Todo(alias), Todo(ecuacion)) << alias;
        }
    }
    for (const char* ecuacion : {"y = Sin(ArcSin(x/2)*SinH(x))^2", "ArcSinH(y) + Sin(y) = x", "y = Sin(x) + Sin(1/0)"}) {
        const std::string alias = EnCastellano(ecuacion, false);
        ++conAlias;
        EXPECT_EQ(Todo(alias), Todo(ecuacion)) << alias;
    }
    EXPECT_GE(conAlias, 20);
}

}  // namespace
}  // namespace calquin
