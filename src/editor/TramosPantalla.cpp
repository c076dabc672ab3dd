#include "editor/TramosPantalla.h"

namespace calquin {

std::vector<TramoPantalla> PartirEnTramos(const std::vector<FilaPantalla>& filas, const GeometriaVista& geo) {
    std::vector<TramoPantalla> tramos;
    for (std::size_t r = 0; r < filas.size(); ++r) {
        const FilaPantalla& fila = filas[r];
        const float y = static_cast<float>(r) * geo.AltoFila + geo.MargenSup;
        std::size_t inicio = 0;
        while (inicio < fila.size()) {
            std::size_t fin = inicio + 1;
            while (fin < fila.size() && fila[fin].MismosColores(fila[inicio])) ++fin;
            TramoPantalla& t = tramos.emplace_back();
            t.X = geo.MargenIzq + static_cast<float>(inicio) * geo.AnchoCar;
            t.Y = y;
            t.Ancho = static_cast<float>(fin - inicio) * geo.AnchoCar;
            t.Alto = geo.AltoFila;
            t.Fondo = fila[inicio].Fondo();
            t.Letra = fila[inicio].Letra();
            t.Texto.resize(fin - inicio);
            for (std::size_t k = inicio; k < fin; ++k) t.Texto[k - inicio] = static_cast<char>(fila[k].Car());
            inicio = fin;
        }
    }
    return tramos;
}

}  // namespace calquin
