#include "editor/MedidasVista.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/FilasPantalla.h"

namespace calquin {

int16_t Redondea16(double valor) {
    // Una medida aún sin fijar (alto de fila 0) da infinito o NaN: no cabe nada.
    if (!std::isfinite(valor)) return 0;
    double r = std::nearbyint(valor);
    r = std::clamp(r, double{std::numeric_limits<int16_t>::min()}, double{std::numeric_limits<int16_t>::max()});
    return static_cast<int16_t>(r);
}

void CalculaMargenes(GeometriaVista& geo, bool barras, const MedidasSuperficie& sup) {
    geo.MargenIzq = geo.AnchoCar;
    geo.MargenSup = geo.AltoFila;
    geo.MargenDer = geo.AnchoCar + (barras ? sup.AnchoBarraVertical : 0);
    geo.MargenInf = geo.AltoFila + (barras ? sup.AltoBarraHorizontal : 0);
}

// Una vista más pequeña que una fila o una columna daría una cuenta negativa, y con ella
// RePág y AvPág moverían el cursor fuera del documento: nunca baja de 0.
int16_t CalculaFilasVista(const GeometriaVista& geo, const MedidasSuperficie& sup) {
    return static_cast<int16_t>(std::max(0, Redondea16((sup.Alto - geo.MargenInf - geo.MargenSup) / double{geo.AltoFila}) - 1));
}

int16_t CalculaColsVista(const GeometriaVista& geo, const MedidasSuperficie& sup) {
    return static_cast<int16_t>(std::max(0, Redondea16((sup.Ancho - geo.MargenDer - geo.MargenIzq) / double{geo.AnchoCar}) - 1));
}

Posicion PosicionDeRaton(const EstadoEditor& est, float x, float y) {
    const GeometriaVista& geo = est.Geo;
    const RangoVisible r = CalculaRango(est);
    int32_t filaPant = Redondea16((y - geo.MargenSup) / double{geo.AltoFila} - 0.5);
    filaPant = std::max<int32_t>(0, std::min<int32_t>(filaPant, geo.FilasVista));
    const int32_t fila = std::clamp(r.PrimeraFila + filaPant, 0, est.Filas.UltimaFila());
    int32_t colPant = Redondea16((x - geo.MargenIzq) / double{geo.AnchoCar});
    colPant = std::max<int32_t>(0, std::min<int32_t>(colPant, geo.ColsVista));
    const int32_t col = std::clamp<int32_t>(r.PrimeraCol + colPant, 0, est.Filas.LongFila(fila));
    return {fila, static_cast<int16_t>(col)};
}

}  // namespace calquin
