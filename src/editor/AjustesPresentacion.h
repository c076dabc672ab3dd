// Los ajustes de presentación frente a su almacén: carga al arrancar, comprobación y guardado de cada cambio.
#pragma once

#include <cstdint>

#include "editor/AlmacenAjustes.h"
#include "editor/TablaAjustes.h"

namespace calquin {

enum class ResultadoAjuste {
    FueraDeRango,  // el valor se rechaza: hay que mostrar el mensaje de su límite
    SinCambio,
    Cambiado,      // ya guardado en el almacén
};

class AjustesPresentacion {
public:
    // Sin almacén los cambios sólo viven en memoria.
    explicit AjustesPresentacion(AlmacenAjustes* almacen = nullptr) : almacen_(almacen) {}

    // Lee los nueve en su orden; el que coincide con su valor por omisión se vuelve a escribir
    // para que tras el primer arranque existan todas las claves.
    void LeeConfiguracion(Presentacion& valores) const;

    ResultadoAjuste CambiaEspTab(Presentacion& valores, int32_t valor) const;
    ResultadoAjuste CambiaTamFuente(Presentacion& valores, float valor) const;
    ResultadoAjuste CambiaColor(Presentacion& valores, Ajuste color, int32_t valor) const;
    // Siempre se aplica y se guarda, aunque no cambie.
    void CambiaScrollBars(Presentacion& valores, bool valor) const;

private:
    void Guarda(Ajuste ajuste, int32_t valor) const;
    void Guarda(Ajuste ajuste, float valor) const;
    double LeeNumero(Ajuste ajuste) const;

    AlmacenAjustes* almacen_;
};

}  // namespace calquin
