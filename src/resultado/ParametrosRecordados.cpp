/*
 * Remembers the slider settings of recent documents, one line of ASCII text per document, in
 * numbered slots of a store. Guarda writes the line with TextoRecordado and puts its document
 * first; Lee runs LeeRecordado over the slots until the path matches. Paths and names are
 * percent-encoded so that space, '=' and ',' can act as separators. AjusteValido is applied both
 * on writing and on reading, so stored text that was altered cannot bring in settings outside the
 * limits.
 */
#include "resultado/ParametrosRecordados.h"

#include <charconv>
#include <cmath>

#include "base/NombreVariable.h"
#include "base/TextoNumero.h"
#include "resultado/Parametros.h"

namespace calquin {

namespace {

std::string Clave(int i) { return "Documento" + std::to_string(i + 1); }

// Space, '=', ',' and '%' must stay out of this set: the first three separate the fields of a line
// and the last starts an escape.
bool Libre(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
           c == '_' || c == '-' || c == '~';
}

// Rutas y nombres pueden llevar cualquier byte; el almacén, sólo ASCII sin separadores.
std::string Codifica(std::string_view t) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string r;
    // The unsigned type matters: a byte above 127 held in a signed char would make c >> 4 a
    // negative index.
    for (unsigned char c : t) {
        if (Libre(c)) {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += kHex[c >> 4];
            r += kHex[c & 15];
        }
    }
    return r;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Refuses any raw byte that Codifica would have escaped, so damaged text fails instead of being
// half read. "%20" gives 2 * 16 + 0 = 32, a space.
std::optional<std::string> Decodifica(std::string_view t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            if (!Libre(static_cast<unsigned char>(t[i]))) return std::nullopt;
            r += t[i];
            continue;
        }
        // Two digits must follow the '%'; "%4" at the end of the text is refused.
        if (i + 2 >= t.size()) return std::nullopt;
        const int alto = Hex(t[i + 1]), bajo = Hex(t[i + 2]);
        if (alto < 0 || bajo < 0) return std::nullopt;
        r += static_cast<char>(alto * 16 + bajo);
        i += 2;
    }
    return r;
}

// Without a precision, to_chars gives the shortest text that reads back as the same double, with a
// point whatever the locale.
std::string Numero(double v) {
    char b[40];
    auto [fin, error] = std::to_chars(b, b + sizeof b, v);
    return error == std::errc() ? std::string(b, fin) : "0";
}

// Lo que escribió Numero: signo menos, punto y exponente con e; lo que no cabe no vale.
std::optional<double> LeeNumero(std::string_view t) {
    return ValorDeslizador(t, {.signo = SignoNumero::Menos, .exponenteD = false, .puntoFinal = true});
}

// «valor,desde,hasta,paso»
std::optional<AjusteDeslizador> LeeAjuste(std::string_view t) {
    double n[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t coma = t.find(',');
        // A comma must follow the first three numbers and must not follow the fourth, so both
        // "1,0,5" and "1,0,5,1,2" are refused.
        if ((coma == std::string_view::npos) != (i == 3)) return std::nullopt;
        auto v = LeeNumero(t.substr(0, coma));
        if (!v) return std::nullopt;
        n[i] = *v;
        if (coma != std::string_view::npos) t.remove_prefix(coma + 1);
    }
    const AjusteDeslizador a{n[0], n[1], n[2], n[3]};
    if (!AjusteValido(a)) return std::nullopt;
    return a;
}

}  // namespace

bool AjusteValido(const AjusteDeslizador& a) {
    for (double v : {a.valor, a.desde, a.hasta, a.paso})
        if (!std::isfinite(v) || std::fabs(v) > kMaxValorDeslizador) return false;
    // The step is tested before it divides. From 0 to 10 in steps of 0.5 there are 20 positions to
    // hold against the limit.
    return a.desde < a.hasta && a.paso > 0 && (a.hasta - a.desde) / a.paso <= kMaxPosicionesDeslizador &&
           a.valor >= a.desde && a.valor <= a.hasta;
}

// Path "C:\a b" with slider a at 2, from -5 to 5 in steps of 0.5, gives "C%3A%5Ca%20b
// a=2,-5,5,0.5". Invalid settings are left out and do not count towards the limit.
std::string TextoRecordado(std::string_view ruta, const AjustesDeslizadores& ajustes) {
    std::string t = Codifica(ruta);
    std::size_t escritos = 0;
    for (const auto& [nombre, a] : ajustes) {
        if (escritos == kMaxParametros) break;
        if (!AjusteValido(a)) continue;
        t += ' ' + Codifica(nombre) + '=' + Numero(a.valor) + ',' + Numero(a.desde) + ',' + Numero(a.hasta) + ',' +
             Numero(a.paso);
        ++escritos;
    }
    return t;
}

// A path that cannot be read rejects the whole line, whereas a bad setting is skipped and the
// others survive.
std::optional<std::pair<std::string, AjustesDeslizadores>> LeeRecordado(std::string_view texto) {
    if (texto.size() > kMaxTextoRecordado) return std::nullopt;
    const std::size_t espacio = texto.find(' ');
    auto ruta = Decodifica(texto.substr(0, espacio));
    if (!ruta || ruta->empty()) return std::nullopt;
    std::pair<std::string, AjustesDeslizadores> r{std::move(*ruta), {}};
    std::string_view resto = espacio == std::string_view::npos ? std::string_view() : texto.substr(espacio + 1);
    while (!resto.empty() && r.second.size() < kMaxParametros) {
        const std::size_t fin = resto.find(' ');
        const std::string_view parte = resto.substr(0, fin);
        resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 1);
        const std::size_t igual = parte.find('=');
        if (igual == std::string_view::npos) continue;
        auto nombre = Decodifica(parte.substr(0, igual));
        if (!nombre || ValidaNombreVariable(*nombre, {}, {}) != FalloNombre::Ninguno) continue;
        auto a = LeeAjuste(parte.substr(igual + 1));
        if (!a) continue;
        bool repetido = false;
        // The first of two equal names wins. This comparison does distinguish case.
        for (const auto& [otro, _] : r.second) repetido = repetido || otro == *nombre;
        if (!repetido) r.second.emplace_back(std::move(*nombre), *a);
    }
    return r;
}

// The path must match byte for byte. No store, an empty path or an unknown document all give an
// empty list.
AjustesDeslizadores ParametrosRecordados::Lee(std::string_view ruta) const {
    if (!almacen_ || ruta.empty()) return {};
    for (int i = 0; i < kMaxDocumentosRecordados; ++i)
        if (auto r = LeeRecordado(almacen_->Lee(kSeccionParametros, Clave(i), "")); r && r->first == ruta)
            return std::move(r->second);
    return {};
}

void ParametrosRecordados::Guarda(std::string_view ruta, const AjustesDeslizadores& ajustes) {
    if (!almacen_ || ruta.empty()) return;
    // The saved document takes the first slot and the others keep their order behind it: with A,
    // B, C stored, saving B leaves B, A, C. When the slots are full, a new document pushes out the
    // last one.
    std::vector<std::string> antes, despues{TextoRecordado(ruta, ajustes)};
    for (int i = 0; i < kMaxDocumentosRecordados; ++i) {
        antes.push_back(almacen_->Lee(kSeccionParametros, Clave(i), ""));
        // Lo que no se lee, o es de este documento, deja su sitio.
        auto r = LeeRecordado(antes.back());
        if (r && r->first != ruta && static_cast<int>(despues.size()) < kMaxDocumentosRecordados) despues.push_back(antes.back());
    }
    // Pads with empty strings so that slots no longer needed are cleared, and so that both lists
    // have the same length for the comparison below.
    despues.resize(kMaxDocumentosRecordados);
    // Sólo lo que cambia: cada escritura puede ir al disco.
    for (int i = 0; i < kMaxDocumentosRecordados; ++i)
        if (antes[i] != despues[i]) almacen_->Escribe(kSeccionParametros, Clave(i), despues[i]);
}

// The number must take up the whole text: "2x" is refused because the literal ends after one
// character. Values outside the double range or beyond the slider limit give nothing and are not
// clamped.
std::optional<double> ValorDeslizador(std::string_view texto, FormaNumero forma) {
    const LiteralNumero n = LeeLiteralNumero(texto, 0, forma);
    if (n.largo == 0 || n.largo != texto.size()) return std::nullopt;
    const NumeroConvertido v = ConvierteLiteral(n);
    if (v.rango != RangoNumero::Dentro || std::fabs(v.valor) > kMaxValorDeslizador) return std::nullopt;
    return v.valor;
}

}  // namespace calquin
