/*
 * Cuts each row of cells into runs of equal colours and gives each run its rectangle, palette
 * indices and text. CuentaTramos counts the runs first, so that PartirEnTramos can reserve room
 * and then build them row by row, left to right.
 */
#include "editor/TramosPantalla.h"

namespace calquin {

namespace {

std::size_t CuentaTramos(const std::vector<FilaPantalla>& filas) {
    std::size_t n = 0;
    for (const FilaPantalla& fila : filas) {
        if (fila.empty()) continue;
        const CeldaPantalla* c = fila.data();
        // Sin condición sobre k: el bucle se puede recorrer de varias en varias celdas.
        unsigned cambios = 1;
        // A run starts at the first cell and at each colour change between neighbours: colours A A
        // B A give 1 + 2 = 3.
        for (std::size_t k = 1; k < fila.size(); ++k) cambios += !c[k].MismosColores(c[k - 1]);
        n += cambios;
    }
    return n;
}

}  // namespace

std::vector<TramoPantalla> PartirEnTramos(const std::vector<FilaPantalla>& filas, const GeometriaVista& geo) {
    std::vector<TramoPantalla> tramos;
    // Contados antes: al crecer, el vector movería todos los textos ya hechos.
    tramos.reserve(CuentaTramos(filas));
    for (std::size_t r = 0; r < filas.size(); ++r) {
        const CeldaPantalla* fila = filas[r].data();
        const std::size_t largo = filas[r].size();
        const float y = static_cast<float>(r) * geo.AltoFila + geo.MargenSup;
        std::size_t inicio = 0;
        while (inicio < largo) {
            // A run holds at least its first cell, so inicio advances on each pass and the loop
            // ends.
            std::size_t fin = inicio + 1;
            while (fin < largo && fila[fin].MismosColores(fila[inicio])) ++fin;
            TramoPantalla& t = tramos.emplace_back();
            t.X = geo.MargenIzq + static_cast<float>(inicio) * geo.AnchoCar;
            t.Y = y;
            t.Ancho = static_cast<float>(fin - inicio) * geo.AnchoCar;
            t.Alto = geo.AltoFila;
            t.Fondo = fila[inicio].Fondo();
            t.Letra = fila[inicio].Letra();
            // One char per cell, so text length and Ancho describe the same columns.
            t.Texto.resize(fin - inicio);
            char* texto = t.Texto.data();
            for (std::size_t k = inicio; k < fin; ++k) texto[k - inicio] = static_cast<char>(fila[k].Car());
            inicio = fin;
        }
    }
    return tramos;
}

}  // namespace calquin
