/*
 * Cuts an expression text into summands, factors, coefficient, power or fraction by working on
 * token positions instead of raw characters. Piezas tokenizes a text with the lexer and remembers
 * the list; RecorreOperadores walks such a list, tracking the nesting level, and picks the
 * operators outside parentheses; the splitting and wrapping methods act on what it finds. A list
 * returned by Piezas belongs to the cache and lasts only until that is emptied, so the methods
 * here finish with one list before asking for another.
 */
#include "antiguo/ModeloTexto.h"

#include "lexer/AnaLex.h"
#include "base/TextoNumero.h"

namespace calquin::antiguo {

namespace {

// After one of these tokens a plus or minus is the sign of the next factor, so the minus in "x*-y"
// does not separate terms.
bool EsMultiplicativo(Tok t) { return t == Tok::Por || t == Tok::Entre || t == Tok::Elevado; }

// cortes must hold ascending 0-based positions. With quitaCorte the operator is dropped; without
// it, it opens the next piece, so "a+b-c" cut at 1 and 3 gives "a", "+b" and "-c". There is one
// piece more than there are cuts, so an empty text yields one empty piece.
std::vector<std::string> Trozos(std::string_view s, const std::vector<int32_t>& cortes, bool quitaCorte) {
    std::vector<std::string> trozos;
    std::size_t desde = 0;
    for (int32_t c : cortes) {
        auto pos = static_cast<std::size_t>(c);
        trozos.emplace_back(s.substr(desde, pos - desde));
        desde = quitaCorte ? pos + 1 : pos;
    }
    trozos.emplace_back(s.substr(desde));
    return trozos;
}

// El paréntesis de la posición 0 se cierra justo al final.
bool ParentesisEnvuelve(const std::vector<ModeloTexto::Pieza>& piezas, std::size_t largo) {
    if (piezas.empty() || piezas.front().tok != Tok::AbreP || piezas.back().tok != Tok::CierraP) return false;
    // The pair must sit on the first and last characters, because the caller strips exactly one
    // character at each end.
    if (piezas.front().ini != 0 || static_cast<std::size_t>(piezas.back().ini + 1) != largo) return false;
    int nivel = 0;
    for (std::size_t i = 0; i < piezas.size(); ++i) {
        if (piezas[i].tok == Tok::AbreP) ++nivel;
        // In "(a)+(b)" the level is back to 0 at the third piece, so the outer characters are not
        // a pair and stripping them would leave "a)+(b".
        if (piezas[i].tok == Tok::CierraP && --nivel == 0 && i + 1 < piezas.size()) return false;
    }
    return true;
}

}  // namespace

char ModeloTexto::PuntoDec() const { return lexer_.PuntoDec()[0]; }

const std::vector<ModeloTexto::Pieza>& ModeloTexto::Piezas(std::string_view s) {
    // Contents are compared, not addresses, so a caller's buffer that is reused for other text
    // cannot give a stale hit.
    if (ultimo_ && std::string_view(ultimo_->first) == s) return ultimo_->second;
    if (auto it = recuerdo_.find(s); it != recuerdo_.end()) {
        ultimo_ = &*it;
        return it->second;
    }
    // Un tope de caracteres recordados acota la memoria; al llegar a él se empieza de nuevo.
    constexpr std::size_t kCaracteresRecordados = 1000000;
    // With 999990 characters remembered, a new text of 20 empties the cache first and the count
    // restarts at 20. A text longer than the cap is still stored, and the next new text then
    // clears it.
    if (recordados_ + s.size() > kCaracteresRecordados) {
        OlvidaPiezas();
    }
    lexer_.Buffer(s);
    leidas_.clear();
    for (;;) {
        auto tok = static_cast<Tok>(lexer_.SgtToken());
        if (tok == Tok::FinTexto) break;
        const int32_t largo = lexer_.LargoLex();
        // The lexer position is taken as the one just past the token: in "x+12" the number ends at
        // 4, is 2 long and so starts at 2.
        leidas_.push_back({tok, lexer_.PtrBuffer() - largo, largo});
    }
    recordados_ += s.size();
    // Keeping this address is sound because an unordered_map does not move its elements when it
    // grows; OlvidaPiezas, which destroys them, also resets ultimo_.
    ultimo_ = &*recuerdo_.emplace(std::string(s), std::vector<Pieza>(leidas_.begin(), leidas_.end())).first;
    return ultimo_->second;
}

namespace {

// Llama a hallado con la posición de cada operador de ops que BuscaOpr aceptaría, hasta
// que devuelva true.
template <class Hallado>
void RecorreOperadores(std::string_view s, const std::vector<ModeloTexto::Pieza>& piezas, std::string_view ops,
                       Hallado&& hallado) {
    int nivel = 0;
    // Starting with no previous token makes a sign that opens the text count as an operator:
    // "-a+b" reports positions 0 and 2 for "+-".
    Tok anterior = Tok::Ninguno;
    for (const auto& p : piezas) {
        if (p.tok == Tok::AbreP) ++nivel;
        if (p.tok == Tok::CierraP) --nivel;
        // Sólo se mira el texto de los operadores que podrían contar.
        if (nivel == 0 && (((p.tok == Tok::Mas || p.tok == Tok::Menos) && !EsMultiplicativo(anterior)) ||
                           EsMultiplicativo(p.tok))) {
            std::string_view lex = s.substr(static_cast<std::size_t>(p.ini), static_cast<std::size_t>(p.largo));
            bool enOps = (lex.size() == 1 ? ops.find(lex[0]) : ops.find(lex)) != std::string_view::npos;
            if (enOps && hallado(p.ini)) return;
        }
        // Updated at all nesting levels, so that a sign right after a closing parenthesis is seen
        // as a separator.
        anterior = p.tok;
    }
}

}  // namespace

std::vector<int32_t> ModeloTexto::Operadores(std::string_view s, const std::vector<Pieza>& piezas,
                                             std::string_view ops) {
    std::vector<int32_t> encontrados;
    RecorreOperadores(s, piezas, ops, [&](int32_t pos) {
        encontrados.push_back(pos);
        return false;
    });
    return encontrados;
}

// Converts the 0-based positions of the walk to 1-based ones, which leaves 0 free for "none". In
// "a*-b+c" with "+-" the minus belongs to its factor, so the answer is 5.
int32_t ModeloTexto::BuscaOpr(std::string_view s, std::string_view ops, int32_t inicio) {
    int32_t primero = 0;
    RecorreOperadores(s, Piezas(s), ops, [&](int32_t pos) {
        // Earlier operators are passed over rather than starting the walk midway, since the level
        // and the previous token depend on the text from its beginning.
        if (pos + 1 < inicio) return false;
        primero = pos + 1;
        return true;
    });
    return primero;
}

// The pieces keep their operators, so joining them gives the text back: "-a+b*-c" becomes "-a" and
// "+b*-c".
std::vector<std::string> ModeloTexto::SeparaSumandos(std::string_view s) {
    auto cortes = Operadores(s, Piezas(s), "+-");
    // Un signo en la primera posición se queda con el primer término.
    if (!cortes.empty() && cortes.front() == 0) cortes.erase(cortes.begin());
    return Trozos(s, cortes, false);
}

std::vector<std::string> ModeloTexto::SeparaFactores(std::string_view s) {
    return Trozos(s, Operadores(s, Piezas(s), "*·"_ansi), true);
}

// Takes off a leading number only when a product sign or the end follows it. "-3*x" gives "-3" and
// "x", "-x" gives "-1" and "x", "+5" gives "5" and an empty rest. A leading plus is dropped.
ModeloTexto::CoefResto ModeloTexto::SeparaCoef(std::string_view t) {
    const auto& piezas = Piezas(t);
    std::size_t i = 0;
    char signo = 0;
    if (!piezas.empty() && (piezas[0].tok == Tok::Mas || piezas[0].tok == Tok::Menos)) {
        signo = t[static_cast<std::size_t>(piezas[0].ini)];
        i = 1;
    }
    // Removing one character relies on the sign being at position 0, so the term must come without
    // leading blanks.
    auto sinSigno = [&] { return std::string(signo ? t.substr(1) : t); };
    auto unidad = [&] { return std::string(signo == '-' ? "-1" : "1"); };
    if (i >= piezas.size() || piezas[i].tok != Tok::Numero) return {unidad(), sinSigno()};

    const auto& n = piezas[i];
    Tok sigue = i + 1 < piezas.size() ? piezas[i + 1].tok : Tok::FinTexto;
    if (sigue == Tok::Por) {
        std::string coef = signo == '-' ? "-" : "";
        coef += t.substr(static_cast<std::size_t>(n.ini), static_cast<std::size_t>(n.largo));
        // Only the first number is split off: "2*3*x" gives "2" and "3*x".
        return {coef, std::string(t.substr(static_cast<std::size_t>(piezas[i + 1].ini + 1)))};
    }
    if (sigue == Tok::FinTexto) {
        std::string coef = signo == '-' ? "-" : "";
        coef += t.substr(static_cast<std::size_t>(n.ini), static_cast<std::size_t>(n.largo));
        return {coef, ""};
    }
    // "2^x", y también "1/2" dentro de un exponente: el número no es un coeficiente aparte,
    // y tirar lo que sigue haría iguales a 1/2 y 1/3.
    return {unidad(), sinSigno()};
}

// A leading sign also prevents the cut: "-x^2" comes back whole with exponent "1", because the
// sign applies to the power and not to the base.
ModeloTexto::BaseExp ModeloTexto::SeparaPotencia(std::string_view f) {
    const auto& piezas = Piezas(f);
    // "/" también impide el corte: en "x/y^2" la potencia es sólo del denominador.
    if (!Operadores(f, piezas, "+-*·/"_ansi).empty()) return {std::string(f), "1"};
    auto potencias = Operadores(f, piezas, "^");
    if (potencias.empty()) return {std::string(f), "1"};
    // The first "^" cuts, so "x^2^3" gives "x" and "2^3"; the minus in "2^-x" is part of the
    // exponent and does not get in the way.
    auto pos = static_cast<std::size_t>(potencias.front());
    return {std::string(f.substr(0, pos)), std::string(f.substr(pos + 1))};
}

ModeloTexto::Fraccion ModeloTexto::SeparaFraccion(std::string_view s) {
    auto barras = Operadores(s, Piezas(s), "/");
    if (barras.empty()) return {std::string(s), "1"};
    auto pos = static_cast<std::size_t>(barras.front());
    // "(x+1)/(2*y)" gives "x+1" and "2*y", so whoever joins the parts again must put the
    // parentheses back.
    return {QuitaParentesis(s.substr(0, pos)), QuitaParentesis(s.substr(pos + 1))};
}

std::string ModeloTexto::QuitaParentesis(std::string_view s) {
    for (;;) {
        // Testing the end characters first keeps a text with no outer pair away from the lexer and
        // the cache.
        if (s.size() < 2 || s.front() != '(' || s.back() != ')') break;
        const auto& piezas = Piezas(s);
        if (!Operadores(s, piezas, "+-*·/^"_ansi).empty() || !ParentesisEnvuelve(piezas, s.size())) break;
        s = s.substr(1, s.size() - 2);
    }
    return std::string(s);
}

bool ModeloTexto::EsNumero(std::string_view s) {
    const auto& piezas = Piezas(s);
    return piezas.size() == 1 && piezas[0].tok == Tok::Numero;
}

std::optional<double> ModeloTexto::ValorLiteral(std::string_view s) {
    std::string t = QuitaParentesis(s);
    const auto& piezas = Piezas(t);
    bool negativo = false;
    std::size_t i = 0;
    while (i < piezas.size() && (piezas[i].tok == Tok::Mas || piezas[i].tok == Tok::Menos)) {
        if (piezas[i].tok == Tok::Menos) negativo = !negativo;
        ++i;
    }
    // Exactly one piece must remain after the signs. For an empty text or one of signs alone, i
    // equals the size, so the first test already fails and piezas[i] is not read.
    if (i + 1 != piezas.size() || piezas[i].tok != Tok::Numero) return std::nullopt;
    auto valor = ValorNumero(std::string_view(t).substr(static_cast<std::size_t>(piezas[i].ini)), PuntoDec());
    if (!valor) return std::nullopt;
    return negativo ? -*valor : *valor;
}

// The outer parentheses go first, because a bar inside them would not be found: "((-1)/4)" becomes
// "(-1)/4" and then -0.25. A zero denominator gives no value instead of an infinity.
std::optional<double> ModeloTexto::ValorConstante(std::string_view s) {
    std::string t = QuitaParentesis(s);
    if (!EsFraccion(t)) return ValorLiteral(t);
    auto f = SeparaFraccion(t);
    auto n = ValorLiteral(f.num);
    auto d = ValorLiteral(f.den);
    if (!n || !d || *d == 0) return std::nullopt;
    return *n / *d;
}

// A leading sign counts as an operator here: "-2" must become "(-2)", or the sign would apply to
// the finished power.
std::string ModeloTexto::ParentizaBase(std::string_view s) {
    if (BuscaOpr(s, "+-*/^", 1) != 0) return "(" + std::string(s) + ")";
    return std::string(s);
}

// The minus is searched from position 2, so "-x" stays bare, as in "y^-x", while "a-b" and "-x^2"
// are wrapped.
std::string ModeloTexto::ParentizaExp(std::string_view s) {
    if (BuscaOpr(s, "+*/^", 1) != 0 || BuscaOpr(s, "-", 2) != 0) return "(" + std::string(s) + ")";
    return std::string(s);
}

std::string ModeloTexto::ParentizaSuma(std::string_view s) {
    if (BuscaOpr(s, "+-", 1) != 0) return "(" + std::string(s) + ")";
    return std::string(s);
}

}  // namespace calquin::antiguo
