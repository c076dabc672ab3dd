// El motor de nodos da byte a byte lo que daba el de texto: resultados, errores y pasos.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "antiguo/Derivada.h"
#include "antiguo/ReglasDerivada.h"
#include "antiguo/TextoExpresion.h"
#include "derivative/DesarrolloDerivada.h"
#include "derivative/ReglasDerivada.h"
#include "syntax/SintaxExp.h"
#include "derivative/Derivada.h"
#include "symbolic/ErroresCalc.h"

namespace calquin {
namespace {

// Ecuaciones al azar de todo el lenguaje, con semilla fija y sin depender de la biblioteca.
class Ecuaciones {
public:
    // The seed is the whole starting state; each draw moves estado_ on, so an extra draw anywhere
    // changes the equations that follow.
    explicit Ecuaciones(uint64_t semilla) : estado_(semilla) {}

    std::string Siguiente() {
        std::string e = Expresion(1 + (Hasta(4) == 0)) + Blanco() + "=" + Blanco() + Expresion(Hasta(2));
        // Three draws in twelve alter the layout with a comment before, a split line or lines
        // after; the other nine leave the equation on one line.
        switch (Hasta(12)) {
            case 0: return "' comentario\r\n" + e;
            case 1: {
                // Partida con continuación tras un operador.
                std::size_t p = e.find_first_of("+*");
                // Without a + or a * there is nowhere to split, and the equation goes out whole.
                if (p != std::string::npos) e.insert(p + 1, " _\r\n  ");
                return e;
            }
            case 2: return e + "\r\n\r\n' fin";
            default: return e;
        }
    }

private:
    uint64_t Azar() {
        // These are the steps of SplitMix64. Unsigned arithmetic wraps modulo 2^64, so the sum and
        // the products may overflow without harm.
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n-1; n must be positive, since 0 would divide by zero.
    int Hasta(int n) { return static_cast<int>(Azar() % static_cast<uint64_t>(n)); }
    std::string Blanco() { return Hasta(3) == 0 ? " " : ""; }

    // hondo bounds the nesting. It passes unchanged through Termino and Factor and drops by one in
    // parentheses, function arguments and exponents, which is what ends the recursion. Above 1
    // there are up to two further terms, otherwise one at most.
    std::string Expresion(int hondo) {
        std::string s = Termino(hondo);
        for (int n = Hasta(hondo > 1 ? 3 : 2); n > 0; --n) s += (Hasta(2) ? "+" : "-") + Blanco() + Termino(hondo);
        return s;
    }
    std::string Termino(int hondo) {
        static const char* const ops[] = {"*", "*", "/", "\xB7", "*-", "/-"};
        std::string s = Factor(hondo);
        for (int n = Hasta(hondo > 1 ? 3 : 2); n > 0; --n) s += ops[Hasta(6)] + Factor(hondo);
        return s;
    }
    std::string Factor(int hondo) {
        static const char* const signos[] = {"", "", "", "", "-", "--", "+", "-+-", "+-"};
        std::string s = signos[Hasta(9)] + Primario(hondo);
        // One factor in six carries one or two exponents, so chains such as x^2^-3 appear. With
        // hondo at 0 the exponent receives -1, which Primario treats like 0.
        for (int n = Hasta(6) == 0 ? 1 + Hasta(2) : 0; n > 0; --n) s += (Hasta(4) ? "^" : "^-") + Primario(hondo - 1);
        return s;
    }
    std::string Primario(int hondo) {
        static const char* const hojas[] = {"x", "y", "X", "Y", "z", "a_1", "2", "3", "0.5", "1.5E-3", "2e+1",
                                            "10", "pi", "PI", "e", "E", "0", "1", "t", "xx", "x2e", "\xF1"};
        static const char* const funciones[] = {
            "Log", "Ln", "Sin", "Cos", "Tg", "Sec", "Cosec", "Ctg", "ArcSin", "ArcCos", "ArcTg", "ArcSec",
            "ArcCosec", "ArcCtg", "SinH", "CosH", "TgH", "SecH", "CosecH", "CtgH", "ArcSinH", "ArcCosH",
            "ArcTgH", "ArcSecH", "ArcCosecH", "ArcCtgH", "sin", "COS", "tgh", "arcsec"};
        // At depth 0 or less k is 0 without a draw, and a leaf always comes out. Above that, six
        // draws in ten give a leaf, two a parenthesis and two a function.
        int k = hondo > 0 ? Hasta(10) : 0;
        if (k <= 5) return hojas[Hasta(std::size(hojas))];
        if (k <= 7) return "(" + Expresion(hondo - 1) + ")";
        return std::string(funciones[Hasta(std::size(funciones))]) + "(" + Expresion(hondo - 1) + ")";
    }

    uint64_t estado_;
};

struct Variables {
    const char* dep;
    const char* ind;
};

constexpr int32_t kNoSeDespejo = kBaseErrores + 3;

bool EsSinValor(int32_t n) {
    return n == NumeroError(ErrorCalc::DivisionPorCero) || n == kErrDivisionCero || n == kErrArgumento;
}

bool EsLimite(int32_t n) {
    return n == NumeroError(ErrorCalc::DemasiadoAnidada) || n == NumeroError(ErrorCalc::DemasiadoLarga);
}

template <class D>
void Configura(D& d, const Variables& v, bool pasos) {
    // While VarInd is being set the dependent variable is called q_tmp, a name no pair in
    // kVariables uses, so the new independent name cannot clash with the previous dependent one.
    d.VarDep("q_tmp");
    d.VarInd(v.ind);
    d.VarDep(v.dep);
    d.PasToPas(pasos);
}

// Los nombres raros también: una variable que se llama como la constante e o como una función.
constexpr Variables kVariables[] = {{"y", "x"}, {"x", "y"}, {"Y", "t"}, {"y", "e"}, {"Sin", "x"}, {"y", "xx"}};

// Each equation goes through both engines, without and with steps, on new objects. Text, error
// number, description, line and each step must match, apart from the two exceptions explained
// inside. Ten differences end the loop, to keep the report readable.
TEST(ContrasteMotores, MismosResultadosErroresYPasos) {
#ifdef CALQUIN_SANITIZE
    constexpr int kCuantas = 200;
#else
    constexpr int kCuantas = 1500;
#endif
    Ecuaciones generador(20261218);
    int distintas = 0;
    int sinValor = 0;
    for (int i = 0; i < kCuantas && distintas < 10; ++i) {
        const std::string ecuacion = generador.Siguiente();
        // The pairs take turns by index: with six of them, equation 6 uses y/x again, like
        // equation 0.
        const Variables& v = kVariables[static_cast<std::size_t>(i) % std::size(kVariables)];
        for (bool pasos : {false, true}) {
            antiguo::Derivada antes;
            Derivada ahora;
            Configura(antes, v, pasos);
            Configura(ahora, v, pasos);
            const std::string r1 = antes.Derivar(ecuacion);
            const std::string r2 = ahora.Derivar(ecuacion);
            // Una parte constante sin valor se dice ahora con su lugar, antes de derivar.
            if (EsSinValor(ahora.ErrNumber()) && ahora.ErrLin() >= 0 && !EsSinValor(antes.ErrNumber())) {
                // These cases are counted but not compared, because the two engines differ here on
                // purpose.
                ++sinValor;
                continue;
            }
            // El calculador que para en un límite ya no se lee «No se pudo despejar».
            const bool limite = antes.ErrNumber() == kNoSeDespejo && EsLimite(ahora.ErrNumber());
            // The limit excuses only the number and the description; the text, the line and the
            // number of steps must still agree.
            bool igual = r1 == r2 && (limite || (antes.ErrNumber() == ahora.ErrNumber() &&
                                                 antes.ErrDesc() == ahora.ErrDesc())) &&
                         antes.ErrLin() == ahora.ErrLin() && antes.Pasos() == ahora.Pasos();
            // Steps are numbered from 1, and the counts are already known to be equal if igual
            // still holds. The first different step ends the loop.
            for (int16_t k = 1; igual && k <= antes.Pasos(); ++k) igual = antes.Paso(k) == ahora.Paso(k);
            if (igual) continue;
            ++distintas;
            ADD_FAILURE() << v.dep << "/" << v.ind << (pasos ? " con pasos: " : ": ") << ecuacion << "\n  antes: " << r1
                          << " (" << antes.ErrNumber() << ")\n  ahora: " << r2 << " (" << ahora.ErrNumber() << ")";
            for (int16_t k = 1; k <= std::max(antes.Pasos(), ahora.Pasos()); ++k)
                if (antes.Paso(k) != ahora.Paso(k))
                    ADD_FAILURE() << "  paso " << k << "\n    antes: " << antes.Paso(k) << "\n    ahora: " << ahora.Paso(k);
        }
    }
    RecordProperty("sin_valor", sinValor);
}

// Sin el calculador caben muchas más: el texto desarrollado y cada paso, byte a byte.
TEST(ContrasteMotores, MismoDesarrolloYMismosPasos) {
#ifdef CALQUIN_SANITIZE
    constexpr int kCuantas = 4000;
#else
    constexpr int kCuantas = 60000;
#endif
    Ecuaciones generador(7);
    SintaxExp sintax;
    int distintas = 0;
    for (int i = 0; i < kCuantas && distintas < 10; ++i) {
        const std::string ecuacion = generador.Siguiente();
        // Only equations that pass the syntax get here; the previous test also compares the
        // errors.
        if (!sintax.SintaxEcu(ecuacion)) continue;
        const Variables& v = kVariables[static_cast<std::size_t>(i) % std::size(kVariables)];
        const std::string& expr = sintax.Expr();
        const std::size_t igual = expr.find('=');
        // The parentheses keep the sign of the whole right side: «y = a-b» becomes «y-(a-b)»,
        // whereas without them b would be subtracted too.
        const std::string inicial = expr.substr(0, igual) + "-(" + expr.substr(igual + 1) + ")";

        antiguo::ReglasDerivada antes(v.dep, v.ind);
        std::vector<std::string> pasosAntes;
        // In the old engine «@(» and «)@» enclose what is still to be derived. Each turn records
        // the current text as a step and then expands one mark, until no @ is left.
        std::string texto = "@(" + inicial + ")@";
        while (texto.find('@') != std::string::npos) {
            std::string paso = texto;
            // The marks are changed to D( and ) only in the copy; texto must keep them, because
            // ExpandePrimera works on it and the loop condition looks for them.
            for (std::size_t p; (p = paso.find("@(")) != std::string::npos;) paso.replace(p, 2, "D(");
            for (std::size_t p; (p = paso.find(")@")) != std::string::npos;) paso.replace(p, 2, ")");
            pasosAntes.push_back(std::string(antiguo::QuitaParentesis(paso)) + " = ");
            texto = antes.ExpandePrimera(texto);
        }

        Arbol arbol;
        ReglasDerivada ahora(arbol, v.dep, v.ind);
        auto raiz = LeeArbol(arbol, inicial);
        ASSERT_TRUE(raiz) << inicial;
        std::vector<std::string> pasosAhora;
        DesarrolloDerivada desarrollo(ahora, nullptr);
        std::string conPasos = desarrollo.ConPasos(Contenido{*raiz}, [&](std::string p) { pasosAhora.push_back(p); });
        // If the limits do not suffice, the substitute text matches no development, so the case
        // counts as a difference instead of passing unnoticed.
        std::string completo = desarrollo.Completo(Contenido{*raiz}, 1 << 26, 1 << 22).value_or("(sin sitio)");
        // Three developments must coincide, the old one, the one with steps and the one done at
        // once, and so must both lists of steps, in order and in number.
        if (texto == conPasos && texto == completo && pasosAntes == pasosAhora) continue;
        ++distintas;
        ADD_FAILURE() << v.dep << "/" << v.ind << ": " << inicial << "\n  antes:     " << texto << "\n  con pasos: "
                      << conPasos << "\n  completo:  " << completo;
    }
}

}  // namespace
}  // namespace calquin
