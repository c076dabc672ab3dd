#include "editor/FilasPantalla.h"

#include <algorithm>

namespace calquin {

RangoVisible CalculaRango(const EstadoEditor& est) {
    RangoVisible r;
    r.PrimeraFila = est.FilaCursor - est.Geo.FilaPant;
    r.UltimaFila = std::min(r.PrimeraFila + est.Geo.FilasVista, est.Filas.UltimaFila());
    r.PrimeraCol = est.ColCursor - est.Geo.ColPant;
    r.UltimaCol = r.PrimeraCol + est.Geo.ColsVista;
    return r;
}

bool EstaSeleccionado(const Seleccion& sel, int32_t fila, int32_t col) {
    if (!sel.HaySel) return false;
    if (sel.SelFilaIni == sel.SelFilaFin) {
        const int32_t menor = std::min(sel.SelColIni, sel.SelColFin), mayor = std::max(sel.SelColIni, sel.SelColFin);
        return fila == sel.SelFilaIni && menor <= col && col < mayor;
    }
    const Posicion s = sel.SelFilaIni < sel.SelFilaFin ? sel.Ancla() : sel.Movil();
    const Posicion e = sel.SelFilaIni < sel.SelFilaFin ? sel.Movil() : sel.Ancla();
    return (fila == s.Fila && col >= s.Col) || (s.Fila < fila && fila < e.Fila) || (fila == e.Fila && col < e.Col);
}

std::vector<FilaPantalla> ConstruyeFilas(const EstadoEditor& est) {
    const RangoVisible r = CalculaRango(est);
    const auto& pres = est.Pres;
    const auto fondo = static_cast<uint8_t>(pres.ColorFondoEditor);
    const CeldaPantalla colorSel(static_cast<uint8_t>(pres.ColorFondoSel), static_cast<uint8_t>(pres.ColorLetraSel), 0);

    std::vector<FilaPantalla> filas;
    filas.reserve(static_cast<std::size_t>(std::max(0, r.UltimaFila - r.PrimeraFila + 1)));
    for (int32_t f = std::max(0, r.PrimeraFila); f <= r.UltimaFila; ++f) {
        FilaPantalla& fila = filas.emplace_back();
        const int32_t ultima = std::min<int32_t>(est.Filas.LongFila(f) - 1, r.UltimaCol);
        const int32_t primera = std::max(0, r.PrimeraCol);
        if (primera > ultima) continue;
        fila.reserve(static_cast<std::size_t>(ultima - primera + 1));
        const auto& celdas = est.Filas.Fila(f).Celdas;
        for (int32_t k = primera; k <= ultima; ++k) {
            const CeldaTexto c = celdas[static_cast<std::size_t>(k)];
            if (EstaSeleccionado(est.Sel, f, k))
                fila.emplace_back(colorSel.Fondo(), colorSel.Letra(), c.Car);
            else
                fila.emplace_back(fondo, static_cast<uint8_t>(c.Color & 0x0F), c.Car);
        }
    }
    return filas;
}

}  // namespace calquin
