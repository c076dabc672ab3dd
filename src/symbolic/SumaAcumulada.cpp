#include "symbolic/SumaAcumulada.h"

#include <algorithm>

#include "symbolic/Coeficiente.h"
#include "symbolic/FormaTexto.h"

namespace calquin {

namespace {

bool EsCero(std::string_view t) { return t == "0" || t == "+0" || t == "-0"; }

}  // namespace

SumaAcumulada::SumaAcumulada(Valores& valores, const std::vector<TerminoPreparado>& inicial, TerminoPreparado cero)
    : v_(valores), cero_(cero) {
    for (const auto& t : inicial) {
        std::string_view texto = v_.Texto(t.texto);
        if (texto.empty()) continue;
        bool esCero = EsCero(texto);
        Agrega(t, fondo_++);
        if (esCero) ceros_.push_back(entradas_.size() - 1);
    }
}

void SumaAcumulada::Agrega(TerminoPreparado t, int64_t orden) {
    std::string_view texto = v_.Texto(t.texto);
    if (texto.empty() || (texto[0] != '+' && texto[0] != '-')) t.texto = v_.Interna(AplicaSigno('+', texto));
    largo_ += v_.Texto(t.texto).size();
    ++vivos_;
    clases_[t.clave].push_back(entradas_.size());
    entradas_.push_back({t, orden, true});
}

void SumaAcumulada::Muere(std::size_t i) {
    entradas_[i].vivo = false;
    largo_ -= v_.Texto(entradas_[i].t.texto).size();
    --vivos_;
}

void SumaAcumulada::Suma(const std::vector<TerminoPreparado>& fila) {
    // Parejas (término del total, término de la fila): el k-ésimo de una clave en la fila va
    // con el k-ésimo de esa clave en el total.
    std::unordered_map<const std::vector<std::size_t>*, std::size_t> tomados;
    std::vector<std::pair<std::size_t, std::size_t>> parejas;
    std::vector<bool> emparejado(fila.size(), false);
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (v_.Texto(fila[j].texto).empty()) continue;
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
    const char punto = v_.PuntoDec();
    frente_ -= static_cast<int64_t>(parejas.size());
    int64_t orden = frente_;
    std::vector<std::vector<std::size_t>*> tocadas;
    for (const auto& [i, j] : parejas) {
        auto& a = entradas_[i];
        std::string s = SumaCoeficientes(v_.Texto(fila[j].coef), v_.Texto(a.t.coef), punto);
        std::string_view resto = v_.Texto(a.t.resto);
        std::string unido = resto.empty() ? s : FormaTermino(s, resto);
        a.orden = orden++;
        if (unido == "0") {
            Muere(i);
            tocadas.push_back(&clases_[a.t.clave]);
            continue;
        }
        largo_ -= v_.Texto(a.t.texto).size();
        a.t.texto = v_.Interna(AplicaSigno('+', unido));
        largo_ += v_.Texto(a.t.texto).size();
        a.t.coef = v_.Interna(s);
    }
    // Un "0" del total que no se juntó desaparece.
    for (std::size_t i : ceros_) {
        if (!entradas_[i].vivo || !EsCero(v_.Texto(entradas_[i].t.texto))) continue;
        Muere(i);
        tocadas.push_back(&clases_[entradas_[i].t.clave]);
    }
    ceros_.clear();
    for (auto* lista : tocadas) std::erase_if(*lista, [&](std::size_t i) { return !entradas_[i].vivo; });
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (emparejado[j]) continue;
        std::string_view texto = v_.Texto(fila[j].texto);
        if (texto.empty() || EsCero(texto)) continue;
        Agrega(fila[j], fondo_++);
    }
    if (vivos_ == 0) {
        Agrega(cero_, fondo_++);
        ceros_.push_back(entradas_.size() - 1);
    }
}

const TerminoPreparado* SumaAcumulada::Unico() const {
    if (vivos_ != 1) return nullptr;
    for (const auto& e : entradas_)
        if (e.vivo) return &e.t;
    return nullptr;
}

Val SumaAcumulada::Texto() const {
    std::vector<std::size_t> orden;
    orden.reserve(vivos_);
    for (std::size_t i = 0; i < entradas_.size(); ++i)
        if (entradas_[i].vivo) orden.push_back(i);
    std::sort(orden.begin(), orden.end(),
              [&](std::size_t x, std::size_t y) { return entradas_[x].orden < entradas_[y].orden; });
    std::string r;
    r.reserve(largo_);
    for (std::size_t i : orden) r += v_.Texto(entradas_[i].t.texto);
    if (r.empty()) return v_.Cero();
    return v_.Interna(LimpiaSigno(r));
}

}  // namespace calquin
