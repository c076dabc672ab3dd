// Escribe la carga de la comparación en dos archivos, uno por sintaxis, para medir los procesos enteros.
#include <cstdio>
#include <fstream>

#include "CargaEcuaciones.h"
#include "editor/Codificacion.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Uso: carga_ginac ARCHIVO_CALQUIN ARCHIVO_GINAC\n");
        return 2;
    }
    std::ofstream calquin(argv[1], std::ios::binary), ginac(argv[2], std::ios::binary);
    for (const medida::EcuacionPar& e : medida::GeneraCarga()) {
        calquin << calquin::Utf8DeAnsi(e.calquin) << '\n';
        ginac << e.ginac << '\n';
    }
    calquin.close();
    ginac.close();
    if (!calquin || !ginac) {
        std::fprintf(stderr, "carga_ginac: no se pudieron escribir los archivos\n");
        return 1;
    }
    return 0;
}
