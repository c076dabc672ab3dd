#include "editor/LectorGuion.h"

#include "editor/CeldaTexto.h"

namespace calquin {

namespace {

constexpr std::size_t kMarcaUtf16 = 2;

void AñadeUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Una línea más que el documento: si es la vacía tras el salto final, no es de más.
LectorGuion::LectorGuion() : cortador_(kMaxFilasPartir + 1) {}

void LectorGuion::DecideForma(bool alFinal) {
    const std::string_view m = principio_;
    if (!alFinal && m.size() < kMarcaUtf16) return;
    // Sólo con su marca: sin ella, unos bytes con ceros podrían ser de cualquier cosa.
    if (m.starts_with("\xFF\xFE")) forma_ = Forma::Utf16Le;
    else if (m.starts_with("\xFE\xFF")) forma_ = Forma::Utf16Be;
    else forma_ = Forma::Bytes;
    std::string leido;
    leido.swap(principio_);
    std::string_view resto = leido;
    if (forma_ == Forma::Bytes) {
        cortador_.Añade(resto, lineas_);
        return;
    }
    resto.remove_prefix(kMarcaUtf16);
    AñadeUtf16(resto);
}

void LectorGuion::AñadeUtf16(std::string_view bytes) {
    utf8_.clear();
    const bool le = forma_ == Forma::Utf16Le;
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char a, b;
        if (byteSuelto_ >= 0) {
            a = static_cast<unsigned char>(byteSuelto_);
            b = static_cast<unsigned char>(bytes[i++]);
            byteSuelto_ = -1;
        } else if (i + 1 < bytes.size()) {
            a = static_cast<unsigned char>(bytes[i]);
            b = static_cast<unsigned char>(bytes[i + 1]);
            i += 2;
        } else {
            byteSuelto_ = static_cast<unsigned char>(bytes[i++]);
            break;
        }
        const auto u = static_cast<char16_t>(le ? (b << 8 | a) : (a << 8 | b));
        if (alto_ != 0) {
            const char16_t alto = alto_;
            alto_ = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                AñadeUtf8(utf8_, 0x10000 + ((char32_t{alto} - 0xD800) << 10) + (u - 0xDC00));
                continue;
            }
            AñadeUtf8(utf8_, 0xFFFD);
        }
        if (u >= 0xD800 && u <= 0xDBFF) alto_ = u;
        else if (u >= 0xDC00 && u <= 0xDFFF) AñadeUtf8(utf8_, 0xFFFD);
        else AñadeUtf8(utf8_, u);
    }
    cortador_.Añade(utf8_, lineas_);
}

void LectorGuion::Añade(std::string_view bytes) {
    switch (forma_) {
        case Forma::PorVer:
            principio_.append(bytes);
            DecideForma(false);
            break;
        case Forma::Bytes: cortador_.Añade(bytes, lineas_); break;
        case Forma::Utf16Le:
        case Forma::Utf16Be: AñadeUtf16(bytes); break;
    }
}

GuionLeido LectorGuion::Termina() {
    if (forma_ == Forma::PorVer) DecideForma(true);
    if (forma_ != Forma::Bytes) {
        // Lo que quedó a medias no es ningún carácter.
        utf8_.clear();
        if (byteSuelto_ >= 0 || alto_ != 0) AñadeUtf8(utf8_, 0xFFFD);
        byteSuelto_ = -1;
        alto_ = 0;
        cortador_.Añade(utf8_, lineas_);
    }
    cortador_.Termina(lineas_);
    GuionLeido guion;
    guion.cambios.Utf16 = forma_ != Forma::Bytes;
    // Sólo ASCII también es UTF-8: en Linux, lo que se escriba después irá en UTF-8.
    const bool utf8 = cortador_.EsUtf8();
    const bool soloAscii = !utf8 && cortador_.SoloAscii();
    if (utf8 || soloAscii || guion.cambios.Utf16)
        guion.codificacion = !guion.cambios.Utf16 && lineas_[0].Bytes.starts_with("\xEF\xBB\xBF")
                                 ? CodificacionGuion::Utf8ConMarca
                                 : CodificacionGuion::Utf8;
    // Sin saltos que imitar: el de Linux, o CR LF, la forma propia de los guiones de un byte.
    if (cortador_.HaySalto()) guion.salto = cortador_.Salto();
    else guion.salto = guion.codificacion == CodificacionGuion::Ansi ? SaltoLinea::CrLf : SaltoLinea::Lf;
    guion.cambios.SaltosMezclados = cortador_.SaltosMezclados();
    std::size_t lineas = lineas_.Tamaño();
    int64_t deMas = cortador_.LineasDeMas();
    // La línea vacía que sigue al último salto es el salto final del archivo, no una línea.
    if (cortador_.Lineas() > 1 && cortador_.UltimaVacia()) {
        guion.saltoFinal = true;
        if (deMas > 0) --deMas;
        else --lineas;
    }
    if (lineas > static_cast<std::size_t>(kMaxFilasPartir)) {
        deMas += static_cast<int64_t>(lineas) - kMaxFilasPartir;
        lineas = kMaxFilasPartir;
    }
    guion.cambios.LineasDeMas = deMas;
    for (std::size_t i = 0; i < lineas; ++i) {
        if (i > 0) guion.texto += "\r\n";
        guion.texto += DecodificaLinea(lineas_[i], utf8 || guion.cambios.Utf16, i == 0, guion.cambios);
    }
    lineas_.Vacia();
    return guion;
}

}  // namespace calquin
