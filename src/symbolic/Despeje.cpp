#include "symbolic/Despeje.h"

#include <algorithm>

#include "base/Caracteres.h"

namespace calquin {

namespace {

bool CaracterDeNombre(char c) { return EsAlfaNum(c) || c == '_'; }

bool IgualesSinMayusculas(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Minuscula(x) == Minuscula(y); });
}

// BuscaPalabra(s, w, 1, completa, true) != 0, con completa ya decidida para w: se mira cada
// posición sin preparar la búsqueda de nuevo en cada texto.
bool HayPalabra(std::string_view s, std::string_view w, bool completa) {
    if (w.empty()) return false;
    const char primera = Minuscula(w[0]);
    for (std::size_t pos = 0; pos + w.size() <= s.size(); ++pos) {
        if (Minuscula(s[pos]) != primera) continue;
        std::size_t k = 1;
        while (k < w.size() && Minuscula(s[pos + k]) == Minuscula(w[k])) ++k;
        if (k < w.size()) continue;
        const bool pegadoAntes = pos > 0 && CaracterDeNombre(s[pos - 1]);
        const bool pegadoDespues = pos + w.size() < s.size() && CaracterDeNombre(s[pos + w.size()]);
        if (!completa || (!pegadoAntes && !pegadoDespues)) return true;
        // Como BuscaPalabra: se sigue detrás de la aparición rechazada.
        pos += w.size() - 1;
    }
    return false;
}

}  // namespace

bool EsIdentificador(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), CaracterDeNombre);
}

int32_t BuscaPalabra(std::string_view s, std::string_view w, int32_t inicio, bool completa, bool textual) {
    if (!EsIdentificador(w)) completa = false;
    if (w.empty() || inicio < 1) return 0;
    auto igual = [textual](char a, char b) { return textual ? Minuscula(a) == Minuscula(b) : a == b; };
    for (auto desde = static_cast<std::size_t>(inicio - 1); desde + w.size() <= s.size();) {
        auto it = std::search(s.begin() + static_cast<std::ptrdiff_t>(desde), s.end(), w.begin(), w.end(), igual);
        if (it == s.end()) return 0;
        auto pos = static_cast<std::size_t>(it - s.begin());
        bool pegadoAntes = pos > 0 && CaracterDeNombre(s[pos - 1]);
        bool pegadoDespues = pos + w.size() < s.size() && CaracterDeNombre(s[pos + w.size()]);
        if (!completa || (!pegadoAntes && !pegadoDespues)) return static_cast<int32_t>(pos + 1);
        desde = pos + w.size();
    }
    return 0;
}

std::string LadoAxNb::Texto(const Valores& valores) const {
    std::string t;
    std::size_t desde = 0;
    for (uint32_t fin : fines) {
        t += '+';
        for (std::size_t i = desde; i < fin; ++i) {
            if (i > desde) t += '*';
            t += valores.Texto(piezas[i]);
        }
        desde = fin;
    }
    return t;
}

void DescomponeAxNb(Valores& valores, Val E, std::string_view var, DescomposicionAxNb& d) {
    d.ok = false;
    d.A.piezas.clear();
    d.A.fines.clear();
    d.B.piezas.clear();
    d.B.fines.clear();
    d.N = kSinValor;
    Val ns = kSinValor;
    const bool completa = EsIdentificador(var);
    auto contiene = [&](Val v) { return HayPalabra(valores.Texto(v), var, completa); };
    std::vector<Val>& piezas = d.trozos;
    for (Val termino : valores.Sumandos(E)) {
        auto cr = valores.Coef(termino);
        piezas.assign(1, cr.coef);
        bool tiene = false;
        if (!valores.Texto(cr.resto).empty()) {
            for (Val f : valores.Factores(cr.resto)) {
                auto be = valores.Potencia(f);
                if (contiene(be.exp)) return;
                if (!IgualesSinMayusculas(valores.Texto(be.base), var)) {
                    if (contiene(be.base)) return;
                    piezas.push_back(f);
                    continue;
                }
                // Dos factores de la variable en un término dejarían uno dentro de A.
                if (tiene) return;
                tiene = true;
                if (ns == kSinValor || valores.Texto(ns).empty())
                    ns = be.exp;
                else if (!valores.SonIguales(be.exp, ns))
                    return;
            }
        }
        LadoAxNb& lado = tiene ? d.A : d.B;
        lado.piezas.insert(lado.piezas.end(), piezas.begin(), piezas.end());
        lado.fines.push_back(static_cast<uint32_t>(lado.piezas.size()));
    }
    if (d.A.Vacio()) return;
    d.N = ns == kSinValor ? valores.Vacio() : ns;
    d.ok = true;
}

}  // namespace calquin
