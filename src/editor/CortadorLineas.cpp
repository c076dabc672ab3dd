/*
 * Cuts a byte stream, arriving in pieces of any size, into lines, and decodes a stored line to at
 * most 256 characters. Añade finds the breaks, Trozo adds each stretch to the line in progress and
 * feeds the validator, and AcabaLinea moves the finished line to the caller's batch. The
 * validator's state spans the whole stream, not one line. Termina must follow the last piece, or
 * the line in progress is not delivered.
 */
#include "editor/CortadorLineas.h"

#include <algorithm>
#include <cstring>

#include "editor/Codificacion.h"

namespace calquin {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";
constexpr uint64_t kUnos = 0x0101010101010101ULL;
constexpr uint64_t kAltos = 0x8080808080808080ULL;

bool EsContinuacion(unsigned char b) { return (b & 0xC0) == 0x80; }

uint64_t Palabra(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Algún byte de la palabra vale b.
bool Tiene(uint64_t v, unsigned char b) {
    // The XOR makes a byte equal to b zero, and the subtraction then sets its high bit: 00 - 01
    // borrows to FF, and FF & FF & 80 is 80. The borrow may also mark a higher byte, so this tells
    // whether b occurs, not where.
    const uint64_t x = v ^ (kUnos * b);
    return ((x - kUnos) & ~x & kAltos) != 0;
}

// Primer CR o LF desde p; n si no hay ninguno. Las líneas largas se saltan de ocho en ocho.
std::size_t FinDeLinea(const char* p, std::size_t n) {
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const uint64_t v = Palabra(p + k);
        if (Tiene(v, '\n') || Tiene(v, '\r')) break;
    }
    for (; k < n; ++k)
        if (p[k] == '\n' || p[k] == '\r') return k;
    return n;
}

int64_t Continuaciones(const char* p, std::size_t n) {
    int64_t c = 0;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const uint64_t v = Palabra(p + k);
        if ((v & kAltos) == 0) continue;
        for (std::size_t j = 0; j < 8; ++j) c += EsContinuacion(static_cast<unsigned char>(p[k + j]));
    }
    for (; k < n; ++k) c += EsContinuacion(static_cast<unsigned char>(p[k]));
    return c;
}

}  // namespace

void LoteLineas::Añade(const LineaCruda& l) {
    // The offset is taken before the append. Offsets outlive a reallocation of datos_, but views
    // already obtained through operator[] may not.
    marcas_.push_back({datos_.size(), l.Bytes.size(), l.LargoBytes, l.LargoCars, l.Utf8, l.Numero});
    datos_.append(l.Bytes);
}

void ValidadorUtf8::Añade(std::string_view bytes) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    for (std::size_t k = 0; k < n && valido_;) {
        // Skipping eight ASCII bytes is right only between characters: with continuation bytes
        // pending, an ASCII byte is an error.
        if (pendientes_ == 0 && k + 8 <= n && (Palabra(p + k) & kAltos) == 0) {
            k += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(p[k++]);
        if (pendientes_ > 0) {
            if (b < bajo_ || b > alto_) {
                valido_ = false;
                break;
            }
            // Only the first continuation byte can have a narrowed range: E0 9F fails because 9F
            // is below A0, while E0 A0 80 passes.
            --pendientes_;
            bajo_ = 0x80;
            alto_ = 0xBF;
            continue;
        }
        if (b < 0x80) continue;
        noAscii_ = true;
        if (b >= 0xC2 && b <= 0xDF) pendientes_ = 1;
        else if (b >= 0xE0 && b <= 0xEF) pendientes_ = 2;
        else if (b >= 0xF0 && b <= 0xF4) pendientes_ = 3;
        else valido_ = false;
        // Las formas largas de más y las mitades de un par sustituto no son UTF-8.
        if (b == 0xE0) bajo_ = 0xA0;
        else if (b == 0xED) alto_ = 0x9F;
        else if (b == 0xF0) bajo_ = 0x90;
        else if (b == 0xF4) alto_ = 0x8F;
    }
}

CortadorLineas::CortadorLineas(int64_t maxLineas, bool entregaVacias)
    : maxLineas_(maxLineas), entregaVacias_(entregaVacias) {}

void CortadorLineas::PonSalto(SaltoLinea s) {
    if (saltoVisto_) {
        mezclados_ = mezclados_ || s != salto_;
        return;
    }
    saltoVisto_ = true;
    salto_ = s;
}

void CortadorLineas::Trozo(const char* p, std::size_t n) {
    if (n == 0) return;
    conBytes_ = true;
    utf8_.Añade({p, n});
    // Una línea que ya no se entrega sólo importa para saber si el archivo es UTF-8.
    if (entregadas_ >= maxLineas_) return;
    // Lengths cover the whole line even after bytes_ is full, so that DecodificaLinea can work out
    // how much was cut. A character split between pieces counts once, by its first byte.
    largoBytes_ += static_cast<int64_t>(n);
    if (bytes_.size() < kBytesLineaCruda) bytes_.append(p, std::min(n, kBytesLineaCruda - bytes_.size()));
    if (utf8_.SinFallo()) largoCars_ += static_cast<int64_t>(n) - Continuaciones(p, n);
}

void CortadorLineas::AcabaLinea(LoteLineas& lote) {
    // Un salto en medio de un carácter lo deja a medias.
    utf8_.Termina();
    ultimaVacia_ = !conBytes_;
    conBytes_ = false;
    if (entregadas_ >= maxLineas_) {
        ++deMas_;
    } else if (entregaVacias_ || largoBytes_ > 0) {
        lote.Añade({bytes_, largoBytes_, largoCars_, EsUtf8(), numero_});
        ++entregadas_;
        bytes_.clear();
        largoBytes_ = largoCars_ = 0;
    }
    // Skipped and surplus lines take a number too, so Numero stays the position in the stream.
    ++numero_;
}

void CortadorLineas::Añade(std::string_view bytes, LoteLineas& lote) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    // With "a" CR in one piece and LF "b" in the next, line "a" was already ended at the CR. The
    // LF only settles the kind of break and is dropped, or it would end an extra empty line. An
    // empty piece leaves the question open.
    if (n > 0 && crPendiente_) {
        crPendiente_ = false;
        PonSalto(p[0] == '\n' ? SaltoLinea::CrLf : SaltoLinea::Cr);
        if (p[0] == '\n') {
            ++p;
            --n;
        }
    }
    while (n > 0) {
        const std::size_t fin = FinDeLinea(p, n);
        Trozo(p, fin);
        if (fin == n) break;
        std::size_t salto = 1;
        if (p[fin] == '\n') {
            PonSalto(SaltoLinea::Lf);
        } else if (fin + 1 == n) {
            crPendiente_ = true;
        } else if (p[fin + 1] == '\n') {
            PonSalto(SaltoLinea::CrLf);
            salto = 2;
        } else {
            PonSalto(SaltoLinea::Cr);
        }
        AcabaLinea(lote);
        p += fin + salto;
        n -= fin + salto;
    }
}

void CortadorLineas::Termina(LoteLineas& lote) {
    if (crPendiente_) PonSalto(SaltoLinea::Cr);
    crPendiente_ = false;
    AcabaLinea(lote);
}

std::string DecodificaLinea(const LineaCruda& linea, bool utf8, bool primera, CambiosLectura& cambios) {
    std::string_view bytes = linea.Bytes;
    int64_t largo = utf8 ? linea.LargoCars : linea.LargoBytes;
    if (utf8 && primera && bytes.starts_with(kMarcaUtf8)) {
        bytes.remove_prefix(kMarcaUtf8.size());
        // LargoCars counted the three bytes of the mark as one character.
        --largo;
    }
    if (largo > kMaxCeldas) {
        ++cambios.LineasLargas;
        // A line of 300 characters adds 44 here.
        cambios.CaracteresQuitados += largo - kMaxCeldas;
    }
    if (!utf8) return std::string(bytes.substr(0, kMaxCeldas));
    // Hasta donde empieza el carácter 257.
    std::size_t fin = 0;
    // The first byte of character 257 finds cars at 256 and stops the loop, so fin falls after the
    // last byte of character 256 and no character is split. Characters beyond it are not counted
    // in SinForma.
    for (int cars = 0; fin < bytes.size(); ++fin) {
        if (EsContinuacion(static_cast<unsigned char>(bytes[fin]))) continue;
        if (cars++ == kMaxCeldas) break;
    }
    return AnsiDeUtf8(bytes.substr(0, fin), cambios.SinForma);
}

}  // namespace calquin
