/*
 * Reduces the case descriptions to one 64-bit hash per block and converts the blocks to and from
 * text. Bloques cuts the sections into ranges, CalculaHashes flattens those ranges into a list
 * whose cases HashesDeCasos hashes on several threads, and the case hashes are then folded in
 * order into their block. TextoRegistro and LeeRegistro share a line format of section, number and
 * hash; the ranges are not stored, so a block that was read lacks them.
 */
#include "Registro.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>

namespace registro {

// Taking h as the starting value lets calls be chained. The unsigned cast keeps bytes above 0x7F
// from being sign-extended into the upper bits.
uint64_t Fnv1a(std::string_view texto, uint64_t h) {
    for (char c : texto) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

std::vector<Bloque> Bloques(const Casos& casos, int64_t cada) {
    std::vector<Bloque> bloques;
    for (const Seccion& s : casos.Secciones()) {
        // Rounds up, so a partial block counts: 130 cases give blocks 0, 1 and 2.
        for (int64_t n = 0; n * kCasosPorBloque < s.casos; ++n) {
            if (cada > 1 && n % cada != 0) continue;
            Bloque b;
            b.seccion = s.nombre;
            b.numero = n;
            b.desde = s.desde + n * kCasosPorBloque;
            // hasta is inclusive. In a section of 130 cases starting at 0, block 2 runs from 128
            // to 129.
            b.hasta = std::min(b.desde + kCasosPorBloque, s.desde + s.casos) - 1;
            bloques.push_back(std::move(b));
        }
    }
    return bloques;
}

std::vector<uint64_t> HashesDeCasos(const Casos& casos, const std::vector<int64_t>& lista, int hilos) {
    // Se reparten tandas de pocos casos, no bloques: unos pocos casos lentos no dejan a los
    // demás hilos esperando al final.
    constexpr std::size_t kTanda = 4;
    // Sized beforehand so that each thread writes to its own elements without a lock, and results
    // keep the order of lista whichever thread finishes first.
    std::vector<uint64_t> hashes(lista.size());
    std::atomic<std::size_t> siguiente{0};
    auto trabaja = [&] {
        for (std::size_t i; (i = siguiente.fetch_add(kTanda)) < lista.size();)
            for (std::size_t j = i; j < std::min(i + kTanda, lista.size()); ++j) hashes[j] = Fnv1a(casos.Describe(lista[j]));
    };
    std::vector<std::thread> grupo;
    // The calling thread works too, so one fewer is started; with hilos at 1 or less it does
    // everything alone.
    for (int h = 1; h < hilos; ++h) grupo.emplace_back(trabaja);
    trabaja();
    for (auto& t : grupo) t.join();
    return hashes;
}

void CalculaHashes(const Casos& casos, std::vector<Bloque>& bloques, int hilos) {
    std::vector<int64_t> lista;
    for (const Bloque& b : bloques)
        for (int64_t c = b.desde; c <= b.hasta; ++c) lista.push_back(c);
    const std::vector<uint64_t> hashes = HashesDeCasos(casos, lista, hilos);

    // El hash del bloque es el de la sucesión de los hashes de sus casos.
    std::size_t k = 0;
    // k runs on across blocks, so this walk must visit the cases in the same order in which lista
    // was filled.
    for (Bloque& b : bloques) {
        uint64_t h = Fnv1a({});
        for (int64_t c = b.desde; c <= b.hasta; ++c, ++k)
        {
            char bytes[8];
            // Low byte first by shifting, so the hash does not depend on the byte order of the
            // machine.
            for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(hashes[k] >> (8 * i));
            h = Fnv1a({bytes, 8}, h);
        }
        b.hash = h;
    }
}

std::string Cabecera(const Casos& casos) {
    std::string s = "semilla " + std::to_string(kSemilla) + " bloque " + std::to_string(kCasosPorBloque);
    for (const Seccion& sec : casos.Secciones())
        s += " " + std::string(sec.nombre) + " " + std::to_string(sec.desde) + " " + std::to_string(sec.casos);
    return s;
}

std::string TextoRegistro(const Casos& casos, const std::vector<Bloque>& bloques) {
    std::string s =
        "# Registro de las salidas de Calquin: un hash FNV-1a de 64 bits por bloque de casos.\n"
        "# No se edita a mano: se rehace con «registro --escribe» (véase LEEME.md).\n";
    s += Cabecera(casos);
    s += '\n';
    char hex[17];
    for (const Bloque& b : bloques) {
        // to_chars writes neither leading zeros nor a terminator, hence the end pointer and the
        // padding: 0x1f gets fourteen zeros in front.
        auto fin = std::to_chars(hex, hex + 16, b.hash, 16).ptr;
        std::string h(hex, fin);
        s += b.seccion + " " + std::to_string(b.numero) + " " + std::string(16 - h.size(), '0') + h + "\n";
    }
    return s;
}

bool LeeRegistro(std::string_view texto, std::vector<Bloque>& bloques, std::string& cabecera) {
    bloques.clear();
    cabecera.clear();
    while (!texto.empty()) {
        auto fin = texto.find('\n');
        std::string_view linea = texto.substr(0, fin);
        texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
        if (linea.empty() || linea[0] == '#') continue;
        if (cabecera.empty()) {
            cabecera = linea;
            continue;
        }
        // The first and last blanks delimit the number. A line with fewer than two is rejected,
        // and bloques keeps what was read before it.
        auto a = linea.find(' '), b = linea.rfind(' ');
        if (a == std::string_view::npos || a == b) return false;
        Bloque k;
        k.seccion = linea.substr(0, a);
        std::string_view n = linea.substr(a + 1, b - a - 1), h = linea.substr(b + 1);
        if (std::from_chars(n.data(), n.data() + n.size(), k.numero).ec != std::errc{}) return false;
        if (std::from_chars(h.data(), h.data() + h.size(), k.hash, 16).ec != std::errc{}) return false;
        bloques.push_back(std::move(k));
    }
    // Text with only comments or blank lines fails; a header without blocks is accepted.
    return !cabecera.empty();
}

}  // namespace registro
