// Selección: ancla y extremo móvil, en cualquier orden.
#pragma once

#include <cstdint>
#include <algorithm>

#include "editor/Posicion.h"

namespace calquin {

struct Seleccion {
    int32_t SelFilaIni = 0;  // ancla: donde empezó
    int16_t SelColIni = 0;
    int32_t SelFilaFin = 0;  // extremo móvil: donde está el cursor
    int16_t SelColFin = 0;
    bool HaySel = false;

    Posicion Ancla() const { return {SelFilaIni, SelColIni}; }
    Posicion Movil() const { return {SelFilaFin, SelColFin}; }
    void PonAncla(Posicion p) { SelFilaIni = p.Fila; SelColIni = p.Col; }
    void PonMovil(Posicion p) { SelFilaFin = p.Fila; SelColFin = p.Col; }

    // El extremo anterior y el posterior.
    Posicion Inicio() const { return std::min(Ancla(), Movil()); }
    Posicion Fin() const { return std::max(Ancla(), Movil()); }
    // El ancla quedó en el extremo móvil o después: se seleccionó hacia atrás.
    bool HaciaAtras() const { return EsPosterior(SelFilaIni, SelColIni, SelFilaFin, SelColFin); }
};

}  // namespace calquin
