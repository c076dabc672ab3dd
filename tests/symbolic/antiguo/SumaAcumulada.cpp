/*
 * Keeps a running sum of terms and adds rows to it, joining terms whose rest has the same key.
 * Entries are marked dead rather than erased, so the indices held by key and in the list of zeros
 * stay valid. Order is a number apart from the storage: joined terms take values from the falling
 * front, new ones from the rising back, and sorting waits until the text is asked for.
 */
#include "antiguo/SumaAcumulada.h"

#include <algorithm>

#include "antiguo/FormaTexto.h"
#include "symbolic/NumeroSeguro.h"
#include "base/TextoNumero.h"
#include "base/InformeError.h"

namespace calquin::antiguo {

namespace {

bool EsCero(std::string_view t) { return t == "0" || t == "+0" || t == "-0"; }

// A coefficient without a value stops the sum with an overflow error, so no made-up number enters
// the total.
double Valor(std::string_view coef, char puntoDec) {
    auto v = ValorNumero(coef, puntoDec);
    if (!v) throw Fallo(kErrDesbordamiento);
    return *v;
}

}  // namespace

SumaAcumulada::SumaAcumulada(std::vector<TerminoPreparado> inicial, TerminoPreparado cero, char puntoDec)
    : cero_(std::move(cero)), puntoDec_(puntoDec) {
    for (auto& t : inicial) {
        if (t.texto.empty()) continue;
        // Tested before the move, since Agrega takes over the contents of the term.
        bool cero = EsCero(t.texto);
        Agrega(std::move(t), fondo_++);
        if (cero) ceros_.push_back(entradas_.size() - 1);
    }
}

void SumaAcumulada::Agrega(TerminoPreparado t, int64_t orden) {
    t.texto = AplicaSigno('+', t.texto);
    largo_ += t.texto.size();
    ++vivos_;
    // The key is read and the index taken before the term is moved in, so the index is that of the
    // new entry.
    clases_[t.clave].push_back(entradas_.size());
    entradas_.push_back({std::move(t), orden, true});
}

// To be called once per living entry, or the counters would fall twice. It leaves the index in its
// key list; Suma removes it afterwards.
void SumaAcumulada::Muere(std::size_t i) {
    entradas_[i].vivo = false;
    largo_ -= entradas_[i].t.texto.size();
    --vivos_;
}

// If the total has 2 of x and 3 of y and the row brings 4 of y and 1 of z, y becomes 7 and moves
// to the front, giving the order y, x, z.
void SumaAcumulada::Suma(std::vector<TerminoPreparado> fila) {
    // Parejas (término del total, término de la fila): el k-ésimo de una clave en la fila va
    // con el k-ésimo de esa clave en el total.
    std::unordered_map<const std::vector<std::size_t>*, std::size_t> tomados;
    std::vector<std::pair<std::size_t, std::size_t>> parejas;
    std::vector<bool> emparejado(fila.size(), false);
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (fila[j].texto.empty()) continue;
        auto it = clases_.find(fila[j].clave);
        if (it == clases_.end()) continue;
        std::size_t& k = tomados[&it->second];
        if (k >= it->second.size()) continue;
        parejas.emplace_back(it->second[k++], j);
        emparejado[j] = true;
    }
    std::sort(parejas.begin(), parejas.end(), [&](const auto& x, const auto& y) {
        return entradas_[x.first].orden < entradas_[y.first].orden;
    });

    // Los juntados pasan delante de todo, en el orden que tenían.
    frente_ -= static_cast<int64_t>(parejas.size());
    int64_t orden = frente_;
    std::vector<std::vector<std::size_t>*> tocadas;
    for (const auto& [i, j] : parejas) {
        auto& a = entradas_[i];
        std::string s = TextoNumero(num::Suma(Valor(fila[j].coef, puntoDec_), Valor(a.t.coef, puntoDec_)), puntoDec_);
        std::string unido = a.t.resto.empty() ? s : FormaTermino(s, a.t.resto);
        a.orden = orden++;
        if (unido == "0") {
            Muere(i);
            tocadas.push_back(&clases_[a.t.clave]);
            continue;
        }
        largo_ -= a.t.texto.size();
        a.t.texto = AplicaSigno('+', unido);
        largo_ += a.t.texto.size();
        a.t.coef = std::move(s);
    }
    // Un "0" del total que no se juntó desaparece.
    for (std::size_t i : ceros_) {
        // A zero that was joined with another number in this row no longer reads as zero and
        // stays.
        if (!entradas_[i].vivo || !EsCero(entradas_[i].t.texto)) continue;
        Muere(i);
        tocadas.push_back(&clases_[entradas_[i].t.clave]);
    }
    ceros_.clear();
    for (auto* lista : tocadas) std::erase_if(*lista, [&](std::size_t i) { return !entradas_[i].vivo; });
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (emparejado[j] || fila[j].texto.empty() || EsCero(fila[j].texto)) continue;
        Agrega(std::move(fila[j]), fondo_++);
    }
    if (vivos_ == 0) {
        Agrega(cero_, fondo_++);
        ceros_.push_back(entradas_.size() - 1);
    }
}

std::vector<std::size_t> SumaAcumulada::EnOrden() const {
    std::vector<std::size_t> v;
    v.reserve(vivos_);
    for (std::size_t i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].vivo) v.push_back(i);
    std::sort(v.begin(), v.end(), [&](std::size_t x, std::size_t y) { return entradas_[x].orden < entradas_[y].orden; });
    return v;
}

// The pointer leads into the entries, so it must not be kept across a later call to Suma.
const TerminoPreparado* SumaAcumulada::Unico() const {
    if (vivos_ != 1) return nullptr;
    for (const auto& e : entradas_)
        if (e.vivo) return &e.t;
    return nullptr;
}

std::string SumaAcumulada::Texto() const {
    std::string r;
    r.reserve(largo_);
    for (std::size_t i : EnOrden()) r += entradas_[i].t.texto;
    return r.empty() ? "0" : LimpiaSigno(r);
}

}  // namespace calquin::antiguo
