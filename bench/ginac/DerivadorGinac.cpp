/*
 * Turns "F = G" into F - G and differentiates it implicitly; exceptions thrown on the way become
 * an empty result.
 */
#include "DerivadorGinac.h"

#include <sstream>

namespace medida {

namespace {

GiNaC::symtab Tabla(const GiNaC::symbol& x, const GiNaC::symbol& y) {
    GiNaC::symtab t;
    t["x"] = x;
    t["y"] = y;
    t["Pi"] = GiNaC::Pi;
    return t;
}

}  // namespace

// The parser takes the symbols from the table, so x_ and y_ must be declared before it. The true
// makes it strict: an unknown name throws instead of creating a symbol.
DerivadorGinac::DerivadorGinac() : lee_(Tabla(x_, y_), true) {}

std::optional<GiNaC::ex> DerivadorGinac::Derivada(const std::string& linea) {
    try {
        const auto igual = linea.find('=');
        if (igual == std::string::npos) return std::nullopt;
        // For "x*y = 1" this is x*y - 1, and the result is -y/x.
        const GiNaC::ex f = lee_(linea.substr(0, igual)) - lee_(linea.substr(igual + 1));
        return -f.diff(x_) / f.diff(y_);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool DerivadorGinac::Deriva(const std::string& linea, std::string& salida) {
    std::optional<GiNaC::ex> d = Derivada(linea);
    if (!d) return false;
    std::ostringstream s;
    s << *d << '\n';
    salida += s.str();
    return true;
}

}  // namespace medida
