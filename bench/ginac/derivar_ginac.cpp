// Referencia de velocidad, sólo para medir: lee "F = G" por línea y escribe -dF/dx / dF/dy.
// Se construye aparte: g++ -O2 -std=c++20 derivar_ginac.cpp -lginac -lcln (libginac-dev); nunca entra en el programa.
#include <ginac/ginac.h>

#include <iostream>
#include <string>

int main() {
    GiNaC::symbol x("x"), y("y");
    GiNaC::symtab tabla;
    tabla["x"] = x;
    tabla["y"] = y;
    GiNaC::parser lee(tabla);
    std::string linea;
    while (std::getline(std::cin, linea)) {
        auto igual = linea.find('=');
        GiNaC::ex f = lee(linea.substr(0, igual)) - lee(linea.substr(igual + 1));
        std::cout << -f.diff(x) / f.diff(y) << '\n';
    }
}
