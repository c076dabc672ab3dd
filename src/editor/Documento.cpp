/*
 * Stores text as rows of coloured cells, converts between those rows and plain text, and offers
 * the low-level row changes that editing is built on. Text comes in through TextoAFilas, which
 * cuts it at line breaks, and goes out through TextoEntre, which joins the rows again with CR LF
 * whatever break they came with. Changes to cells go through CeldasParaCambiar, which clears the
 * colouring mark of the row. Callers must pass valid rows and columns to the modifying methods, as
 * these index directly.
 */
#include "editor/Documento.h"

#include <algorithm>
#include <utility>

namespace calquin {

namespace {
std::size_t T(int64_t i) { return static_cast<std::size_t>(i); }
}  // namespace

Documento::Documento() : filas_(1) {}

Documento Documento::TextoAFilas(std::string_view texto, uint8_t color) {
    Documento doc;
    doc.filas_.clear();
    const char* datos = texto.data();
    const std::size_t total = texto.size();
    std::size_t i = 0;
    // The exit comes after the row is added, so an empty text gives one empty row and a text
    // ending in a break gives a last empty row. CR LF advances 2 and a lone CR or LF advances 1:
    // "a", CR LF, "b" gives two rows, but LF CR counts as two breaks.
    for (;;) {
        // Se busca antes el final de la línea: así cada línea se llena de una vez con su largo
        // y no crece celda a celda.
        std::size_t fin = i;
        while (fin < total && datos[fin] != '\r' && datos[fin] != '\n') ++fin;
        const std::size_t n = std::min<std::size_t>(fin - i, kMaxCeldas);
        auto& celdas = doc.filas_.emplace_back().Texto.Celdas;
        celdas.resize(n);
        CeldaTexto* destino = celdas.data();
        for (std::size_t k = 0; k < n; ++k) destino[k] = {static_cast<uint8_t>(datos[i + k]), color};
        if (fin == total) break;
        i = fin + (datos[fin] == '\r' && fin + 1 < total && datos[fin + 1] == '\n' ? 2 : 1);
    }
    return doc;
}

// Must cut lines exactly as TextoAFilas does, since its entries correspond to those rows one by
// one; a change to the break rule belongs in both.
std::vector<std::size_t> Documento::LargosLineas(std::string_view texto) {
    std::vector<std::size_t> largos;
    std::size_t i = 0;
    for (;;) {
        std::size_t fin = i;
        while (fin < texto.size() && texto[fin] != '\r' && texto[fin] != '\n') ++fin;
        largos.push_back(fin - i);
        if (fin == texto.size()) break;
        i = fin + (texto[fin] == '\r' && fin + 1 < texto.size() && texto[fin + 1] == '\n' ? 2 : 1);
    }
    return largos;
}

int16_t Documento::LongFila(int32_t fila) const {
    if (!ExisteFila(fila)) return 0;
    return static_cast<int16_t>(Fila(fila).Celdas.size());
}

std::string Documento::GetTextFila(int32_t fila) const {
    std::string s;
    TextoFila(fila, s);
    return s;
}

void Documento::TextoFila(int32_t fila, std::string& destino) const {
    if (!ExisteFila(fila)) return destino.clear();
    // Origen y largo en locales: escribir un char podría tocar el vector y obligaría a releerlo.
    const CeldaTexto* celdas = Fila(fila).Celdas.data();
    const std::size_t n = Fila(fila).Celdas.size();
    destino.resize(n);
    char* p = destino.data();
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(celdas[i].Car);
}

int32_t Documento::LongTexto() const {
    // Two characters for each CR LF between rows, and none after the last: rows of 3 and 4 cells
    // give 2 + 3 + 4 = 9.
    int32_t n = 2 * (NumFilas() - 1);
    for (const auto& f : filas_) n += static_cast<int32_t>(f.Texto.Celdas.size());
    return n;
}

std::string Documento::GetTexto() const { return TextoEntre({0, 0}, Final()); }

std::string Documento::TextoEntre(Posicion a, Posicion b) const {
    if (b < a) std::swap(a, b);
    // The string gets its final size here and the loop writes by index, so LongEntre must count
    // exactly what the loop writes, both characters of each break included.
    std::string s(T(LongEntre(a, b)), ' ');
    std::size_t k = 0;
    for (int32_t f = a.Fila; f <= b.Fila; ++f) {
        const auto& celdas = Fila(f).Celdas;
        std::size_t desde = f == a.Fila ? T(a.Col) : 0;
        std::size_t hasta = f == b.Fila ? T(b.Col) : celdas.size();
        for (std::size_t c = desde; c < hasta; ++c) s[k++] = static_cast<char>(celdas[c].Car);
        if (f < b.Fila) {
            s[k++] = '\r';
            s[k++] = '\n';
        }
    }
    return s;
}

int32_t Documento::LongEntre(Posicion a, Posicion b) const {
    if (b < a) std::swap(a, b);
    if (a.Fila == b.Fila) return b.Col - a.Col;
    // Rest of the first row, start of the last and one break; the loop adds whole rows between.
    // From row 0, column 3 to row 2, column 1, with rows 0 and 1 of 5 and 4 cells: 5 - 3 + 1 + 2 =
    // 5, plus 4 + 2, gives 11.
    int32_t n = LongFila(a.Fila) - a.Col + b.Col + 2;
    for (int32_t f = a.Fila + 1; f < b.Fila; ++f) n += LongFila(f) + 2;
    return n;
}

int16_t Documento::Sangria(int32_t fila) const {
    int16_t n = 0;
    while (n < LongFila(fila) && Car(fila, n) == ' ') ++n;
    return n;
}

int16_t Documento::BlancosAntes(int32_t fila, int col) const {
    int16_t n = 0;
    // A column past the end counts from the end of the row, which keeps Car within the cells; a
    // row that doesn't exist has length 0 and gives 0.
    col = std::min<int>(col, LongFila(fila));
    while (col - n > 0 && Car(fila, col - n - 1) == ' ') ++n;
    return n;
}

bool Documento::EsNoBlanco(int32_t fila, int col) const {
    return col >= 0 && col < LongFila(fila) && Car(fila, col) != ' ';
}

void Documento::PonCelda(int32_t fila, int col, CeldaTexto celda) { CeldasParaCambiar(fila)[T(col)] = celda; }

void Documento::AbreHueco(int32_t fila, int col, int n, CeldaTexto relleno) {
    auto& celdas = CeldasParaCambiar(fila);
    celdas.insert(celdas.begin() + col, T(n), relleno);
}

void Documento::AñadeCeldas(int32_t fila, std::span<const CeldaTexto> celdas) {
    auto& destino = CeldasParaCambiar(fila);
    destino.insert(destino.end(), celdas.begin(), celdas.end());
}

// colFin is exclusive: with colFin 5 and n 2, cells 3 and 4 go. Needs 0 <= n <= colFin and colFin
// within the row.
void Documento::BorraCeldas(int32_t fila, int colFin, int n) {
    auto& celdas = CeldasParaCambiar(fila);
    celdas.erase(celdas.begin() + (colFin - n), celdas.begin() + colFin);
    // Swapping with a new vector releases the memory, which erase alone would keep reserved for an
    // empty row.
    if (celdas.empty()) std::vector<CeldaTexto>{}.swap(celdas);
}

std::vector<CeldaTexto> Documento::CortaDesde(int32_t fila, int col) {
    auto& celdas = CeldasParaCambiar(fila);
    std::vector<CeldaTexto> resto(celdas.begin() + col, celdas.end());
    celdas.resize(T(col));
    if (celdas.empty()) std::vector<CeldaTexto>{}.swap(celdas);
    return resto;
}

// Replaces the whole Linea, so the colouring mark returns to 0 without passing through
// CeldasParaCambiar.
void Documento::PonFila(int32_t fila, FilaTexto contenido) { filas_[T(fila)] = Linea{std::move(contenido)}; }

void Documento::PonTexto(int32_t fila, std::string_view texto, uint8_t color) {
    auto& celdas = CeldasParaCambiar(fila);
    celdas.resize(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) celdas[i] = {static_cast<uint8_t>(texto[i]), color};
    if (celdas.empty()) std::vector<CeldaTexto>{}.swap(celdas);
}

void Documento::AbreFilas(int32_t indice, int32_t n) { filas_.insert(filas_.begin() + indice, T(n), Linea{}); }

void Documento::QuitaFilas(int32_t indiceFin, int32_t n) {
    filas_.erase(filas_.begin() + (indiceFin - n), filas_.begin() + indiceFin);
    // Keeps the rule that a document has at least one row, on which UltimaFila and Final depend.
    if (filas_.empty()) filas_.emplace_back();
}

}  // namespace calquin
