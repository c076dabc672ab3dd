// Referencia de velocidad, sólo para medir: lee "F = G" por línea y escribe -dF/dx / dF/dy.
// Lo construye bench/ginac/CMakeLists.txt si está libginac-dev; nunca entra en el programa.
#include <ginac/ginac.h>

#include <iostream>
#include <string>

int main() {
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
        std::cout << -f.diff(x) / f.diff(y) << '\n';
    }
}
