// Referencia de velocidad, sólo para medir: lee "F = G" por línea y escribe -dF/dx / dF/dy
// (con --normal, pasado por normal(): la medida de --simplificar).
// Lo construye bench/ginac/CMakeLists.txt si está libginac-dev; nunca entra en el programa.
#include <ginac/ginac.h>

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const bool normal = argc > 1 && std::string(argv[1]) == "--normal";
    // Sin sincronizar con stdio, cout escribe por bloques, como el fwrite de calquin-derivar.
    std::ios::sync_with_stdio(false);
    GiNaC::symbol x("x"), y("y");
    GiNaC::symtab tabla;
    tabla["x"] = x;
    tabla["y"] = y;
    tabla["Pi"] = GiNaC::Pi;
    GiNaC::parser lee(tabla, true);
    std::string linea;
    while (std::getline(std::cin, linea)) {
        auto igual = linea.find('=');
        GiNaC::ex f = lee(linea.substr(0, igual)) - lee(linea.substr(igual + 1));
        GiNaC::ex d = -f.diff(x) / f.diff(y);
        std::cout << (normal ? d.normal() : d) << '\n';
    }
}
