#include "editor/CortadorLineas.h"

#include <algorithm>
#include <cstring>

#include "editor/Codificacion.h"

namespace calquin {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

bool EsContinuacion(unsigned char b) { return (b & 0xC0) == 0x80; }

// Primer CR o LF desde p; n si no hay ninguno.
std::size_t FinDeLinea(const unsigned char* p, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (p[k] == '\n' || p[k] == '\r') return k;
    return n;
}

}  // namespace

CortadorLineas::CortadorLineas(int64_t maxLineas) : maxLineas_(maxLineas) {}

void CortadorLineas::PonSalto(SaltoLinea s) {
    if (saltoVisto_) return;
    saltoVisto_ = true;
    salto_ = s;
}

void CortadorLineas::Valida(const unsigned char* p, std::size_t n) {
    for (std::size_t k = 0; k < n && valido_; ++k) {
        const unsigned char b = p[k];
        if (pendientes_ > 0) {
            if (b < bajo_ || b > alto_) {
                valido_ = false;
                break;
            }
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

void CortadorLineas::Trozo(const unsigned char* p, std::size_t n) {
    if (n == 0) return;
    actual_.LargoBytes += static_cast<int64_t>(n);
    // Una línea que ya no se entrega sólo importa para saber si el archivo es UTF-8.
    if (entregadas_ < maxLineas_) {
        const std::size_t cabe = kBytesLineaCruda - std::min(actual_.Bytes.size(), kBytesLineaCruda);
        actual_.Bytes.append(reinterpret_cast<const char*>(p), std::min(n, cabe));
        if (valido_) {
            int64_t continuaciones = 0;
            for (std::size_t k = 0; k < n; ++k) continuaciones += EsContinuacion(p[k]);
            actual_.LargoCars += static_cast<int64_t>(n) - continuaciones;
        }
    }
    if (valido_) Valida(p, n);
}

void CortadorLineas::AcabaLinea(std::vector<LineaCruda>& listas) {
    // Un salto en medio de un carácter lo deja a medias.
    if (pendientes_ > 0) valido_ = false;
    if (entregadas_ < maxLineas_) {
        actual_.Utf8 = EsUtf8();
        listas.push_back(std::move(actual_));
        ++entregadas_;
    } else {
        ++deMas_;
    }
    actual_ = {};
}

void CortadorLineas::Añade(std::string_view bytes, std::vector<LineaCruda>& listas) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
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
        AcabaLinea(listas);
        p += fin + salto;
        n -= fin + salto;
    }
}

void CortadorLineas::Termina(std::vector<LineaCruda>& listas) {
    if (crPendiente_) PonSalto(SaltoLinea::Cr);
    crPendiente_ = false;
    AcabaLinea(listas);
}

std::string DecodificaLinea(const LineaCruda& linea, bool utf8, bool primera, CambiosLectura& cambios) {
    std::string_view bytes = linea.Bytes;
    int64_t largo = utf8 ? linea.LargoCars : linea.LargoBytes;
    if (utf8 && primera && bytes.starts_with(kMarcaUtf8)) {
        bytes.remove_prefix(kMarcaUtf8.size());
        --largo;
    }
    if (largo > kMaxCeldas) {
        ++cambios.LineasLargas;
        cambios.CaracteresQuitados += largo - kMaxCeldas;
    }
    if (!utf8) return std::string(bytes.substr(0, kMaxCeldas));
    // Hasta donde empieza el carácter 257.
    std::size_t fin = 0;
    for (int cars = 0; fin < bytes.size(); ++fin) {
        if (EsContinuacion(static_cast<unsigned char>(bytes[fin]))) continue;
        if (cars++ == kMaxCeldas) break;
    }
    return AnsiDeUtf8(bytes.substr(0, fin), cambios.SinForma);
}

}  // namespace calquin
