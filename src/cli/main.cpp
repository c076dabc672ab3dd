// Punto de entrada de calquin-derivar.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/OpcionesDerivar.h"
#include "cli/ProgramaDerivar.h"

int main(int argc, char** argv) {
    std::vector<std::string> argumentos(argv + 1, argv + argc);
    calquin::LecturaOpciones l = calquin::LeeOpciones(argumentos);
    if (!l.Opciones) {
        std::fprintf(stderr, "calquin-derivar: %s\nPruebe «calquin-derivar --help».\n", l.Error.c_str());
        return calquin::kSalidaErrorUso;
    }
    int codigo = calquin::EjecutaDerivar(*l.Opciones, stdout, stderr);
    if (std::fflush(stdout) != 0) {
        std::perror("calquin-derivar");
        return calquin::kSalidaErrorUso;
    }
    return codigo;
}
