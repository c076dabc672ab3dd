// registro: escribe, compara o vuelca el registro de las salidas del programa.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Casos.h"
#include "Registro.h"
#include "editor/Codificacion.h"

namespace {

using namespace registro;

// Printed on stderr, followed by exit code 2, when an argument is unknown, a value is missing or
// no order is given.
const char* const kUso =
    "Uso: registro [--hilos N] [--registro ARCHIVO] [--textos ARCHIVO] ORDEN\n"
    "  --escribe            calcula el registro y lo escribe en ARCHIVO\n"
    "  --compara [--cada N] compara con ARCHIVO (con --cada, un bloque de cada N)\n"
    "  --vuelca DESDE HASTA escribe los casos DESDE..HASTA (incluido) con sus salidas\n"
    "  --hashes             escribe «caso hash» de cada caso, para comparar dos programas\n"
    "  --lentos N DESDE HASTA  mide cada caso del tramo y escribe los N más lentos\n";

// Opens in binary mode so the bytes arrive unchanged, with no line-end translation on Windows. If
// the file cannot be opened, texto keeps its old content.
bool LeeArchivo(const std::string& ruta, std::string& texto) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    // With an empty file this insertion sets the fail bit of s, but s.str() still gives an empty
    // string, so an empty file counts as read.
    s << f.rdbuf();
    texto = s.str();
    return true;
}

// Returns -1 for anything that is not a hex digit, so TextoDeLinea can test both digits before it
// combines them.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Una línea de la lista: UTF-8 con los escapes de Muestra; \xNN es un byte Windows-1252.
std::string TextoDeLinea(std::string_view linea) {
    // tramo gathers UTF-8 bytes up to the next escape and vacia converts them in one go: a
    // multibyte character must reach AnsiDeUtf8 whole, and the bytes made by escapes must not pass
    // through the conversion.
    std::string ansi, tramo;
    auto vacia = [&] {
        ansi += calquin::AnsiDeUtf8(tramo);
        tramo.clear();
    };
    for (std::size_t i = 0; i < linea.size(); ++i) {
        // A backslash that ends the line has nothing to escape, so it is kept as an ordinary
        // character.
        if (linea[i] != '\\' || i + 1 == linea.size()) {
            tramo += linea[i];
            continue;
        }
        char c = linea[++i];
        // The pending text goes out before the escaped byte, otherwise the two would change places
        // in the result.
        vacia();
        // A character with no meaning of its own stands for itself, so a doubled backslash gives
        // one, and \x without two hex digits after it gives a plain x.
        if (c == 'r') ansi += '\r';
        else if (c == 'n') ansi += '\n';
        else if (c == 't') ansi += '\t';
        else if (c == 'x' && i + 2 < linea.size() + 0 && Hex(linea[i + 1]) >= 0 && Hex(linea[i + 2]) >= 0) {
            // For \xED this is 14 * 16 + 13 = 237. At this point i is on the x, so skipping two
            // more leaves it on the last digit and the loop moves past it.
            ansi += static_cast<char>(Hex(linea[i + 1]) * 16 + Hex(linea[i + 2]));
            i += 2;
        } else ansi += c;
    }
    vacia();
    return ansi;
}

// Ends the process with code 2 if the list cannot be read, so callers need not check for failure.
std::vector<std::string> LeeTextos(const std::string& ruta) {
    std::string todo;
    if (!LeeArchivo(ruta, todo)) {
        std::cerr << "registro: no se puede leer " << ruta << "\n";
        std::exit(2);
    }
    std::vector<std::string> textos;
    std::istringstream s(todo);
    for (std::string linea; std::getline(s, linea);) {
        // Both checks look at the raw line, before escapes are decoded: a text that must start
        // with # can be written as \#, which TextoDeLinea turns into #.
        if (linea.empty() || linea[0] == '#') continue;
        textos.push_back(TextoDeLinea(linea));
    }
    return textos;
}

// Zero-padded to a fixed width: 255 gives 00000000000000ff. The buffer holds those 16 digits and
// the final null.
std::string Hex16(uint64_t h) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
}

// Returns 0 if every recalculated block matches, 1 if some block differs or the record belongs to
// other cases, and 2 if the record cannot be read or parsed.
int Compara(const Casos& casos, const std::string& ruta, int64_t cada, int hilos, const char* programa) {
    std::string texto, cabecera;
    std::vector<Bloque> guardados;
    if (!LeeArchivo(ruta, texto) || !LeeRegistro(texto, guardados, cabecera)) {
        std::cerr << "registro: no se puede leer el registro " << ruta << "\n";
        return 2;
    }
    // Checked before the costly hashing: with other sections or sizes the block numbers would not
    // refer to the same cases and the differences would mean nothing.
    if (cabecera != Cabecera(casos)) {
        std::cerr << "registro: el registro es de otros casos (cambió el generador o la lista de textos).\n"
                  << "  guardado: " << cabecera << "\n  ahora:    " << Cabecera(casos) << "\n"
                  << "Rehágalo con «" << programa << " --escribe» si el cambio es a propósito.\n";
        return 1;
    }
    auto inicio = std::chrono::steady_clock::now();
    std::vector<Bloque> bloques = Bloques(casos, cada);
    CalculaHashes(casos, bloques, hilos);
    double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

    // Holds pointers into bloques, so that vector must not grow or be reordered from here on.
    std::vector<const Bloque*> distintos;
    for (const Bloque& b : bloques) {
        // Matches by section and number, not by position, because with cada > 1 bloques holds only
        // some of the saved blocks. Saved blocks that were not recalculated are not looked at.
        auto g = std::find_if(guardados.begin(), guardados.end(),
                              [&](const Bloque& x) { return x.seccion == b.seccion && x.numero == b.numero; });
        // A block that is absent from the record counts as different.
        if (g == guardados.end() || g->hash != b.hash) distintos.push_back(&b);
    }
    std::cout << "registro: " << bloques.size() << " bloques comparados en " << segundos << " s con " << hilos
              << " hilos\n";
    if (distintos.empty()) return 0;
    std::cout << "registro: " << distintos.size() << " bloques distintos del registro:\n";
    for (std::size_t i = 0; i < distintos.size() && i < 40; ++i) {
        const Bloque& b = *distintos[i];
        std::cout << "  " << b.seccion << " bloque " << b.numero << ": casos " << b.desde << " a " << b.hasta
                  << " (hash " << Hex16(b.hash) << ")\n";
    }
    if (distintos.size() > 40) std::cout << "  ... y " << distintos.size() - 40 << " más\n";
    // The first different block gives the range for the suggested command; hasta is inclusive both
    // in Bloque and in --vuelca, so it is passed on as it is.
    const Bloque& b = *distintos.front();
    std::cout << "Para ver qué cambió: " << programa << " --vuelca " << b.desde << " " << b.hasta
              << " > despues.txt, lo mismo con el programa de antes > antes.txt, y diff antes.txt despues.txt.\n"
              << "Si el cambio es un arreglo con nombre, rehaga el registro (tests/registro/LEEME.md).\n";
    return 1;
}

// Computes every hash before opening the file, since opening with trunc empties the previous
// record.
int Escribe(const Casos& casos, const std::string& ruta, int hilos) {
    std::vector<Bloque> bloques = Bloques(casos, 1);
    CalculaHashes(casos, bloques, hilos);
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << TextoRegistro(casos, bloques);
    // Flushing here brings out errors still waiting in the buffer. The same test also catches a
    // file that could not be opened, because the stream stays in its failed state.
    if (!f.flush()) {
        std::cerr << "registro: no se puede escribir " << ruta << "\n";
        return 2;
    }
    std::cout << "registro: " << bloques.size() << " bloques de " << casos.Total() << " casos escritos en " << ruta
              << "\n";
    return 0;
}

// Clamps the range to the existing cases: with 100 cases, -5 to 500 writes 0 to 99. A range that
// ends before it starts writes nothing.
int Vuelca(const Casos& casos, int64_t desde, int64_t hasta) {
    desde = std::max<int64_t>(desde, 0);
    hasta = std::min(hasta, casos.Total() - 1);
    for (int64_t c = desde; c <= hasta; ++c) std::cout << calquin::Utf8DeAnsi(casos.Describe(c));
    return 0;
}

// lista holds 0, 1, 2..., so the index is also the case number and hashes[i] can be printed beside
// i.
int Hashes(const Casos& casos, int hilos) {
    std::vector<int64_t> lista(static_cast<std::size_t>(casos.Total()));
    for (std::size_t i = 0; i < lista.size(); ++i) lista[i] = static_cast<int64_t>(i);
    const std::vector<uint64_t> hashes = HashesDeCasos(casos, lista, hilos);
    for (std::size_t i = 0; i < lista.size(); ++i) std::cout << i << ' ' << Hex16(hashes[i]) << '\n';
    return 0;
}

// Runs on a single thread, so that the cases do not compete with each other while they are timed.
int Lentos(const Casos& casos, std::size_t cuantos, int64_t desde, int64_t hasta) {
    std::vector<std::pair<double, int64_t>> tiempos;
    for (int64_t c = std::max<int64_t>(desde, 0); c <= std::min(hasta, casos.Total() - 1); ++c) {
        auto t0 = std::chrono::steady_clock::now();
        casos.Describe(c);
        tiempos.emplace_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count(), c);
    }
    // Sorting through reverse iterators leaves the largest pair first. The time is the first
    // member, so the slowest cases lead and equal times are ordered by the higher case number.
    std::sort(tiempos.rbegin(), tiempos.rend());
    double total = 0;
    for (auto& t : tiempos) total += t.first;
    std::cout << "total " << total / 1e6 << " s en un hilo, " << total / static_cast<double>(tiempos.size())
              << " us por caso\n";
    for (std::size_t i = 0; i < cuantos && i < tiempos.size(); ++i)
        std::cout << tiempos[i].second << " " << tiempos[i].first << " us\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lives as long as the process, so nothing is copied.
    std::vector<std::string_view> a(argv + 1, argv + argc);
    std::string rutaRegistro = CALQUIN_REGISTRO_DIR "/registro.txt";
    std::string rutaTextos = CALQUIN_REGISTRO_DIR "/textos_pruebas.txt";
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1
    // and stops at 6.
    int hilos = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    int64_t cada = 1;
    std::string orden;
    int64_t desde = 0, hasta = -1, cuantos = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Takes the next argument and moves i onto it, so that the loop does not read it again as
        // an option. Each call consumes one more, which is why DESDE and HASTA are read in
        // separate statements.
        auto valor = [&]() -> std::string {
            if (i + 1 >= a.size()) {
                std::cerr << kUso;
                std::exit(2);
            }
            return std::string(a[++i]);
        };
        // atoi gives 0 for text that is not a number, and the maximum turns that, or a negative
        // value, into one thread.
        if (a[i] == "--hilos") hilos = std::max(1, std::atoi(valor().c_str()));
        else if (a[i] == "--registro") rutaRegistro = valor();
        else if (a[i] == "--textos") rutaTextos = valor();
        else if (a[i] == "--cada") cada = std::max(1, std::atoi(valor().c_str()));
        else if (a[i] == "--escribe" || a[i] == "--compara" || a[i] == "--hashes") orden = a[i];
        else if (a[i] == "--vuelca") {
            // Must come before the calls to valor, which move i away from the order's name.
            orden = a[i];
            desde = std::atoll(valor().c_str());
            hasta = std::atoll(valor().c_str());
        } else if (a[i] == "--lentos") {
            orden = a[i];
            cuantos = std::atoll(valor().c_str());
            desde = std::atoll(valor().c_str());
            hasta = std::atoll(valor().c_str());
        } else {
            std::cerr << kUso;
            return 2;
        }
    }
    // The list is read after all the arguments, so --textos may come before or after the order. An
    // unreadable list ends the program here, whatever the order.
    Casos casos(LeeTextos(rutaTextos));
    if (orden == "--escribe") return Escribe(casos, rutaRegistro, hilos);
    if (orden == "--compara") return Compara(casos, rutaRegistro, cada, hilos, argv[0]);
    if (orden == "--hashes") return Hashes(casos, hilos);
    if (orden == "--vuelca") return Vuelca(casos, desde, hasta);
    // The count is raised to 0 before the cast, because -1 as size_t would be a huge number and
    // would print the whole range.
    if (orden == "--lentos") return Lentos(casos, static_cast<std::size_t>(std::max<int64_t>(cuantos, 0)), desde, hasta);
    std::cerr << kUso;
    return 2;
}
