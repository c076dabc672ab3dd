// Cada paso de la derivación apunta su regla y la parte a la que se aplica, sólo si se pide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "derivative/Derivada.h"
#include "derivative/NombreRegla.h"

namespace calquin {
namespace {

// Los textos de la prueba en UTF-8; el núcleo los lee en Windows-1252 (aquí sólo hay Latin-1).
std::string AnsiDeUtf8Literal(std::string_view u) {
    // Joins each two-byte UTF-8 sequence into one Windows-1252 byte: í is C3 AD, and (3 << 6) | 2D
    // gives ED. This holds from U+00A0 to U+00FF, where that code page matches Latin-1, so the
    // literals must stay within it. A lead byte at the very end is copied unchanged.
    std::string r;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const auto c = static_cast<unsigned char>(u[i]);
        if (c >= 0xC0 && i + 1 < u.size()) r += static_cast<char>(((c & 0x1F) << 6) | (u[++i] & 0x3F));
        else r += static_cast<char>(c);
    }
    return r;
}

// Nombre de la regla de cada entrada con la parte que deriva, «regla: parte».
std::vector<std::string> Apuntadas(Derivada& d, std::string_view ecuacion) {
    // Recording has to be on before Derivar runs, since the rules are noted while deriving.
    d.ApuntaReglas(true);
    EXPECT_FALSE(d.Derivar(ecuacion).empty()) << ecuacion << ": " << d.ErrDesc();
    auto a = d.Apuntadas();
    // With no result to read, the empty list makes the caller's search fail instead of
    // dereferencing nothing.
    if (!a) return {};
    std::vector<std::string> r;
    for (uint32_t e = 0; e < a->reglas->Entradas(); ++e) {
        const ReglaAplicada* regla = a->reglas->Regla(e);
        // An entry may have no rule recorded, so a null is skipped and does not end the walk.
        if (regla == nullptr) continue;
        std::string parte;
        // The part is written in the program's own spelling, so a typed Sen(x) comes out as
        // Sin(x); expected texts must use that form.
        a->reglas->Escribe(regla->parte, parte);
        r.push_back(std::string(NombreRegla(*regla)) + ": " + parte);
    }
    return r;
}

TEST(ReglasApuntadas, CadaReglaEnLaEcuacionQueLaUsa) {
    // The rule depends on where the variable is: x^3/4 has a constant divisor and counts as a
    // constant multiple, while 1/x is a quotient though its dividend is constant. x^3 takes the
    // power rule, but 2^x and x^x, with the variable in the exponent, take logarithmic
    // differentiation.
    const struct {
        const char* ecuacion;
        const char* esperada;  // «regla: parte» que debe aparecer
    } casos[] = {
        {"y = x^2 + Sen(x)", "regla de la suma: x^2+Sin(x)"},
        {"y = x^2 - Cos(x)", "regla de la suma: x^2-Cos(x)"},
        {"y = 3 + x", "derivada de la variable: x"},
        {"y = 5*x^3", "regla del múltiplo constante: 5*x^3"},
        {"y = x^3/4", "regla del múltiplo constante: x^3/4"},
        {"y = -Sen(x)", "regla del múltiplo constante: -Sin(x)"},
        {"y = x^2*Sen(x)", "regla del producto: x^2*Sin(x)"},
        {"y = Sen(x)/x", "regla del cociente: Sin(x)/x"},
        {"y = 1/x", "regla del cociente: 1/x"},
        {"y = x^3", "regla de la potencia: x^3"},
        {"y = x^x", "derivación logarítmica: x^x"},
        {"y = 2^x", "derivación logarítmica: 2^x"},
        {"x^2 + y^2 = 25", "derivación implícita: y"},
        {"y = Sen(x^3)", "derivada del seno: Sin(x^3)"},
        {"y = Cos(x)", "derivada del coseno: Cos(x)"},
        {"y = Tg(x)", "derivada de la tangente: Tg(x)"},
        {"y = Ctg(x)", "derivada de la cotangente: Ctg(x)"},
        {"y = Sec(x)", "derivada de la secante: Sec(x)"},
        {"y = Cosec(x)", "derivada de la cosecante: Cosec(x)"},
        {"y = ArcSen(x)", "derivada del arco seno: ArcSin(x)"},
        {"y = ArcTg(2*x)", "derivada del arco tangente: ArcTg(2*x)"},
        {"y = SenH(x)", "derivada del seno hiperbólico: SinH(x)"},
        {"y = ArcCtgH(x)", "derivada del arco cotangente hiperbólica: ArcCtgH(x)"},
        {"y = Ln(x^2+1)", "derivada del logaritmo neperiano: Ln(x^2+1)"},
        {"y = Log(x)", "derivada del logaritmo decimal: Log(x)"},
        {"y = Raíz(x)", "derivada de la raíz cuadrada: Raíz(x)"},
        {"y = Abs(x-1)", "derivada del valor absoluto: Abs(x-1)"},
    };
    Derivada d;
    d.VarDep("y");
    d.VarInd("x");
    for (const auto& c : casos) {
        const std::string ecuacion = AnsiDeUtf8Literal(c.ecuacion);
        const auto r = Apuntadas(d, ecuacion);
        const std::string esperada = AnsiDeUtf8Literal(c.esperada);
        // Only presence is checked, because the same equation can record other rules for its inner
        // parts.
        EXPECT_NE(std::find(r.begin(), r.end(), esperada), r.end()) << c.ecuacion << " sin «" << c.esperada << "»";
    }
}

// Cada función de la tabla da su propia regla con su nombre, y la parte es la llamada entera.
TEST(ReglasApuntadas, TodasLasFuncionesDeLaTabla) {
    // No names are set: the initial Y and X serve, as case does not matter.
    Derivada d;
    for (const FilaFuncion& f : TablaFunciones()) {
        const std::string llamada = std::string(f.nombre) + "(3*x+1)";
        const auto r = Apuntadas(d, "y = " + llamada);
        // The table's text is compared without conversion, so it must already be in the encoding
        // that NombreRegla returns.
        const std::string esperada = std::string(f.espanol.regla) + ": " + llamada;
        EXPECT_NE(std::find(r.begin(), r.end(), esperada), r.end()) << llamada;
        // The prefix fits both "derivada del" and "derivada de la", and keeps out names such as
        // "regla del producto".
        EXPECT_TRUE(std::string(f.espanol.regla).starts_with("derivada de")) << llamada;
    }
}

// Apuntar no cambia la derivada, y sin pedirlo no se apunta nada.
TEST(ReglasApuntadas, SoloSiSePideYSinCambiarElResultado) {
    for (const char* ecuacion : {"y = x^2*Sen(x)", "x^2 + x*y = Ln(y)", "y = ArcCosH(x/x) + x"}) {
        Derivada sin, con;
        const std::string a = sin.Derivar(ecuacion);
        con.ApuntaReglas(true);
        EXPECT_EQ(con.Derivar(ecuacion), a) << ecuacion;
        auto apuntadas = sin.Apuntadas();
        ASSERT_TRUE(apuntadas) << ecuacion;
        // Without recording, Apuntadas still gives a result and its entries can be walked, but
        // each one has a null rule.
        for (uint32_t e = 0; e < apuntadas->reglas->Entradas(); ++e) EXPECT_EQ(apuntadas->reglas->Regla(e), nullptr);
        ASSERT_TRUE(con.Apuntadas()) << ecuacion;
        // Guards the null checks above: they would also pass if recording never worked, so here
        // the first entry must have its rule.
        EXPECT_NE(con.Apuntadas()->reglas->Regla(0), nullptr) << ecuacion;
    }
    Derivada falla;
    falla.ApuntaReglas(true);
    EXPECT_TRUE(falla.Derivar("y = x +").empty());
    // A failed derivation offers nothing to read even with recording on, so a caller must test the
    // result before using it.
    EXPECT_FALSE(falla.Apuntadas());
}

}  // namespace
}  // namespace calquin
