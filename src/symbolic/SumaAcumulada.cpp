#include "symbolic/SumaAcumulada.h"

#include <algorithm>
#include <cstdlib>

#include "symbolic/Coeficiente.h"
#include "symbolic/FormaTexto.h"
#include "symbolic/TablaHash.h"

namespace calquin {

namespace {

bool EsCero(std::string_view t) { return t == "0" || t == "+0" || t == "-0"; }

bool ConSignoDelante(std::string_view t) { return !t.empty() && (t[0] == '+' || t[0] == '-'); }

// Lo que mide escrito detrás de otro término, con su "+" si no lleva signo.
std::size_t Ancho(std::string_view t) { return t.size() + (ConSignoDelante(t) ? 0 : 1); }

// Same value as TablaEntera::kNada; marks the end of a chain and a missing class.
constexpr uint32_t kNinguno = 0xFFFFFFFFu;
// Hasta este número de clases se buscan una a una; más allá, con la tabla.
constexpr std::size_t kClasesSinTabla = 16;

}  // namespace

struct SumaAcumulada::Memoria {
    struct Entrada {
        TerminoPreparado t;
        int64_t orden;
        uint32_t siguiente;  // el siguiente de su clase, en el orden en que entraron
        bool vivo;
    };
    // Los términos de una misma clave, enlazados; los muertos se saltan al recorrerla.
    struct Clase {
        uint32_t clave;
        uint32_t primero;
        uint32_t ultimo;
        uint32_t cursor;  // el siguiente libre en la vuelta marcada
        // Number of the Suma call that last set cursor; if it differs from vuelta_, cursor is
        // stale.
        uint32_t vuelta;
    };
    std::vector<Entrada> entradas;
    std::vector<Clase> clases;
    TablaEntera indice;
    bool conIndice = false;
    // Entries that were zero when added and will be dropped by the next row unless it merges with
    // them.
    std::vector<uint32_t> ceros;
    std::vector<std::pair<uint32_t, uint32_t>> parejas;
    std::vector<uint8_t> emparejado;
    mutable std::vector<uint32_t> orden;
    mutable std::vector<Val> terminos;
    mutable std::string texto;
    std::string unido;

    void Vacia() {
        entradas.clear();
        clases.clear();
        // Emptying the table touches at least 1024 slots, so it is skipped when the table was not
        // used.
        if (conIndice) indice.Vacia();
        conIndice = false;
        ceros.clear();
    }
};

// Defined here because destroying libres_ needs the complete Memoria.
ReservaSumas::ReservaSumas() = default;
ReservaSumas::~ReservaSumas() = default;

std::unique_ptr<SumaAcumulada::Memoria> ReservaSumas::Toma() {
    if (libres_.empty()) return std::make_unique<SumaAcumulada::Memoria>();
    auto m = std::move(libres_.back());
    libres_.pop_back();
    return m;
}

void ReservaSumas::Devuelve(std::unique_ptr<SumaAcumulada::Memoria> m) {
    // Cleared on return, so Toma can hand it out as it is, with its vector capacity kept.
    m->Vacia();
    libres_.push_back(std::move(m));
}

SumaAcumulada::SumaAcumulada(Valores& valores, ReservaSumas& reserva, std::span<const TerminoPreparado> inicial,
                             TerminoPreparado cero)
    : v_(valores), reserva_(reserva), m_(reserva.Toma()), cero_(cero) {
    for (const auto& t : inicial) {
        std::string_view texto = v_.Texto(t.texto);
        if (texto.empty()) continue;
        bool esCero = EsCero(texto);
        Agrega(t, fondo_++);
        if (esCero) m_->ceros.push_back(static_cast<uint32_t>(m_->entradas.size() - 1));
    }
}

// vuelta_ must travel with the memory because the classes hold marks compared against it; the
// source is left with a null m_, which its destructor checks.
SumaAcumulada::SumaAcumulada(SumaAcumulada&& o) noexcept
    : v_(o.v_),
      reserva_(o.reserva_),
      m_(std::move(o.m_)),
      cero_(o.cero_),
      frente_(o.frente_),
      fondo_(o.fondo_),
      vivos_(o.vivos_),
      largo_(o.largo_),
      vuelta_(o.vuelta_) {}

SumaAcumulada::~SumaAcumulada() {
    if (m_) reserva_.Devuelve(std::move(m_));
}

uint32_t SumaAcumulada::Clase(uint32_t clave, bool crea) {
    auto& clases = m_->clases;
    if (!m_->conIndice) {
        for (std::size_t c = 0; c < clases.size(); ++c)
            if (clases[c].clave == clave) return static_cast<uint32_t>(c);
    } else if (uint32_t c = m_->indice.Busca(clave); c != TablaEntera::kNada) {
        return c;
    }
    if (!crea) return kNinguno;
    auto c = static_cast<uint32_t>(clases.size());
    clases.push_back({clave, kNinguno, kNinguno, kNinguno, 0});
    // The 17th class turns the table on and enters all classes so far; later ones are added one by
    // one.
    if (!m_->conIndice && clases.size() > kClasesSinTabla) {
        m_->conIndice = true;
        for (std::size_t k = 0; k < clases.size(); ++k) m_->indice.Guarda(clases[k].clave, static_cast<uint32_t>(k));
    } else if (m_->conIndice) {
        m_->indice.Guarda(clave, c);
    }
    return c;
}

void SumaAcumulada::Agrega(TerminoPreparado t, int64_t orden) {
    // El "+" de un término sin signo se pone al escribir la suma, y sólo si no va el primero.
    largo_ += Ancho(v_.Texto(t.texto));
    ++vivos_;
    const auto i = static_cast<uint32_t>(m_->entradas.size());
    m_->entradas.push_back({t, orden, kNinguno, true});
    auto& c = m_->clases[Clase(t.clave, true)];
    if (c.primero == kNinguno) c.primero = i;
    else m_->entradas[c.ultimo].siguiente = i;
    c.ultimo = i;
}

void SumaAcumulada::Muere(std::size_t i) {
    auto& e = m_->entradas[i];
    e.vivo = false;
    largo_ -= Ancho(v_.Texto(e.t.texto));
    --vivos_;
}

void SumaAcumulada::Suma(std::span<const TerminoPreparado> fila) {
    auto& entradas = m_->entradas;
    ++vuelta_;
    // Parejas (término del total, término de la fila): el k-ésimo de una clave en la fila va
    // con el k-ésimo vivo de esa clave en el total.
    auto& parejas = m_->parejas;
    parejas.clear();
    auto& emparejado = m_->emparejado;
    emparejado.assign(fila.size(), 0);
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (v_.Texto(fila[j].texto).empty()) continue;
        const uint32_t ci = Clase(fila[j].clave, false);
        if (ci == kNinguno) continue;
        auto& c = m_->clases[ci];
        if (c.vuelta != vuelta_) {
            while (c.primero != kNinguno && !entradas[c.primero].vivo) c.primero = entradas[c.primero].siguiente;
            if (c.primero == kNinguno) c.ultimo = kNinguno;
            c.cursor = c.primero;
            c.vuelta = vuelta_;
        }
        while (c.cursor != kNinguno && !entradas[c.cursor].vivo) c.cursor = entradas[c.cursor].siguiente;
        if (c.cursor == kNinguno) continue;
        parejas.emplace_back(c.cursor, static_cast<uint32_t>(j));
        c.cursor = entradas[c.cursor].siguiente;
        emparejado[j] = 1;
    }
    auto antes = [&](const auto& x, const auto& y) { return entradas[x.first].orden < entradas[y.first].orden; };
    if (!std::is_sorted(parejas.begin(), parejas.end(), antes)) std::sort(parejas.begin(), parejas.end(), antes);

    // Los juntados pasan delante de todo, en el orden que tenían.
    const char punto = v_.PuntoDec();
    frente_ -= static_cast<int64_t>(parejas.size());
    int64_t orden = frente_;
    for (const auto& [i, j] : parejas) {
        auto& a = entradas[i];
        std::string s = SumaCoeficientes(v_.Texto(fila[j].coef), v_.Texto(a.t.coef), punto);
        std::string_view resto = v_.Texto(a.t.resto);
        std::string& unido = m_->unido;
        if (resto.empty()) unido = s;
        else FormaTermino(s, resto, unido);
        a.orden = orden++;
        if (unido == "0") {
            Muere(i);
            continue;
        }
        largo_ -= Ancho(v_.Texto(a.t.texto));
        // Con su signo delante, como AplicaSigno('+', unido).
        if (unido[0] != '+' && unido[0] != '-') unido.insert(unido.begin(), '+');
        a.t.texto = v_.Interna(unido);
        largo_ += v_.Texto(a.t.texto).size();
        a.t.coef = s == "1" ? v_.Uno() : s == "-1" ? v_.MenosUno() : v_.InternaCorto(s);
        v_.AnotaTermino(a.t.texto, a.t.coef, a.t.resto);
        if (!((s == "1" || s == "-1") && v_.EmpiezaPorNumero(a.t.resto))) v_.AnotaCoef(a.t.texto, a.t.coef, a.t.resto);
    }
    // Un "0" del total que no se juntó desaparece.
    for (uint32_t i : m_->ceros) {
        if (!entradas[i].vivo || !EsCero(v_.Texto(entradas[i].t.texto))) continue;
        Muere(i);
    }
    m_->ceros.clear();
    for (std::size_t j = 0; j < fila.size(); ++j) {
        if (emparejado[j]) continue;
        std::string_view texto = v_.Texto(fila[j].texto);
        if (texto.empty() || EsCero(texto)) continue;
        Agrega(fila[j], fondo_++);
    }
    if (vivos_ == 0) {
        Agrega(cero_, fondo_++);
        m_->ceros.push_back(static_cast<uint32_t>(entradas.size() - 1));
    }
}

// The pointer goes into entradas, so a later Suma can invalidate it.
const TerminoPreparado* SumaAcumulada::Unico() const {
    if (vivos_ != 1) return nullptr;
    for (const auto& e : m_->entradas)
        if (e.vivo) return &e.t;
    return nullptr;
}

Val SumaAcumulada::Texto() const {
    const auto& entradas = m_->entradas;
    auto& orden = m_->orden;
    orden.clear();
    for (std::size_t i = 0; i < entradas.size(); ++i)
        if (entradas[i].vivo) orden.push_back(static_cast<uint32_t>(i));
    // Sin términos juntados siguen en el orden en que entraron.
    auto antes = [&](uint32_t x, uint32_t y) { return entradas[x].orden < entradas[y].orden; };
    if (!std::is_sorted(orden.begin(), orden.end(), antes)) std::sort(orden.begin(), orden.end(), antes);
    if (orden.empty()) return v_.Cero();
    const Val t0 = entradas[orden[0]].t.texto;
    const std::string_view p0 = v_.Texto(t0);
    const bool mas = p0[0] == '+';
    Val total;
    if (orden.size() == 1) {
        // Un solo término: la suma es él mismo sin su "+", sin escribirla de nuevo.
        if (p0.substr(mas ? 1 : 0) == "-0") return v_.Cero();
        total = v_.SinSigno(t0);
    } else {
        std::string& r = m_->texto;
        r.clear();
        for (uint32_t i : orden) {
            std::string_view t = v_.Texto(entradas[i].t.texto);
            if (!r.empty() && !ConSignoDelante(t)) r += '+';
            r += t;
        }
        std::string_view limpio = r;
        if (limpio[0] == '+') limpio.remove_prefix(1);
        if (limpio == "-0") return v_.Cero();
        total = v_.Interna(limpio);
        if (v_.MerecePorLargo(total)) {
            auto& escritos = m_->terminos;
            escritos.clear();
            for (uint32_t i : orden) escritos.push_back(entradas[i].t.texto);
            v_.AnotaSumaDe(total, escritos);
        }
    }
    if (!v_.TieneSumandos(total)) {
        // Los sumandos son los términos: el primero sin su "+", los demás con su signo.
        auto& terminos = m_->terminos;
        terminos.clear();
        // Cada término cierra sus paréntesis: hay "/" fuera de ellos si lo hay en alguno. El
        // coeficiente es un número: el "/" de un término sólo puede estar en su resto.
        bool fraccion = false;
        for (uint32_t i : orden) {
            const TerminoPreparado& t = entradas[i].t;
            terminos.push_back(terminos.empty() ? t.texto : v_.ConSigno(t.texto));
            fraccion = fraccion || (t.resto != v_.Vacio() && v_.EsFraccion(t.resto));
        }
        if (mas) {
            const TerminoPreparado& t = entradas[orden[0]].t;
            terminos[0] = v_.SinSigno(t0);
            v_.AnotaFraccion(terminos[0], t.resto != v_.Vacio() && v_.EsFraccion(t.resto));
        }
        v_.AnotaSumandos(total, terminos);
        v_.AnotaFraccion(total, fraccion);
    }
    return total;
}

}  // namespace calquin
