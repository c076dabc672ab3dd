#include "editor/FilasImpresas.h"

#include <algorithm>

namespace calquin {

namespace {

constexpr std::string_view kSigue = " _";

bool EsOperador(char c) { return std::string_view("+-*/^=()\xB7,").find(c) != std::string_view::npos; }

// Cuántos caracteres del principio de resto van en una fila de cabe caracteres.
std::size_t Corte(std::string_view resto, std::size_t cabe) {
    // Un blanco justo detrás de lo que cabe hace de blanco de la marca.
    for (std::size_t i = cabe + 1; i > cabe / 2; --i)
        if (resto[i - 1] == ' ' || resto[i - 1] == '\t') return i;
    for (std::size_t i = cabe; i > cabe / 2; --i)
        if (EsOperador(resto[i])) return i;
    return cabe;
}

}  // namespace

std::vector<std::string> FilasImpresas(std::string_view linea, int columnas) {
    const std::size_t ancho = static_cast<std::size_t>(std::max(columnas, 8));
    if (linea.size() <= ancho) return {std::string(linea)};
    const std::size_t primero = linea.find_first_not_of(" \t");
    const bool comentario = primero != std::string_view::npos && linea[primero] == '\'';
    std::vector<std::string> filas;
    std::string_view resto = linea;
    std::string_view delante;  // lo que lleva cada continuación
    while (delante.size() + resto.size() > ancho) {
        const std::size_t cabe = ancho - delante.size() - kSigue.size();
        const std::size_t n = Corte(resto, cabe);
        std::string fila(delante);
        fila += resto.substr(0, n);
        // El blanco del corte ya separa: no se dobla delante de la marca.
        while (!fila.empty() && (fila.back() == ' ' || fila.back() == '\t')) fila.pop_back();
        fila += kSigue;
        filas.push_back(std::move(fila));
        resto.remove_prefix(n);
        if (comentario) delante = "'";
    }
    filas.push_back(std::string(delante) + std::string(resto));
    return filas;
}

}  // namespace calquin
