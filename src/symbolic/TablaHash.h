// Tablas de direccionamiento abierto para internar valores, claves y cuentas hechas.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace calquin {

// Mezcla final: cada bit de entrada mueve la mitad de los de salida.
constexpr uint64_t MezclaHash(uint64_t h) {
    h ^= h >> 31;
    h *= 0x7FB5D329728EA185ULL;
    h ^= h >> 27;
    h *= 0x81DADEF4BC2DD44DULL;
    h ^= h >> 33;
    return h;
}

// De ocho en ocho bytes: los textos de los valores son cortos y se internan a millones.
inline uint64_t HashTexto(std::string_view s) {
    constexpr uint64_t kImpar = 0x9E3779B97F4A7C15ULL;
    uint64_t h = s.size() * kImpar;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        h = std::rotl((h ^ w) * kImpar, 31);
    }
    // El resto sin memcpy de largo variable, que es una llamada: con el largo ya mezclado,
    // dos lecturas solapadas (o tres bytes) lo determinan.
    if (const std::size_t n = s.size() - i; n > 0) {
        const char* p = s.data() + i;
        uint64_t w;
        if (n >= 4) {
            uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            w = a | (static_cast<uint64_t>(b) << 32);
        } else {
            w = static_cast<unsigned char>(p[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
                (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
        }
        h = std::rotl((h ^ w) * kImpar, 31);
    }
    return MezclaHash(h);
}

// Conjunto de enteros de 32 bits cuya igualdad decide quien lo usa (el texto de un valor,
// la tupla de una clave): la tabla sólo guarda cada uno con su hash.
class TablaIndices {
public:
    static constexpr uint32_t kVacio = 0xFFFFFFFFu;

    // El índice igual ya guardado, o kVacio; en hueco queda dónde insertarlo.
    template <class Igual>
    uint32_t Busca(uint32_t hash, Igual&& igual, std::size_t& hueco) const {
        const std::size_t mascara = huecos_.size() - 1;
        for (std::size_t i = hash & mascara;; i = (i + 1) & mascara) {
            const Hueco& h = huecos_[i];
            if (h.indice == kVacio) {
                hueco = i;
                return kVacio;
            }
            if (h.hash == hash && igual(h.indice)) return h.indice;
        }
    }
    // Tras un Busca sin hallazgo y sin otra inserción entre medias.
    void Inserta(std::size_t hueco, uint32_t hash, uint32_t indice) {
        huecos_[hueco] = {hash, indice};
        if (++cuantos_ * 4 > huecos_.size() * 3) Crece();
    }
    // Conserva el tamaño: quien se vació una vez volverá a llenarse, y crecer otra vez de
    // poco en poco cuesta más que borrar. Lo que creció por una sola operación enorme se
    // suelta, para no borrar megas en cada vaciado.
    void Vacia() {
        if (huecos_.size() > kGuardados)
            std::vector<Hueco>(kGuardados).swap(huecos_);
        else
            std::fill(huecos_.begin(), huecos_.end(), Hueco{});
        cuantos_ = 0;
    }

private:
    struct Hueco {
        uint32_t hash = 0;
        uint32_t indice = kVacio;
    };
    static constexpr std::size_t kInicial = 1024;
    static constexpr std::size_t kGuardados = std::size_t{1} << 15;

    void Crece() {
        std::vector<Hueco> viejos(huecos_.size() * 2);
        viejos.swap(huecos_);
        const std::size_t mascara = huecos_.size() - 1;
        for (const Hueco& h : viejos) {
            if (h.indice == kVacio) continue;
            std::size_t i = h.hash & mascara;
            while (huecos_[i].indice != kVacio) i = (i + 1) & mascara;
            huecos_[i] = h;
        }
    }

    std::vector<Hueco> huecos_ = std::vector<Hueco>(kInicial);
    std::size_t cuantos_ = 0;
};

// Diccionario de claves de 64 bits (nunca ~0) a enteros de 32 bits.
class TablaEntera {
public:
    static constexpr uint64_t kSinClave = ~uint64_t{0};
    static constexpr uint32_t kNada = 0xFFFFFFFFu;

    std::size_t Cuantos() const { return cuantos_; }
    uint32_t Busca(uint64_t clave) const {
        const std::size_t mascara = huecos_.size() - 1;
        for (std::size_t i = MezclaHash(clave) & mascara;; i = (i + 1) & mascara) {
            if (huecos_[i].clave == clave) return huecos_[i].valor;
            if (huecos_[i].clave == kSinClave) return kNada;
        }
    }
    void Guarda(uint64_t clave, uint32_t valor) {
        const std::size_t mascara = huecos_.size() - 1;
        std::size_t i = MezclaHash(clave) & mascara;
        while (huecos_[i].clave != kSinClave && huecos_[i].clave != clave) i = (i + 1) & mascara;
        if (huecos_[i].clave == kSinClave) {
            huecos_[i].clave = clave;
            if (++cuantos_ * 4 > huecos_.size() * 3) {
                huecos_[i].valor = valor;
                Crece();
                return;
            }
        }
        huecos_[i].valor = valor;
    }
    // Conserva el tamaño: quien se vació una vez volverá a llenarse, y crecer otra vez de
    // poco en poco cuesta más que borrar. Lo que creció por una sola operación enorme se
    // suelta, para no borrar megas en cada vaciado.
    void Vacia() {
        if (huecos_.size() > kGuardados)
            std::vector<Hueco>(kGuardados).swap(huecos_);
        else
            std::fill(huecos_.begin(), huecos_.end(), Hueco{});
        cuantos_ = 0;
    }

private:
    struct Hueco {
        uint64_t clave = kSinClave;
        uint32_t valor = kNada;
    };
    static constexpr std::size_t kInicial = 1024;
    static constexpr std::size_t kGuardados = std::size_t{1} << 15;

    void Crece() {
        std::vector<Hueco> viejos(huecos_.size() * 2);
        viejos.swap(huecos_);
        const std::size_t mascara = huecos_.size() - 1;
        for (const Hueco& h : viejos) {
            if (h.clave == kSinClave) continue;
            std::size_t i = MezclaHash(h.clave) & mascara;
            while (huecos_[i].clave != kSinClave) i = (i + 1) & mascara;
            huecos_[i] = h;
        }
    }

    std::vector<Hueco> huecos_ = std::vector<Hueco>(kInicial);
    std::size_t cuantos_ = 0;
};

}  // namespace calquin
