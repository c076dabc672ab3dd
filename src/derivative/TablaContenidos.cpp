#include "derivative/TablaContenidos.h"

namespace calquin {

namespace {

constexpr unsigned kBitsIniciales = 6;
// Una ecuación enorme no deja su tabla al hilo para siempre: 1 << 16 ranuras ocupan 1,5 MB.
constexpr unsigned kBitsConservados = 16;

}  // namespace

// Bits altos del producto: en los contenidos de un nodo entero los bajos valen siempre 0.
std::size_t TablaContenidos::Inicio(const Contenido& c) const {
    const uint64_t h = (uint64_t{c.nodo} << 32 | c.desde) * 0x9E3779B97F4A7C15ull ^
                       (uint64_t{c.hasta} << 1 | c.sinSigno) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<std::size_t>(h >> (64 - bits_));
}

uint32_t TablaContenidos::Busca(const Contenido& c) const {
    if (ranuras_.empty()) return kNinguna;
    const std::size_t mascara = ranuras_.size() - 1;
    for (std::size_t i = Inicio(c);; i = (i + 1) & mascara) {
        const Ranura& r = ranuras_[i];
        if (r.vuelta != vuelta_) return kNinguna;
        if (r.clave == c) return r.entrada;
    }
}

void TablaContenidos::Pon(const Contenido& c, uint32_t entrada) {
    // Ocupada a lo sumo en sus tres cuartas partes: la búsqueda siempre acaba en un hueco.
    if ((usadas_ + 1) * 4 > ranuras_.size() * 3) Crece();
    const std::size_t mascara = ranuras_.size() - 1;
    std::size_t i = Inicio(c);
    while (ranuras_[i].vuelta == vuelta_) i = (i + 1) & mascara;
    ranuras_[i] = {c, entrada, vuelta_};
    ++usadas_;
}

void TablaContenidos::Crece() {
    std::vector<Ranura> antes;
    antes.swap(ranuras_);
    bits_ = antes.empty() ? kBitsIniciales : bits_ + 1;
    ranuras_.assign(std::size_t{1} << bits_, Ranura{});
    const uint32_t vuelta = vuelta_;
    vuelta_ = 1;
    usadas_ = 0;
    for (const Ranura& r : antes)
        if (r.vuelta == vuelta) Pon(r.clave, r.entrada);
}

void TablaContenidos::Vacia() {
    usadas_ = 0;
    if (bits_ > kBitsConservados) {
        ranuras_ = {};
        bits_ = 0;
        vuelta_ = 1;
        return;
    }
    // Al dar la vuelta el contador, las ranuras viejas podrían parecer nuevas.
    if (++vuelta_ == 0) {
        for (Ranura& r : ranuras_) r.vuelta = 0;
        vuelta_ = 1;
    }
}

}  // namespace calquin
