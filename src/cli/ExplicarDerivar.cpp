/*
 * Handles the two options that explain a derivative, from reading them to writing the result.
 * AplicaExplicar stores each option as it is read, and ValidaExplicar must run after the whole
 * command line, because it looks at combinations. Both outputs compute the same Explicacion: one
 * turns it into lines of text, the other into a page with an embedded SVG that passes through a
 * temporary file. Errors travel as UTF-8 strings, where empty means success.
 */
#include "cli/ExplicarDerivar.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cli/GraficaDerivar.h"
#include "editor/Codificacion.h"
#include "editor/RazonSistema.h"
#include "resultado/PaginaSolucion.h"
#include "resultado/TextoExplicacion.h"

namespace calquin {

std::string AplicaExplicar(OpcionesDerivar& o, std::string_view arg, const std::optional<std::string>& valor) {
    if (arg == "--exportar-solucion") {
        o.ExportarSolucion = valor.value_or("");
        if (o.ExportarSolucion->empty()) return "--exportar-solucion: falta el nombre del archivo";
        return {};
    }
    // Without a value the level is the short one, so --explicar and --explicar=breve are the same.
    if (!valor || *valor == "breve") o.Explicar = NivelExplicacion::Breve;
    else if (*valor == "detallada") o.Explicar = NivelExplicacion::Detallada;
    else return "--explicar: el nivel es «breve» o «detallada»";
    return {};
}

std::string ValidaExplicar(const OpcionesDerivar& o) {
    if (!o.Explicar && !o.ExportarSolucion) return {};
    if (o.PasoAPaso || o.Calc || o.Resultado.Activas() || o.Respuesta || o.Hoja.Activa() || o.Ajustes.Orden > 1)
        return "--explicar y --exportar-solucion explican dy/dx: no van con --paso-a-paso, --calc, --respuesta, "
               "--orden, --ejercicios ni con las opciones del panel (--simplificar, --latex, --en, --comprobar)";
    if (o.ExportarSolucion && (o.Lineas || o.Archivos.size() > 1))
        return "--exportar-solucion escribe la solución de un solo guion; no va con --lineas";
    return {};
}

void EscribeExplicacion(std::string_view documento, const OpcionesDerivar& o, std::string& salida) {
    const Explicacion e = Explicacion::Calcula(documento, o.Ajustes, o.Explicar.value_or(NivelExplicacion::Breve));
    for (const std::string& linea : LineasExplicacion(e)) {
        salida += Utf8DeAnsi(linea);
        salida += '\n';
    }
}

namespace {

// La gráfica sale del mismo dibujo que --grafica, por un SVG temporal; sin ella la página
// va sin gráfica.
std::string GraficaSvg(std::string_view documento, const AjustesDerivacion& ajustes) {
    std::string ruta = "/tmp/calquin-solucion-XXXXXX.svg";
    // The 4 is the length of ".svg", which mkstemps must leave alone; it replaces the X's inside
    // ruta itself, so from here on ruta is the real name. The file is created now and only its
    // name is used afterwards.
    const int fd = ::mkstemps(ruta.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    std::string svg;
    // An empty string means the drawing was written, and only then is the file read. Otherwise svg
    // stays empty, and the temporary is removed in both cases.
    if (EscribeGrafica(ruta, documento, ajustes).empty()) {
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        svg = s.str();
    }
    std::remove(ruta.c_str());
    return svg;
}

}  // namespace

std::string ExportaSolucion(const std::string& ruta, std::string_view documento, const OpcionesDerivar& o) {
    const Explicacion e = Explicacion::Calcula(documento, o.Ajustes, o.Explicar.value_or(NivelExplicacion::Breve));
    if (!e.Valida()) return Utf8DeAnsi(e.Error());
    const std::string pagina = PaginaSolucion(e, GraficaSvg(documento, o.Ajustes));
    // Cleared so that an old errno is not reported as the cause; if the failure leaves it at 0,
    // the message falls back to EIO.
    errno = 0;
    std::FILE* f = std::fopen(ruta.c_str(), "wb");
    bool bien = f != nullptr && std::fwrite(pagina.data(), 1, pagina.size(), f) == pagina.size();
    int error = errno;
    if (f != nullptr) {
        // Buffered data may reach the disk only at fclose, so a full disk can show up here. An
        // earlier write error keeps its own code.
        if (std::fclose(f) != 0 && bien) {
            bien = false;
            error = errno;
        }
    }
    if (bien) return {};
    // A half-written page is deleted, but if fopen failed nothing was written and whatever is at
    // ruta stays.
    if (f != nullptr) std::remove(ruta.c_str());
    return "no se puede escribir «" + ruta + "»: " + Utf8DeAnsi(RazonSistema(error != 0 ? error : EIO));
}

}  // namespace calquin
