// Punto de entrada de calquin-derivar.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/OpcionesDerivar.h"
#include "cli/ProgramaDerivar.h"
#include "editor/Codificacion.h"
#include "editor/RazonSistema.h"

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    calquin::LecturaOpciones l = calquin::LeeOpciones(argumentos);
    if (!l.Opciones) {
        std::fprintf(stderr, "calquin-derivar: %s\nPruebe «calquin-derivar --help».\n", l.Error.c_str());
        return calquin::kSalidaErrorUso;
    }
    int codigo = calquin::EjecutaDerivar(*l.Opciones, stdout, stderr);
    // EjecutaDerivar ya vació la salida y dijo su fallo; esto queda por si algo más escribió.
    if (std::fflush(stdout) != 0) {
        std::string razon = calquin::Utf8DeAnsi(calquin::RazonSistema(errno));
        std::fprintf(stderr, "calquin-derivar: no se puede escribir la salida: %s\n", razon.c_str());
        return calquin::kSalidaErrorUso;
    }
    return codigo;
}
