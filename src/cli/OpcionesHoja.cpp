/*
 * Reads the exercise sheet options and writes the sheet. AplicaOpcionHoja only stores the texts,
 * ValidaOpcionesHoja converts them into N, ValorSemilla and NombreTipo, and EscribeHoja works from
 * those, so validation must come first. The equations go to the output one per line, and the same
 * set is used for the HTML page if one was requested.
 */
#include "cli/OpcionesHoja.h"

#include <cerrno>

#include "cli/ProgramaDerivar.h"
#include "editor/Codificacion.h"
#include "editor/RazonSistema.h"
#include "resultado/HojaEjercicios.h"

namespace calquin {

bool OpcionHojaConValor(std::string_view arg) {
    return arg == "--ejercicios" || arg == "--semilla" || arg == "--tipo" || arg == "--exportar-hoja";
}

std::optional<std::string> AplicaOpcionHoja(OpcionesHoja& o, std::string_view arg, const std::optional<std::string>& valor) {
    // A missing value is stored as an empty text, so the option counts as given and
    // ValidaOpcionesHoja decides what to say about it.
    if (arg == "--ejercicios") o.Ejercicios = valor.value_or("");
    else if (arg == "--semilla") o.Semilla = valor.value_or("");
    else if (arg == "--tipo") o.Tipo = valor.value_or("");
    else if (arg == "--exportar-hoja") o.Exportar = valor.value_or("");
    else return std::nullopt;
    // An empty string means the option was recognised; nullopt, just above, lets the caller try
    // other options.
    return std::string();
}

std::string ValidaOpcionesHoja(OpcionesHoja& o) {
    if (!o.Activa()) {
        if (o.Semilla || o.Tipo || o.Exportar) return "--semilla, --tipo y --exportar-hoja van con --ejercicios N";
        return {};
    }
    const std::string& n = *o.Ejercicios;
    o.N = 0;
    // Only one to four digits reach stoi, so it can neither throw nor overflow. For any other text
    // N stays 0 and the range check below refuses it.
    if (!n.empty() && n.size() <= 4 && n.find_first_not_of("0123456789") == std::string::npos) o.N = std::stoi(n);
    if (o.N < 1 || o.N > kMaxEjercicios)
        return "--ejercicios: se esperaba un número de ejercicios entre 1 y " + std::to_string(kMaxEjercicios);
    if (o.Semilla) {
        auto s = LeeSemilla(*o.Semilla);
        if (!s) return "--semilla: se esperaba un número entero entre 0 y 18446744073709551615";
        o.ValorSemilla = *s;
    }
    if (o.Tipo) {
        if (!LeeTipoEjercicio(*o.Tipo))
            return "--tipo: se esperaba potencia, producto, cociente, cadena, implicita o mixto";
        o.NombreTipo = *o.Tipo;
    }
    // Six characters are the five of ".html" plus at least one of name. The comparison
    // distinguishes case, so "hoja.HTML" is refused.
    if (o.Exportar && (o.Exportar->size() < 6 || o.Exportar->compare(o.Exportar->size() - 5, 5, ".html") != 0))
        return "--exportar-hoja: el nombre del archivo debe acabar en .html";
    return {};
}

int EscribeHoja(const OpcionesHoja& o, std::FILE* salida, std::FILE* errores) {
    // The result is dereferenced without a test: NombreTipo must be a name that LeeTipoEjercicio
    // accepts, as ValidaOpcionesHoja checks for --tipo.
    auto ejercicios = GeneraEjercicios(o.N, o.ValorSemilla, *LeeTipoEjercicio(o.NombreTipo));
    std::string texto;
    for (const Ejercicio& e : ejercicios) texto += Utf8DeAnsi(e.ecuacion) + "\n";
    std::fwrite(texto.data(), 1, texto.size(), salida);
    int codigo = kSalidaBien;
    // Finding fewer equations than requested does not stop the work: those found have been
    // written, the page is still exported, and only the exit code changes.
    if (static_cast<int>(ejercicios.size()) < o.N) {
        std::string m = "calquin-derivar: --ejercicios: sólo se hallaron " + std::to_string(ejercicios.size()) +
                        " ecuaciones comprobadas de " + std::to_string(o.N) + "\n";
        std::fwrite(m.data(), 1, m.size(), errores);
        codigo = kSalidaErrorDerivacion;
    }
    if (o.Exportar) {
        std::string html = HojaHtml(ejercicios, o.ValorSemilla, o.NombreTipo);
        std::FILE* f = std::fopen(o.Exportar->c_str(), "wb");
        bool bien = f != nullptr && std::fwrite(html.data(), 1, html.size(), f) == html.size();
        int error = errno;
        // Closing flushes what is still buffered, so a write can fail here even though fwrite
        // accepted every byte.
        if (f != nullptr && std::fclose(f) != 0) bien = false;
        if (!bien) {
            std::string m = "calquin-derivar: --exportar-hoja: no se puede escribir «" + *o.Exportar + "»: " +
                            Utf8DeAnsi(RazonSistema(error != 0 ? error : EIO)) + "\n";
            std::fwrite(m.data(), 1, m.size(), errores);
            // A page that cannot be written decides the exit code, even if too few equations were
            // found before.
            return kSalidaErrorUso;
        }
    }
    return codigo;
}

}  // namespace calquin
