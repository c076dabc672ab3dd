/*
 * Turns the bytes of a script into the editor's one-byte text and back, and words the notice about
 * what reading changed. Reading hands all the bytes to a LectorGuion at once. Writing replaces the
 * line breaks, adds the final one if asked for and only then encodes. CodificaGuion uses the
 * encoding it is given, so a caller who needs the text to read back the same must first get it
 * from CodificacionParaGuardar.
 */
#include "editor/CodificacionGuion.h"

#include "editor/Codificacion.h"
#include "editor/LectorGuion.h"
#include "base/Ansi.h"

namespace calquin {

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

// Las líneas del documento vienen unidas con CR LF y no llevan otros saltos dentro.
std::string ConSalto(std::string_view texto, SaltoLinea salto) {
    if (salto == SaltoLinea::CrLf) return std::string(texto);
    const char solo = salto == SaltoLinea::Lf ? '\n' : '\r';
    std::string salida;
    salida.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // Only the pair counts as a break: with Lf, a CR LF b becomes a LF b, and a CR or LF on
        // its own is copied unchanged.
        if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
            salida += solo;
            ++i;
        } else {
            salida += texto[i];
        }
    }
    return salida;
}

std::string Cuenta(int64_t n, std::string_view uno, std::string_view varios) {
    return std::to_string(n) + " " + std::string(n == 1 ? uno : varios);
}

}  // namespace

GuionLeido DecodificaGuion(std::string_view bytes) {
    LectorGuion lector;
    lector.Añade(bytes);
    return lector.Termina();
}

std::string CodificaGuion(std::string_view texto, CodificacionGuion codificacion, SaltoLinea salto, bool saltoFinal) {
    std::string lineas = ConSalto(texto, salto);
    if (saltoFinal) lineas += salto == SaltoLinea::CrLf ? "\r\n" : salto == SaltoLinea::Lf ? "\n" : "\r";
    switch (codificacion) {
        case CodificacionGuion::Ansi: return lineas;
        case CodificacionGuion::Utf8: return Utf8DeAnsi(lineas);
        // The mark goes on after the conversion: passed through Utf8DeAnsi, its three bytes would
        // be taken for three characters and each encoded anew.
        case CodificacionGuion::Utf8ConMarca: return std::string(kMarcaUtf8) + Utf8DeAnsi(lineas);
    }
    return lineas;
}

CodificacionGuion CodificacionParaGuardar(std::string_view texto, CodificacionGuion codificacion) {
    // Only Ansi text can be misread later. The bytes C3 B1 are two characters in Windows-1252 but
    // also valid UTF-8 for ñ, so text holding just those is switched to Utf8.
    if (codificacion != CodificacionGuion::Ansi) return codificacion;
    // Empezar como la marca de UTF-16 también haría leer otra cosa; en UTF-8 esos bytes no salen.
    if (EsUtf8NoAscii(texto) || texto.starts_with("\xFF\xFE") || texto.starts_with("\xFE\xFF"))
        return CodificacionGuion::Utf8;
    return codificacion;
}

std::string TextoCambiosLectura(const CambiosLectura& c, std::string_view nombre) {
    if (!c.HayCambios()) return {};
    // clang 14 falla al construir una variable std::string desde un literal _ansi.
    constexpr std::string_view kInicio = "El archivo «"_ansi;
    std::string t(kInicio);
    t += nombre;
    t += c.HayPerdidas() ? "» no cabía entero en el documento y se ha abierto con cambios:"_ansi
                         : "» se ha abierto con cambios de forma, sin perder nada:"_ansi;
    if (c.Utf16) t += "\r\n- Estaba en UTF-16: se guardará en UTF-8."_ansi;
    if (c.SaltosMezclados)
        t += "\r\n- Sus líneas acababan en saltos de varias clases (CR LF, LF o CR): se guardarán todas con el "
             "primero que traía."_ansi;
    if (c.SinForma > 0) {
        t += "\r\n- ";
        t += Cuenta(c.SinForma, "carácter sin forma de un byte se lee"_ansi, "caracteres sin forma de un byte se leen");
        t += " como «?»."_ansi;
    }
    if (c.LineasLargas > 0) {
        t += "\r\n- ";
        t += Cuenta(c.LineasLargas, "línea pasaba"_ansi, "líneas pasaban"_ansi);
        t += " de 256 caracteres: se han quitado ";
        t += Cuenta(c.CaracteresQuitados, "carácter"_ansi, "caracteres");
        t += " del final.";
    }
    if (c.LineasDeMas > 0) {
        t += "\r\n- ";
        // The verb changes with the number too, so one line gets its whole sentence here and
        // Cuenta only sees larger counts.
        t += c.LineasDeMas == 1 ? std::string("Se ha quitado 1 línea"_ansi)
                                : "Se han quitado " + Cuenta(c.LineasDeMas, "", "líneas"_ansi);
        t += " tras la 4096, la última que admite el documento."_ansi;
    }
    if (c.HayPerdidas()) t += "\r\nSi lo guarda encima del archivo, el archivo perderá lo que falta."_ansi;
    return t;
}

}  // namespace calquin
