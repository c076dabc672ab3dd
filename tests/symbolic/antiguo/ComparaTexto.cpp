/*
 * Builds a text key for an expression so that two expressions can be compared by comparing keys.
 * The descent goes from sum to terms, factors, and then base and exponent, and returns to the sum
 * level inside brackets and function arguments. Sorting the keys at the sum and product levels
 * removes the effect of order. Keys of sums and products are kept in two maps that share one size
 * count, and the recursion shares the depth control.
 */
#include "antiguo/ComparaTexto.h"

#include <algorithm>
#include <vector>

#include "base/Caracteres.h"

namespace calquin::antiguo {

namespace {

std::string Minusculas(std::string_view s) {
    std::string m(s);
    std::transform(m.begin(), m.end(), m.begin(), Minuscula);
    return m;
}

// El largo delante evita que dos listas distintas den la misma clave al juntarse.
std::string Lista(char tipo, std::vector<std::string> claves) {
    // Sorting makes x+y and y+x agree. The keys "b" and "a" under type S give S{1:a1:b}.
    std::sort(claves.begin(), claves.end());
    std::string r(1, tipo);
    r += '{';
    for (const auto& c : claves) {
        r += std::to_string(c.size());
        r += ':';
        r += c;
    }
    r += '}';
    return r;
}

std::string Atomo(std::string_view s) { return "A" + std::to_string(s.size()) + ":" + Minusculas(s); }

}  // namespace

std::string ComparaTexto::ClaveFraccion(std::string_view s) {
    auto f = modelo_.SeparaFraccion(s);
    return "Q{" + ClaveSuma(f.num) + "/" + ClaveSuma(f.den) + "}";
}

const std::string& ComparaTexto::Recuerda(Recuerdo& r, std::string_view s, std::string clave) {
    constexpr std::size_t kCaracteresRecordados = 2000000;
    // The limit is tested before inserting, and going over it empties both maps. References into
    // them die at that point, which is why the callers return copies.
    if (recordados_ + s.size() + clave.size() > kCaracteresRecordados) OlvidaClaves();
    recordados_ += s.size() + clave.size();
    return r.emplace(std::string(s), std::move(clave)).first->second;
}

// Las mismas bases y restos se comparan una y otra vez al multiplicar sumas: sus claves se
// recuerdan.
std::string ComparaTexto::ClaveSuma(std::string_view s) {
    if (auto it = sumas_.find(s); it != sumas_.end()) return it->second;
    return Recuerda(sumas_, s, CalculaClaveSuma(s));
}

std::string ComparaTexto::CalculaClaveSuma(std::string_view s) {
    ControlProfundidad::Nivel nivel(profundidad_);
    if (modelo_.EsFraccion(s)) return ClaveFraccion(s);
    std::vector<std::string> claves;
    for (const auto& t : modelo_.SeparaSumandos(s)) claves.push_back(ClaveTermino(t));
    return Lista('S', std::move(claves));
}

std::string ComparaTexto::ClaveTermino(std::string_view t) {
    auto cr = modelo_.SeparaCoef(t);
    // The coefficient stays outside the product key: 2*x and 3*x share the remembered product but
    // get different term keys.
    return ClaveProducto(cr.resto) + Minusculas(cr.coef);
}

std::string ComparaTexto::ClaveProducto(std::string_view resto) {
    if (auto it = productos_.find(resto); it != productos_.end()) return it->second;
    std::vector<std::string> claves;
    for (const auto& f : modelo_.SeparaFactores(resto)) claves.push_back(ClaveFactor(f));
    return Recuerda(productos_, resto, Lista('T', std::move(claves)));
}

std::string ComparaTexto::ClaveFactor(std::string_view f) {
    auto be = modelo_.SeparaPotencia(f);
    return "P{" + ClaveBase(be.base) + "^" + ClaveBase(be.exp) + "}";
}

std::string ComparaTexto::ClaveBase(std::string_view b) {
    ControlProfundidad::Nivel nivel(profundidad_);
    if (modelo_.EsFraccion(b)) return ClaveFraccion(b);
    // Copia: la recursión de abajo vuelve a usar el analizador.
    auto piezas = modelo_.Piezas(b);
    // Anything that does not end in a closing bracket at its last character is taken as an atom.
    // The size test also protects the reads of piezas[1] below.
    if (piezas.size() < 2 || piezas.back().tok != Tok::CierraP ||
        static_cast<std::size_t>(piezas.back().ini + 1) != b.size())
        return Atomo(b);
    // El primer paréntesis (tras el nombre de la función, si lo hay) debe cerrarse al final.
    std::size_t abre = piezas[0].tok == Tok::AbreP ? 0 : 1;
    if (piezas[abre].tok != Tok::AbreP) return Atomo(b);
    if (abre == 1 && piezas[0].tok != Tok::Identificador && !EsFuncion(piezas[0].tok)) return Atomo(b);
    int nivelParen = 0;
    for (std::size_t i = abre; i < piezas.size(); ++i) {
        if (piezas[i].tok == Tok::AbreP) ++nivelParen;
        // In "(a)*(b)" the first bracket closes with pieces still to come, so the outer brackets
        // are not a pair and the text stays an atom.
        if (piezas[i].tok == Tok::CierraP && --nivelParen == 0 && i + 1 < piezas.size()) return Atomo(b);
    }
    auto desde = static_cast<std::size_t>(piezas[abre].ini) + 1;
    // For "sin(x)" desde is 4 and the length 6-1-4 = 1, leaving "x"; for "(x+1)" it is 1 and 3.
    std::string interior = ClaveSuma(b.substr(desde, b.size() - 1 - desde));
    if (abre == 0) return "(" + interior + ")";
    return "F{" + Minusculas(b.substr(0, static_cast<std::size_t>(piezas[1].ini))) + "}" + interior;
}

}  // namespace calquin::antiguo
